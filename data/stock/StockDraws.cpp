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

    // The lock comes first: what is summed below is then what the others
    // have committed, and nobody can add to it before this save ends. The
    // stored figures move under the same lock.
    MoveStockFigures(db, ids);
    // Everything compared, in one statement (one round trip on a server):
    // what each line holds and what is drawn on it, the draws summed line
    // by line through their index so that a plan kept from when the draws
    // were few can never turn into a scan of all of them; then what each of
    // the lines' lots and manufacturer's documents holds and what is drawn
    // on it. Rows are told apart by their first column.
    enum Part { kLine = 1, kLotDrawn, kLotHeld, kDocHeld, kDocDrawn };
    auto part = [&](Part which, const char* table, const char* id, const char* amount, const char* key,
                    bool grouped) {
        return " UNION ALL SELECT " + std::to_string(which) + ", CAST(" + Q(id) + " AS TEXT), " +
               (grouped ? "SUM(" + Q(amount) + ")" : Q(amount)) + ", NULL FROM " + Q(table) + " WHERE " + Q(key) +
               " IN " + in + (grouped ? " GROUP BY " + Q(id) : std::string());
    };
    const std::string sql =
        "SELECT " + std::to_string(kLine) + ", CAST(si." + Q("StockItemId") + " AS TEXT), si." + Q("Quantity") +
        ", (SELECT SUM(o." + Q("Quantity") + ") FROM " + Q("StockOut2In") + " o WHERE o." + Q("StockItemInId") +
        " = si." + Q("StockItemId") + ") FROM " + Q("StockItem") + " si WHERE si." + Q("StockItemId") + " IN " + in +
        part(kLotDrawn, "StockOutItemLot", "StockLotID", "Quantity", "StockItemInId", true) +
        part(kLotHeld, "StockItemLot", "StockLotId", "Quantity", "StockItemId", false) +
        part(kDocHeld, "StockItemMfgDoc", "StockMfgDocId", "SuppQty", "StockItemId", false) +
        part(kDocDrawn, "StockOutItemMfgDoc", "StockMfgDocId", "Quantity", "StockItemInId", true);
    Params all;
    for (int i = 0; i < 5; ++i) all.insert(all.end(), params.begin(), params.end());
    // A line that is gone holds 0, and what is still drawn on it is summed
    // apart.
    std::map<std::string, double> held, drawn, lotsDrawn, lotsHeld, docsHeld, docsDrawn;
    for (Recordset rs = db.Query(sql, all); !rs.Eof(); rs.MoveNext()) {
        if (rs.Field(1).IsNull()) continue;
        const std::string id = rs.Field(1).AsText();
        const double amount = rs.Field(2).DoubleOr(0);
        switch (static_cast<Part>(rs.Field(0).IntOr(0))) {
            case kLine:
                held[id] += amount;
                if (!rs.Field(3).IsNull()) drawn[id] += rs.Field(3).DoubleOr(0);
                break;
            case kLotDrawn: lotsDrawn[id] += amount; break;
            case kLotHeld: lotsHeld[id] += amount; break;
            case kDocHeld: docsHeld[id] += amount; break;
            case kDocDrawn: docsDrawn[id] += amount; break;
        }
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
    Compare("Lot", lotsDrawn, lotsHeld);
    Compare("Manufacturer's document", docsDrawn, docsHeld);
}

}  // namespace veltrano
