/*
 * Turns account masters and postings into three two-sided statements. For each, Build sums signed
 * balances into a work table with SQL, then a Show method reads the rows back and lays them out.
 * Credits are positive and debits negative until a line is placed; the sheet then holds absolute
 * amounts. Refresh keeps a fixed order, because the gross result opens the second statement and
 * the net result enters the third. The session key separates this object's rows in the work
 * tables. The export functions print a finished statement as fixed-width text and mark the cells
 * that were typed over.
 */
#include "app/ledger/FinalAccounts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/accounts/FixedAccounts.h"
#include "data/schema/Schema.h"
#include "data/stock/StockValue.h"
#include "platform/config/ConfigFolders.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

// A true Obcrdr marks a credit opening, so an opening of 1000 counts as 1000 for a credit and
// -1000 for a debit. The text names the alias a, so a query that uses it must call AccountMaster
// a.
const char* const kSignedOpening = R"(CASE WHEN a."Obcrdr" THEN a."Openingbal" ELSE -a."Openingbal" END)";
const char* const kWorkTables[] = {"BS_Trade", "BS_PL", "BS_Main"};
const char* const kNetProfitBroughtForward = "Net Profit b/f";
const char* const kNetLossBroughtForward = "Net Loss b/f";

std::string Amount(double value) { return FormatNumber(value, "0.00"); }

void Say(const std::function<void(const std::string&)>& status, const char* text) {
    if (status) status(text);
}

// One side of a statement as it fills: its row counter and the category and
// sub-category of its last row.
struct Side {
    explicit Side(int col) : titleCol(col) {}
    // The title column is 1 on the left and 4 on the right, with the amount one column further, in
    // 2 or 5. row is the last row used, 0 while the side is empty; the builders raise it before
    // they write.
    int titleCol;
    int row = 0;
    std::string category;
    std::string subCategory;
};

// Adds the amounts as the cells show them, already at two decimals, so the total agrees with the
// visible column. Heading rows have no amount and rows past the end read as empty text. The final
// rounding removes binary residue such as that of 0.1 + 0.2.
double SideTotal(const Statement& s, int amountCol, int lastRow) {
    double total = 0;
    for (int r = 1; r <= lastRow; ++r) total += Val(s.Text(r, amountCol));
    return RoundPaiseHalfAway(total);
}

// Characters of UTF-8 text, so that widths count what a reader sees.
size_t Characters(const std::string& text) {
    // UTF-8 continuation bytes have 10 as their top two bits and are not counted. An "é" is stored
    // as C3 A9: C3 counts, A9 does not, which makes one character.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Cuts or pads to exactly width characters without splitting one: the loop stops at the first lead
// byte past the width, after the continuation bytes of the last kept character were copied. With
// width 4, "abcdef" becomes "abcd" and "ab" aligned right becomes two blanks and "ab". n cannot
// pass width, so the subtraction for the padding does not wrap.
std::string Fit(const std::string& text, size_t width, bool right) {
    std::string cut;
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (lead && n == width) break;
        if (lead) ++n;
        cut += text[i];
    }
    const std::string pad(width - n, ' ');
    return right ? pad + cut : cut + pad;
}

// The stock the year opens with, when its three accounts are there to show
// it: OP1's opening debit, which the year-end sets to the last year's
// closing stock (and gives up from CK1). 0 without one of them.
double OpeningStockInHand(Connection& db) {
    Recordset rs = db.OpenRecordset(
        R"(SELECT "Accountcode" AS code, "Openingbal" AS amount, "Obcrdr" AS credit FROM "AccountMaster"
            WHERE "Accountcode" IN (?, ?, ?))",
        {Value(fixed::kOpeningStock), Value(fixed::kTradingClosingStock), Value(fixed::kClosingStockAsset)},
        RecordsetType::Snapshot);
    int found = 0;
    double stock = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++found;
        // A missing credit flag reads as credit, so only an opening marked as a debit counts. An
        // opening of 5000 gives 5000 as a debit and 0 as a credit.
        if (rs["code"].TextOr("") == fixed::kOpeningStock && !rs["credit"].BoolOr(true))
            stock = RoundPaiseHalfAway(rs["amount"].DoubleOr(0.0));
    }
    return found == 3 ? stock : 0;
}

constexpr const char* kTypedOverMark = "*";

std::string Trimmed(const std::string& text) { return std::string(TrimBlanks(text)); }

// One cell typed over, said in full: where it stands (its row and the title
// of its side as the books give it), what was typed, what the books hold.
std::string TypedOverLine(const Statement& statement, int row, int col) {
    // The cell must exist and its books value must be set, since both are dereferenced unchecked.
    // An amount is named by the title to its left, taken from the books if the title was typed
    // over too: "  Row 3, Sales: 500.00 typed; the books hold 450.00."
    const StatementCell& cell = *statement.Cell(row, col);
    const auto quoted = [](const std::string& text) {
        return Trimmed(text).empty() ? std::string("nothing") : "\"" + Trimmed(text) + "\"";
    };
    const std::string where = "  Row " + std::to_string(row);
    if (col == 1 || col == 4)
        return where + ", title: " + quoted(cell.text) + " typed; the books hold " + quoted(*cell.books) + ".";
    const StatementCell* titleCell = statement.Cell(row, col - 1);
    const std::string title = Trimmed(titleCell ? titleCell->books.value_or(titleCell->text) : std::string());
    const std::string side = col == 2 ? "left amount" : "right amount";
    const auto figure = [](const std::string& text) {
        return Trimmed(text).empty() ? std::string("nothing") : Trimmed(text);
    };
    return where + ", " + (title.empty() ? side : title) + ": " + figure(cell.text) + " typed; the books hold " +
           figure(*cell.books) + ".";
}

// A text wider than the page makes the count negative; it then gets no blanks, as converting a
// negative number to size_t would not give a usable length.
std::string Blanks(double count) { return std::string(count > 0 ? static_cast<size_t>(count) : 0, ' '); }

}  // namespace

// Rows and columns count from 1, and asking for a row past the end adds rows of five empty cells
// up to it. Neither number is checked from below, nor the column from above. A later call that
// adds rows can move the storage, so the reference is for immediate use and not for keeping.
StatementCell& Statement::At(int row, int col) {
    if (static_cast<int>(rows.size()) < row) rows.resize(static_cast<size_t>(row), std::vector<StatementCell>(5));
    return rows[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)];
}

const StatementCell* Statement::Cell(int row, int col) const {
    if (row < 1 || row > static_cast<int>(rows.size()) || col < 1 || col > 5) return nullptr;
    return &rows[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)];
}

// Only the row is checked: one outside the statement gives empty text, which SideTotal relies on
// when one side is shorter than the other. The column must lie between 1 and 5.
std::string Statement::Text(int row, int col) const {
    if (row < 1 || row > static_cast<int>(rows.size())) return "";
    return rows[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)].text;
}

FinalAccounts::FinalAccounts(ZRGBL& g) : g_(g), session_(NewWorkSessionKey(g.gUserId)) {}

FinalAccounts::~FinalAccounts() {
    if (!g_.gCompanyDb) return;
    // A destructor must not let an exception out, as that would end the program, so every failure
    // stops at the catch. The three deletes share one transaction: this session's rows go from all
    // the tables or from none.
    try {
        Connection& db = CompanyDbOf(g_);
        for (const char* table : kWorkTables) schema::UseConnectionWorkTable(db, table);
        TransactionGuard guard(db);
        for (const char* table : kWorkTables)
            db.Execute("DELETE FROM " + Dialect::QuoteIdentifier(table) + " WHERE \"SessionKey\" = ?", {Value(session_)});
        guard.Commit();
    } catch (...) {
        // Left for the compaction's purge.
    }
}

void FinalAccounts::Refresh(FinalView view, const Date& upto, const std::function<void(const std::string&)>& status) {
    // The Show methods set only the result that applies, so an earlier one must be cleared here.
    // Without this, last time's gross profit would remain beside a new gross loss.
    grossProfit = grossLoss = netProfit = netLoss = 0;
    // The Opening view stands on the first day of the financial year, whatever date was passed in.
    asOn = view == FinalView::Opening ? g_.gFYFrom.DateOnly() : upto.DateOnly();
    // Each statement follows its own table: the profit and loss account
    // opens with the trading account's gross result, the balance sheet
    // takes the net result of the profit and loss account.
    Say(status, "Trading Accounts ...");
    Build(0, view, upto, status);
    // Runs after the trading table is built, because it looks there for a posted closing stock.
    CheckClosingStock(view, upto);
    Say(status, "Generating Trading Accounts Sheet ...");
    // A false return means the table held no trading sub-category. Both gross results are then
    // still 0, and the profit and loss account starts without a line brought forward.
    if (ShowTrading()) Say(status, "Ready");
    Say(status, "Profit And Loss Accounts ...");
    Build(1, view, upto, status);
    Say(status, "Generating Profit And Loss Accounts Sheet ...");
    ShowProfitAndLoss();
    Say(status, "Ready");
    Say(status, "Balance Sheet ...");
    Build(2, view, upto, status);
    Say(status, "Ready");
    Say(status, "Generating Balance Sheet ...");
    ShowBalanceSheet();
    // The notes are attached last because each Show method replaces its whole statement with a new
    // one, which would drop notes set earlier.
    for (Statement* s : {&trading, &profitLoss, &balanceSheet}) s->notes = closingStockNote;
    Say(status, "Ready");
}

void FinalAccounts::CheckClosingStock(FinalView view, const Date& upto) {
    stockOnHand = 0;
    closingStockNote.clear();
    // The openings hold no year's trade to close.
    if (view == FinalView::Opening) return;
    Connection& db = CompanyDbOf(g_);
    // Only the Upto Date view values the stock on a given day; the Current view passes no day.
    const std::optional<Date> day = view == FinalView::UptoDate ? std::optional<Date>(upto) : std::nullopt;
    stockOnHand = StockOnHandValue(db, day);
    // Goods held at no cost add nothing to any closing stock: whether or not
    // one is proposed, the accounts name them.
    const std::string noCost = NoCostNote(db, day);
    if (!noCost.empty()) closingStockNote.push_back(noCost);
    if (stockOnHand <= 0) return;
    // What the trading account shows as closing stock: the row of CS1's
    // sub-category, a credit when posted.
    Recordset posted = db.OpenRecordset(
        R"(SELECT t."Opening" + t."Total" AS closing FROM "BS_Trade" t JOIN "AccountMaster" a
              ON a."Categorycode" = t."CategoryCode" AND a."Subcategorycode" = t."SubCategoryCode"
            WHERE t."SessionKey" = ? AND a."Accountcode" = ?)",
        {Value(session_), Value(fixed::kTradingClosingStock)}, RecordsetType::Snapshot);
    // Only a credit of at least one paisa after rounding counts as posted: 0.004 rounds to 0 and
    // the reminder still appears. When it is posted, the note on goods without cost is still kept.
    if (!posted.Eof() && RoundPaiseHalfAway(posted["closing"].DoubleOr(0.0)) > 0) return;
    // The order matters for the wording below: the first is the account to debit, the second the
    // one to credit. Each code gets its title in brackets if the master has one, and stands alone
    // otherwise.
    std::string named[2] = {fixed::kClosingStockAsset, fixed::kTradingClosingStock};
    for (std::string& code : named) {
        Recordset title = db.OpenRecordset(R"(SELECT "Accounttitle" FROM "AccountMaster" WHERE "Accountcode" = ?)",
                                           {Value(code)}, RecordsetType::Snapshot);
        if (!title.Eof() && !title.Field(0).TextOr("").empty()) code += " (" + title.Field(0).TextOr("") + ")";
    }
    const std::string transit = InTransitNote(db, day);
    // This assignment replaces the whole list, including the note on goods without cost added
    // above, which is why that note is added again at the end.
    closingStockNote = {
        "Closing stock is not posted: stock valuation puts the cost of the stock on hand" +
            (view == FinalView::UptoDate ? " on " + FormatDate(upto, "dd/MM/yyyy") : std::string()) + " at " +
            FormatNumber(stockOnHand, "#,##0.00") + ".",
        "The final accounts leave it out until a journal debits " + named[0] + " and credits " + named[1] +
            " with it."};
    if (!transit.empty()) closingStockNote.push_back(transit);
    if (!noCost.empty()) closingStockNote.push_back(noCost);
}

void FinalAccounts::Build(int table, FinalView view, const Date& upto,
                          const std::function<void(const std::string&)>& status) {
    Connection& db = CompanyDbOf(g_);
    const Value s(session_);
    // The limit is the day after and the postings are compared with "<". For 31 March it is 1
    // April, so a posting carrying a time of day on 31 March is still included.
    const Date end = upto.DateOnly().AddDays(1);
    const Value limit(SqlDate::Ymd(end.Year(), end.Month(), end.Day()));
    const Dialect dialect(db);
    const std::string postings = Dialect::QuoteIdentifier(dialect.PostingTable());
    // The movement of the rows' accounts in the chosen view, as one grouped
    // pass over the postings (Upto Date) or over the masters (Current).
    const std::string movement =
        view == FinalView::UptoDate
            ? "(SELECT t.\"Accountno\" AS acc, " +
                  dialect.SumAmount("CASE WHEN t.\"Crdr\" THEN t.\"Amount\" ELSE -t.\"Amount\" END") + " AS mv FROM " +
                  postings + " t WHERE t.\"Date\" < ? GROUP BY t.\"Accountno\")"
            : std::string(R"((SELECT a."Accountcode" AS acc, a."Closingbal" AS mv FROM "AccountMaster" a))");
    const bool moves = view != FinalView::Opening;
    // Opening plus Total must give the balance once. With a credit opening of 1000 and 500 posted
    // since, Upto Date takes 1000 + 500, while Current takes 0 + 1500, because the master's
    // closing balance already contains the opening. The Opening view takes 1000 + 0.
    const std::string opening = view == FinalView::Current ? "0" : kSignedOpening;
    // In the UPDATE statements the date placeholder inside the movement subquery comes before the
    // session key, so the limit goes in front. The INSERT statements select the session key first
    // and therefore list their parameters by hand.
    auto params = [&](Params p) {
        if (view == FinalView::UptoDate) p.insert(p.begin(), limit);
        return p;
    };
    // The join keeps accounts without any posting; their movement is null and must become 0, or
    // the whole sum of opening and movement would be null.
    const std::string total = moves ? "COALESCE(m.mv, 0)" : "0";
    const std::string join = moves ? " LEFT JOIN " + movement + " m ON m.acc = a.\"Accountcode\"" : "";
    // The amount is entered twice with opposite signs, which keeps the books level. With 5000, the
    // trading row of CS1's sub-category gains 5000 against OP1's -5000, and CK1's line in the
    // balance sheet falls by 5000, that is, shows a debit.
    const double stock = view == FinalView::Opening ? OpeningStockInHand(db) : 0;

    // The statements' figures live only as long as the connection: a report
    // that only reads writes nothing the disk must keep.
    schema::UseConnectionWorkTable(db, kWorkTables[table]);
    TransactionGuard guard(db);
    // The old rows go in the same transaction that writes the new ones, so a failure halfway
    // leaves the previous figures whole. Without the delete a second Refresh would add every line
    // again.
    db.Execute("DELETE FROM " + Dialect::QuoteIdentifier(kWorkTables[table]) + " WHERE \"SessionKey\" = ?", {s});

    // Each builder's steps are announced in the order it takes them, though
    // an opening and a closing step are summed in one statement here.
    if (table == 0) {
        Say(status, "Extracting Trading Accounts ...");
        // Rows come from the category master, where Crdr 2 marks the trading groups. A
        // sub-category without accounts gets a row of zeros, which ShowTrading passes over.
        db.Execute(R"(INSERT INTO "BS_Trade" ("SessionKey", "CategoryCode", "SubCategoryCode", "Opening", "Total")
                      SELECT DISTINCT ?, c."Categorycode", c."Subcategorycode", 0, 0 FROM "CategoryMaster" c WHERE c."Crdr" = 2)",
                   {s});
        Say(status, "Opening Balance Of Trading Accounts ...");
        Say(status, "Closing Balance Of Trading Accounts ...");
        db.Execute("UPDATE \"BS_Trade\" SET \"Opening\" = COALESCE((SELECT " + dialect.SumAmount(opening) +
                       " FROM \"AccountMaster\" a WHERE a.\"Categorycode\" = \"BS_Trade\".\"CategoryCode\""
                       " AND a.\"Subcategorycode\" = \"BS_Trade\".\"SubCategoryCode\"), 0),"
                       " \"Total\" = COALESCE((SELECT " + dialect.SumAmount(total) + " FROM \"AccountMaster\" a" + join +
                       " WHERE a.\"Categorycode\" = \"BS_Trade\".\"CategoryCode\""
                       " AND a.\"Subcategorycode\" = \"BS_Trade\".\"SubCategoryCode\"), 0) WHERE \"SessionKey\" = ?",
                   params({s}));
        // On the year's first day nothing is sold yet: the opening stock is
        // still on hand, and closes the trading account against itself.
        if (stock > 0)
            db.Execute(R"(UPDATE "BS_Trade" SET "Opening" = "Opening" + ?
                           WHERE "SessionKey" = ?
                             AND "CategoryCode" = (SELECT "Categorycode" FROM "AccountMaster" WHERE "Accountcode" = ?)
                             AND "SubCategoryCode" = (SELECT "Subcategorycode" FROM "AccountMaster" WHERE "Accountcode" = ?))",
                       {Value(stock), s, Value(fixed::kTradingClosingStock), Value(fixed::kTradingClosingStock)});
    } else if (table == 1) {
        Say(status, "Extracting Profit And Loss Accounts ...");
        Say(status, "Closing Balance Of Profit And Loss Accounts ...");
        // One row per account here, not per sub-category as in the trading table, since the profit
        // and loss account lists account titles. Crdr 1 picks its groups.
        db.Execute("INSERT INTO \"BS_PL\" (\"SessionKey\", \"CategoryCode\", \"SubCategoryCode\", \"AccountNo\", \"Opening\", \"Total\")"
                   " SELECT ?, a.\"Categorycode\", a.\"Subcategorycode\", a.\"Accountcode\", " + opening + ", " + total +
                       " FROM \"AccountMaster\" a" + join +
                       " WHERE EXISTS (SELECT 1 FROM \"CategoryMaster\" c WHERE c.\"Categorycode\" = a.\"Categorycode\""
                       " AND c.\"Subcategorycode\" = a.\"Subcategorycode\" AND c.\"Crdr\" = 1)",
                   view == FinalView::UptoDate ? Params{s, limit} : Params{s});
    } else {
        Say(status, "Extracting Titles For Consolidated Entries ...");
        // Code holds a sub-category code in these rows and an account code in the individual ones
        // added below; ShowBalanceSheet reads the two kinds with separate joins. Grouping by the
        // code, with MIN for the name, gives one row even when several categories share it.
        db.Execute(R"(INSERT INTO "BS_Main" ("SessionKey", "Code", "Title", "Opening", "Total")
                      SELECT ?, c."Subcategorycode", MIN(c."Subcategoryname"), 0, 0 FROM "CategoryMaster" c
                       WHERE c."Consolidated" = ? AND c."Crdr" IN (-1, 0) GROUP BY c."Subcategorycode")",
                   {s, Value(true)});
        Say(status, "Opening Balance Of Consolidated Entries ...");
        Say(status, "Closing Balance Of Consolidated Entries ...");
        // Sums by sub-category code alone, matching the single row each consolidated code has. The
        // outer COALESCE covers a code with no accounts, where the sum is null.
        db.Execute("UPDATE \"BS_Main\" SET \"Opening\" = COALESCE((SELECT " + dialect.SumAmount(opening) +
                       " FROM \"AccountMaster\" a WHERE a.\"Subcategorycode\" = \"BS_Main\".\"Code\"), 0),"
                       " \"Total\" = COALESCE((SELECT " + dialect.SumAmount(total) + " FROM \"AccountMaster\" a" + join +
                       " WHERE a.\"Subcategorycode\" = \"BS_Main\".\"Code\"), 0) WHERE \"SessionKey\" = ?",
                   params({s}));
        Say(status, "Extracting Titles and Opening Balances of Individual Entries ...");
        if (view == FinalView::UptoDate) Say(status, "Calculating Closing Balances of Individual Entries ...");
        // Trading and profit and loss accounts are kept out by their category codes TR and PL;
        // their effect reaches the balance sheet only as the net result.
        db.Execute("INSERT INTO \"BS_Main\" (\"SessionKey\", \"Code\", \"Title\", \"Opening\", \"Total\")"
                   " SELECT ?, a.\"Accountcode\", a.\"Accounttitle\", " + opening + ", " + total +
                       " FROM \"AccountMaster\" a" + join +
                       " WHERE EXISTS (SELECT 1 FROM \"CategoryMaster\" c WHERE c.\"Categorycode\" = a.\"Categorycode\""
                       " AND c.\"Subcategorycode\" = a.\"Subcategorycode\" AND c.\"Consolidated\" = ?"
                       " AND c.\"Categorycode\" NOT IN ('TR', 'PL'))",
                   view == FinalView::UptoDate ? Params{s, limit, Value(false)} : Params{s, Value(false)});
        // An account that reads as the year's result ("Net Profit", as the
        // wizard names NP1) holds the result of the years before: told apart
        // from the year's own line below it, by the side it stands on.
        db.Execute(R"(UPDATE "BS_Main" SET "Title" = CASE WHEN "Opening" + "Total" < 0 THEN ? ELSE ? END
                       WHERE "SessionKey" = ? AND UPPER(TRIM("Title")) IN ('NET PROFIT', 'NET LOSS'))",
                   {Value(kNetLossBroughtForward), Value(kNetProfitBroughtForward), s});
        // On the first day the opening stock stands among the assets as the
        // stock it is, on CK1's line (its own, or its consolidated
        // sub-category's), not as a loss.
        if (stock > 0)
            db.Execute(R"(UPDATE "BS_Main" SET "Opening" = "Opening" - ?
                           WHERE "SessionKey" = ?
                             AND ("Code" = ? OR "Code" = (SELECT a."Subcategorycode" FROM "AccountMaster" a
                                   JOIN "CategoryMaster" c ON c."Categorycode" = a."Categorycode"
                                    AND c."Subcategorycode" = a."Subcategorycode" AND c."Consolidated" = ?
                                  WHERE a."Accountcode" = ?)))",
                       {Value(stock), s, Value(fixed::kClosingStockAsset), Value(true),
                        Value(fixed::kClosingStockAsset)});
        // Rounds both parts to two decimals before they are added for display; the cast gives
        // round a decimal value to work on.
        db.Execute(R"(UPDATE "BS_Main" SET "Opening" = round(CAST("Opening" AS numeric), 2), "Total" = round(CAST("Total" AS numeric), 2)
                       WHERE "SessionKey" = ?)",
                   {s});
    }
    guard.Commit();
}

bool FinalAccounts::ShowTrading() {
    Connection& db = CompanyDbOf(g_);
    Recordset rs = db.OpenRecordset(
        R"(SELECT c."Categorycode" AS cat, c."Categoryname" AS catname, c."Subcategoryname" AS subname,
                  t."Opening" + t."Total" AS closing
             FROM "BS_Trade" t JOIN "CategoryMaster" c
               ON c."Categorycode" = t."CategoryCode" AND c."Subcategorycode" = t."SubCategoryCode"
            WHERE t."SessionKey" = ?
            ORDER BY c."CategoryOrder", c."SubCategoryOrder", c."Categorycode", c."Subcategorycode")",
        {Value(session_)}, RecordsetType::Snapshot);
    if (rs.Eof()) return false;
    Statement st;
    Side sides[2] = {Side(1), Side(4)};
    for (; !rs.Eof(); rs.MoveNext()) {
        const double closing = RoundPaiseHalfAway(rs["closing"].DoubleOr(0.0));
        // A zero balance is dropped before a row is taken, so it leaves neither a gap nor a
        // category heading with nothing under it.
        if (closing == 0) continue;
        Side& side = sides[closing < 0 ? 0 : 1];
        // The row taken first goes to the heading when the category changes, and the line moves
        // one down. Two sub-categories of one new category thus fill row 1 with the heading and
        // rows 2 and 3 with their lines. Each side tracks its own category, so a category with
        // debits and credits is headed on both.
        ++side.row;
        const std::string cat = rs["cat"].TextOr("");
        if (cat != side.category) {
            st.At(side.row, side.titleCol).text = rs["catname"].TextOr("");
            ++side.row;
        }
        st.At(side.row, side.titleCol).text = "     " + rs["subname"].TextOr("");
        st.At(side.row, side.titleCol + 1).text = Amount(std::fabs(closing));
        side.category = cat;
    }
    // Row m stays blank under the longer side. With 3 rows on the left and 5 on the right, m is 6;
    // with totals of 1000 and 1500, the gross profit of 500 goes to row 7 on the left and 1500
    // stands on both sides in row 8. Equal sides need no result line, and the totals move up to
    // row 7.
    const int m = std::max(sides[0].row, sides[1].row) + 1;
    const double e = SideTotal(st, 2, m), f = SideTotal(st, 5, m);
    int totals = m + 1;
    if (e > f) {
        grossLoss = RoundPaiseHalfAway(e - f);
        st.At(m + 1, 4) = {"GROSS LOSS C/F", true};
        st.At(m + 1, 5) = {Amount(grossLoss), true};
        totals = m + 2;
    } else if (f > e) {
        grossProfit = RoundPaiseHalfAway(f - e);
        st.At(m + 1, 1) = {"GROSS PROFIT C/F", true};
        st.At(m + 1, 2) = {Amount(grossProfit), true};
        totals = m + 2;
    }
    const double larger = std::max(e, f);
    st.At(totals, 2) = {Amount(larger), true};
    st.At(totals, 5) = {Amount(larger), true, false, true};
    st.totalsRow = totals;
    trading = std::move(st);
    return true;
}

void FinalAccounts::ShowProfitAndLoss() {
    Statement st;
    Side sides[2] = {Side(1), Side(4)};
    // The gross result takes row 1 of its side, and setting that side's counter to 1 makes the
    // accounts start below it. Placed in an amount column, it enters the side's total and so the
    // net result.
    if (grossLoss > 0) {
        st.At(1, 1).text = "GROSS LOSS B/F";
        st.At(1, 2) = {Amount(grossLoss), true, false, true};
        sides[0].row = 1;
    } else if (grossProfit > 0) {
        st.At(1, 4).text = "GROSS PROFIT B/F";
        st.At(1, 5) = {Amount(grossProfit), true, false, true};
        sides[1].row = 1;
    }
    Connection& db = CompanyDbOf(g_);
    Recordset rs = db.OpenRecordset(
        R"(SELECT a."Accounttitle" AS title, p."Opening" + p."Total" AS closing, c."Categorycode" AS cat,
                  c."Categoryname" AS catname, c."Subcategorycode" AS sub, c."Subcategoryname" AS subname
             FROM "BS_PL" p
             JOIN "AccountMaster" a ON a."Categorycode" = p."CategoryCode" AND a."Subcategorycode" = p."SubCategoryCode"
                                   AND a."Accountcode" = p."AccountNo"
             JOIN "CategoryMaster" c ON c."Categorycode" = a."Categorycode" AND c."Subcategorycode" = a."Subcategorycode"
            WHERE p."SessionKey" = ?
            ORDER BY c."CategoryOrder", c."SubCategoryOrder", a."Accounttitle", a."Accountcode")",
        {Value(session_)}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const double closing = RoundPaiseHalfAway(rs["closing"].DoubleOr(0.0));
        if (closing == 0) continue;
        Side& side = sides[closing < 0 ? 0 : 1];
        // Up to three rows are used: the first account of a new category and sub-category writes
        // the category in row 1, the sub-category in row 2 and itself in row 3. The next account
        // of the same sub-category takes row 4 directly.
        ++side.row;
        const std::string cat = rs["cat"].TextOr(""), sub = rs["sub"].TextOr("");
        if (cat != side.category) {
            st.At(side.row, side.titleCol).text = rs["catname"].TextOr("");
            ++side.row;
        }
        if (sub != side.subCategory) {
            st.At(side.row, side.titleCol).text = "    " + rs["subname"].TextOr("");
            ++side.row;
        }
        st.At(side.row, side.titleCol).text = "        " + rs["title"].TextOr("");
        st.At(side.row, side.titleCol + 1).text = Amount(std::fabs(closing));
        side.category = cat;
        side.subCategory = sub;
    }
    const double p = SideTotal(st, 2, sides[0].row), q = SideTotal(st, 5, sides[1].row);
    const int m = std::max(sides[0].row, sides[1].row) + 1;
    int totals = m + 1;
    // A larger left side means more debits than credits, hence a loss, which is written on the
    // right to level the two. The result is kept in netLoss or netProfit for the balance sheet.
    if (p > q) {
        netLoss = RoundPaiseHalfAway(p - q);
        st.At(m + 1, 4) = {"NET LOSS", true};
        st.At(m + 1, 5) = {Amount(netLoss), true};
        totals = m + 2;
    } else if (q > p) {
        netProfit = RoundPaiseHalfAway(q - p);
        st.At(m + 1, 1) = {"NET PROFIT", true};
        st.At(m + 1, 2) = {Amount(netProfit), true};
        totals = m + 2;
    }
    const double larger = std::max(p, q);
    st.At(totals, 2) = {Amount(larger), true};
    st.At(totals, 5) = {Amount(larger), true};
    st.totalsRow = totals;
    profitLoss = std::move(st);
}

void FinalAccounts::ShowBalanceSheet() {
    Statement st;
    Side sides[2] = {Side(1), Side(4)};
    Connection& db = CompanyDbOf(g_);
    // Consolidated lines by their sub-category code; each individual account
    // under its own sub-category row.
    Recordset rs = db.OpenRecordset(
        R"(SELECT m."Title" AS title, m."Opening" + m."Total" AS closing, c."Categorycode" AS cat,
                  c."Categoryname" AS catname, c."Crdr" AS side, c."CategoryOrder" AS co, c."SubCategoryOrder" AS so
             FROM "BS_Main" m
             JOIN "CategoryMaster" c ON c."Subcategorycode" = m."Code" AND c."Consolidated" = ?
                                    AND c."Crdr" IN (-1, 0)
            WHERE m."SessionKey" = ?
           UNION ALL
           SELECT m."Title", m."Opening" + m."Total", c."Categorycode", c."Categoryname", c."Crdr", c."CategoryOrder",
                  c."SubCategoryOrder"
             FROM "BS_Main" m
             JOIN "AccountMaster" a ON a."Accountcode" = m."Code"
             JOIN "CategoryMaster" c ON c."Categorycode" = a."Categorycode" AND c."Subcategorycode" = a."Subcategorycode"
                                    AND c."Consolidated" = ?
            WHERE m."SessionKey" = ?
            ORDER BY 5, 6, 7, 1)",
        {Value(true), Value(session_), Value(false), Value(session_)}, RecordsetType::Snapshot);
    // Each balance stands on its own side: a credit among the liabilities, a
    // debit among the assets, whatever its group's side, so an input-tax
    // credit or an overpaid supplier of a liabilities group is an asset and
    // an overdrawn bank a liability. Each side lists its own groups' rows
    // first under their category's heading, then those that crossed over
    // under a heading of the side they stand on: the other side's category
    // name would call an input-tax credit a liability.
    struct Line {
        std::string title, cat, catName;
        double closing;
        bool crossed;
    };
    std::vector<Line> lines;
    for (; !rs.Eof(); rs.MoveNext()) {
        const double closing = RoundPaiseHalfAway(rs["closing"].DoubleOr(0.0));
        // A missing side reads as 99, which is neither kind, and the line is left out by the test
        // below.
        const long long kind = rs["side"].IntOr(99);
        if (closing == 0 || (kind != -1 && kind != 0)) continue;
        // Kind 0 groups belong on the credit side, kind -1 groups on the debit side. A kind 0 line
        // at -200 is a debit, so true differs from false and it counts as crossed; at 200 it stays
        // in its own group.
        lines.push_back({rs["title"].TextOr(""), rs["cat"].TextOr(""), rs["catname"].TextOr(""), closing,
                         (kind == 0) != (closing > 0)});
    }
    // The stable form keeps the query's order inside both parts. If lines of one category were
    // scattered, its heading would be written again at each change.
    std::stable_partition(lines.begin(), lines.end(), [](const Line& l) { return !l.crossed; });
    for (const Line& l : lines) {
        Side& side = sides[l.closing > 0 ? 0 : 1];
        ++side.row;
        // No category code is empty, so "" stands for the crossed rows' heading.
        const std::string category = l.crossed ? std::string() : l.cat;
        // The test for row 1 is needed when a side holds crossed lines only: their category is
        // empty, just as the side's starting value is, so the comparison alone would write no
        // heading.
        if (category != side.category || side.row == 1) {
            st.At(side.row, side.titleCol).text =
                !l.crossed ? l.catName : l.closing > 0 ? "Current Liabilities" : "Current Assets";
            ++side.row;
        }
        st.At(side.row, side.titleCol).text = "     " + l.title;
        st.At(side.row, side.titleCol + 1).text = Amount(std::fabs(l.closing));
        side.category = category;
    }
    // Uses the figures ShowProfitAndLoss left behind. A profit is owed to the owners and joins the
    // left side, a loss the right. This happens before the totals are taken, so a difference shown
    // below is what remains after the result.
    if (netProfit > 0) {
        ++sides[0].row;
        st.At(sides[0].row, 1).text = "Net Profit";
        st.At(sides[0].row, 2).text = Amount(netProfit);
    } else if (netLoss > 0) {
        ++sides[1].row;
        st.At(sides[1].row, 4).text = "Net Loss";
        st.At(sides[1].row, 5).text = Amount(netLoss);
    }
    const int m = std::max(sides[0].row, sides[1].row) + 1;
    const double p = SideTotal(st, 2, m), q = SideTotal(st, 5, m);
    // With 10000 on the left and 9500 on the right, a difference of 500 is written on the right in
    // row m + 1 and both totals read 10000. The totals stay in row m + 2 even when nothing
    // differs, unlike in the other two statements.
    if (p > q) {
        st.At(m + 1, 4).text = "Balance Sheet Difference";
        st.At(m + 1, 5) = {Amount(p - q), true, false, true};
    } else if (q > p) {
        st.At(m + 1, 1).text = "Balance Sheet Difference";
        st.At(m + 1, 2) = {Amount(q - p), true, false, true};
    }
    const double larger = std::max(p, q);
    st.At(m + 2, 2) = {Amount(larger), true};
    st.At(m + 2, 4).locked = true;
    st.At(m + 2, 5) = {Amount(larger), true};
    st.totalsRow = m + 2;
    balanceSheet = std::move(st);
}

std::vector<std::string> StatementFileLines(const ZRGBL& g, const Statement& statement, int rows,
                                            const std::string& title, const Date& asOn, bool tradingLayout) {
    std::vector<std::string> lines;
    const std::string company = g.gCompanyNameSpaced;
    // Centres the name on a page 132 characters wide. A name of 32 characters gets 50 blanks on
    // each side; one of 31 gives 50.5, which rounds to the even 50.
    const double n = RoundHalfEven((132.0 - static_cast<double>(Characters(company))) / 2.0);
    lines.push_back(Blanks(n) + company + Blanks(n));
    lines.emplace_back();
    // The assessment year lies one year after the financial year: for April 2023 to March 2024 the
    // line carries "F.Y. 2023-24" on the left and "A.Y. 2024-25" on the right.
    const std::string fy = "F.Y. " + FormatDate(g.gFYFrom, "yyyy") + "-" + FormatDate(g.gFYTo, "yy");
    const std::string ay =
        "A.Y. " + FormatDate(g.gFYFrom.AddYears(1), "yyyy") + "-" + FormatDate(g.gFYTo.AddYears(1), "yy");
    const double m = RoundHalfEven(
        (132.0 - static_cast<double>(Characters(ay) + Characters(fy) + Characters(title))) / 2.0);
    lines.push_back(fy + Blanks(m) + title + Blanks(m) + ay);
    lines.emplace_back();
    lines.push_back("As On " + FormatDate(asOn, "dd/MM/yyyy"));
    lines.emplace_back();
    // With the 48 of the left title and the gap of 4, the plain layout adds up to 48 + 16 + 4 + 48
    // + 16 = 132 and the trading layout to 48 + 12 + 4 + 55 + 12 = 131.
    const size_t amount = tradingLayout ? 12 : 16, right = tradingLayout ? 55 : 48;
    std::vector<std::string> typedOver;
    // A cell whose books value is set was typed over: it gets the mark in front and an entry in
    // the list printed at the end. The mark uses up one character of the width, so a title filling
    // all 48 loses its last one. Calling this twice for a cell would list it twice.
    const auto field = [&](int r, int c, size_t width, bool alignRight) {
        const StatementCell* cell = statement.Cell(r, c);
        if (!cell || !cell->books) return Fit(cell ? cell->text : std::string(), width, alignRight);
        typedOver.push_back(TypedOverLine(statement, r, c));
        return Fit(kTypedOverMark + cell->text, width, alignRight);
    };
    for (int r = 1; r <= rows; ++r) {
        // One field after the other, so the typed ones are named left to right.
        std::string line = field(r, 1, 48, false);
        line += field(r, 2, amount, true);
        line += std::string(4, ' ');
        line += field(r, 4, right, false);
        line += field(r, 5, amount, true);
        lines.push_back(std::move(line));
    }
    if (!statement.notes.empty()) {
        lines.emplace_back();
        lines.insert(lines.end(), statement.notes.begin(), statement.notes.end());
    }
    if (!typedOver.empty()) {
        lines.emplace_back();
        lines.push_back(std::string(kTypedOverMark) + " Typed over on the screen; the books do not hold these figures:");
        lines.insert(lines.end(), typedOver.begin(), typedOver.end());
    }
    return lines;
}

void WriteStatementFile(const ZRGBL& g, const Statement& statement, int rows, const std::filesystem::path& path,
                        const std::string& title, const Date& asOn, bool tradingLayout) {
    // The whole text is put together in memory before the file is touched, with CR LF after every
    // line including the last.
    std::string text;
    for (const auto& line : StatementFileLines(g, statement, rows, title, asOn, tradingLayout)) text += line + "\r\n";
    // Through the one writer of report files: the same owner-only mode as
    // every other export, and never half a file where the old one stood.
    if (!WriteReportFile(path.string(), text).ok)
        throw Error(kErrFileAccess, "Final Accounts", "The file " + path.string() + " could not be written.");
}

// Empty text means the export may go ahead. Each Show method that completes sets totalsRow to 2 or
// more, as m is at least 1, so a positive value tells a prepared statement from one never filled.
std::string UnpreparedExportMessage(const Statement& statement, const std::string& caption) {
    if (statement.totalsRow > 0) return "";
    return "The " + caption + " has not been prepared yet, so nothing was written. Press Refresh, then Export.";
}

}  // namespace veltrano
