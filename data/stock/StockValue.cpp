#include "data/stock/StockValue.h"

#include <cmath>
#include <string>
#include <utility>

#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// The item's purchase price for one unit, as the statement falls back to it.
constexpr const char* kItemPrice =
    R"(COALESCE(im."PurchasePrice" / NULLIF(CAST(im."PurchasePricePerUOM" AS DOUBLE PRECISION), 0), 0))";

// A receipt line is held at no cost when it holds more than this and its
// rate is below the other, either way.
constexpr double kHeldQuantity = kQuantityTolerance;
constexpr double kNoRate = 0.00005;

}  // namespace

namespace {

// The next day's date as a bound value: documents of the day at any hour
// are dated before it.
Value DayAfter(const Date& upto) {
    const Date next = upto.DateOnly().AddDays(1);
    return Value(SqlDate::Ymd(next.Year(), next.Month(), next.Day()));
}

// A condition that holds unless despatch `alias` is a transfer to another
// godown of the company that no inward dated up to the day has received:
// the goods such a transfer drew are still stock, in transit.
std::string NotInTransit(const char* alias, const std::optional<Date>& upto, Params& params) {
    std::string sql = std::string("(COALESCE(") + alias + ".\"DocType\", '') <> '36' OR EXISTS (SELECT 1 FROM "
                      "\"StockInward\" w JOIN \"Stock\" r ON r.\"StockID\" = w.\"StockID\" WHERE w.\"OutwardStockID\" = " +
                      alias + ".\"StockID\"";
    if (upto) {
        sql += " AND r.\"DocDate\" < ?";
        params.push_back(DayAfter(*upto));
    }
    return sql + "))";
}

// Each bound value in the order the text is built.
std::string DatedUpTo(const char* alias, const std::optional<Date>& upto, Params& params) {
    if (!upto) return "";
    params.push_back(DayAfter(*upto));
    return std::string(" AND ") + alias + ".\"DocDate\" < ?";
}

// What despatches dated up to the day drew from each receipt line (dr.line,
// dr.drawn), transfers still in transit left out.
std::string DrawnByDay(const std::optional<Date>& upto, Params& params) {
    std::string sql = R"(LEFT JOIN (SELECT o."StockItemInId" AS line, SUM(o."Quantity") AS drawn
                          FROM "StockOut2In" o
                          JOIN "StockItem" ol ON ol."StockItemId" = o."StockItemOutId"
                          JOIN "Stock" d ON d."StockID" = ol."StockId"
                         WHERE 1 = 1)";
    sql += DatedUpTo("d", upto, params);
    sql += " AND " + NotInTransit("d", upto, params);
    return sql + R"( GROUP BY o."StockItemInId") dr ON dr.line = si."StockItemId")";
}

// The receipt lines dated up to the day (si, their documents s and items
// im), with their rates (r) and what was drawn from them by then (dr.drawn):
// the rows every figure at cost reads.
std::string ReceiptLinesByDay(const std::optional<Date>& upto, Params& params) {
    std::string sql = R"( FROM "StockItem" si
             JOIN "Stock" s ON s."StockID" = si."StockId"
             JOIN "ItemMaster" im ON im."ItemCode" = si."ItemCode"
             LEFT JOIN "StockLineRate" r ON r."StockItemId" = si."StockItemId" )";
    sql += DrawnByDay(upto, params);
    sql += R"( WHERE substr(CAST(s."DocType" AS TEXT), 1, 1) = '1')";
    return sql + DatedUpTo("s", upto, params);
}

// The items of class `classPath` and below it (im, the item).
std::string OfClass(const std::optional<std::string>& classPath, Params& params) {
    if (!classPath) return "";
    params.push_back(Value(*classPath + "%"));
    return R"( AND EXISTS (SELECT 1 FROM "ItemMasterClass" k WHERE k."ICNo" = im."ICNo" AND k."TreeID" LIKE ?))";
}

}  // namespace

double StockOnHandValue(Connection& db, const std::optional<Date>& upto) {
    Params params;
    const std::string price = kItemPrice;
    // The cost rate is the one the stock reports read (the view), so the
    // figure quoted for the books is the statement's "at cost" total.
    // Kinds are tested as the index Stock_Kind holds them, so the server
    // counts each kind's documents from it instead of guessing a pattern
    // keeps one in two hundred.
    std::string sql = R"(SELECT COALESCE(SUM((COALESCE(si."Quantity", 0) - COALESCE(dr.drawn, 0)) *
                             COALESCE(r."CostRate", )" +
                      price + R"()), 0))";
    sql += ReceiptLinesByDay(upto, params);
    const std::string undrawn =
        R"((COALESCE(ol."Quantity", 0) - COALESCE((SELECT SUM(o."Quantity") FROM "StockOut2In" o
                                                    WHERE o."StockItemOutId" = ol."StockItemId"), 0)))";
    sql += " UNION ALL SELECT COALESCE(SUM(-" + undrawn + " * " + price + R"(), 0)
             FROM "StockItem" ol
             JOIN "Stock" d ON d."StockID" = ol."StockId"
             JOIN "ItemMaster" im ON im."ItemCode" = ol."ItemCode"
            WHERE substr(CAST(d."DocType" AS TEXT), 1, 1) = '3' AND )" +
           undrawn + " > " + kQuantityToleranceText;
    sql += DatedUpTo("d", upto, params);
    sql += " AND " + NotInTransit("d", upto, params);
    // A line's value is its quantity times a rate of four places, no
    // stored amount: the statement adds the lines' values as they stand and
    // rounds its total once, and the value quoted from it must be that total.
    long double value = 0;
    for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext()) value += rs.Field(0).DoubleOr(0);
    return RoundPaiseHalfAway(static_cast<double>(value));
}

std::vector<StockInTransitLine> StockInTransit(Connection& db, const std::optional<Date>& upto,
                                               const std::optional<std::string>& classPath) {
    // Most days no transfer is on its way. The rates' view the values read
    // costs the server more to plan than the rest of the statement to run,
    // so it is planned only once a transfer in transit is found.
    {
        Params any;
        std::string sql = R"(SELECT 1 FROM "Stock" d WHERE d."DocType" = '36')";
        sql += DatedUpTo("d", upto, any);
        sql += " AND NOT " + NotInTransit("d", upto, any) + " LIMIT 1";
        if (db.Query(sql, any).Eof()) return {};
    }
    Params params;
    const std::string price = kItemPrice;
    // A line's part that drew on no receipt line left at the item's price,
    // as the figure at cost takes it off.
    const std::string drawnOf = R"((SELECT SUM(o."Quantity") FROM "StockOut2In" o WHERE o."StockItemOutId" = ol."StockItemId"))";
    std::string sql = R"(SELECT d."DocNo", d."DocDate", COALESCE(f."PartyName", d."Consignor"),
                   COALESCE(t."PartyName", d."Consignee"), ol."ItemCode", im."ItemDesc", ol."Quantity",
                   COALESCE((SELECT SUM(o."Quantity" * COALESCE(r."CostRate", )" + price + R"())
                               FROM "StockOut2In" o LEFT JOIN "StockLineRate" r ON r."StockItemId" = o."StockItemInId"
                              WHERE o."StockItemOutId" = ol."StockItemId"), 0)
                   + CASE WHEN COALESCE(ol."Quantity", 0) - COALESCE()" + drawnOf + R"(, 0) > )" + kQuantityToleranceText + R"(
                          THEN (COALESCE(ol."Quantity", 0) - COALESCE()" + drawnOf + R"(, 0)) * )" + price + R"(
                          ELSE 0 END
              FROM "Stock" d
              JOIN "StockItem" ol ON ol."StockId" = d."StockID"
              LEFT JOIN "ItemMaster" im ON im."ItemCode" = ol."ItemCode"
              LEFT JOIN "PartyMaster" f ON f."PartyCode" = d."Consignor"
              LEFT JOIN "PartyMaster" t ON t."PartyCode" = d."Consignee"
             WHERE d."DocType" = '36')";
    sql += DatedUpTo("d", upto, params);
    sql += " AND NOT " + NotInTransit("d", upto, params);
    sql += OfClass(classPath, params);
    sql += R"( ORDER BY d."DocDate", d."DocNo", ol."StockItemId")";
    std::vector<StockInTransitLine> lines;
    for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext()) {
        StockInTransitLine l;
        l.docNo = rs.Field(0).TextOr("");
        if (!rs.Field(1).IsNull()) {
            const SqlDate d = rs.Field(1).AsDate();
            l.docDate = Date::FromParts(d.year, d.month, d.day);
        }
        l.fromGodown = rs.Field(2).TextOr("");
        l.toGodown = rs.Field(3).TextOr("");
        l.itemCode = rs.Field(4).TextOr("");
        l.itemDesc = rs.Field(5).TextOr("");
        l.quantity = rs.Field(6).DoubleOr(0);
        l.value = RoundPaiseHalfAway(rs.Field(7).DoubleOr(0));
        lines.push_back(std::move(l));
    }
    return lines;
}

std::vector<StockAtNoCost> StockHeldAtNoCost(Connection& db, const std::optional<Date>& upto,
                                             const std::optional<std::string>& classPath) {
    Params params;
    const std::string price = kItemPrice;
    const std::string left = R"((COALESCE(si."Quantity", 0) - COALESCE(dr.drawn, 0)))";
    std::string sql = "SELECT si.\"ItemCode\", MAX(im.\"ItemDesc\"), MAX(im.\"UOM\"), SUM(" + left + ")";
    sql += ReceiptLinesByDay(upto, params);
    sql += " AND " + left + " > ? AND ABS(COALESCE(r.\"CostRate\", " + price + ")) < ?";
    params.push_back(Value(kHeldQuantity));
    params.push_back(Value(kNoRate));
    sql += OfClass(classPath, params);
    sql += " GROUP BY si.\"ItemCode\" ORDER BY si.\"ItemCode\"";
    std::vector<StockAtNoCost> held;
    for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext())
        held.push_back({rs.Field(0).TextOr(""), rs.Field(1).TextOr(""), rs.Field(2).TextOr(""),
                        rs.Field(3).DoubleOr(0)});
    return held;
}

void RecordReceivedCosts(Connection& db, const std::optional<std::string>& stockId) {
    Params params;
    std::string sql = std::string(R"(UPDATE "StockItem" SET "ReceivedCost" = (SELECT )") + kItemPrice +
                      R"( FROM "ItemMaster" im WHERE im."ItemCode" = "StockItem"."ItemCode") WHERE )";
    if (stockId) {
        sql += R"("StockId" = ? AND )";
        params.push_back(Value(*stockId));
    }
    sql += R"("ReceivedCost" IS NULL
               AND EXISTS (SELECT 1 FROM "ItemMaster" im WHERE im."ItemCode" = "StockItem"."ItemCode")
               AND EXISTS (SELECT 1 FROM "Stock" s WHERE s."StockID" = "StockItem"."StockId"
                                                     AND substr(CAST(s."DocType" AS TEXT), 1, 1) = '1'))";
    db.Execute(sql, params);
}

std::string InTransitNote(Connection& db, const std::optional<Date>& upto,
                          const std::optional<std::string>& classPath) {
    const auto transit = StockInTransit(db, upto, classPath);
    if (transit.empty()) return {};
    std::string text = "Goods in transit" + (upto ? " on " + FormatDate(*upto, "dd/MM/yyyy") : std::string()) +
                       ", counted at the cost they left with:";
    for (std::size_t i = 0; i < transit.size(); ++i) {
        const StockInTransitLine& l = transit[i];
        text += std::string(i ? ";" : "") + " " + l.docNo +
                (l.docDate ? " of " + FormatDate(*l.docDate, "dd/MM/yyyy") : std::string()) + " from " + l.fromGodown +
                " to " + l.toGodown + ", " + (l.itemDesc.empty() ? l.itemCode : l.itemDesc) + " " +
                FormatNumber(l.quantity, "#,##0.00") + ", " + FormatNumber(l.value, "#,##0.00");
    }
    return text + ".";
}

bool NoCostHoldings::Counts(double left, double costRate) { return left > kHeldQuantity && std::abs(costRate) < kNoRate; }

void NoCostHoldings::Add(const std::string& itemCode, const std::string& itemDesc, const std::string& unit,
                         double left) {
    // Codes compare as the engines compare them, without case.
    auto [it, added] = byItem_.try_emplace(ToLowerAscii(itemCode));
    if (added) it->second = {itemCode, itemDesc, unit, 0};
    it->second.quantity += left;
}

std::vector<StockAtNoCost> NoCostHoldings::Held() const {
    std::vector<StockAtNoCost> held;
    held.reserve(byItem_.size());
    for (const auto& [code, item] : byItem_) held.push_back(item);
    return held;
}

std::string NoCostNote(Connection& db, const std::optional<Date>& upto,
                       const std::optional<std::string>& classPath) {
    return NoCostNote(StockHeldAtNoCost(db, upto, classPath));
}

std::string NoCostNote(const std::vector<StockAtNoCost>& held) {
    if (held.empty()) return {};
    std::string text = "Held at no cost:";
    for (std::size_t i = 0; i < held.size(); ++i) {
        const StockAtNoCost& h = held[i];
        text += std::string(i ? "," : "") + " " + (h.itemDesc.empty() ? h.itemCode : h.itemDesc) + " " +
                FormatNumber(h.quantity, "#,##0.00") + (h.unit.empty() ? std::string() : " " + h.unit);
    }
    return text + " (neither a receipt nor the item's purchase price gives them a cost).";
}

namespace {

// A return's figures read with its buyer and item, which the engines carry
// into the running sum of that buyer's despatches of the item, so that the
// read sums those alone (StockReturnRate). The file kind compares with IS,
// which matches a missing code as well; the server's null-safe comparison
// would keep the despatches from being found by the buyer's code, so a code
// present is compared as such and a missing one as missing.
std::array<Value, 4> ReturnFigures(Connection& db, const std::string& lineId, const Value& price,
                                   const Value& buyer, const Value& item) {
    std::string sql =
        "SELECT \"Cost\" / NULLIF(\"Qty\", 0), \"BeforeTax\" / NULLIF(\"Qty\", 0),"
        " \"AfterTax\" / NULLIF(\"Qty\", 0), \"Net\" / NULLIF(\"Qty\", 0) FROM \"StockReturnRate\""
        " WHERE \"ReturnItemId\" = ?";
    Params keys{Value(lineId)};
    for (const auto& [column, key] : {std::pair{"Buyer", &buyer}, std::pair{"ItemCode", &item}}) {
        sql += std::string(" AND \"") + column + "\"";
        if (db.Kind() == DbKind::File) {
            sql += " IS ?";
            keys.push_back(*key);
        } else if (key->IsNull()) {
            sql += " IS NULL";
        } else {
            sql += " = ?";
            keys.push_back(*key);
        }
    }
    std::array<Value, 4> rates;
    Recordset figures = db.Query(sql, keys);
    // As the view falls back: a return with no despatch to stand on comes
    // back at the item's price.
    for (std::size_t i = 0; i < rates.size(); ++i)
        rates[i] = figures.Eof() || figures.Field(static_cast<int>(i)).IsNull() ? price
                                                                                : figures.Field(static_cast<int>(i));
    return rates;
}

}  // namespace

std::string OwnLineRatesStatement(DbKind kind) {
    // The file kind's view reaches a return's figures only for a return's
    // line; the server's plans its returns' part whatever line is asked for,
    // and without statistics of the books works that part out first.
    return std::string("SELECT \"CostRate\", \"BeforeTaxRate\", \"AfterTaxRate\", \"NetRate\" FROM ") +
           (kind == DbKind::File ? "\"StockLineRate\"" : "\"StockLineOwnRate\"") + " WHERE \"StockItemId\" = ?";
}

std::array<Value, 4> LineRates(Connection& db, const std::string& lineId) {
    // The file kind's rates view works out a return's figures only when they
    // are read, so it names a return's keys itself; the server's joins them
    // to all its returns, and lists the lines of returns apart.
    Recordset line =
        db.Kind() == DbKind::File
            ? db.Query("SELECT \"ItemPrice\", \"ReturnBuyer\", \"ReturnItem\" FROM \"StockLineRate\""
                       " WHERE \"StockItemId\" = ? AND \"FromReturn\" = 1",
                       {lineId})
            : db.Query("SELECT \"ItemPrice\", \"Buyer\", \"ItemCode\" FROM \"StockReturnLine\""
                       " WHERE \"StockItemId\" = ?",
                       {lineId});
    if (!line.Eof()) {
        const Value price = line.Field(0), buyer = line.Field(1), item = line.Field(2);
        line.Close();
        return ReturnFigures(db, lineId, price, buyer, item);
    }
    line.Close();
    std::array<Value, 4> rates;
    Recordset rs = db.Query(OwnLineRatesStatement(db.Kind()), {lineId});
    if (!rs.Eof())
        for (std::size_t i = 0; i < rates.size(); ++i) rates[i] = rs.Field(static_cast<int>(i));
    return rates;
}

}  // namespace veltrano
