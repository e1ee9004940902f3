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
    // What each line holds and what is drawn on it, the draws summed line by
    // line through their index: a plan kept from when the draws were few
    // can then never turn into a scan of all of them. A line that is gone
    // holds 0, and what is still drawn on it is summed apart.
    std::map<std::string, double> held, drawn;
    for (Recordset rs = db.Query("SELECT si." + Q("StockItemId") + ", si." + Q("Quantity") + ", (SELECT SUM(o." +
                                     Q("Quantity") + ") FROM " + Q("StockOut2In") + " o WHERE o." + Q("StockItemInId") +
                                     " = si." + Q("StockItemId") + ") FROM " + Q("StockItem") + " si WHERE si." +
                                     Q("StockItemId") + " IN " + in,
                                 params);
         !rs.Eof(); rs.MoveNext()) {
        const std::string id = rs.Field(0).AsText();
        held[id] += rs.Field(1).DoubleOr(0);
        if (!rs.Field(2).IsNull()) drawn[id] += rs.Field(2).DoubleOr(0);
    }
    Params gone;
    for (const auto& id : ids) {
        bool found = false;
        for (const auto& [key, quantity] : held) found = found || EqualsNoCase(key, id);
        if (!found) gone.emplace_back(id);
    }
    if (!gone.empty())
        for (const auto& [id, sum] :
             Amounts(db, "SELECT " + Q("StockItemInId") + ", SUM(" + Q("Quantity") + ") FROM " + Q("StockOut2In") +
                             " WHERE " + Q("StockItemInId") + " IN " + Marks(gone.size()) + " GROUP BY " +
                             Q("StockItemInId"),
                     gone))
            drawn[id] += sum;
    Compare("Receipt line", drawn, held);
    Compare("Lot", read("StockOutItemLot", "StockLotID", "Quantity", "StockItemInId", true),
            read("StockItemLot", "StockLotId", "Quantity", "StockItemId", false));
    const auto docs = read("StockItemMfgDoc", "StockMfgDocId", "SuppQty", "StockItemId", false);
    const auto docDraws = read("StockOutItemMfgDoc", "StockMfgDocId", "Quantity", "StockItemInId", true);
    Compare("Manufacturer's document", docDraws, docs);
}

}  // namespace veltrano
