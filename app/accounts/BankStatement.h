// Matching a bank statement with the book lines of the reconciliation
// screen. The statement is the bank's tab-separated text export: one row a
// line, one field a tab. A statement row finds book lines by its instrument
// number, compared exactly (case, blanks and leading zeros count), and its
// amount with the sign of its column: a withdrawal agrees with a payment's
// total, a deposit with a receipt's, compared at paise. It marks the first
// agreeing block of adjacent lines of that cheque, with its date.
// Read next: BankRecoRules.h (the book lines), frmBankReconciliation.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Date.h"

namespace veltrano {

struct BookRow;

// The column number (from 1) of each field the matching reads.
struct StatementColumns {
    int date = 1;
    int particulars = 2;
    int instrument = 3;
    int debit = 4;
    int credit = 5;
};

struct BankStatement {
    std::vector<std::vector<std::string>> rows;
    int width = 0;  // the most fields a line gave
    std::vector<std::string> results;  // per row, after a Run

    // Field `col` (from 1) of row `row` (from 0); empty when the line is shorter.
    const std::string& Field(std::size_t row, int col) const;
};

// The statement from the file's bytes: UTF-8 when they are valid UTF-8,
// else Latin-1; CR LF line ends and one empty last line are ignored.
BankStatement ParseStatement(std::string_view bytes);
// Reads the file; raises an Error (number and description) when it cannot
// be read.
BankStatement ReadStatementFile(const std::string& path);

// The number a statement amount field starts with: blanks skipped, an
// optional sign, digits with grouping commas skipped, one decimal point;
// 0 when the field starts with no number.
double StatementAmount(std::string_view field);
// A statement date: day, month and year parted by "/", "-" or ".", the
// month as digits or its three-letter English name, the year of two or four
// digits. nullopt when it cannot be read.
std::optional<Date> StatementDate(std::string_view text);

class StatementMatcher {
public:
    // Indexes `rows` by cheque number; the rows must outlive the matcher and
    // keep their order.
    explicit StatementMatcher(std::vector<BookRow>& rows);

    // Matches one statement row (kind 'D' withdrawal, 'C' deposit): the voucher
    // number of the block it marked, "Amt Mismatch" when lines of the number
    // were compared and none agreed, empty when none had the number.
    std::string Match(std::string_view dateText, const std::string& instrument, double amount, char kind);

    // Clears every mark, then matches each statement row in file order,
    // filling the statement's results. `progress` hears each row number.
    void Run(BankStatement& statement, const StatementColumns& columns,
             const std::function<void(int)>& progress = {});

private:
    void MarkBlock(std::size_t row, std::string_view dateText);

    std::vector<BookRow>& rows_;
    std::unordered_map<std::string, std::vector<std::size_t>> byCheque_;
};

// Ticks every marked row with its statement date. A row whose date cannot be
// read stays as it was; their number is said in one message. Returns it.
int UpdateBankBook(std::vector<BookRow>& rows);

// Looks for `needle` without regard to case in each statement row's fields
// from the date column to the deposit column, joined by tabs. Each hit is
// shown through `showHit` (the row, from 0) and asks "Do you want to find
// next?": No ends the search at once; Yes counts the hit. At the end
// "<count> matches found". A blank needle counts nothing.
void SearchStatement(const BankStatement& statement, const StatementColumns& columns, std::string_view needle,
                     const std::function<void(int)>& showHit);

}  // namespace veltrano
