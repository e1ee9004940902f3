// The reminder letters ("Chitthi") for the bills ticked on the
// bills-receivable screen, as fixed-width text: every 33 lines form a band of
// two letters side by side (a left letter from column 3, a right one from
// column 54), one letter for every eight bills of a debtor, the letters of
// all debtors filling the bands half by half in debtor order. A last letter
// left alone gets the single-letter layout. The last column of the bill
// table is the due date, or the number of days since the invoice.
// Widths count characters; lines end in CR LF; dates are "DD/MM/YY".
//
// The ticked bills (number and year) travel as one bound value (a JSON array the
// engine unpacks), so any number of them can be asked for.
// Reads Par and the BillsReceivable view; writes only the letter file.
// Read next: BillsReceivable.h (the screen's rules that feed it).
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/receivables/TickedBills.h"
#include "common/Date.h"
#include "platform/db/Value.h"

namespace veltrano {

class Connection;

// A statement with its bound values.
struct LetterStatement {
    std::string sql;
    Params params;
};

// One bill of a debtor bill statement, as the letters read it.
struct LetterBill {
    Value invoiceNo;
    Value invoiceDate;
    Value pendingAmount;
    Value dueDate;
};

// A position in a debtor's bills; copies move independently.
struct BillCursor {
    const std::vector<LetterBill>* bills = nullptr;
    std::size_t at = 0;
    bool Eof() const { return !bills || at >= bills->size(); }
};

enum class LetterKind { DueDate, NoOfDays };

class ReminderLetters {
public:
    // `ticked`: the ticked bills in grid order; `today` dates the letters
    // and counts the days.
    ReminderLetters(Connection& db, std::vector<TickedBill> ticked, Date today);

    // The party statement: one row per debtor of the ticked bills with
    // TotalInvCount, SumOfTotal, SumOfPendingAmount, address and region,
    // by AccountTitle then AccountCode. Nothing ticked: "Please Select the
    // Invoice Number" (information icon) and nullopt. SelectSQLQry is the
    // same statement: the view names its columns alike on both engines.
    std::optional<LetterStatement> SelectQry() const;
    std::optional<LetterStatement> SelectSQLQry() const { return SelectQry(); }
    // The ticked bills of debtor `code`, by AccountTitle, InvoiceDate,
    // InvoiceNo; the same message and nullopt when nothing is ticked.
    std::optional<LetterStatement> SelectParty(std::string_view code) const;

    // Letters a debtor with `bills` bills needs: 1 below 8, else bills / 8
    // rounded up.
    static long TotalPageCount(long bills);

    // Lines 23-30 of a band: eight lines of the left bill (42 columns), ten
    // blanks and the right bill (41 columns, nothing when the right cursor
    // is at its end); each cursor moves past the bills written. A value
    // wider than its field raises kErrInvalidArgument (5002); a Null bill
    // field raises "Invalid use of Null" (94). Lines written before stay.
    void DisplayRecordsDueDate(std::ostream& out, BillCursor& left, BillCursor& right) const;
    void DisplayRecordsNoOfDays(std::ostream& out, BillCursor& left, BillCursor& right) const;

    // A whole run into `out`. True when it ran to its end; false when
    // nothing was ticked or no debtor came back (nothing written). Raises
    // the failures above and the engine's errors, after flushing every
    // line written before.
    bool Write(std::ostream& out, LetterKind kind);

    // The writers of the screen: a run into `file` (created or emptied),
    // then "View <file> for Details". A value wider than its field shows its
    // description with a warning icon; any other failure shows
    // "Error Number : <n>" and its description (critical icon). The lines
    // written before a failure stay in the file. True when the run ended
    // with letters written.
    bool PrintLettersWithDueDate(const std::filesystem::path& file);
    bool PrintLettersWithDays(const std::filesystem::path& file);

private:
    struct Heading {
        std::string companyLine;       // 42 columns
        std::string companyTelephone;  // 42 columns
    };
    Heading ReadHeading() const;
    bool Write(std::ostream& out, LetterKind kind, const Heading& heading);
    bool Print(const std::filesystem::path& file, LetterKind kind);
    std::string BillPart(const LetterBill& bill, LetterKind kind) const;
    void WriteBillLines(std::ostream& out, BillCursor& left, BillCursor& right, LetterKind kind) const;
    std::vector<LetterBill> ReadBills(std::string_view code) const;

    Connection& db_;
    std::vector<TickedBill> ticked_;
    Date today_;
};

}  // namespace veltrano
