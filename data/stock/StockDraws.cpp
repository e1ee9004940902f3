#include "data/stock/StockDraws.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/stock/ExciseShares.h"
#include "data/stock/StockFigures.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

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

// What the re-check compares, id -> amount; rows are told apart by their
// first column.
enum Part { kLine = 1, kLotDrawn, kLotHeld, kDocHeld, kDocDrawn };
struct Sums {
    std::map<std::string, double> held, drawn, lotsDrawn, lotsHeld, docsHeld, docsDrawn;
    // A row of the re-check's shape: part, id, amount, and on a line's row
    // what is drawn on it.
    void Add(const Recordset& rs) {
        if (rs.Field(1).IsNull()) return;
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
};

// What the lines' lots and manufacturer's documents hold and what is drawn
// on them, for the lines `in`: four parts, each joined on with UNION ALL.
std::string LotAndDocumentParts(const std::string& in) {
    auto part = [&](Part which, const char* table, const char* id, const char* amount, const char* key, bool grouped) {
        return " UNION ALL SELECT " + std::to_string(which) + ", CAST(" + Dialect::QuoteIdentifier(id) + " AS TEXT), " +
               (grouped ? "SUM(" + Dialect::QuoteIdentifier(amount) + ")" : Dialect::QuoteIdentifier(amount)) +
               ", NULL FROM " + Dialect::QuoteIdentifier(table) + " WHERE " + Dialect::QuoteIdentifier(key) + " IN " +
               in + (grouped ? " GROUP BY " + Dialect::QuoteIdentifier(id) : std::string());
    };
    return part(kLotDrawn, "StockOutItemLot", "StockLotID", "Quantity", "StockItemInId", true) +
           part(kLotHeld, "StockItemLot", "StockLotId", "Quantity", "StockItemId", false) +
           part(kDocHeld, "StockItemMfgDoc", "StockMfgDocId", "SuppQty", "StockItemId", false) +
           part(kDocDrawn, "StockOutItemMfgDoc", "StockMfgDocId", "Quantity", "StockItemInId", true);
}

// `copies` copies of `ids` one after the other.
Params Repeated(const std::vector<std::string>& ids, int copies) {
    Params all;
    for (int i = 0; i < copies; ++i) all.insert(all.end(), ids.begin(), ids.end());
    return all;
}

// A line that is gone holds 0, and what is still drawn on it is summed
// apart; then the comparisons.
void CompareSums(Connection& db, const std::vector<std::string>& ids, Sums& sums) {
    Params gone;
    for (const auto& id : ids) {
        bool found = false;
        for (const auto& [key, quantity] : sums.held) found = found || EqualsNoCase(key, id);
        if (!found) gone.emplace_back(id);
    }
    if (!gone.empty())
        for (const auto& [id, sum] :
             Amounts(db,
                     "SELECT " + Dialect::QuoteIdentifier("StockItemInId") + ", SUM(" +
                         Dialect::QuoteIdentifier("Quantity") + ") FROM " + Dialect::QuoteIdentifier("StockOut2In") +
                         " WHERE " + Dialect::QuoteIdentifier("StockItemInId") + " IN " + Dialect::Marks(gone.size()) +
                         " GROUP BY " + Dialect::QuoteIdentifier("StockItemInId"),
                     gone))
            sums.drawn[id] += sum;
    Compare("Receipt line", sums.drawn, sums.held);
    Compare("Lot", sums.lotsDrawn, sums.lotsHeld);
    Compare("Manufacturer's document", sums.docsDrawn, sums.docsHeld);
}

// The server's re-check: the lines locked and their figures moved first,
// then everything compared in one statement.
void RecheckOnServer(Connection& db, const std::vector<std::string>& ids) {
    // The lock comes first: what is summed below is then what the others
    // have committed, and nobody can add to it before this save ends. The
    // stored figures move under the same lock.
    MoveStockFigures(db, ids);
    // Everything compared, in one statement (one round trip on a server):
    // what each line holds and what is drawn on it, the draws summed line
    // by line through their index so that a plan kept from when the draws
    // were few can never turn into a scan of all of them; then what each of
    // the lines' lots and manufacturer's documents holds and what is drawn
    // on it.
    const std::string in = Dialect::Marks(ids.size());
    const std::string sql =
        "SELECT " + std::to_string(kLine) + ", CAST(si." + Dialect::QuoteIdentifier("StockItemId") + " AS TEXT), si." +
        Dialect::QuoteIdentifier("Quantity") + ", (SELECT SUM(o." + Dialect::QuoteIdentifier("Quantity") + ") FROM " +
        Dialect::QuoteIdentifier("StockOut2In") + " o WHERE o." + Dialect::QuoteIdentifier("StockItemInId") + " = si." +
        Dialect::QuoteIdentifier("StockItemId") + ") FROM " + Dialect::QuoteIdentifier("StockItem") + " si WHERE si." +
        Dialect::QuoteIdentifier("StockItemId") + " IN " + in + LotAndDocumentParts(in);
    Sums sums;
    for (Recordset rs = db.Query(sql, Repeated(ids, 5)); !rs.Eof(); rs.MoveNext()) sums.Add(rs);
    CompareSums(db, ids, sums);
}

// The file engine's re-check. Its writer holds the whole database for the
// transaction, so the lines are read once, before their figures move: what
// they hold, what is drawn on them and what they counted (for the
// balances' move). The lines are joined from a list of values rather than
// tested with IN, which would build a sorted copy of the list each time;
// a stored line two ids of another case both match is taken once. Whether
// any lot or manufacturer's document is held or drawn at all comes with
// the lines (each tested once a statement): a company without them, most,
// reads and moves nothing of theirs. Answers whether any manufacturer's
// document is drawn on at all, this save's draws included.
bool RecheckOnFile(Connection& db, const std::vector<std::string>& ids) {
    std::string values;
    for (std::size_t i = 0; i < ids.size(); ++i) values += i ? ", (?)" : "(?)";
    auto any = [](const char* table) {
        return ", (SELECT EXISTS (SELECT 1 FROM " + Dialect::QuoteIdentifier(table) + "))";
    };
    const std::string sql =
        "SELECT " + std::to_string(kLine) + ", CAST(si." + Dialect::QuoteIdentifier("StockItemId") + " AS TEXT), si." +
        Dialect::QuoteIdentifier("Quantity") + ", (SELECT SUM(o." + Dialect::QuoteIdentifier("Quantity") + ") FROM " +
        Dialect::QuoteIdentifier("StockOut2In") + " o WHERE o." + Dialect::QuoteIdentifier("StockItemInId") + " = si." +
        Dialect::QuoteIdentifier("StockItemId") + "), si." + Dialect::QuoteIdentifier("LeftItem") + ", si." +
        Dialect::QuoteIdentifier("LeftGodown") + ", si." + Dialect::QuoteIdentifier("QtyLeft") + any("StockItemLot") +
        any("StockOutItemLot") + any("StockItemMfgDoc") + any("StockOutItemMfgDoc") + ", si.rowid FROM (VALUES " +
        values + ") AS v CROSS JOIN " + Dialect::QuoteIdentifier("StockItem") + " si ON si." +
        Dialect::QuoteIdentifier("StockItemId") + " = v.column1";
    Sums sums;
    StockFiguresBefore before;
    bool others = true;  // lots or documents held or drawn anywhere
    bool documentsDrawn = true;
    bool read = false;
    std::vector<std::string> seen;
    for (Recordset rs = db.OpenRecordset(sql, Params(ids.begin(), ids.end()), RecordsetType::Snapshot); !rs.Eof();
         rs.MoveNext()) {
        const std::string id = rs.Field(1).TextOr("");
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        if (!read) {
            before.anyLots = rs.Field(7).IntOr(1) != 0;
            documentsDrawn = rs.Field(10).IntOr(1) != 0;
            others = before.anyLots || rs.Field(8).IntOr(1) != 0 || rs.Field(9).IntOr(1) != 0 || documentsDrawn;
            read = true;
        }
        sums.Add(rs);
        before.rows.push_back(rs.Field(11).AsInt());
        if (!rs.Field(5).IsNull())
            before.counted.push_back({rs.Field(4).TextOr(""), rs.Field(5).AsText(), rs.Field(6).DoubleOr(0)});
    }
    MoveStockFiguresFrom(db, ids, before);
    if (others) {
        // The same four parts as the server's, behind a first row that
        // matches nothing.
        const std::string in = Dialect::Marks(ids.size());
        for (Recordset rs = db.OpenRecordset("SELECT 0, NULL, 0, NULL WHERE 0" + LotAndDocumentParts(in),
                                             Repeated(ids, 4), RecordsetType::Snapshot);
             !rs.Eof(); rs.MoveNext())
            sums.Add(rs);
    }
    CompareSums(db, ids, sums);
    return documentsDrawn;
}

}  // namespace

void RecheckStockDraws(Connection& db, std::span<const std::string> receiptLineIds) {
    RequireTransaction(db, "RecheckStockDraws");
    const std::vector<std::string> ids = StockLineIdsOnce(receiptLineIds);
    if (ids.empty()) return;
    bool documentsDrawn = true;
    if (db.Kind() == DbKind::Server)
        RecheckOnServer(db, ids);
    else
        documentsDrawn = RecheckOnFile(db, ids);
    // The lines are locked now: a draw's duty is cut from what no other save
    // can take meanwhile. Where no manufacturer's document is drawn on at
    // all, no draw holds a duty to cut.
    if (documentsDrawn) CutDrawnDutyShares(db, ids);
}

}  // namespace veltrano
