#include "data/stock/StockValue.h"

#include <string>
#include <utility>

#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// The item's purchase price for one unit, as the statement falls back to it.
constexpr const char* kItemPrice =
    R"(COALESCE(im."PurchasePrice" / NULLIF(CAST(im."PurchasePricePerUOM" AS DOUBLE PRECISION), 0), 0))";

}  // namespace

double StockOnHandValue(Connection& db, const std::optional<Date>& upto) {
    Params params;
    // Documents of the day at any hour count: before the next day. Each call
    // binds its value, in the order the text is built.
    auto dated = [&](const char* alias) -> std::string {
        if (!upto) return "";
        const Date next = upto->DateOnly().AddDays(1);
        params.push_back(Value(SqlDate::Ymd(next.Year(), next.Month(), next.Day())));
        return std::string(" AND ") + alias + ".\"DocDate\" < ?";
    };
    const std::string price = kItemPrice;
    // The cost rate is the one the stock reports read (the view), so the
    // figure quoted for the books is the statement's "at cost" total.
    // Kinds are tested as the index Stock_Kind holds them, so the server
    // counts each kind's documents from it instead of guessing a pattern
    // keeps one in two hundred.
    std::string sql = R"(SELECT COALESCE(SUM((COALESCE(si."Quantity", 0) - COALESCE(dr.drawn, 0)) *
                             COALESCE(r."CostRate", )" +
                      price + R"()), 0)
             FROM "StockItem" si
             JOIN "Stock" s ON s."StockID" = si."StockId"
             JOIN "ItemMaster" im ON im."ItemCode" = si."ItemCode"
             LEFT JOIN "StockLineRate" r ON r."StockItemId" = si."StockItemId"
             LEFT JOIN (SELECT o."StockItemInId" AS line, SUM(o."Quantity") AS drawn
                          FROM "StockOut2In" o
                          JOIN "StockItem" ol ON ol."StockItemId" = o."StockItemOutId"
                          JOIN "Stock" d ON d."StockID" = ol."StockId"
                         WHERE 1 = 1)";
    sql += dated("d");
    sql += R"( GROUP BY o."StockItemInId") dr ON dr.line = si."StockItemId"
            WHERE substr(CAST(s."DocType" AS TEXT), 1, 1) = '1')";
    sql += dated("s");
    const std::string undrawn =
        R"((COALESCE(ol."Quantity", 0) - COALESCE((SELECT SUM(o."Quantity") FROM "StockOut2In" o
                                                    WHERE o."StockItemOutId" = ol."StockItemId"), 0)))";
    sql += " UNION ALL SELECT COALESCE(SUM(-" + undrawn + " * " + price + R"(), 0)
             FROM "StockItem" ol
             JOIN "Stock" d ON d."StockID" = ol."StockId"
             JOIN "ItemMaster" im ON im."ItemCode" = ol."ItemCode"
            WHERE substr(CAST(d."DocType" AS TEXT), 1, 1) = '3' AND )" +
           undrawn + " > 0.0005";
    sql += dated("d");
    // A line's value is its quantity times a rate of four places, no
    // stored amount: the statement adds the lines' values as they stand and
    // rounds its total once, and the value quoted from it must be that total.
    long double value = 0;
    for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext()) value += rs.Field(0).DoubleOr(0);
    return RoundPaiseHalfAway(static_cast<double>(value));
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
