#include "app/yearend/NewYearFill.h"

#include <cstdint>
#include <algorithm>
#include <cmath>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/accounts/FixedAccounts.h"
#include "data/accounts/LedgerYearOpening.h"
#include "data/accounts/OpenBill.h"
#include "data/stock/StockFigures.h"
#include "platform/db/Dialect.h"

namespace veltrano::yearend {

namespace {

constexpr const char* kSource = "Veltrano";

Value DateValue(const Date& d) { return Value(SqlDate::Ymd(d.Year(), d.Month(), d.Day())); }

struct CarriedTable {
    const char* name;
    // Which rows of the open year are carried: the name of a rule of
    // ConditionFor, written over the source's rows. Empty: all.
    const char* condition;
};

// Carried tables in the order they are filled.
const std::vector<CarriedTable>& CarriedTables() {
    static const std::vector<CarriedTable> tables = {
        {"Par", ""},
        {"CategoryMaster", ""},
        {"AccountMaster", ""},
        {"CustomerMaster", ""},
        {"BankMaster", ""},
        {"PartyMaster", ""},
        {"AttributeDtls", ""},
        {"ExciseMaster", ""},
        {"SalesTaxMaster", ""},
        {"ItemMasterClass", ""},
        {"ItemMaster", ""},
        {"Specs", ""},
        {"DocHdr", ""},
        {"DocDtl", ""},
        {"ChequeMaster", ""},
        {"InvoiceHeader", "invoice"},
        {"InvoiceDetail", "invoiceline"},
        {"PurchaseHeader", "bill"},
        {"PurchaseDetail", "billline"},
        {"PO", "po"},
        {"POItem", "poitem"},
        {"StockItemPOItem", "polink"},
        {"Stock", "stock"},
        {"StockInward", "receipt"},
        {"StockOutward", "despatch"},
        {"StockItem", "stockline"},
        {"StockItemValue", "linevalue"},
        {"StockItemLot", "receiptline"},
        {"StockItemMfgDoc", "receiptline"},
        {"StockItemMfgDocLot", "mfglot"},
        {"StockOut2In", "draw"},
        {"StockOutItemLot", "draw"},
        {"StockOutItemMfgDoc", "draw"},
    };
    return tables;
}

// A statement of this file as one text: its tables written @"Name" on the
// side it runs on, @ standing for that side's schema ("main"., "nextfy". or
// nothing, set by the run and never by input), and ~ for the quantities'
// margin.
std::string Sql(const Side& s, std::string_view text) {
    std::string out;
    out.reserve(text.size() + 64);
    for (const char c : text) {
        if (c == '@')
            out += s.prefix;
        else if (c == '~')
            out += kQuantityToleranceText;
        else
            out += c;
    }
    return out;
}

}  // namespace

// An order line is pending while what its receipt links bring together is
// below its quantity (a line received in parts is not settled by any single
// part).
std::string PendingOrderIds(const Side& s) {
    return Sql(s, R"(SELECT p."POId" FROM @"POItem" p WHERE p."POItemId" IN (
        SELECT i."POItemId" FROM @"POItem" i
        WHERE COALESCE((SELECT SUM(l."Quantity") FROM @"StockItemPOItem" l WHERE l."POItemId" = i."POItemId"), 0)
              < COALESCE(i."Quantity", 0) - ~))");
}

namespace {

// The rows of the open year's table named c that are carried, by the rule
// named `kind`.
std::string ConditionFor(std::string_view kind, const Side& s) {
    if (kind == "invoice") return OpenInvoiceCondition(s, "c");
    if (kind == "bill") return OpenBillCondition(s, "c");
    // An open bill's lines come with it: a return in the new year is
    // proposed their terms and set against the bill by them.
    if (kind == "invoiceline") {
        return Sql(s, R"(EXISTS (SELECT 1 FROM @"InvoiceHeader" h
            WHERE h."InvoiceNo" = c."InvoiceNo" AND h."Year" = c."Year" AND )") +
               OpenInvoiceCondition(s, "h") + ")";
    }
    if (kind == "billline") {
        return Sql(s, R"(EXISTS (SELECT 1 FROM @"PurchaseHeader" h
            WHERE h."PNumber" = c."PNumber" AND h."Year" = c."Year" AND )") +
               OpenBillCondition(s, "h") + ")";
    }
    if (kind == "po" || kind == "poitem") return R"(c."POId" IN ()" + PendingOrderIds(s) + ")";
    if (kind == "polink") {
        return Sql(s, R"(c."POItemId" IN (SELECT k."POItemId" FROM @"POItem" k WHERE k."POId" IN ()") +
               PendingOrderIds(s) + "))";
    }
    // The stock documents MarkSettledStock found settled stay behind with
    // everything hanging on them. Each test compares the row's own column
    // on the left, as a delete of the rows "IN" the settled ones would, and
    // a row whose id is null stays, as such a delete would leave it.
    if (kind == "stock") return R"(NOT EXISTS (SELECT 1 FROM ye_settled y WHERE c."StockID" = y.id))";
    if (kind == "receipt")
        return R"(NOT EXISTS (SELECT 1 FROM ye_settled y WHERE c."StockID" = y.id AND y.receipt = 1))";
    if (kind == "despatch")
        return R"(NOT EXISTS (SELECT 1 FROM ye_settled y WHERE c."StockID" = y.id AND y.receipt = 0))";
    if (kind == "stockline") return R"(NOT EXISTS (SELECT 1 FROM ye_settled y WHERE c."StockId" = y.id))";
    if (kind == "linevalue") {
        return Sql(s, R"(NOT EXISTS (SELECT 1 FROM @"StockItem" g JOIN ye_settled y ON g."StockId" = y.id
            WHERE c."StockItemId" = g."StockItemId"))");
    }
    if (kind == "receiptline") {
        return Sql(s, R"(NOT EXISTS (SELECT 1 FROM @"StockItem" g
            JOIN ye_settled y ON g."StockId" = y.id AND y.receipt = 1
            WHERE c."StockItemId" = g."StockItemId"))");
    }
    if (kind == "draw") {
        return Sql(s, R"(NOT EXISTS (SELECT 1 FROM @"StockItem" g
            JOIN ye_settled y ON g."StockId" = y.id AND y.receipt = 0
            WHERE c."StockItemOutId" = g."StockItemId"))");
    }
    if (kind == "mfglot") {
        return Sql(s, R"(NOT EXISTS (SELECT 1 FROM @"StockItemMfgDoc" m
            JOIN @"StockItem" g ON m."StockItemId" = g."StockItemId"
            JOIN ye_settled y ON g."StockId" = y.id AND y.receipt = 1
            WHERE c."StockMfgDocId" = m."StockMfgDocId"))");
    }
    return {};
}

// Finds on the open year the stock documents the new year leaves behind,
// into the temporary ye_settled (receipt 1 or 0): the receipts whose every
// line is drawn exactly (or that have none), then the despatches that draw
// on no receipt line staying. Leaving them out of the copy gives what
// copying all and deleting them would, without writing each row twice.
void MarkSettledStock(const Side& s) {
    Connection& db = *s.db;
    db.Execute("DROP TABLE IF EXISTS ye_settled");
    // A stock id meets this list by the rule a delete of the rows "IN" it
    // would use: on the file kind the id column's own (capitals as small
    // letters), which the key then follows so that it can be searched; on
    // the server as plain text.
    db.Execute(db.Kind() == DbKind::File
                   ? R"(CREATE TEMP TABLE ye_settled (id VARCHAR(40) COLLATE NOCASE PRIMARY KEY,
                                                      receipt INTEGER NOT NULL))"
                   : "CREATE TEMP TABLE ye_settled (id VARCHAR(40) PRIMARY KEY, receipt INTEGER NOT NULL)");
    // Goods sent to another godown of the company and not yet received there
    // are in transit (the last NOT EXISTS): the transfer goes into the new
    // year for its inward to receive, and with it the receipts it drew on,
    // whose value the goods take on arrival.
    db.Execute(Sql(s, R"(INSERT INTO ye_settled (id, receipt)
        SELECT s."StockID", 1 FROM @"Stock" s
        WHERE s."DocType" LIKE '1%'
          AND NOT EXISTS (SELECT 1 FROM @"StockItem" si WHERE si."StockId" = s."StockID"
                AND ((SELECT SUM(o."Quantity") FROM @"StockOut2In" o WHERE o."StockItemInId" = si."StockItemId") IS NULL
                     OR ABS((SELECT SUM(o."Quantity") FROM @"StockOut2In" o WHERE o."StockItemInId" = si."StockItemId")
                            - COALESCE(si."Quantity", 0)) > ~))
          AND NOT EXISTS (SELECT 1 FROM @"StockItem" ri
                JOIN @"StockOut2In" ro ON ro."StockItemInId" = ri."StockItemId"
                JOIN @"StockItem" rl ON rl."StockItemId" = ro."StockItemOutId"
                JOIN @"Stock" rt ON rt."StockID" = rl."StockId"
                WHERE ri."StockId" = s."StockID" AND rt."DocType" = '36'
                  AND NOT EXISTS (SELECT 1 FROM @"StockInward" rw WHERE rw."OutwardStockID" = rt."StockID")))"));
    // A receipt line stays unless its document is among those settled: a
    // despatch stays while it draws on such a line (the EXISTS here and in
    // the second pass below).
    db.Execute(Sql(s, R"(INSERT INTO ye_settled (id, receipt)
        SELECT s."StockID", 0 FROM @"Stock" s
        WHERE s."DocType" LIKE '3%'
          AND NOT EXISTS (SELECT 1 FROM @"StockOut2In" o
                JOIN @"StockItem" i ON i."StockItemId" = o."StockItemInId"
                JOIN @"StockItem" so ON so."StockItemId" = o."StockItemOutId"
                WHERE so."StockId" = s."StockID"
                  AND NOT EXISTS (SELECT 1 FROM ye_settled y WHERE i."StockId" = y.id)))"));
    // A transfer between the godowns that stays (its receipts still hold
    // goods) goes with the inward that received it, or the new year would
    // take it for goods still on the way and offer it to an inward again;
    // the despatches that drew on that inward then stay with it, and among
    // them may be a transfer of its own. Each pass keeps at least one more
    // document, so the passes end.
    const std::string keepReceived = Sql(s, R"(DELETE FROM ye_settled WHERE receipt = 1 AND id IN (
        SELECT w."StockID" FROM @"StockInward" w JOIN @"Stock" t ON t."StockID" = w."OutwardStockID"
        WHERE NOT EXISTS (SELECT 1 FROM ye_settled y WHERE y.id = t."StockID")))");
    const std::string keepDrawing = Sql(s, R"(DELETE FROM ye_settled WHERE receipt = 0 AND id IN (
        SELECT s."StockID" FROM @"Stock" s
        WHERE EXISTS (SELECT 1 FROM @"StockOut2In" o
                JOIN @"StockItem" i ON i."StockItemId" = o."StockItemInId"
                JOIN @"StockItem" so ON so."StockItemId" = o."StockItemOutId"
                WHERE so."StockId" = s."StockID"
                  AND NOT EXISTS (SELECT 1 FROM ye_settled y WHERE i."StockId" = y.id))))");
    while (db.Execute(keepReceived) > 0) {
        if (db.Execute(keepDrawing) == 0) break;
    }
}

// Tells each stock document of the open year as MarkSettledStock judged
// it: the receipts first, then the despatches, each in date order.
void TellSettledStock(const Side& s, const StatusLine& progress) {
    const std::string sql = Sql(s, R"(SELECT s."DocNo", s."DocDate",
            CASE WHEN EXISTS (SELECT 1 FROM ye_settled y WHERE y.id = s."StockID") THEN 1 ELSE 0 END
        FROM @"Stock" s WHERE s."DocType" LIKE ? ORDER BY s."DocDate", s."StockID")");
    for (const char* kind : {"1%", "3%"}) {
        Recordset rs = s.db->Query(sql, {std::string(kind)});
        for (; !rs.Eof(); rs.MoveNext()) {
            const Value& date = rs.Field(1);
            std::string day;
            if (!date.IsNull()) {
                const SqlDate d = date.AsDate();
                day = FormatDate(*Date::FromParts(d.year, d.month, d.day), kDatePattern);
            }
            progress(rs.Field(0).TextOr("") + " " + day + (rs.Field(2).IntOr(0) ? " ... Delete!" : " ... Skip!"));
        }
    }
    progress("");
}

std::vector<std::string> ColumnsOf(const Side& side, std::string_view table) {
    Recordset rs = side.db->Query("SELECT * FROM " + side.Table(table) + " WHERE 1 = 0");
    std::vector<std::string> names;
    for (int i = 0; i < rs.FieldCount(); ++i) names.push_back(rs.FieldName(i));
    return names;
}

// The columns both years' tables have, by name.
std::vector<std::string> SharedColumns(const Sides& sides, std::string_view table) {
    const std::vector<std::string> from = ColumnsOf(sides.source, table);
    std::vector<std::string> shared;
    for (const std::string& name : ColumnsOf(sides.target, table)) {
        for (const std::string& have : from) {
            if (EqualsNoCase(have, name)) {
                shared.push_back(name);
                break;
            }
        }
    }
    return shared;
}

void CopyTable(const Sides& sides, const CarriedTable& table) {
    sides.target.db->Execute("DELETE FROM " + sides.target.Table(table.name));
    const std::vector<std::string> columns = SharedColumns(sides, table.name);
    if (columns.empty()) return;
    std::string list, picked;
    for (const std::string& c : columns) {
        list += (list.empty() ? "" : ", ") + Dialect::QuoteIdentifier(c);
        picked += picked.empty() ? "" : ", ";
        // The new year no longer holds the bills, the sales and the returns
        // a carried line's cost is read from: each value row takes the cost
        // its line stands at here, so the stock opens at the cost it closed at.
        // A buyer's return reads its other rates from that sale too, until
        // they are fixed on its rows alike.
        const bool value = std::string_view(table.name) == "StockItemValue";
        const char* returnRate = EqualsNoCase(c, "BeforeTaxRate") ? R"(r."BeforeTaxRate")"
                                 : EqualsNoCase(c, "AfterTaxRate") ? R"(r."AfterTaxRate")"
                                 : EqualsNoCase(c, "NetRate")      ? R"(r."NetRate")"
                                                                   : nullptr;
        // The row's own column, as the catalog spells it.
        const std::string own = "c." + Dialect::QuoteIdentifier(c);
        if (value && EqualsNoCase(c, "CostRate"))
            picked += "COALESCE(" + own + Sql(sides.source, R"(, (SELECT r."CostRate" FROM @"StockLineRate" r
                WHERE r."StockItemId" = c."StockItemId")))");
        else if (value && returnRate)
            picked += std::string("COALESCE((SELECT ") + returnRate + Sql(sides.source, R"( FROM @"StockLineRate" r
                INNER JOIN @"StockItem" si ON si."StockItemId" = r."StockItemId"
                INNER JOIN @"Stock" st ON st."StockID" = si."StockId"
                WHERE r."StockItemId" = c."StockItemId" AND c."CostRate" IS NULL
                  AND st."DocType" IN ('12', '16')), )") +
                      own + ")";
        else
            picked += own;
    }
    std::string where;
    if (*table.condition) where = " WHERE " + ConditionFor(table.condition, sides.source);
    const std::string select = "SELECT " + picked + " FROM " + sides.source.Table(table.name) + " c" + where;
    if (sides.source.db == sides.target.db) {
        sides.target.db->Execute("INSERT INTO " + sides.target.Table(table.name) + " (" + list + ") " + select);
        return;
    }
    // Two servers' connections: the rows travel through the program, each
    // value bound, a few hundred rows a statement.
    Recordset rows = sides.source.db->OpenRecordset(select, {}, RecordsetType::ForwardOnly);
    const std::size_t width = columns.size();
    const std::size_t perStatement = std::max<std::size_t>(1, 2000 / width);
    std::string oneRow = "(";
    for (std::size_t i = 0; i < width; ++i) oneRow += i ? ", ?" : "?";
    oneRow += ")";
    Params values;
    std::size_t pending = 0;
    auto flush = [&] {
        if (pending == 0) return;
        std::string sql = "INSERT INTO " + sides.target.Table(table.name) + " (" + list + ") VALUES ";
        for (std::size_t r = 0; r < pending; ++r) sql += (r ? ", " : "") + oneRow;
        sides.target.db->Execute(sql, values);
        values.clear();
        pending = 0;
    };
    for (; !rows.Eof(); rows.MoveNext()) {
        for (std::size_t i = 0; i < width; ++i) values.push_back(rows.Field(static_cast<int>(i)));
        if (++pending == perStatement) flush();
    }
    flush();
}

}  // namespace

std::string Side::Table(std::string_view name) const {
    if (name == "Transaction") return prefix + Dialect::QuoteIdentifier(Dialect(*db).PostingTable());
    return prefix + Dialect::QuoteIdentifier(name);
}

std::string OpenInvoiceCondition(const Side& side, std::string_view alias) {
    const std::string a(alias);
    return ledger::BillIsOpenSql(Dialect(*side.db), a + R"(."Total")", a + R"(."AmountReceived")");
}

std::string OpenBillCondition(const Side& side, std::string_view alias) {
    const std::string a(alias);
    return ledger::BillIsOpenSql(Dialect(*side.db), a + R"(."Total")", a + R"(."AmountPaid")");
}

const std::vector<std::string>& WholeTables() {
    static const std::vector<std::string> names = {"CategoryMaster", "AccountMaster", "CustomerMaster", "BankMaster",
                                                   "PartyMaster",    "AttributeDtls", "ExciseMaster",   "SalesTaxMaster",
                                                   "ItemMasterClass", "ItemMaster",   "Specs",          "DocHdr",
                                                   "DocDtl",         "ChequeMaster"};
    return names;
}

namespace {

// "net profit of 4,000.00" or "net loss of 4,000.00".
std::string ResultText(double result) {
    return std::string(result > 0 ? "net profit" : "net loss") + " of " + FormatNumber(std::fabs(result), "#,##0.00");
}

// Where the chart is to hold NP1: the sub-category NP where it stands,
// else the liabilities' category (LB, or the first category on that side).
std::string PlaceOfNetProfit(const Side& source) {
    Recordset np = source.db->Query(
        Sql(source, R"(SELECT "Categorycode", "Categoryname", "Subcategoryname" FROM @"CategoryMaster"
            WHERE "Subcategorycode" = ?)"),
        {Value(fixed::kNetProfitSubCategory)});
    if (!np.Eof()) {
        return "In the chart of accounts add the account \"" + std::string(fixed::kNetProfitTitle) +
               "\" to the sub-category " + fixed::kNetProfitSubCategory + " \"" + np.Field(2).TextOr("") +
               "\" of the category " + np.Field(0).TextOr("") + " \"" + np.Field(1).TextOr("") +
               "\" as its account " + fixed::kNetProfitSubCategory + "1";
    }
    std::string category = fixed::kNetProfitCategory, name = fixed::kNetProfitCategoryName;
    Recordset liabilities = source.db->Query(
        Sql(source, R"(SELECT "Categorycode", "Categoryname" FROM @"CategoryMaster" WHERE "Crdr" = 0
            ORDER BY CASE WHEN "Categorycode" = ? THEN 0 ELSE 1 END, "CategoryOrder", "Categorycode")"),
        {Value(fixed::kNetProfitCategory)});
    if (!liabilities.Eof()) {
        category = liabilities.Field(0).TextOr(category);
        name = liabilities.Field(1).TextOr(name);
    }
    return "In the chart of accounts add the sub-category " + std::string(fixed::kNetProfitSubCategory) + " \"" +
           fixed::kNetProfitSubCategoryName + "\" to the category " + category + " \"" + name +
           "\" (a balance sheet liability), then add the account \"" + fixed::kNetProfitTitle +
           "\" to it as its first account, which takes the code " + fixed::kNetProfit;
}

std::string NetProfitMissingText(const Side& source, double result) {
    return "The net profit account " + std::string(fixed::kNetProfit) + " does not exist, so the year's " +
           ResultText(result) + " has no account to go to. " + PlaceOfNetProfit(source) +
           ". Then run New FY again; nothing has been written.";
}

// Every account's code and closing balance, with the side of its category.
Recordset AccountClosings(const Side& source) {
    return source.db->Query(Sql(source, R"(SELECT a."Accountcode" AS code, a."Closingbal" AS closing, c."Crdr" AS side
        FROM @"AccountMaster" a
        LEFT JOIN @"CategoryMaster" c
          ON c."Categorycode" = a."Categorycode" AND c."Subcategorycode" = a."Subcategorycode")"));
}

}  // namespace

std::string NetProfitAccountMissing(const Side& source) {
    Recordset rs = AccountClosings(source);
    // Summed as OpeningsOf sums it, so that what passes here passes there.
    std::int64_t resultPaise = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs["code"].TextOr("") == fixed::kNetProfit) return {};
        const std::int64_t side = rs["side"].IntOr(0);
        if (side == 1 || side == 2) resultPaise += ToPaise(rs["closing"].DoubleOr(0));
    }
    const double result = FromPaise(resultPaise);
    if (result == 0) return {};
    return NetProfitMissingText(source, result);
}

Openings OpeningsOf(const Side& source) {
    Recordset rs = AccountClosings(source);
    Openings out;
    std::int64_t resultPaise = 0;
    double cs1 = 0, ck1 = 0;
    bool haveCs1 = false, haveCk1 = false, haveOp1 = false, haveNp1 = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string code = rs["code"].TextOr("");
        const double closing = rs["closing"].DoubleOr(0);
        const std::int64_t side = rs["side"].IntOr(0);
        const bool revenue = side == 1 || side == 2;
        if (code == fixed::kTradingClosingStock) haveCs1 = true, cs1 = closing;
        if (code == fixed::kClosingStockAsset) haveCk1 = true, ck1 = closing;
        if (code == fixed::kOpeningStock) haveOp1 = true;
        if (code == fixed::kNetProfit) haveNp1 = true;
        if (revenue && code != fixed::kNetProfit) {
            resultPaise += ToPaise(closing);
            out.byAccount[code] = 0;
        } else {
            out.byAccount[code] = RoundPaiseHalfAway(closing);
        }
    }
    out.result = FromPaise(resultPaise);
    if (haveNp1) {
        out.byAccount[fixed::kNetProfit] = RoundPaiseHalfAway(out.byAccount[fixed::kNetProfit] + out.result);
    } else if (out.result != 0) {
        throw Error(kErrCannotProceed, kSource, NetProfitMissingText(source, out.result));
    }
    // The stock accounts are reported as they always were.
    const bool credited = haveCs1 && RoundPaiseHalfAway(cs1) > 0;
    const double stock = credited ? RoundPaiseHalfAway(cs1) : 0;
    if (!haveCs1) {
        out.notes.push_back("Closing Stock Account - CS1 - does not exist!");
    } else if (!credited) {
        out.notes.push_back("Balance of Closing Stock Account - CS1 - is either zero or in debit!");
    } else if (!haveOp1) {
        out.notes.push_back("Opening Stock Account - OP1 - does not exist!");
    }
    bool agreed = false;
    if (!haveCk1) {
        out.notes.push_back("Closing Stock Account - CK1 - does not exist!");
    } else if (ck1 < 0) {
        agreed = CompareAmounts(-ck1, stock) == 0;
        if (!agreed) {
            out.notes.push_back(
                "Balance of Closing Stock Account (Asset) - CK1 - does not match with CS1 (Trading Account)!");
        }
    } else {
        out.notes.push_back("Balance of Closing Stock Account - CK1 - is either zero or in credit!");
    }
    // The old year's closing stock is the new year's opening stock, as the
    // wizard's two journals leave a new company: OP1 opens at it as a debit
    // in the trading account and CK1 gives it up (nil when the journal
    // agreed), so the new year's own closing-stock journal gives that year's
    // gross profit and its balance sheet holds only that year's stock. OP1's
    // debit and CK1's credit of the same figure keep the openings balanced.
    // Without OP1 or CK1 there is nowhere to take it from or put it, so
    // nothing moves: CK1 opens at its closing and the line below says so.
    if (credited && haveOp1 && haveCk1) {
        double& opening = out.byAccount[fixed::kOpeningStock];
        opening = RoundPaiseHalfAway(opening - stock);
        double& asset = out.byAccount[fixed::kClosingStockAsset];
        asset = RoundPaiseHalfAway(asset + stock);
    } else if (credited) {
        out.notes.push_back("The closing stock of " + FormatNumber(stock, "#,##0.00") +
                            " is not carried as the new year's opening stock: it needs both accounts " +
                            fixed::kOpeningStock + " and " + fixed::kClosingStockAsset + ".");
    }
    if (!credited || !agreed) out.notes.push_back(kClosingStockAdvice);
    return out;
}

void FillNewYear(const Sides& sides, const Date& from, const Date& to, const StatusLine& status,
                 const StatusLine& progress) {
    const Side& t = sides.target;
    for (const CarriedTable& table : CarriedTables()) {
        const std::string_view name = table.name;
        if (name == "InvoiceHeader") status("Update Bills Receivable");
        if (name == "PurchaseHeader") status("Update Bills Payable");
        if (name == "PO") status("Update Pending Purchase Order");
        if (name == "Stock") {
            MarkSettledStock(sides.source);
            if (progress) TellSettledStock(sides.source, progress);
        }
        CopyTable(sides, table);
    }
    sides.source.db->Execute("DROP TABLE ye_settled");
    status("Update parameter");
    // The new year's own successor is not known yet: a copied one could name
    // the new file itself.
    t.db->Execute(Sql(t, R"(UPDATE @"Par" SET "financialyearfrom" = ?, "financialyearto" = ?, "NextFYDB" = ?)"),
                  {DateValue(from), DateValue(to), std::string()});

    // The server's build announces no step of its own for the balances.
    const bool file = t.db->Kind() == DbKind::File;
    if (file) status("Update Account Master");
    const Openings openings = OpeningsOf(sides.source);
    for (const std::string& note : openings.notes) status(note);
    status("Update Net Profit");
    ledger::OpenYearBalances(*t.db, t.prefix, {openings.byAccount.begin(), openings.byAccount.end()});

    status("Update Document detail");
    t.db->Execute(Sql(t, R"(UPDATE @"DocDtl" SET "EffTo" = ?)"), {DateValue(to)});
    // The file's views hold no year code, so nothing moves on; the step is
    // still announced where the file build has it. The server's has none.
    if (file) status("Update Queries");
}

void PruneSettledStock(const Side& t, const StatusLine& status) {
    Connection& db = *t.db;
    status("Remove Out2In Link - StockOut2In");
    db.Execute(Sql(t, R"(DELETE FROM @"StockOut2In"
        WHERE NOT EXISTS (SELECT 1 FROM @"StockItem" i WHERE i."StockItemId" = @"StockOut2In"."StockItemInId"))"));
    status("Remove Out2In Link - StockOutItemLot");
    db.Execute(Sql(t, R"(DELETE FROM @"StockOutItemLot"
        WHERE NOT EXISTS (SELECT 1 FROM @"StockItemLot" l WHERE l."StockLotId" = @"StockOutItemLot"."StockLotID"))"));
    status("Remove Out2In Link - StockOutItemMfgDoc");
    db.Execute(Sql(t, R"(DELETE FROM @"StockOutItemMfgDoc"
        WHERE NOT EXISTS (SELECT 1 FROM @"StockItemMfgDoc" m
                          WHERE m."StockMfgDocId" = @"StockOutItemMfgDoc"."StockMfgDocId"))"));
    status("Remove Out2In Link - StockItem");
    // A despatch line keeps what it still draws from the receipts that
    // stayed (the sum of its draws, read three times).
    db.Execute(Sql(t, R"(UPDATE @"StockItem"
        SET "Quantity" = COALESCE((SELECT SUM(o."Quantity") FROM @"StockOut2In" o
                                   WHERE o."StockItemOutId" = @"StockItem"."StockItemId"), 0)
        WHERE "StockId" IN (SELECT d."StockID" FROM @"Stock" d WHERE d."DocType" LIKE '3%')
          AND ((SELECT SUM(o."Quantity") FROM @"StockOut2In" o
                WHERE o."StockItemOutId" = @"StockItem"."StockItemId") IS NULL
               OR ABS((SELECT SUM(o."Quantity") FROM @"StockOut2In" o
                       WHERE o."StockItemOutId" = @"StockItem"."StockItemId") - COALESCE("Quantity", 0)) > ~))"));
    // The receipt lines that stayed keep every draw on them, and so their
    // stored figures; the balances are summed from them afresh.
    RebuildStockBalances(db, t.prefix);
}

}  // namespace veltrano::yearend
