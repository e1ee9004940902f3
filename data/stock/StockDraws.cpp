#include "data/stock/StockDraws.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/stock/StockFigures.h"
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
        if (CompareQuantities(sum, holds) > 0) {
            const double over = RoundHalfAway(RoundHalfAway(sum, 3) - RoundHalfAway(holds, 3), 3);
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

    // id -> amount of `table`, rows chosen by `key` IN the lines; summed by
    // id when `grouped`.
    auto read = [&](const char* table, const char* id, const char* amount, const char* key, bool grouped,
                    std::string_view tail = {}) {
        return Amounts(db,
                       "SELECT " + Q(id) + ", " + (grouped ? "SUM(" + Q(amount) + ")" : Q(amount)) + " FROM " +
                           Q(table) + " WHERE " + Q(key) + " IN " + in +
                           (grouped ? " GROUP BY " + Q(id) : std::string()) + std::string(tail),
                       params);
    };
    // The lock comes first: what is summed below is then what the others
    // have committed, and nobody can add to it before this save ends. The
    // stored figures move under the same lock.
    MoveStockFigures(db, ids);
    const std::string lock = " ORDER BY " + Q("StockItemId") + std::string(dialect.ForUpdate());
    const auto held = read("StockItem", "StockItemId", "Quantity", "StockItemId", false, lock);
    Compare("Receipt line", read("StockOut2In", "StockItemInId", "Quantity", "StockItemInId", true), held);
    Compare("Lot", read("StockOutItemLot", "StockLotID", "Quantity", "StockItemInId", true),
            read("StockItemLot", "StockLotId", "Quantity", "StockItemId", false));
    const auto docs = read("StockItemMfgDoc", "StockMfgDocId", "SuppQty", "StockItemId", false);
    const auto docDraws = read("StockOutItemMfgDoc", "StockMfgDocId", "Quantity", "StockItemInId", true);
    Compare("Manufacturer's document", docDraws, docs);
}

}  // namespace veltrano
