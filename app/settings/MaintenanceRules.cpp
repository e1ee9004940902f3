/*
 * Holds the maintenance tools for one company database: they compare record counts, split tax into
 * a posting of its own, fill and reprice StockItemValue, and list postings, stock figures and
 * document numbers that need attention. Free functions do the database work; most take a side,
 * which TablesOf turns into table and column names so that one SQL text serves purchases and
 * sales. The MaintenanceRules methods put questions and messages around them. The three tools that
 * rewrite rows pass through AskAndCopy first and write under a TransactionGuard, so leaving before
 * Commit undoes the open transaction.
 */
#include "app/settings/MaintenanceRules.h"

#include <utility>

#include "app/core/CompanyDbAccess.h"
#include "app/core/CompanyUpgrade.h"
#include "app/core/DocNoScheme_MissingNumbers.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "app/core/ZRTRANS_BillEntries.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/settings/ParameterRules.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/accounts/PostingBalance.h"
#include "data/core/ChangeCounter.h"
#include "data/stock/StockFigures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/VerifiedCopy.h"
#include "platform/grid/GridModel.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

// Drops the time of day, so a bound built from it stands at midnight.
SqlDate ToSql(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

Date FromSql(const Value& v) {
    // NULL becomes the empty Date, and so do parts that form no valid date.
    if (v.IsNull()) return Date();
    const SqlDate d = v.AsDate();
    return Date::FromParts(d.year, d.month, d.day, d.hour, d.minute, d.second).value_or(Date());
}

// The order is that of the arrays CountRecords fills: label index 3, "Sales", belongs to
// tables[3], postings[3] and grid row 4.
constexpr const char* kRowLabels[kCountRows] = {"Transaction", "Cash Bank Header", "Cash Bank Detail", "Sales",
                                                 "Purchase",    "Journal",          "Credit Note",      "Debit Note",
                                                 "Sales Return", "Purchase Return", "Total (2-10)"};

// The documents of one side as the tools read them.
struct SideTables {
    const char* header;
    const char* detail;
    const char* number;   // the document number column
    const char* date;     // the document date column
    const char* account;  // the purchase or sales account
    const char* lineId;   // the line id that prices a stock line
    const char* stockId;  // the stock line column of the detail table
    const char* surcharge;  // the header's surcharge amount
    const char* turnoverTax;  // the header's turnover-tax amount
};

// The voucher type a side's document posts under, as SQL over its header
// `h` (code-side text): a bill the first letter of its number, an invoice
// "U" when of type "47", else "S".
std::string PostingTypeOf(DocumentSide side, const std::string& h) {
    // TreatDocument works out the same letter in C++ from the number or the invoice type. The two
    // must agree, or the selection would count postings of one type and the check under the lock
    // would read another.
    if (side == DocumentSide::Purchase) return "SUBSTR(" + h + ".\"PNumber\", 1, 1)";
    return "CASE WHEN " + h + ".\"InvoiceType\" = '47' THEN 'U' ELSE 'S' END";
}

// The spelling counts, since the names end up as quoted identifiers: the stock column is
// "StockItemID" on the purchase side and "StockItemId" on the sales side.
SideTables TablesOf(DocumentSide side) {
    if (side == DocumentSide::Purchase)
        return {"PurchaseHeader", "PurchaseDetail", "PNumber", "PNumberDate", "PurchaseAccount", "PInvItemID",
                "StockItemID", "STSurcharge", "TurnOverTax"};
    return {"InvoiceHeader", "InvoiceDetail", "InvoiceNo", "InvoiceDate", "SalesAccount", "SInvItemID",
            "StockItemId", "SurchargeValue", "TotaxValue"};
}

// The round to four decimals the rates are stored with, halves away from zero.
std::string Round4(DbKind kind, const std::string& expression) {
    // The cast makes the server round a decimal value instead of a binary floating one, where a
    // half may be stored slightly below itself.
    if (kind == DbKind::Server) return "ROUND(CAST(" + expression + " AS numeric), 4)";
    return "ROUND(" + expression + ", 4)";
}

// Nothing is put between `before` and the error number, so a caller passing text ends it with a
// line break.
void ShowFailure(long number, const std::string& description, const std::string& before = {}) {
    ShowMessage(before + "Error Number : " + SignedNumberText(number) + "\n" + description, Icon::Exclamation);
}

}  // namespace

// ---- record count ------------------------------------------------------------

RecordCounts CountRecords(Connection& db, int yearCode) {
    const std::string txn = Dialect::QuoteIdentifier(Dialect(db).PostingTable());
    // The year condition is appended here, so `fromWhere` has to end in WHERE or AND. The year is
    // also pushed as the last parameter, so any placeholder in `fromWhere` comes before it.
    auto count = [&](const std::string& fromWhere, Params params) -> std::int64_t {
        params.push_back(yearCode);
        return db.Scalar("SELECT COUNT(*) AS \"CountOfTxn\" FROM " + fromWhere + " \"Year\" = ?", params).AsInt();
    };
    RecordCounts c;
    c.tables[0] = count(txn + " WHERE", {});
    c.tables[1] = count("\"CashHeader\" WHERE", {});
    c.tables[2] = count("\"CashDetail\" WHERE", {});
    // Documents counted by header are doubled, to stand against an expected two postings each: 50
    // invoices show 100. Cash and journal rows are counted singly.
    c.tables[3] = 2 * count("\"InvoiceHeader\" WHERE", {});
    c.tables[4] = 2 * count("\"PurchaseHeader\" WHERE", {});
    c.tables[5] = count("\"JournalDetail\" WHERE", {});
    c.tables[6] = 2 * count("\"CrDrNoteHdr\" WHERE \"CrDr\" = ? AND", {true});
    c.tables[7] = 2 * count("\"CrDrNoteHdr\" WHERE \"CrDr\" = ? AND", {false});
    // Entry 1 of a cash voucher is set against its header row, and the other entries against its
    // detail rows. Row 1 counts the posting table itself and so gets no figure in this column.
    c.postings[1] = count(txn + " WHERE \"Type\" = 'B' AND \"Entryno\" = 1 AND", {});
    c.postings[2] = count(txn + " WHERE \"Type\" = 'B' AND \"Entryno\" <> 1 AND", {});
    c.postings[3] = count(txn + " WHERE \"Type\" = 'S' AND", {});
    c.postings[4] = count(txn + " WHERE \"Type\" = 'P' AND", {});
    c.postings[5] = count(txn + " WHERE (\"Type\" = 'J' OR \"Type\" = 'V') AND", {});
    c.postings[6] = count(txn + " WHERE \"Type\" = 'C' AND", {});
    c.postings[7] = count(txn + " WHERE \"Type\" = 'D' AND", {});
    c.postings[8] = count(txn + " WHERE \"Type\" = 'Y' AND", {});
    c.postings[9] = count(txn + " WHERE \"Type\" = 'Z' AND", {});
    return c;
}

void SetUpCountGrid(GridModel& grid) {
    grid.SetMaxCols(3);
    grid.SetMaxRows(kCountRows);
    grid.SetHeading(1, "Tables");
    grid.SetHeading(2, "Tbl Tot");
    grid.SetHeading(3, "Txn Tot");
    grid.SetColumnWidth(1, 20.62);
    // The counts reach the grid as doubles, which hold whole numbers exactly up to this limit.
    for (int col : {2, 3}) grid.SetCellKind(col, kGridAll, GridCellKind::Number(0, 0, 1e15));
    grid.SetMode(GridMode::ComputedFigures);
    grid.SetLocked(kGridAll, kGridAll, true);
    for (int row = 1; row <= kCountRows; ++row) grid.SetText(1, row, kRowLabels[row - 1], GridModel::Notify::No);
    // The sums start at row 2 because row 1 is the whole posting table; adding it would count the
    // postings twice. Columns B and C are grid columns 2 and 3.
    const bool sums = grid.SetFormula(2, kCountRows, "SUM(B2:B10)") && grid.SetFormula(3, kCountRows, "SUM(C2:C10)");
    if (!sums) throw Error(kErrProgramFault, kUnexpectedSource, "The count grid's sums could not be set");
}

void ShowCounts(GridModel& grid, const RecordCounts& counts) {
    // Cleared first, so that a row without a count does not keep the figure of an earlier run. The
    // last row is left out because it holds the sum formulas.
    for (int col : {2, 3}) {
        for (int row = 1; row < kCountRows; ++row) grid.SetText(col, row, "");
    }
    for (int row = 1; row < kCountRows; ++row) {
        // The test is for a count being present, not for its size: a count of 0 is shown as 0, and
        // only a missing one leaves the cell blank.
        if (counts.tables[row - 1]) grid.SetValue(2, row, static_cast<double>(*counts.tables[row - 1]));
        if (counts.postings[row - 1]) grid.SetValue(3, row, static_cast<double>(*counts.postings[row - 1]));
    }
    // The sums have to be up to date before CountStatus reads them.
    grid.Recalc();
}

std::string CountStatus(const GridModel& grid) {
    // Compares the two totals, not the single rows. Both are sums of whole numbers, so testing
    // doubles for equality is exact here.
    return grid.Value(2, kCountRows) == grid.Value(3, kCountRows) ? "OK" : kCountsDisagree;
}

// ---- tax postings ----------------------------------------------------------

namespace {

// LeftAlone means the postings were not exactly entries 1 and 2, or did not balance after the
// change. Gone means the header no longer exists.
enum class Treated { Yes, LeftAlone, Gone };

// One document in its own transaction; raises the failure that stops the run
// (the guard rolls the document back).
Treated TreatDocument(const ZRGBL& g, DocumentSide side, const std::string& number, const std::string& taxAccount) {
    Connection& db = CompanyDbOf(g);
    const SideTables t = TablesOf(side);
    const std::string txn = Dialect::QuoteIdentifier(Dialect(db).PostingTable());
    // Each return and each exception before Commit gives up all that was done to this document,
    // the change count included.
    TransactionGuard transaction(db);

    // Read under the row's lock: a clerk saving the document meanwhile waits.
    const std::string extra = side == DocumentSide::Sales ? ", \"InvoiceType\"" : "";
    Recordset header =
        db.OpenRecordset("SELECT " + Dialect::QuoteIdentifier(t.date) + ", " + Dialect::QuoteIdentifier(t.account) +
                             ", \"Total\", \"SalesTaxRate\", " + Dialect::QuoteIdentifier(t.surcharge) + ", " +
                             Dialect::QuoteIdentifier(t.turnoverTax) + ", \"ChangeCount\"" + extra + " FROM " +
                             Dialect::QuoteIdentifier(t.header) + " WHERE " + Dialect::QuoteIdentifier(t.number) +
                             " = ? AND \"Year\" = ?" + std::string(Dialect(db).ForUpdate()),
                         {number, g.gYearCode}, RecordsetType::Snapshot);
    // The selection was read before this transaction began, so the document may have been deleted
    // since.
    if (header.Eof()) return Treated::Gone;
    const Date date = FromSql(header.Field(t.date));
    const std::string account = header.Field(t.account).TextOr("");
    const double total = RoundPaiseHalfAway(header.Field("Total").DoubleOr(0));
    // The tax entry 3 takes is the one a save of the document posts.
    const double tax = ZRTRANS::BillTaxAmount(header.Field("SalesTaxRate").DoubleOr(0),
                                              header.Field(t.surcharge).DoubleOr(0),
                                              header.Field(t.turnoverTax).DoubleOr(0));
    const std::int64_t changeCount = header.Field("ChangeCount").IntOr(0);
    std::string type;
    bool credit = false;
    if (side == DocumentSide::Purchase) {
        type = number.substr(0, 1);
    } else {
        type = header.Field("InvoiceType").TextOr("") == "47" ? "U" : "S";
        // Entries 2 and 3 of an invoice go to the credit side; those of a purchase bill stay on
        // the debit side.
        credit = true;
    }

    // The selection counted two postings of the document's type; read again
    // under the lock, only exactly entries 1 and 2 are treated. Postings of
    // another type under the number are another voucher's.
    Recordset postings = db.OpenRecordset("SELECT \"Type\", \"Entryno\" FROM " + txn +
                                              " WHERE \"Year\" = ? AND \"Voucherno\" = ? AND \"Type\" = ?"
                                              " ORDER BY \"Entryno\"",
                                          {g.gYearCode, number, type}, RecordsetType::Snapshot);
    std::vector<std::pair<std::string, std::int64_t>> seen;
    for (; !postings.Eof(); postings.MoveNext())
        seen.emplace_back(postings.Field("Type").TextOr(""), postings.Field("Entryno").AsInt());
    // The rows are ordered by entry number, so position 0 must be entry 1 and position 1 entry 2.
    // Entries 1 and 3, or a third posting added meanwhile, leave the document alone.
    const bool twoOfItsType =
        seen.size() == 2 && seen[0] == std::pair<std::string, std::int64_t>{type, 1} &&
        seen[1] == std::pair<std::string, std::int64_t>{type, 2};
    if (!twoOfItsType) return Treated::LeftAlone;

    StepChangeCount(db, t.header, {{t.number, number}, {"Year", g.gYearCode}}, changeCount);
    ZRTRANS::BillEntries entries;
    entries.total = total;
    entries.tax = tax;
    entries.taxPostedApart = true;
    // Entry 2 is rewritten without the tax before entry 3 takes it. With a total of 1120 and a tax
    // of 120, entry 2 has to come to 1000, so that 1000 + 120 again equals the 1120 of entry 1.
    ZRTRANS::UpdatePosting(g, number, date, 2, ZRTRANS::BillEntryTwoAmount(entries), account, type, credit, "-");
    ZRTRANS::PostToLedger(g, number, date, 3, 2, tax, taxAccount, type, credit, "-");
    // The header keeps the account that entry 3 was posted to, in the same transaction as the
    // posting itself.
    ExecuteOneRow(db,
                  "UPDATE " + Dialect::QuoteIdentifier(t.header) + " SET \"TaxAccount\" = ? WHERE " +
                      Dialect::QuoteIdentifier(t.number) + " = ? AND \"Year\" = ?",
                  {taxAccount, number, g.gYearCode});

    // Reads the postings back inside the transaction, so the sums include the two changes just
    // made. They are compared as whole paise, which avoids differences from fractions.
    Recordset sums = db.OpenRecordset(
        "SELECT " + Dialect(db).SumPaise("CASE WHEN \"Crdr\" THEN \"Amount\" ELSE 0 END") + ", " +
            Dialect(db).SumPaise("CASE WHEN \"Crdr\" THEN 0 ELSE \"Amount\" END") + " FROM " + txn + " WHERE \"Year\" = ? AND \"Voucherno\" = ? AND \"Type\" = ?",
        {g.gYearCode, number, type}, RecordsetType::Snapshot);
    // Returning here skips Commit: the rewritten entry 2, the new entry 3 and the header's tax
    // account are all rolled back, and the document is reported as left alone.
    if (sums.Field(0).IntOr(0) != sums.Field(1).IntOr(0)) return Treated::LeftAlone;

    transaction.Commit();
    return Treated::Yes;
}

}  // namespace

// Treats the selected documents one by one, each in its own transaction, calling `treating` with
// the number beforehand when one is given. A failure therefore undoes only its own document; those
// already in `treated` stay committed.
TaxPostingResult CreateTaxPostings(const ZRGBL& g, DocumentSide side,
                                   const std::function<void(const std::string&)>& treating) {
    Connection& db = CompanyDbOf(g);
    const SideTables t = TablesOf(side);
    const std::string txn = Dialect::QuoteIdentifier(Dialect(db).PostingTable());
    const std::string h = Dialect::QuoteIdentifier(t.header);
    const std::string number = h + "." + Dialect::QuoteIdentifier(t.number);
    // Picks documents whose tax head posts its tax ('Y') and which have exactly two postings of
    // their own type. A treated document has three, so a second run does not select it again.
    Recordset selection = db.OpenRecordset(
        "SELECT s.\"PostTxn\", s.\"PostTxnAccCode\", " + number + ", COUNT(x.\"Voucherno\") AS \"CountOfvoucherno\"" +
            " FROM (" + h + " INNER JOIN " + txn + " x ON " + h + ".\"Year\" = x.\"Year\" AND " + number +
            " = x.\"Voucherno\" AND x.\"Type\" = " + PostingTypeOf(side, h) +
            ") INNER JOIN \"SalesTaxMaster\" s ON " + h + ".\"SalesTaxId\" = s.\"TaxID\"" +
            " WHERE " + h + ".\"Year\" = ?" + " GROUP BY s.\"PostTxn\", s.\"PostTxnAccCode\", " + number + ", " + h +
            ".\"Year\"" + " HAVING s.\"PostTxn\" = 'Y' AND COUNT(x.\"Voucherno\") = 2 ORDER BY " + number,
        {g.gYearCode}, RecordsetType::Snapshot);

    TaxPostingResult result;
    for (; !selection.Eof(); selection.MoveNext()) {
        const std::string no = selection.Field(t.number).AsText();
        const std::string account = selection.Field("PostTxnAccCode").TextOr("");
        if (treating) treating(no);
        try {
            switch (TreatDocument(g, side, no, account)) {
                case Treated::Yes: result.treated.push_back(no); break;
                case Treated::LeftAlone: result.leftAlone.push_back(no); break;
                // A document deleted meanwhile appears in neither list.
                case Treated::Gone: break;
            }
        } catch (const Error& e) {
            // The first failure ends the run: the break leaves the loop, and the remaining
            // documents are not tried.
            result.failureNumber = e.Number();
            result.failureDescription = e.Description();
            result.failedDocument = no;
            break;
        }
    }
    return result;
}

// ---- valuation ---------------------------------------------------------------

RebuildResult RebuildStockItemValues(Connection& db, int yearCode, DocumentSide side) {
    // Adds the missing StockItemValue rows for one year and side; rows already there are not
    // changed. It fills the base rate only, and UpdateStockItemRates works out the rates derived
    // from it.
    const SideTables t = TablesOf(side);
    const std::string lineId = "d." + Dialect::QuoteIdentifier(t.lineId),
                      stockId = "d." + Dialect::QuoteIdentifier(t.stockId);
    // Holds the single placeholder, the year. The conditions appended below add none, so the same
    // one-value parameter list serves all four statements.
    const std::string from = " FROM " + Dialect::QuoteIdentifier(t.detail) + " d INNER JOIN " +
                             Dialect::QuoteIdentifier(t.header) + " h ON d." + Dialect::QuoteIdentifier(t.number) +
                             " = h." + Dialect::QuoteIdentifier(t.number) +
                             " AND d.\"Year\" = h.\"Year\" WHERE d.\"Year\" = ?";
    const std::string exists = "EXISTS (SELECT 1 FROM \"StockItemValue\" v WHERE v.\"StockItemId\" = " + stockId +
                               " AND v.\"InvItemID\" = " + lineId + ")";
    // A line without a stock line, or whose rate is for 0 units, has no value.
    const std::string valued = stockId + " <> '' AND d.\"PerUnitOfMeasure\" <> 0";

    TransactionGuard transaction(db);
    RebuildResult r;
    const std::int64_t lines = db.Scalar("SELECT COUNT(*)" + from, {yearCode}).IntOr(0);
    const std::int64_t valuedLines = db.Scalar("SELECT COUNT(*)" + from + " AND " + valued, {yearCode}).IntOr(0);
    // With 100 lines, 90 of them valued and 30 already there, notValued is 10 and the insert below
    // adds 60.
    r.notValued = lines - valuedLines;
    r.alreadyThere = db.Scalar("SELECT COUNT(*)" + from + " AND " + valued + " AND " + exists, {yearCode}).IntOr(0);
    // One statement for the whole year: a row per line would take minutes on
    // the server for a year of lines.
    r.added = db.Execute("INSERT INTO \"StockItemValue\" (\"StockItemId\", \"InvItemID\", \"Quantity\", \"BaseRate\","
                         " \"SalesTaxID\") SELECT " + stockId + ", " + lineId +
                             ", d.\"Quantity\", d.\"Rate\" / d.\"PerUnitOfMeasure\", h.\"SalesTaxId\"" + from +
                             " AND " + valued + " AND NOT " + exists + " ORDER BY " + lineId,
                         {yearCode});
    transaction.Commit();
    return r;
}

// Reprices the rows of documents dated from `from` to `to`, both days included. The result is the
// number of rows given a discount rate, which includes rows the second statement passes over.
std::int64_t UpdateStockItemRates(Connection& db, DocumentSide side, const Date& from, const Date& to) {
    const SideTables t = TablesOf(side);
    const DbKind kind = db.Kind();
    const std::string v = "\"StockItemValue\"";
    // The updated table is not in the FROM list; the WHERE ties it to its line by both line id and
    // stock id. Without that tie each row would be matched with every line in the range.
    const std::string joins =
        " FROM " + Dialect::QuoteIdentifier(t.detail) + " d INNER JOIN " + Dialect::QuoteIdentifier(t.header) +
        " h ON h.\"Year\" = d.\"Year\"" + " AND h." + Dialect::QuoteIdentifier(t.number) + " = d." +
        Dialect::QuoteIdentifier(t.number) + " WHERE d." + Dialect::QuoteIdentifier(t.lineId) + " = " + v +
        ".\"InvItemID\" AND d." + Dialect::QuoteIdentifier(t.stockId) + " = " + v + ".\"StockItemId\"" + " AND h." +
        Dialect::QuoteIdentifier(t.date) + " >= ? AND h." + Dialect::QuoteIdentifier(t.date) + " < ?";
    // The shares divide by the document's sub-total and the row's quantity:
    // rows where either is zero keep their shared rates. The discount rate
    // divides by nothing and is set for every row.
    const std::string divisible = " AND " + v + ".\"Quantity\" <> 0 AND h.\"SubTotal\" <> 0";
    // A document saved at any time of the last day is in the range.
    const Params range = {ToSql(from), ToSql(to.DateOnly().AddDays(1))};

    // A missing discount counts as 0 percent. A base rate of 200 with 10 percent off gives 180.
    const std::string afterDisc = v + ".\"BaseRate\" * (100 - COALESCE(d.\"DiscPercent\", 0)) / 100";
    // The line's value after discount: 5 units at 180 make 900. On the sales side the line's
    // surcharge percentage is added, so 5 percent would make it 945.
    std::string line = v + ".\"Quantity\" * " + v + ".\"AfterDiscRate\"";
    if (side == DocumentSide::Sales) line += " * (100 + COALESCE(d.\"Surcharge\", 0)) / 100";
    // The line's part of the document: 900 out of a sub-total of 1800 is 0.5.
    const std::string share = "(" + line + ") / h.\"SubTotal\"";
    const std::string discount = side == DocumentSide::Purchase ? " - COALESCE(h.\"Discount\", 0)"
                                                                : " + COALESCE(h.\"Discount\", 0)";
    const std::string charges = "h.\"SubTotal\"" + discount +
                                " + COALESCE(h.\"ForwardCharges\", 0) + COALESCE(h.\"Octroi\", 0)";
    const std::string perUnit = " / " + v + ".\"Quantity\"";

    TransactionGuard transaction(db);
    // This has to be a statement of its own and come first: the next one reads AfterDiscRate, and
    // within a single UPDATE it would still see the old value.
    const std::int64_t rows =
        db.Execute("UPDATE " + v + " SET \"AfterDiscRate\" = " + Round4(kind, afterDisc) + joins, range);
    // Spreads the document's amounts over its lines and divides by the quantity. Take the share of
    // 0.5, 5 units, no discount on the header and charges of 1900: BeforeTaxRate is 0.5 * 1900 / 5
    // = 190. SalesTaxRate is added as an amount, so 100 gives an AfterTaxRate of 200, and a total
    // of 2050 gives a NetRate of 205.
    db.Execute("UPDATE " + v + " SET \"BeforeTaxRate\" = " + Round4(kind, share + " * (" + charges + ")" + perUnit) +
                   ", \"AfterTaxRate\" = " +
                   Round4(kind, share + " * (" + charges + " + COALESCE(h.\"SalesTaxRate\", 0))" + perUnit) +
                   ", \"NetRate\" = " + Round4(kind, share + " * COALESCE(h.\"Total\", 0)" + perUnit) + joins +
                   divisible,
               range);
    // Both statements are committed together, so no row is left with a new discount rate beside
    // old shared rates.
    transaction.Commit();
    return rows;
}

// ---- the tools as the screen runs them -------------------------------------

MaintenanceRules::MaintenanceRules(ZRGBL& g, std::filesystem::path copyFolder)
    : g_(g), copyFolder_(std::move(copyFolder)) {}

// Returns the status text for the screen. When the page check fails, the error is shown and the
// grid keeps what it had; an error during the counting itself goes on to the caller.
std::string MaintenanceRules::CheckRecordCounts(GridModel& grid) {
    Connection& db = CompanyDbOf(g_);
    // Counts read from a damaged file would mean nothing: its pages first.
    try {
        CheckFilePages(db);
    } catch (const Error& e) {
        ShowFailure(e.Number(), e.Description());
        return kFileNotCounted;
    }
    ShowCounts(grid, CountRecords(db, g_.gYearCode));
    return CountStatus(grid);
}

namespace {

// How every check of the screen tells what it found: `sound` when nothing,
// else the findings (one line each, each ending in a line break) under
// `heading` and above `advice`, on the message board.
void ListFindings(const std::string& findings, const char* sound, const char* heading, const char* advice) {
    if (findings.empty()) {
        ShowMessage(sound, Icon::Information);
        return;
    }
    CurrentPrompt().Board("Message Board", std::string(heading) + "\n\n" + findings + "\n" + advice);
}

}  // namespace

void MaintenanceRules::CheckPostings() {
    const ledger::PostingFindings found = ledger::CheckPostedVouchers(CompanyDbOf(g_));
    ListFindings(ledger::PostingFindingsText(found), "The postings of every voucher agree with their documents.",
                 "These postings do not agree with their documents:", kPostingFindingsAdvice);
}

// Puts this year's differences and the next year's findings into one list, so that one board shows
// both and either kind is enough for kStockDisagrees.
std::string MaintenanceRules::CheckStock(const std::function<void(const std::string& step)>& checking) {
    std::string findings;
    for (const StockFigureDifference& d : CheckStockFigures(CompanyDbOf(g_), checking))
        findings += StockFigureDifferenceText(d) + "\n";
    const std::string nextYear = NextYearFindings();
    findings += nextYear;
    // The next year's advice is added only when there are findings for it. The joined text is a
    // temporary that lives until this statement ends, which covers the call; its pointer must not
    // be kept any longer.
    ListFindings(findings, kStockFiguresAgree, "These stock figures do not agree with their history:",
                 nextYear.empty() ? kStockFindingsAdvice
                                  : (std::string(kStockFindingsAdvice) + "\n" + kNextYearFindingsAdvice).c_str());
    return findings.empty() ? "OK" : kStockDisagrees;
}

std::string MaintenanceRules::NextYearFindings() const {
    std::string findings;
    try {
        // The next year's stock follows this year's only once every
        // document saved here has reached it.
        const std::string year = ZRTRANS::NextYearText(g_);
        for (const std::string& name : ZRTRANS::DocumentsOwedToNextYear(g_))
            findings += "The " + name + " is not yet in " + year + ".\n";
        for (const std::string& text : ZRTRANS::NextYearStockDifferences(g_)) findings += text + "\n";
    } catch (const Error&) {
        // A next year that cannot be read becomes a finding of its own, so CheckStock does not
        // answer "OK" for stock it never compared. Lines gathered before the failure stay in the
        // list.
        findings += "The stock of " + ZRTRANS::NextYearText(g_) + " could not be read, so it was not compared.\n";
    }
    return findings;
}

// Stands before each tool that rewrites rows. It returns false both when the user declines, No
// being the proposed answer, and when the copy fails, and the caller must then stop without
// writing.
bool MaintenanceRules::AskAndCopy() {
    if (Ask(kChangeQuestion, Buttons::YesNo, Answer::No) != Answer::Yes) return false;
    try {
        // The copy is named after the company and year id, or "company" when that id is empty.
        const std::string stem = g_.gComp2FYId.empty() ? "company" : g_.gComp2FYId;
        MakeVerifiedCopy(CompanyDbOf(g_), copyFolder_, stem);
        return true;
    } catch (const Error& e) {
        ShowFailure(e.Number(), e.Description(), "No verified copy could be made, so the tool did not run.\n");
        return false;
    }
}

void MaintenanceRules::RunTaxPostings(DocumentSide side, const std::function<void(const std::string&)>& treating) {
    if (!AskAndCopy()) return;
    const TaxPostingResult r = CreateTaxPostings(g_, side, treating);
    std::string report = std::to_string(r.treated.size()) + " document(s) treated.";
    if (!r.leftAlone.empty()) {
        // These documents are listed by number so that the user can look into each one.
        report += "\nLeft as they were (their postings did not match):";
        for (const std::string& no : r.leftAlone) report += "\n" + no;
    }
    if (r.failureNumber) {
        // The report of what was treated goes in front of the error, because those documents stay
        // changed although the run stopped.
        ShowFailure(*r.failureNumber, r.failureDescription,
                    report + "\nStopped at " + r.failedDocument + ", which was left as it was.\n");
    } else {
        ShowMessage(report, Icon::Information);
    }
}

void MaintenanceRules::ShowMissingDocuments(int entry) {
    static const char* kSeries[] = {"41", "42", "43"};
    // Checked before the array is indexed: entries 0 to 2 stand for the series "41" to "43", and a
    // negative entry, as when nothing is chosen, gets the message instead.
    if (entry < 0 || entry > 2) {
        ShowMessage(kChooseMissingSeries, Icon::Information);
        return;
    }
    DocNoScheme::ShowMissingDocumentNumbers(g_, kSeries[entry]);
}

// Covers the whole of the current year, so unlike UpdateStockItemValue it asks for no dates.
void MaintenanceRules::RecreateStockItemValue(DocumentSide side) {
    if (!AskAndCopy()) return;
    const RebuildResult r = RebuildStockItemValues(CompanyDbOf(g_), g_.gYearCode, side);
    ShowMessage("OVER\nRows added: " + std::to_string(r.added) + "\nAlready valued: " + std::to_string(r.alreadyThere) +
                    "\nWithout a stock line or unit: " + std::to_string(r.notValued),
                Icon::None);
}

std::optional<Date> MaintenanceRules::AskDate(const std::string& prompt, const Date& proposed,
                                              const char* blankMessage) {
    InputAnswer answer = CurrentPrompt().Input(prompt, "Update StockItemValue", FormatDate(proposed, kDatePattern));
    // Cancelling and typing something that is no date end alike: `blankMessage` is shown and the
    // caller gets no date.
    std::optional<Date> date = answer.cancelled ? std::nullopt : ParseDayFirstDate(answer.text);
    if (!date) ShowMessage(blankMessage, Icon::None);
    return date;
}

// Both dates are asked for before the copy is made, so giving up at either question costs no copy.
// The proposed dates span the financial year. If the first date is later than the second, no
// document falls in the range and no row changes.
void MaintenanceRules::UpdateStockItemValue(DocumentSide side) {
    const std::optional<Date> from = AskDate("From Date", g_.gFYFrom, "Please enter from date");
    if (!from) return;
    const std::optional<Date> to = AskDate("To Date", g_.gFYTo, "Please enter to date");
    if (!to) return;
    if (!AskAndCopy()) return;
    UpdateStockItemRates(CompanyDbOf(g_), side, *from, *to);
    ShowMessage("Update complete", Icon::None);
}

// An empty result means that no run has left a text, and the screen then gets kStockRunDidNothing
// instead of a blank.
std::string MaintenanceRules::StockRunResult() const {
    const std::string result = ZRTRANS::GetRunResult();
    return result.empty() ? kStockRunDidNothing : result;
}

}  // namespace veltrano
