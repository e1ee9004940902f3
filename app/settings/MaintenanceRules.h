// The maintenance tools of a company year without widgets:
// - the record count, after every page of a company file was read and found
//   sound (a damaged file is told in our words and the count not taken):
//   beside each kind of document, the postings its
//   documents call for ("Tbl Tot") and the postings the posting table holds
//   ("Txn Tot"), counted for the open year; row 11 of the count grid sums
//   rows 2 to 10 and the two sums must match ("OK", else kCountsDisagree);
// - the postings check: the vouchers whose postings do not balance and the
//   postings no document owns (data/accounts/PostingBalance.h), listed on
//   the message board in our words; it reads only;
// - the stock figures check: every stored stock figure that differs from
//   its history and every line whose lots do not add up to it
//   (data/stock/StockFigures.h), listed the same way; it reads only;
// - the tax postings: purchase bills and sales invoices of a head whose tax is
//   posted to an account of its own ("PostTxn" "Y") and that carry only two
//   postings get entry 2 cut to the total less the tax and a tax posting
//   (entry 3) on that account, through the one posting routine;
// - the valuation rebuild (a StockItemValue row for every bill or invoice
//   line of the year) and the valuation rate update (the rates after
//   discount, before and after tax and net, four decimals, for the documents
//   dated in a range).
// Tools that change data ask first and then run only after a verified copy
// of the company database was made (platform/db/VerifiedCopy.h); each
// document of the tax tools is one transaction, the rebuild and the rate
// update one transaction each.
// Read next: frmMaintenance.h (the screen), data/accounts/LedgerPosting.h.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Date.h"

namespace veltrano {

class Connection;
class GridModel;
class ZRGBL;

enum class DocumentSide { Purchase, Sales };

// ---- record count ------------------------------------------------------------

inline constexpr int kCountRows = 11;

// Rows 1 to 11 of the two count columns; nullopt where the grid stays empty.
struct RecordCounts {
    std::array<std::optional<std::int64_t>, kCountRows> tables{};
    std::array<std::optional<std::int64_t>, kCountRows> postings{};
};

// The counts of the year `yearCode` (bound, never written into the text).
RecordCounts CountRecords(Connection& db, int yearCode);

// The count grid: headings "Tables", "Tbl Tot", "Txn Tot", the row labels,
// and in row 11 of columns 2 and 3 the sum of rows 2 to 10.
void SetUpCountGrid(GridModel& grid);
// Empties rows 1 to 11 of columns 2 and 3 (the sums stay formulas), then
// writes the counts.
void ShowCounts(GridModel& grid, const RecordCounts& counts);
// The status beside each check when it found something.
inline constexpr const char* kCountsDisagree = "The counts do not agree";
inline constexpr const char* kFileNotCounted = "The company file is damaged: not counted";
inline constexpr const char* kStockDisagrees = "Some stock figures do not agree: see the list";

// "OK" when the two sums of row 11 are equal, else kCountsDisagree.
std::string CountStatus(const GridModel& grid);

// ---- tax postings ----------------------------------------------------------

struct TaxPostingResult {
    std::vector<std::string> treated;
    // Found by the selection but, checked again inside their transaction,
    // not carrying exactly entries 1 and 2 of their type, or not balanced at
    // paise once treated: rolled back, left as they were.
    std::vector<std::string> leftAlone;
    // The failure that stopped the run (its document rolled back), if any.
    std::optional<long> failureNumber;
    std::string failureDescription;
    std::string failedDocument;
};

// Treats every selected document of the open year, each in one transaction:
// entry 2 (the purchase or sales account) is rewritten to Total less the tax,
// entry 3 (detail 2) posts the tax to the head's account (a debit on bills, a
// credit on invoices), the header's TaxAccount names that account and its
// change counter steps. Bills post under the first letter of their number;
// invoices under "U" when of type "47", else "S". `treating` hears each
// document's number as it starts. A failure rolls its document back and ends
// the run.
TaxPostingResult CreateTaxPostings(const ZRGBL& g, DocumentSide side,
                                   const std::function<void(const std::string& number)>& treating = {});

// ---- valuation ---------------------------------------------------------------

struct RebuildResult {
    std::int64_t added = 0;
    std::int64_t alreadyThere = 0;  // a row for the stock line and the document line exists
    std::int64_t notValued = 0;     // no stock line, or PerUnitOfMeasure 0
};

// Adds, in one transaction, a StockItemValue row (stock line, document line,
// quantity, Rate / PerUnitOfMeasure, the document's tax head) for every bill
// or invoice line of the year that has none yet.
RebuildResult RebuildStockItemValues(Connection& db, int yearCode, DocumentSide side);

// Rewrites, in one transaction, the rates of the StockItemValue rows of the
// lines of bills or invoices dated from `from` to `to` (both days included):
// first AfterDiscRate, then from it BeforeTaxRate, AfterTaxRate and NetRate,
// each rounded to four decimals. Rows whose Quantity or whose document's
// SubTotal is 0 are left alone. Returns the rows of the first update.
std::int64_t UpdateStockItemRates(Connection& db, DocumentSide side, const Date& from, const Date& to);

// ---- the tools as the screen runs them -------------------------------------

inline constexpr const char* kChangeQuestion =
    "This tool changes the company's data. A verified copy of the company database is made before it runs. "
    "Do you want to continue?";

inline constexpr const char* kChooseMissingSeries =
    "Choose the series in the list first (Cash Memo, Excise Invoice or Invoice), then press Missing Documents.";
inline constexpr const char* kStockRunDidNothing =
    "Nothing was run and nothing was changed: this tab has no stock task to do. The stock figures are checked on "
    "the 1 Criteria tab: tick Stock figures checking and press Run.";

inline constexpr const char* kStockFiguresAgree = "The stock figures agree with their history.";
// What the stock figures check tells below what it found.
inline constexpr const char* kStockFindingsAdvice =
    "Nothing was changed. Stock in hand, first in first out and the lot lists read these figures: until they are "
    "put right they offer what the figures hold, not what the history gives. Maintenance lists them again under "
    "Stock figures checking.";
// Below it, when the next year is behind: who brings it up to date.
inline constexpr const char* kNextYearFindingsAdvice =
    "A document not yet in the next year is carried there, as it stands, when a level 99 user runs 3 A/c Bal Trf "
    "in Options > Next Financial Year.";

class MaintenanceRules {
public:
    // Verified copies go into `copyFolder`.
    MaintenanceRules(ZRGBL& g, std::filesystem::path copyFolder);

    // Checks every page of a company file, then counts into `grid` (set up
    // by SetUpCountGrid) and returns the status; a damaged file is shown in
    // our words and gives kFileNotCounted with the grid left as it was.
    std::string CheckRecordCounts(GridModel& grid);
    // The postings check on the message board, or "The postings of every
    // voucher agree with their documents." when nothing is found.
    void CheckPostings();
    // The stock figures check on the message board, or kStockFiguresAgree
    // when nothing is found; "OK", else kStockDisagrees. `checking` hears each
    // step's text as it starts.
    // With a next year, the check also names every document not yet copied
    // there and every item and godown whose stock there is not this year's
    // closing plus what the next year moved since (NextYearStockDifferences).
    std::string CheckStock(const std::function<void(const std::string& step)>& checking = {});
    // The tax tools: the question, the copy, the run and its report.
    void RunTaxPostings(DocumentSide side, const std::function<void(const std::string& number)>& treating = {});
    // The missing numbers of "Cash Memo" (0), "Excise Invoice" (1) or
    // "Invoice" (2) on the message board; kChooseMissingSeries for any other
    // entry (none chosen).
    void ShowMissingDocuments(int entry);
    // The rebuild: question, copy, run, "OVER" with the counts.
    void RecreateStockItemValue(DocumentSide side);
    // The rate update: the two dates ("From Date", "To Date"), question,
    // copy, run, "Update complete".
    void UpdateStockItemValue(DocumentSide side);
    // The stock tab's run: what it did, kStockRunDidNothing when nothing.
    std::string StockRunResult() const;

private:
    // The next year's part of the stock check, one line each.
    std::string NextYearFindings() const;

    // Asks, then makes the copy; false (the reason shown) when the tool may
    // not run.
    bool AskAndCopy();
    std::optional<Date> AskDate(const std::string& prompt, const Date& proposed, const char* blankMessage);

    ZRGBL& g_;
    std::filesystem::path copyFolder_;
};

}  // namespace veltrano
