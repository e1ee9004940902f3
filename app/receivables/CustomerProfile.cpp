/*
 * Turns one debtor's records into the texts of the ledger-account panel and the rows of a grid,
 * reading through a connection that belongs to the caller. ShowNode is the entry for a tree click:
 * it picks a list by key, and that list sets up its columns, runs a snapshot query, appends its
 * rows and, where it has amounts, closes with a totals row. The one grid is shared by all the
 * lists, so a new list replaces the one before it. Summary and ShowBills divide bills by the same
 * ageing expression, which keeps a box and the list behind it on one rule. The SQL is put together
 * from shared fragments, so the bound values must follow the order in which the question marks end
 * up in the text.
 */
#include "app/receivables/CustomerProfile.h"

#include <cstdint>
#include <utility>

#include "app/shell/PartySide.h"
#include "common/Numbers.h"
#include "data/accounts/OpenBill.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

// Passes on year, month and day alone, so the time on the clock cannot shift an age or a year
// bound.
SqlDate Day(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

// Null becomes nullopt, so a missing date is told apart from a real one and ends as a blank cell
// through ShortDate.
std::optional<Date> DateOf(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    const SqlDate s = v.AsDate();
    return Date::FromParts(s.year, s.month, s.day, s.hour, s.minute, s.second);
}

std::string ShortDate(const std::optional<Date>& d) { return d ? FormatDate(*d, kShortDatePattern) : std::string(); }

// Calendar days from the invoice's day to the bound day "?", as the
// engines count them.
std::string AgeExpression(DbKind kind) {
    // The time of day is cut from the invoice's side too. An invoice of 1 March 15:30 seen on 11
    // March is 10 days old; with its time left in, the file engine's difference would be about
    // 9.35 and the cast would make it 9. Either form takes one bound day per use.
    return kind == DbKind::File ? R"(CAST(julianday(?) - julianday(date(i."InvoiceDate")) AS INTEGER))"
                                : R"((CAST(? AS date) - CAST(i."InvoiceDate" AS date)))";
}

// An open item of either side: a bill still owed, or a credit still
// standing (negative), as the summary boxes count them.
constexpr const char* kOpen = R"(((i."Total" - i."AmountReceived") <> 0 OR (i."Total" - i."AmountReceived") IS NULL))";

// A short payment: a bill still open (the one rule, in whole paise) that
// has had something received against it. A bill received in excess is no
// longer open, and a credit never had money received, so neither is one.
std::string ShortPaymentCondition(const Connection& db) {
    // The first test is not true for a Null received amount, so such a bill is no short payment,
    // although kOpen still lists it as open.
    return R"(i."AmountReceived" > 0 AND )" +
           ledger::BillIsOpenSql(Dialect(db), R"(i."Total")", R"(i."AmountReceived")");
}

// The debtor's open items as the bills reports and the ageing read them
// (the view AccRcbl, columns named as the invoice's): its sales invoices
// and debit notes still open, and the credits of its own side, a sales
// return, a credit note or a receipt on account, below them; what settles
// a bill is already in that bill's figure.
constexpr const char* kOpenItems = R"("AccRcbl" i)";

// Conditions of a debtor account: type 3, debit side, not closed.
constexpr const char* kDebtor = R"(c."Accounttype" = 3 AND c."Crdr" = -1 AND a."Closed" = ?)";
// The category is found by both of its codes together. Being an inner join, it drops an account
// whose pair has no category row, and DebtorTitle and Header then return nullopt.
constexpr const char* kAccountWithCategory =
    R"("AccountMaster" a INNER JOIN "CategoryMaster" c ON c."Categorycode" = a."Categorycode"
                                                    AND c."Subcategorycode" = a."Subcategorycode")";

// Null and a number outside 0 to 3 both give an empty text, so the status cell stays blank.
const char* StatusText(const Value& v) {
    if (v.IsNull()) return "";
    switch (v.AsInt()) {
        case 0: return "Open";
        case 1: return "Awarded";
        case 2: return "Lost";
        case 3: return "Terminated";
        default: return "";
    }
}

// Letters count from 1 without a zero digit, hence the n - 1 in both places. Column 26 gives Z and
// stops; column 28 gives B first, then n becomes 1 and A goes in front, making AB. Zero or less
// gives an empty text.
std::string ColumnLetter(int column) {
    std::string letters;
    for (int n = column; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

}  // namespace

// The connection is held by reference and must outlive this object. The grid starts without rows
// or columns; SetupColumns gives it its shape when a list is shown.
CustomerProfile::CustomerProfile(Connection& db, int graceDays, Date fyFrom, Date fyTo, Clock clock)
    : db_(db), graceDays_(graceDays), fyFrom_(fyFrom), fyTo_(fyTo), clock_(std::move(clock)), grid_(0, 0) {
    grid_.SetMode(GridMode::ComputedFigures);  // the customer's figures as the books hold them
}

// The title must stay the second column, since kLookupFindIndex is 1, and the filter kinds are
// listed in step with the columns. The side condition is added by KeepPartiesOfSide after the
// closed accounts are excluded.
ExtLookupRequest CustomerProfile::AccountLookup() {
    ExtLookupRequest r;
    r.query.table = "AccountMaster";
    r.query.columns = {LookupColumn::Of("AccountMaster", "Accountcode"), LookupColumn::Of("AccountMaster", "Accounttitle")};
    r.query.where = {LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)}};
    KeepPartiesOfSide(r.query, "AccountMaster", "Accountcode", PartySide::Debtors);
    r.query.sortBy = {LookupField{"AccountMaster", "Accounttitle"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

// The values follow the question marks: false belongs to the Closed test inside kDebtor, then
// comes the code. The inner join makes a customer record part of being a debtor here.
std::optional<std::string> CustomerProfile::DebtorTitle(std::string_view code) const {
    Recordset rs = db_.OpenRecordset(std::string(R"(SELECT a."Accountcode", a."Accounttitle" FROM )") +
                                         kAccountWithCategory +
                                         R"( INNER JOIN "CustomerMaster" m ON m."accountcode" = a."Accountcode"
                                              WHERE )" + kDebtor + R"( AND a."Accountcode" = ?)",
                                     {false, std::string(code)}, RecordsetType::Snapshot);
    if (rs.Eof()) return std::nullopt;
    return rs["Accounttitle"].TextOr("");
}

// The kDebtor conditions are not applied, so this also answers for a closed account as long as it
// has a category and a customer record. A caller who needs a debtor asks DebtorTitle first.
std::optional<CustomerHeader> CustomerProfile::Header(std::string_view code) const {
    Recordset rs = db_.OpenRecordset(
        std::string(R"(SELECT a."CreditLimit", a."CreditDays", a."Closingbal", m."address1", m."address2",
                               m."address3", m."address4", m."telephone", m."contactperson", m."mobile" FROM )") +
            kAccountWithCategory + R"( INNER JOIN "CustomerMaster" m ON m."accountcode" = a."Accountcode"
                                       WHERE a."Accountcode" = ?)",
        {std::string(code)}, RecordsetType::Snapshot);
    if (rs.Eof()) return std::nullopt;
    CustomerHeader h;
    h.address = rs["address1"].TextOr("");
    for (const char* line : {"address2", "address3", "address4"}) h.address += "\r\n " + rs[line].TextOr("");
    h.contact = rs["contactperson"].TextOr("");
    h.telephone = "Tel: " + rs["telephone"].TextOr("") + "; Mobile:" + rs["mobile"].TextOr("");
    // A Null limit shows as 0.00 and Null credit days as 0, so neither can be told from a stored
    // zero.
    h.creditLimit = FormatNumber(rs["CreditLimit"].DoubleOr(0), "0.00");
    h.creditDays = FormatNumber(rs["CreditDays"].DoubleOr(0), "0");
    // The stored balance is signed, credit positive: shown with its side, as
    // the ledger shows it, so a debtor's debit reads "13750.00 Dr".
    h.ledgerBalance = BalanceWithSide(rs["Closingbal"].DoubleOr(0));
    return h;
}

// Holds three question marks, in the order day, day, grace days, because the age is written out
// twice; callers must bind them in that order. With 30 credit days and 15 grace days, age 30 is
// still OS, 31 to 45 is Due and 46 is OverDue. If the age or the credit days are Null, neither
// comparison is true and the row falls into the overdue class.
std::string CustomerProfile::AgeCase(bool summaryLabels) const {
    const std::string age = AgeExpression(db_.Kind());
    return "CASE WHEN " + age + R"( <= i."Credit" THEN ')" + (summaryLabels ? "3 OS" : "OS") + "' WHEN " + age +
           R"( <= i."Credit" + ? THEN ')" + (summaryLabels ? "2 DUE" : "Due") + "' ELSE '" +
           (summaryLabels ? "1 OVERDUE" : "OverDue") + "' END";
}

ReceivableSummary CustomerProfile::Summary(std::string_view code) const {
    const SqlDate today = Day(clock_());
    // The class is worked out in the inner query so that its parameters appear once and the outer
    // one can group by the label. The left join gives an account without items one row of Nulls,
    // which is labelled overdue with a Null balance and so shows as 0.00.
    Recordset rs = db_.OpenRecordset(
        R"(SELECT t."OSType", )" + Dialect(db_).SumAmount(R"(t."Balance")") + R"( AS "Balance" FROM (
             SELECT )" + AgeCase(true) + R"( AS "OSType", i."Total" - i."AmountReceived" AS "Balance"
               FROM "AccountMaster" a LEFT JOIN "AccRcbl" i ON a."Accountcode" = i."AccountCode"
              WHERE a."Accountcode" = ?) t
           GROUP BY t."OSType")",
        {today, today, graceDays_, std::string(code)}, RecordsetType::Snapshot);
    ReceivableSummary s;
    // Whole paise add up exactly, where a running sum of doubles could drift by a fraction.
    std::int64_t total = 0;  // paise
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string label = rs["OSType"].TextOr("");
        const double balance = rs["Balance"].DoubleOr(0);
        // The boxes' figures are what they show; the class not yet due adds
        // its balance as it is.
        if (label == "1 OVERDUE" || label == "2 DUE") {
            std::string& box = label == "1 OVERDUE" ? s.overdue : s.due;
            box = FormatNumber(balance, "0.00");
            // The figure is read back from the box's text, so the total agrees with the boxes to
            // the paisa: a balance of 100.004 shows as 100.00 and adds 10000 paise.
            total += ToPaise(Val(box));
        } else {
            total += ToPaise(balance);
        }
    }
    // The class not yet due has no box but is in the total: 500.00 overdue, 200.00 due and 300.00
    // not yet due give 1000.00.
    s.total = FormatNumber(FromPaise(total), "0.00");
    // This sum cuts across the ageing classes: a bill paid in part also counts in the class its
    // age puts it in, so the figure must not be added to the total. When no bill matches, the sum
    // is Null and the box keeps its empty text instead of a zero.
    const Value shortPayment = db_.Scalar(
        "SELECT " + Dialect(db_).SumAmount(R"(i."Total" - i."AmountReceived")") + " FROM " + kOpenItems +
            R"( WHERE i."AccountCode" = ? AND )" + ShortPaymentCondition(db_),
        {std::string(code)});
    if (!shortPayment.IsNull()) s.shortPayment = FormatNumber(shortPayment.AsDouble(), "0.00");
    return s;
}

// Runs before a list's first row. Both counts go through zero, so nothing of the previous list
// carries over and AppendRow begins again at row 1, which the totals formulas count on.
void CustomerProfile::SetupColumns(std::initializer_list<Column> columns, std::initializer_list<int> amountColumns) {
    grid_.SetMaxCols(0);
    grid_.SetMaxCols(static_cast<int>(columns.size()));
    grid_.SetMaxRows(0);
    int col = 1;
    for (const Column& c : columns) {
        grid_.SetHeading(col, c.header);
        grid_.SetColumnWidth(col, c.width);
        ++col;
    }
    // The number kind is given to the whole column while there are no rows yet, so rows appended
    // later need no set-up of their own. The quotation list passes no amount columns and skips
    // this.
    for (int amount : amountColumns) grid_.SetCellKind(amount, kGridAll, GridCellKind::Number(2, -1e15, 1e15));
}

// Returns the number of the new last row, counted from 1.
int CustomerProfile::AppendRow() {
    grid_.SetMaxRows(grid_.MaxRows() + 1);
    return grid_.MaxRows();
}

// Rows count from 1 and lastDataRow is included: column 3 over five rows gives SUM(C1:C5). Callers
// must have at least one data row.
std::string CustomerProfile::TotalsFormula(int column, int lastDataRow) {
    const std::string letter = ColumnLetter(column);
    return "SUM(" + letter + "1:" + letter + std::to_string(lastDataRow) + ")";
}

void CustomerProfile::AddTotalsRow(std::initializer_list<int> columns) {
    // Taken before the totals row is appended, so that row stays outside its own range: with five
    // data rows the totals stand in row 6 and sum rows 1 to 5. Data rows added after this call
    // would not be summed.
    const int lastDataRow = grid_.MaxRows();
    const int row = AppendRow();
    for (int col : columns) {
        // Without data rows the range would reach the heading and the totals
        // row itself: the sum of no rows is written as 0.
        if (lastDataRow == 0) {
            grid_.SetValue(col, row, 0, GridModel::Notify::No);
        } else if (!grid_.SetFormula(col, row, TotalsFormula(col, lastDataRow))) {
            // A formula the grid turns down leaves a plain 0 in the totals cell.
            grid_.SetValue(col, row, 0, GridModel::Notify::No);
        }
    }
    // One recalculation once all the totals cells are in place, rather than one for each.
    grid_.Recalc();
}

// The recordset must carry the six columns read here under these names, which the queries of
// ShowBills and ShowInvoices both select. A Null date or Null credit days leaves the due cell
// blank; 20 January with 30 credit days is due on 19 February. The row number is returned so that
// a caller can fill further columns.
int CustomerProfile::AppendInvoiceRow(const Recordset& rs) {
    const int row = AppendRow();
    const auto date = DateOf(rs["InvoiceDate"]);
    grid_.SetText(1, row, rs["InvoiceNo"].TextOr(""), GridModel::Notify::No);
    grid_.SetText(2, row, ShortDate(date), GridModel::Notify::No);
    // The due day: the invoice's day plus its credit days.
    if (date && !rs["Credit"].IsNull())
        grid_.SetText(3, row, ShortDate(date->AddDays(rs["Credit"].AsInt())), GridModel::Notify::No);
    int col = 4;
    for (const char* amount : {"Total", "AmountReceived", "Balance"}) {
        if (!rs[amount].IsNull()) grid_.SetValue(col, row, rs[amount].AsDouble(), GridModel::Notify::No);
        // Moves on for a Null amount as well, so an empty cell does not push the next amount into
        // the wrong column.
        ++col;
    }
    return row;
}

// OverDue and Due list one ageing class, Short Payment the bills paid in part, and any other key,
// such as Total, all the open items. Unlike ShowInvoices it is not limited to the financial year.
void CustomerProfile::ShowBills(std::string_view key, std::string_view code) {
    SetupColumns({{"Inv. #", 8.875}, {"Date", 7}, {"Due", 7}, {"Inv. Amt.", 7.25}, {"Amt. Rcd.", 7.25}, {"Balance", 7.25}},
                 {4, 5, 6});
    std::string sql = R"(SELECT i."InvoiceNo", i."InvoiceDate", i."Credit", i."Total", i."AmountReceived",
                                i."Total" - i."AmountReceived" AS "Balance" FROM )" +
                      std::string(kOpenItems) + " ";
    Params params;
    // These two keys are compared inside the query with the labels of AgeCase(false), so the
    // spelling in ShowNode, here and in AgeCase must stay the same; a key that differs in one
    // letter would not be narrowed by class.
    const bool byClass = key == "OverDue" || key == "Due";
    if (byClass) {
        const SqlDate today = Day(clock_());
        sql += R"(INNER JOIN "AccountMaster" a ON a."Accountcode" = i."AccountCode" WHERE )" + AgeCase(false) + " = ? AND ";
        // The class test comes before the account test in the text, so its four values go in first
        // and the account code is added after them.
        params = {today, today, graceDays_, std::string(key)};
    } else {
        sql += "WHERE ";
    }
    // One condition closes the query for each of the keys. Neither choice has values bound for it
    // here, so the account code stays the last parameter.
    sql += std::string(R"(i."AccountCode" = ? AND )") + (key == "Short Payment" ? ShortPaymentCondition(db_) : kOpen);
    params.emplace_back(std::string(code));
    sql += R"( ORDER BY i."InvoiceDate", i."InvoiceNo")";
    Recordset rs = db_.OpenRecordset(sql, params, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) AppendInvoiceRow(rs);
    AddTotalsRow({4, 5, 6});
}

// Reads the invoice table itself and not the view of open items, so settled invoices appear too.
// For a year ending 31 March the upper bound is 1 April, which keeps in an invoice stamped 18:00
// on the last day. An invoice whose sales account has no account record is dropped by the inner
// join.
void CustomerProfile::ShowInvoices(std::string_view code) {
    SetupColumns({{"Inv. #", 8.875},
                  {"Date", 7},
                  {"Due", 7},
                  {"Inv. Amt.", 7.25},
                  {"Amt. Rcd.", 7.25},
                  {"Balance", 7.25},
                  {"Sales A/c", 7.25}},
                 {4, 5, 6});
    // The year runs to the end of its last day: [first day, day after last).
    Recordset rs = db_.OpenRecordset(
        R"(SELECT i."InvoiceNo", i."InvoiceDate", i."Credit", i."Total", i."AmountReceived",
                  i."Total" - i."AmountReceived" AS "Balance", a."Accounttitle"
             FROM "InvoiceHeader" i INNER JOIN "AccountMaster" a ON i."SalesAccount" = a."Accountcode"
            WHERE i."PartyCode" = ? AND i."InvoiceDate" >= ? AND i."InvoiceDate" < ?
            ORDER BY i."InvoiceDate", i."InvoiceNo")",
        {std::string(code), Day(fyFrom_), Day(fyTo_.AddDays(1))}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = AppendInvoiceRow(rs);
        grid_.SetText(7, row, rs["Accounttitle"].TextOr(""), GridModel::Notify::No);
    }
    AddTotalsRow({4, 5, 6});
}

// Quotations hang on a party, not on an account, so PartyMaster leads from the account code to its
// parties, and an account with several parties shows the quotations of them all. A quotation
// without a matching signatory, item line or item record is left out. There is no limit to the
// year and no totals row.
void CustomerProfile::ShowQuotations(std::string_view code) {
    SetupColumns({{"Quotation #", 8.875},
                  {"Date", 7},
                  {"Due", 7},
                  {"Ref #", 10},
                  {"First Item Code", 15},
                  {"First Item Desc", 30},
                  {"Status", 10},
                  {"Signatory", 10}},
                 {});
    const Dialect dialect(db_);
    // One row per quotation: its line 001 of kind 01.
    Recordset rs = db_.OpenRecordset(
        R"(SELECT q."QuotationNo", q."QuotationDate", q."DueDate", q."RefNo", qi."ItemCode", im."ItemDesc",
                  q."Status", s."AttributeValue" AS "SignatoryName"
             FROM "Quotation" q
             INNER JOIN "PartyMaster" p ON q."PartyCode" = p."PartyCode"
             INNER JOIN "AttributeDtls" s ON q."Signatory" = s."AttributeNo"
             INNER JOIN "QuotationItem" qi ON q."QuotationID" = qi."QuotationId"
             INNER JOIN "ItemMaster" im ON qi."ItemCode" = im."ItemCode"
            WHERE p."AccountCode" = ? AND qi."QuotationItemID" = )" +
            dialect.Concat({R"(q."QuotationID")", "?"}) + R"( ORDER BY q."QuotationDate", q."QuotationNo")",
        {std::string(code), "-01001"}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = AppendRow();
        grid_.SetText(1, row, rs["QuotationNo"].TextOr(""), GridModel::Notify::No);
        grid_.SetText(2, row, ShortDate(DateOf(rs["QuotationDate"])), GridModel::Notify::No);
        grid_.SetText(3, row, ShortDate(DateOf(rs["DueDate"])), GridModel::Notify::No);
        grid_.SetText(4, row, rs["RefNo"].TextOr(""), GridModel::Notify::No);
        grid_.SetText(5, row, rs["ItemCode"].TextOr(""), GridModel::Notify::No);
        grid_.SetText(6, row, rs["ItemDesc"].TextOr(""), GridModel::Notify::No);
        grid_.SetText(7, row, StatusText(rs["Status"]), GridModel::Notify::No);
        grid_.SetText(8, row, rs["SignatoryName"].TextOr(""), GridModel::Notify::No);
    }
}

namespace {
// Gives one row per matching stock value, from which both sales lists take quantity and net rate.
// Invoice lines are matched by year and number together, since the number alone may come back in
// another year. The closing blank is needed because the next piece of SQL is joined straight on.
constexpr const char* kSalesLines = R"(FROM "InvoiceHeader" i
     INNER JOIN "InvoiceDetail" d ON i."Year" = d."Year" AND i."InvoiceNo" = d."InvoiceNo"
     INNER JOIN "StockItemValue" v ON d."SInvItemID" = v."InvItemID"
     INNER JOIN "StockItem" si ON v."StockItemId" = si."StockItemId"
     INNER JOIN "ItemMaster" im ON im."ItemCode" = si."ItemCode" )";
// Takes three values in this order: the party, the first day, and the day after the last.
constexpr const char* kSalesOfYear = R"(WHERE i."PartyCode" = ? AND i."InvoiceDate" >= ? AND i."InvoiceDate" < ?)";
}  // namespace

// The value is summed row by row and not taken from an average rate: 2 at 10 and 3 at 12 give
// quantity 5 and value 56.
void CustomerProfile::ShowProductSales(std::string_view code) {
    SetupColumns({{"Code", 10}, {"Name", 20}, {"Qty", 7}, {"Value", 7}}, {3, 4});
    Recordset rs = db_.OpenRecordset(
        std::string(R"(SELECT si."ItemCode" AS "PCDesc", im."ItemDesc", SUM(v."Quantity") AS "Qty",
                              SUM(v."Quantity" * v."NetRate") AS "NetValue" )") +
            kSalesLines + kSalesOfYear + R"( GROUP BY si."ItemCode", im."ItemDesc" ORDER BY si."ItemCode")",
        {std::string(code), Day(fyFrom_), Day(fyTo_.AddDays(1))}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = AppendRow();
        grid_.SetText(1, row, rs["PCDesc"].TextOr(""), GridModel::Notify::No);
        grid_.SetText(2, row, rs["ItemDesc"].TextOr(""), GridModel::Notify::No);
        // A group whose quantities are all Null has a Null sum, and its cell stays empty.
        if (!rs["Qty"].IsNull()) grid_.SetValue(3, row, rs["Qty"].AsDouble(), GridModel::Notify::No);
        if (!rs["NetValue"].IsNull()) grid_.SetValue(4, row, rs["NetValue"].AsDouble(), GridModel::Notify::No);
    }
    AddTotalsRow({3, 4});
}

// The step up is a single one: with class 7 under 1, class 9 under 7 and class 12 under 9, items
// of 7 and 9 count under 7, but items of 12 count under 9. Grouping is by description, so classes
// with the same description share a row. An item whose class has no parent record is not counted.
void CustomerProfile::ShowClassSales(std::string_view code) {
    SetupColumns({{"Class", 20}, {"Qty", 7}, {"Value", 7}}, {2, 3});
    // An item of a class directly under class 1 counts under its own class,
    // a deeper one under its class's parent.
    Recordset rs = db_.OpenRecordset(
        std::string(R"(SELECT t."PCDesc", SUM(t."Quantity") AS "Qty", SUM(t."Quantity" * t."NetRate") AS "NetValue"
                         FROM (SELECT CASE WHEN imcp."ICNo" = 1 THEN imc."Description" ELSE imcp."Description" END
                                          AS "PCDesc", v."Quantity", v."NetRate" )") +
            kSalesLines +
            R"(INNER JOIN "ItemMasterClass" imc ON imc."ICNo" = im."ICNo"
               INNER JOIN "ItemMasterClass" imcp ON imc."ParentICNo" = imcp."ICNo" )" +
            kSalesOfYear + R"() t GROUP BY t."PCDesc" ORDER BY t."PCDesc")",
        {std::string(code), Day(fyFrom_), Day(fyTo_.AddDays(1))}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = AppendRow();
        grid_.SetText(1, row, rs["PCDesc"].TextOr(""), GridModel::Notify::No);
        if (!rs["Qty"].IsNull()) grid_.SetValue(2, row, rs["Qty"].AsDouble(), GridModel::Notify::No);
        if (!rs["NetValue"].IsNull()) grid_.SetValue(3, row, rs["NetValue"].AsDouble(), GridModel::Notify::No);
    }
    AddTotalsRow({2, 3});
}

// Keys are matched exactly, capitals included. The ledger node returns before the grid is touched,
// so the last list stays in it. A key matched nowhere also leaves the grid alone and gives the
// empty panel.
ProfilePanel CustomerProfile::ShowNode(std::string_view key, std::string_view code) {
    using List = void (CustomerProfile::*)(std::string_view);
    // The table holds lists that need nothing but the account code; ShowBills also needs the key
    // and is therefore called apart. A new list of the same form takes just one more entry.
    static constexpr std::pair<std::string_view, List> kLists[] = {
        {"All Invoices", &CustomerProfile::ShowInvoices},
        {"Quotation", &CustomerProfile::ShowQuotations},
        {"Product-wise", &CustomerProfile::ShowProductSales},
        {"Class-wise", &CustomerProfile::ShowClassSales},
    };
    if (key == "Ledger Account") return ProfilePanel::Ledger;
    if (key == "OverDue" || key == "Due" || key == "Total" || key == "Short Payment") {
        ShowBills(key, code);
        return ProfilePanel::Grid;
    }
    for (const auto& [listKey, list] : kLists) {
        if (key == listKey) {
            (this->*list)(code);
            return ProfilePanel::Grid;
        }
    }
    // Topics without a list of their own: Advances shows the emptied grid,
    // the others the empty panel.
    const bool emptiesGrid = key == "Advances" || key == "Un-billed Invoices" || key == "All PO" ||
                             key == "Pending PO" || key == "Cheque Return" || key == "Sales Tax Forms";
    // Removes the rows but not the columns, so Advances shows the headings of whichever list was
    // set up last.
    if (emptiesGrid) grid_.SetMaxRows(0);
    return key == "Advances" ? ProfilePanel::Grid : ProfilePanel::Empty;
}

// At 9600 by 5820 the sizes are the constants themselves, and a change of the window is added to
// them one for one, the panel staying 180 larger than the grid both ways. The four are tested
// separately: at height 1100 the difference is -4720, so the panel gets 35 while the grid would
// get -145 and stays nullopt.
ProfileSizes ProfileSizesFor(int width, int height) {
    const int dh = height - 5820, dw = width - 9600;
    ProfileSizes s;
    if (4755 + dh > 0) s.panelHeight = 4755 + dh;
    if (4575 + dh > 0) s.gridHeight = 4575 + dh;
    if (6375 + dw > 0) s.panelWidth = 6375 + dw;
    if (6195 + dw > 0) s.gridWidth = 6195 + dw;
    return s;
}

}  // namespace veltrano
