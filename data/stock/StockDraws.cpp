#include "data/stock/StockDraws.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

std::string Q(std::string_view name) { return Dialect::QuoteIdentifier(name); }

// "(?, ?, ?)" for `count` values.
std::string Marks(std::size_t count) {
    std::string marks = "(";
    for (std::size_t i = 0; i < count; ++i) marks += i ? ", ?" : "?";
    return marks + ")";
}

// id -> number, from a query whose first column is the id and second the number.
std::map<std::string, double> Amounts(Connection& db, const std::string& sql, const Params& params) {
    std::map<std::string, double> out;
    for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext()) {
        if (rs.Field(0).IsNull()) continue;
        out[rs.Field(0).AsText()] += rs.Field(1).DoubleOr(0);
    }
    return out;
}

// Raises for the first id whose drawn sum exceeds what it holds, at three
// decimals; ids held nowhere hold 0.
void Compare(const char* what, const std::map<std::string, double>& drawn, const std::map<std::string, double>& held) {
    for (const auto& [id, sum] : drawn) {
        const auto found = held.find(id);
        const double holds = found == held.end() ? 0.0 : found->second;
        const double over = RoundHalfAway(RoundHalfAway(sum, 3) - RoundHalfAway(holds, 3), 3);
        if (over > 0) {
            throw Error(kErrStockOverDrawn, "Veltrano",
                        std::string(what) + " " + id + " would be over-drawn by " + NumberText(over) + ".");
        }
    }
}

}  // namespace

void RecheckStockDraws(Connection& db, std::span<const std::string> receiptLineIds) {
    RequireTransaction(db, "RecheckStockDraws");
    std::vector<std::string> ids;
    for (const auto& id : receiptLineIds) {
        const auto trimmed = TrimBlanks(id);
        if (!trimmed.empty()) ids.emplace_back(trimmed);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.empty()) return;

    Params params(ids.begin(), ids.end());
    const std::string in = Marks(ids.size());
    const Dialect dialect(db);

    // The lock comes first: what is summed below is then what the others
    // have committed, and nobody can add to it before this save ends.
    const auto held = Amounts(db,
                              "SELECT " + Q("StockItemId") + ", " + Q("Quantity") + " FROM " + Q("StockItem") +
                                  " WHERE " + Q("StockItemId") + " IN " + in + " ORDER BY " + Q("StockItemId") +
                                  std::string(dialect.ForUpdate()),
                              params);
    const auto drawn = Amounts(db,
                               "SELECT " + Q("StockItemInId") + ", SUM(" + Q("Quantity") + ") FROM " +
                                   Q("StockOut2In") + " WHERE " + Q("StockItemInId") + " IN " + in + " GROUP BY " +
                                   Q("StockItemInId"),
                               params);
    Compare("Receipt line", drawn, held);

    const auto lots = Amounts(db,
                              "SELECT " + Q("StockLotId") + ", " + Q("Quantity") + " FROM " + Q("StockItemLot") +
                                  " WHERE " + Q("StockItemId") + " IN " + in,
                              params);
    const auto lotDraws = Amounts(db,
                                  "SELECT " + Q("StockLotID") + ", SUM(" + Q("Quantity") + ") FROM " +
                                      Q("StockOutItemLot") + " WHERE " + Q("StockItemInId") + " IN " + in +
                                      " GROUP BY " + Q("StockLotID"),
                                  params);
    Compare("Lot", lotDraws, lots);

    const auto docs = Amounts(db,
                              "SELECT " + Q("StockMfgDocId") + ", " + Q("SuppQty") + " FROM " + Q("StockItemMfgDoc") +
                                  " WHERE " + Q("StockItemId") + " IN " + in,
                              params);
    const auto docDraws = Amounts(db,
                                  "SELECT " + Q("StockMfgDocId") + ", SUM(" + Q("Quantity") + ") FROM " +
                                      Q("StockOutItemMfgDoc") + " WHERE " + Q("StockItemInId") + " IN " + in +
                                      " GROUP BY " + Q("StockMfgDocId"),
                                  params);
    Compare("Manufacturer's document", docDraws, docs);
}

}  // namespace veltrano
