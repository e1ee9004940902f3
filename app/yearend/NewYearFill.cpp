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

// An order line is pending while what its receipt links bring together is
// below its quantity (a line received in parts is not settled by any single
// part).
std::string PendingLines(const Side& s) {
    return "SELECT i." + Dialect::QuoteIdentifier("POItemId") + " FROM " + s.Table("POItem") +
           " i WHERE COALESCE((SELECT SUM(l." + Dialect::QuoteIdentifier("Quantity") + ") FROM " +
           s.Table("StockItemPOItem") + " l WHERE l." + Dialect::QuoteIdentifier("POItemId") + " = i." +
           Dialect::QuoteIdentifier("POItemId") + "), 0) < COALESCE(i." + Dialect::QuoteIdentifier("Quantity") +
           ", 0) - " + kQuantityToleranceText;
}

}  // namespace

std::string PendingOrderIds(const Side& s) {
    return "SELECT p." + Dialect::QuoteIdentifier("POId") + " FROM " + s.Table("POItem") + " p WHERE p." +
           Dialect::QuoteIdentifier("POItemId") + " IN (" + PendingLines(s) + ")";
}

namespace {

std::string ConditionFor(std::string_view kind, const Side& s, std::string_view alias) {
    const std::string a(alias);
    if (kind == "invoice") return OpenInvoiceCondition(s, alias);
    if (kind == "bill") return OpenBillCondition(s, alias);
    // An open bill's lines come with it: a return in the new year is
    // proposed their terms and set against the bill by them.
    if (kind == "invoiceline" || kind == "billline") {
        const bool sales = kind == "invoiceline";
        const std::string number = Dialect::QuoteIdentifier(sales ? "InvoiceNo" : "PNumber"),
                          year = Dialect::QuoteIdentifier("Year");
        return "EXISTS (SELECT 1 FROM " + s.Table(sales ? "InvoiceHeader" : "PurchaseHeader") + " h WHERE h." +
               number + " = " + a + "." + number + " AND h." + year + " = " + a + "." + year + " AND " +
               (sales ? OpenInvoiceCondition(s, "h") : OpenBillCondition(s, "h")) + ")";
    }
    if (kind == "po") return a + "." + Dialect::QuoteIdentifier("POId") + " IN (" + PendingOrderIds(s) + ")";
    if (kind == "poitem") return a + "." + Dialect::QuoteIdentifier("POId") + " IN (" + PendingOrderIds(s) + ")";
    if (kind == "polink") {
        return a + "." + Dialect::QuoteIdentifier("POItemId") + " IN (SELECT k." +
               Dialect::QuoteIdentifier("POItemId") + " FROM " + s.Table("POItem") + " k WHERE k." +
               Dialect::QuoteIdentifier("POId") + " IN (" + PendingOrderIds(s) + "))";
    }
    // The stock documents MarkSettledStock found settled stay behind with
    // everything hanging on them. Each test compares the row's own column
    // on the left, as a delete of the rows "IN" the settled ones would, and
    // a row whose id is null stays, as such a delete would leave it.
    const auto settled = [&](const std::string& column, const char* which) {
        return "NOT EXISTS (SELECT 1 FROM ye_settled y WHERE " + a + "." + Dialect::QuoteIdentifier(column) +
               " = y.id" + which + ")";
    };
    const auto settledLine = [&](const std::string& column, const char* which) {
        return "NOT EXISTS (SELECT 1 FROM " + s.Table("StockItem") + " g JOIN ye_settled y ON g." +
               Dialect::QuoteIdentifier("StockId") + " = y.id" + which + " WHERE " + a + "." +
               Dialect::QuoteIdentifier(column) + " = g." + Dialect::QuoteIdentifier("StockItemId") + ")";
    };
    constexpr const char* kReceipts = " AND y.receipt = 1";
    constexpr const char* kDespatches = " AND y.receipt = 0";
    if (kind == "stock") return settled("StockID", "");
    if (kind == "receipt") return settled("StockID", kReceipts);
    if (kind == "despatch") return settled("StockID", kDespatches);
    if (kind == "stockline") return settled("StockId", "");
    if (kind == "linevalue") return settledLine("StockItemId", "");
    if (kind == "receiptline") return settledLine("StockItemId", kReceipts);
    if (kind == "draw") return settledLine("StockItemOutId", kDespatches);
    if (kind == "mfglot") {
        return "NOT EXISTS (SELECT 1 FROM " + s.Table("StockItemMfgDoc") + " m JOIN " + s.Table("StockItem") +
               " g ON m." + Dialect::QuoteIdentifier("StockItemId") + " = g." +
               Dialect::QuoteIdentifier("StockItemId") + " JOIN ye_settled y ON g." +
               Dialect::QuoteIdentifier("StockId") + " = y.id" + kReceipts + " WHERE " + a + "." +
               Dialect::QuoteIdentifier("StockMfgDocId") + " = m." + Dialect::QuoteIdentifier("StockMfgDocId") + ")";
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
    const std::string stock = s.Table("Stock"), item = s.Table("StockItem"), links = s.Table("StockOut2In");
    const std::string docType = Dialect::QuoteIdentifier("DocType"), stockId = Dialect::QuoteIdentifier("StockID"),
                      itemId = Dialect::QuoteIdentifier("StockItemId");
    const std::string quantity = Dialect::QuoteIdentifier("Quantity");
    const std::string drawnOf = "(SELECT SUM(o." + quantity + ") FROM " + links + " o WHERE o." +
                                Dialect::QuoteIdentifier("StockItemInId") + " = si." + itemId + ")";
    db.Execute("DROP TABLE IF EXISTS ye_settled");
    // A stock id meets this list by the rule a delete of the rows "IN" it
    // would use: on the file kind the id column's own (capitals as small
    // letters), which the key then follows so that it can be searched; on
    // the server as plain text.
    const char* rule = db.Kind() == DbKind::File ? " COLLATE NOCASE" : "";
    db.Execute(std::string("CREATE TEMP TABLE ye_settled (id VARCHAR(40)") + rule +
               " PRIMARY KEY, receipt INTEGER NOT NULL)");
    // Goods sent to another godown of the company and not yet received there
    // are in transit: the transfer goes into the new year for its inward to
    // receive, and with it the receipts it drew on, whose value the goods
    // take on arrival.
    const std::string inTransit =
        "SELECT 1 FROM " + item + " ri JOIN " + links + " ro ON ro." + Dialect::QuoteIdentifier("StockItemInId") +
        " = ri." + itemId + " JOIN " + item + " rl ON rl." + itemId + " = ro." +
        Dialect::QuoteIdentifier("StockItemOutId") + " JOIN " + stock + " rt ON rt." + stockId + " = rl." +
        Dialect::QuoteIdentifier("StockId") + " WHERE ri." + Dialect::QuoteIdentifier("StockId") + " = s." + stockId +
        " AND rt." + docType + " = '36' AND NOT EXISTS (SELECT 1 FROM " + s.Table("StockInward") + " rw WHERE rw." +
        Dialect::QuoteIdentifier("OutwardStockID") + " = rt." + stockId + ")";
    db.Execute("INSERT INTO ye_settled (id, receipt) SELECT s." + stockId + ", 1 FROM " + stock + " s WHERE s." +
               docType + " LIKE '1%' AND NOT EXISTS (SELECT 1 FROM " + item + " si WHERE si." +
               Dialect::QuoteIdentifier("StockId") + " = s." + stockId + " AND (" + drawnOf + " IS NULL OR ABS(" +
               drawnOf + " - COALESCE(si." + quantity + ", 0)) > " + kQuantityToleranceText + ")) AND NOT EXISTS (" +
               inTransit + ")");
    // A receipt line stays unless its document is among those settled.
    const std::string drawsOnStaying = "EXISTS (SELECT 1 FROM " + links + " o JOIN " + item + " i ON i." + itemId +
                                       " = o." + Dialect::QuoteIdentifier("StockItemInId") + " JOIN " + item +
                                       " so ON so." + itemId + " = o." + Dialect::QuoteIdentifier("StockItemOutId") +
                                       " WHERE so." + Dialect::QuoteIdentifier("StockId") + " = s." + stockId +
                                       " AND NOT EXISTS (SELECT 1 FROM ye_settled y WHERE i." +
                                       Dialect::QuoteIdentifier("StockId") + " = y.id))";
    db.Execute("INSERT INTO ye_settled (id, receipt) SELECT s." + stockId + ", 0 FROM " + stock + " s WHERE s." + docType +
               " LIKE '3%' AND NOT " + drawsOnStaying);
    // A transfer between the godowns that stays (its receipts still hold
    // goods) goes with the inward that received it, or the new year would
    // take it for goods still on the way and offer it to an inward again;
    // the despatches that drew on that inward then stay with it, and among
    // them may be a transfer of its own. Each pass keeps at least one more
    // document, so the passes end.
    const std::string stayingOutward = "SELECT w." + stockId + " FROM " + s.Table("StockInward") + " w JOIN " + stock +
                                       " t ON t." + stockId + " = w." + Dialect::QuoteIdentifier("OutwardStockID") +
                                       " WHERE NOT EXISTS (SELECT 1 FROM ye_settled y WHERE y.id = t." + stockId + ")";
    while (db.Execute("DELETE FROM ye_settled WHERE receipt = 1 AND id IN (" + stayingOutward + ")") > 0) {
        if (db.Execute("DELETE FROM ye_settled WHERE receipt = 0 AND id IN (SELECT s." + stockId + " FROM " + stock +
                       " s WHERE " + drawsOnStaying + ")") == 0)
            break;
    }
}

// Tells each stock document of the open year as MarkSettledStock judged
// it: the receipts first, then the despatches, each in date order.
void TellSettledStock(const Side& s, const StatusLine& progress) {
    for (const char* kind : {"1%", "3%"}) {
        Recordset rs =
            s.db->Query("SELECT s." + Dialect::QuoteIdentifier("DocNo") + ", s." + Dialect::QuoteIdentifier("DocDate") +
                            ", CASE WHEN EXISTS (SELECT 1 FROM ye_settled y WHERE y.id = s." +
                            Dialect::QuoteIdentifier("StockID") + ") THEN 1 ELSE 0 END FROM " + s.Table("Stock") +
                            " s WHERE s." + Dialect::QuoteIdentifier("DocType") + " LIKE ? ORDER BY s." +
                            Dialect::QuoteIdentifier("DocDate") + ", s." + Dialect::QuoteIdentifier("StockID"),
                        {std::string(kind)});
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
        const char* returnRate = EqualsNoCase(c, "BeforeTaxRate") ? "BeforeTaxRate"
                                 : EqualsNoCase(c, "AfterTaxRate") ? "AfterTaxRate"
                                 : EqualsNoCase(c, "NetRate")      ? "NetRate"
                                                                   : nullptr;
        if (value && EqualsNoCase(c, "CostRate"))
            picked += "COALESCE(c." + Dialect::QuoteIdentifier(c) + ", (SELECT r." +
                      Dialect::QuoteIdentifier("CostRate") + " FROM " + sides.source.Table("StockLineRate") +
                      " r WHERE r." + Dialect::QuoteIdentifier("StockItemId") + " = c." +
                      Dialect::QuoteIdentifier("StockItemId") + "))";
        else if (value && returnRate)
            picked += "COALESCE((SELECT r." + Dialect::QuoteIdentifier(returnRate) + " FROM " +
                      sides.source.Table("StockLineRate") + " r INNER JOIN " + sides.source.Table("StockItem") +
                      " si ON si." + Dialect::QuoteIdentifier("StockItemId") + " = r." +
                      Dialect::QuoteIdentifier("StockItemId") + " INNER JOIN " + sides.source.Table("Stock") +
                      " st ON st." + Dialect::QuoteIdentifier("StockID") + " = si." +
                      Dialect::QuoteIdentifier("StockId") + " WHERE r." + Dialect::QuoteIdentifier("StockItemId") +
                      " = c." + Dialect::QuoteIdentifier("StockItemId") + " AND c." +
                      Dialect::QuoteIdentifier("CostRate") + " IS NULL AND st." + Dialect::QuoteIdentifier("DocType") +
                      " IN ('12', '16')), c." + Dialect::QuoteIdentifier(c) + ")";
        else
            picked += "c." + Dialect::QuoteIdentifier(c);
    }
    std::string where;
    if (*table.condition) where = " WHERE " + ConditionFor(table.condition, sides.source, "c");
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
    return ledger::BillIsOpenSql(Dialect(*side.db), a + "." + Dialect::QuoteIdentifier("Total"), a + "." + Dialect::QuoteIdentifier("AmountReceived"));
}

std::string OpenBillCondition(const Side& side, std::string_view alias) {
    const std::string a(alias);
    return ledger::BillIsOpenSql(Dialect(*side.db), a + "." + Dialect::QuoteIdentifier("Total"), a + "." + Dialect::QuoteIdentifier("AmountPaid"));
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
    const std::string chart = source.Table("CategoryMaster");
    Recordset np = source.db->Query("SELECT " + Dialect::QuoteIdentifier("Categorycode") + ", " +
                                        Dialect::QuoteIdentifier("Categoryname") + ", " +
                                        Dialect::QuoteIdentifier("Subcategoryname") + " FROM " + chart + " WHERE " +
                                        Dialect::QuoteIdentifier("Subcategorycode") + " = ?",
                                    {Value(fixed::kNetProfitSubCategory)});
    if (!np.Eof()) {
        return "In the chart of accounts add the account \"" + std::string(fixed::kNetProfitTitle) +
               "\" to the sub-category " + fixed::kNetProfitSubCategory + " \"" + np.Field(2).TextOr("") +
               "\" of the category " + np.Field(0).TextOr("") + " \"" + np.Field(1).TextOr("") +
               "\" as its account " + fixed::kNetProfitSubCategory + "1";
    }
    std::string category = fixed::kNetProfitCategory, name = fixed::kNetProfitCategoryName;
    Recordset liabilities = source.db->Query(
        "SELECT " + Dialect::QuoteIdentifier("Categorycode") + ", " + Dialect::QuoteIdentifier("Categoryname") +
            " FROM " + chart + " WHERE " + Dialect::QuoteIdentifier("Crdr") + " = 0 ORDER BY CASE WHEN " +
            Dialect::QuoteIdentifier("Categorycode") + " = ? THEN 0 ELSE 1 END, " +
            Dialect::QuoteIdentifier("CategoryOrder") + ", " + Dialect::QuoteIdentifier("Categorycode"),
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
    return source.db->Query(
        "SELECT a." + Dialect::QuoteIdentifier("Accountcode") + " AS code, a." +
        Dialect::QuoteIdentifier("Closingbal") + " AS closing, c." + Dialect::QuoteIdentifier("Crdr") +
        " AS side FROM " + source.Table("AccountMaster") + " a LEFT JOIN " + source.Table("CategoryMaster") +
        " c ON c." + Dialect::QuoteIdentifier("Categorycode") + " = a." + Dialect::QuoteIdentifier("Categorycode") +
        " AND c." + Dialect::QuoteIdentifier("Subcategorycode") + " = a." +
        Dialect::QuoteIdentifier("Subcategorycode"));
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
    t.db->Execute("UPDATE " + t.Table("Par") + " SET " + Dialect::QuoteIdentifier("financialyearfrom") + " = ?, " +
                      Dialect::QuoteIdentifier("financialyearto") + " = ?, " + Dialect::QuoteIdentifier("NextFYDB") +
                      " = ?",
                  {DateValue(from), DateValue(to), std::string()});

    // The server's build announces no step of its own for the balances.
    const bool file = t.db->Kind() == DbKind::File;
    if (file) status("Update Account Master");
    const Openings openings = OpeningsOf(sides.source);
    for (const std::string& note : openings.notes) status(note);
    status("Update Net Profit");
    ledger::OpenYearBalances(*t.db, t.prefix, {openings.byAccount.begin(), openings.byAccount.end()});

    status("Update Document detail");
    t.db->Execute("UPDATE " + t.Table("DocDtl") + " SET " + Dialect::QuoteIdentifier("EffTo") + " = ?",
                  {DateValue(to)});
    // The file's views hold no year code, so nothing moves on; the step is
    // still announced where the file build has it. The server's has none.
    if (file) status("Update Queries");
}

void PruneSettledStock(const Side& t, const StatusLine& status) {
    Connection& db = *t.db;
    const std::string stock = t.Table("Stock"), item = t.Table("StockItem"), links = t.Table("StockOut2In");
    const std::string docType = Dialect::QuoteIdentifier("DocType"), stockId = Dialect::QuoteIdentifier("StockID"),
                      itemId = Dialect::QuoteIdentifier("StockItemId");
    const std::string quantity = Dialect::QuoteIdentifier("Quantity");
    status("Remove Out2In Link - StockOut2In");
    db.Execute("DELETE FROM " + links + " WHERE NOT EXISTS (SELECT 1 FROM " + item + " i WHERE i." + itemId + " = " +
               links + "." + Dialect::QuoteIdentifier("StockItemInId") + ")");
    status("Remove Out2In Link - StockOutItemLot");
    db.Execute("DELETE FROM " + t.Table("StockOutItemLot") + " WHERE NOT EXISTS (SELECT 1 FROM " +
               t.Table("StockItemLot") + " l WHERE l." + Dialect::QuoteIdentifier("StockLotId") + " = " +
               t.Table("StockOutItemLot") + "." + Dialect::QuoteIdentifier("StockLotID") + ")");
    status("Remove Out2In Link - StockOutItemMfgDoc");
    db.Execute("DELETE FROM " + t.Table("StockOutItemMfgDoc") + " WHERE NOT EXISTS (SELECT 1 FROM " +
               t.Table("StockItemMfgDoc") + " m WHERE m." + Dialect::QuoteIdentifier("StockMfgDocId") + " = " +
               t.Table("StockOutItemMfgDoc") + "." + Dialect::QuoteIdentifier("StockMfgDocId") + ")");
    status("Remove Out2In Link - StockItem");
    // A despatch line keeps what it still draws from the receipts that stayed.
    const std::string drawnOut = "(SELECT SUM(o." + quantity + ") FROM " + links + " o WHERE o." +
                                 Dialect::QuoteIdentifier("StockItemOutId") + " = " + item + "." + itemId + ")";
    db.Execute("UPDATE " + item + " SET " + quantity + " = COALESCE(" + drawnOut + ", 0) WHERE " +
               Dialect::QuoteIdentifier("StockId") + " IN (SELECT d." + stockId + " FROM " + stock + " d WHERE d." +
               docType + " LIKE '3%') AND (" + drawnOut + " IS NULL OR ABS(" + drawnOut + " - COALESCE(" + quantity +
               ", 0)) > " + kQuantityToleranceText + ")");
    // The receipt lines that stayed keep every draw on them, and so their
    // stored figures; the balances are summed from them afresh.
    RebuildStockBalances(db, t.prefix);
}

}  // namespace veltrano::yearend
