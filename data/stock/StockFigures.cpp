#include "data/stock/StockFigures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// "" or an attached database's quoted name and a dot, before each table.
struct Tables {
    std::string schema;
    std::string operator()(const char* table) const { return schema + "\"" + table + "\""; }
};

// Sets each updated line's figure: null unless a receipt line into a godown
// (a document of types 1x whose consignee's code begins "GD"), 0 when under
// half a thousandth is left; with the item and godown it is counted under
// and the date and excise mark that place it in the order it is drawn. One
// row subquery per line reads its document by key, its draws and its
// manufacturer's documents once for all five columns.
std::string FigureAssignment(const Tables& t) {
    const std::string counted = "CASE WHEN st.\"Consignee\" IS NOT NULL THEN ";
    return "UPDATE " + t("StockItem") +
           " SET (\"QtyLeft\", \"LeftItem\", \"LeftGodown\", \"LeftDate\", \"LeftExcise\") = (SELECT " + counted +
           "CASE WHEN ABS(d.l) < " + kQuantityToleranceText + " THEN 0 ELSE d.l END END, " + counted +
           "\"StockItem\".\"ItemCode\" END, st.\"Consignee\", st.\"DocDate\", " + counted +
           "CASE WHEN EXISTS (SELECT 1 FROM " + t("StockItemMfgDoc") +
           " m WHERE m.\"StockItemId\" = \"StockItem\".\"StockItemId\") THEN 1 ELSE 0 END END"
           " FROM (SELECT \"StockItem\".\"Quantity\" - COALESCE(SUM(o.\"Quantity\"), 0) AS l FROM " +
           t("StockOut2In") + " o WHERE o.\"StockItemInId\" = \"StockItem\".\"StockItemId\") d LEFT JOIN " +
           t("Stock") +
           " st ON st.\"StockID\" = \"StockItem\".\"StockId\" AND st.\"DocType\" LIKE '1%'"
           " AND st.\"Consignee\" LIKE 'GD%')";
}

// Sets each updated lot's figure (its quantity less what despatches drew on
// it, 0 when under half a thousandth is left) and the item of its line.
std::string LotFigureAssignment(const Tables& t) {
    return "UPDATE " + t("StockItemLot") + " SET (\"QtyLeft\", \"LeftItem\") = (SELECT CASE WHEN ABS(d.l) < " +
           kQuantityToleranceText +
           " THEN 0 ELSE d.l END,"
           " si.\"ItemCode\" FROM (SELECT \"StockItemLot\".\"Quantity\" - COALESCE(SUM(o.\"Quantity\"), 0) AS l FROM " +
           t("StockOutItemLot") + " o WHERE o.\"StockLotID\" = \"StockItemLot\".\"StockLotId\") d LEFT JOIN " +
           t("StockItem") + " si ON si.\"StockItemId\" = \"StockItemLot\".\"StockItemId\")";
}

// The lots' figures move after their lines', under the lines' lock: every
// draw on a lot is a draw on the line it was drawn through. The lines' own
// lots, then the lots drawn through them (a lot listed under a
// manufacturer's document may carry another line's key), each found
// through its index: one condition with OR would read every lot.
void MoveLotFigures(Connection& db, const Tables& t, const std::string& in, const Params& ids) {
    // Nothing is read back: on a server they go with the statement after.
    DeferredWrites lots(db);
    db.ExecuteDeferrable(LotFigureAssignment(t) + " WHERE \"StockItemId\" IN " + in, ids);
    db.ExecuteDeferrable(LotFigureAssignment(t) + " WHERE \"StockLotId\" IN (SELECT o.\"StockLotID\" FROM " +
                             t("StockOutItemLot") + " o WHERE o.\"StockItemInId\" IN " + in + ")",
                         ids);
}

// The balances the lines `in` are counted under move by their figures, in
// `sign`'s direction (" - " or " + ").
void MoveBalances(Connection& db, const Tables& t, const std::string& in, const Params& ids, const char* sign) {
    const std::string counted = " FROM " + t("StockItem") + " si WHERE si.\"StockItemId\" IN " + in +
                                " AND si.\"LeftItem\" = " + t("StockBalance") + ".\"ItemCode\" AND si.\"LeftGodown\" = " +
                                t("StockBalance") + ".\"Consignee\"";
    // The items first, so that only their rows are visited (the key's lead).
    Params thrice(ids);
    for (int i = 0; i < 2; ++i) thrice.insert(thrice.end(), ids.begin(), ids.end());
    db.Execute("UPDATE " + t("StockBalance") + " SET \"QtyLeft\" = \"QtyLeft\"" + sign +
                   "COALESCE((SELECT SUM(si.\"QtyLeft\")" + counted + "), 0) WHERE \"ItemCode\" IN (SELECT si.\"LeftItem\" FROM " +
                   t("StockItem") + " si WHERE si.\"StockItemId\" IN " + in + ") AND EXISTS (SELECT 1" + counted + ")",
               thrice);
}

// Locks the lines in id order, so that two saves touching the same lines
// queue in one order instead of each holding one the other wants.
// The lock needs no answer of its own: it goes to the server with the
// statement that follows it, in one round trip, and that statement starts
// only once the lock is held.
void LockLines(Connection& db, const Tables& t, const std::string& in, const Params& ids) {
    if (db.Kind() != DbKind::Server) return;
    DeferredWrites lock(db);
    db.ExecuteDeferrable("SELECT \"StockItemId\" FROM " + t("StockItem") + " WHERE \"StockItemId\" IN " + in +
                             " ORDER BY \"StockItemId\"" + std::string(Dialect(db).ForUpdate()),
                         ids);
}

// Locks the lines, then takes their figures off the balances they are
// counted under.
void LockAndTakeOff(Connection& db, const Tables& t, const std::string& in, const Params& ids) {
    LockLines(db, t, in, ids);
    MoveBalances(db, t, in, ids, " - ");
}

bool HasColumn(Connection& db, const char* table, const char* column) {
    const std::string sql =
        db.Kind() == DbKind::Server
            ? "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema()"
              " AND table_name = ? AND column_name = ?"
            : "SELECT COUNT(*) FROM pragma_table_info(?) WHERE lower(name) = lower(?)";
    return db.Scalar(sql, {Value(table), Value(column)}).DoubleOr(0) > 0;
}

// A text column as the schema writes one: without case, held to its width.
std::string TextColumn(const Connection& db, const char* name, int width) {
    const bool server = db.Kind() == DbKind::Server;
    return std::string("\"") + name + "\" " + (server ? "citext" : "TEXT COLLATE NOCASE") +
           " CONSTRAINT \"vt_width_" + name + "\" CHECK (" + (server ? "char_length(" : "length(") + "\"" + name +
           "\") <= " + std::to_string(width) + ")";
}

void Say(const std::function<void(const std::string&)>& status, const char* text) {
    if (status) status(text);
}

// What the file engine's lines count before they move: one read of them.
StockFiguresBefore ReadFiguresBefore(Connection& db, const Tables& t, const std::string& in, const Params& ids) {
    StockFiguresBefore before;
    bool read = false;
    for (Recordset was = db.OpenRecordset("SELECT \"LeftItem\", \"LeftGodown\", \"QtyLeft\", (SELECT EXISTS (SELECT 1 FROM " +
                                              t("StockItemLot") + ")), rowid FROM " + t("StockItem") +
                                              " WHERE \"StockItemId\" IN " + in,
                                          ids, RecordsetType::Snapshot);
         !was.Eof(); was.MoveNext()) {
        if (!read) before.anyLots = was.Field(3).IntOr(1) != 0;
        read = true;
        before.rows.push_back(was.Field(4).AsInt());
        if (!was.Field(1).IsNull())
            before.counted.push_back({was.Field(0).TextOr(""), was.Field(1).AsText(), was.Field(2).DoubleOr(0)});
    }
    return before;
}

// The file engine's move: the figures as they were (read by the caller),
// what the update gives back, then each balance moved once by the
// difference, appearing the first time its item comes into its godown: the
// server's one statement in three. Summed per balance here, a despatch of
// many draws on one item moves its row once, and no balance row is searched
// for line by line. Where no lot is held at all, no lot figure can move.
void MoveFileFigures(Connection& db, const Tables& t, const std::string& in, const Params& params,
                     const StockFiguresBefore& before) {
    struct Moved {
        std::string item, godown;
        double quantity = 0;
    };
    std::map<std::pair<std::string, std::string>, Moved> moved;  // folded as the engine compares them
    auto add = [&](const std::string& i, const std::string& g, double quantity) {
        Moved& m = moved.try_emplace({ToUpperAscii(i), ToUpperAscii(g)}, Moved{i, g, 0}).first->second;
        m.quantity += quantity;
    };
    for (const auto& c : before.counted) add(c.item, c.godown, -c.quantity);
    // The file engine runs a write through the reading face as well, and
    // gives the rows of its RETURNING list back.
    if (!before.rows.empty())
        for (Recordset now = db.OpenRecordset(FigureAssignment(t) + " WHERE rowid IN " + Dialect::Marks(before.rows.size()) +
                                                  " RETURNING \"LeftItem\", \"LeftGodown\", \"QtyLeft\"",
                                              Params(before.rows.begin(), before.rows.end()), RecordsetType::Snapshot);
             !now.Eof(); now.MoveNext())
            if (!now.Field(1).IsNull()) add(now.Field(0).TextOr(""), now.Field(1).AsText(), now.Field(2).DoubleOr(0));
    if (!moved.empty()) {
        std::string rows;
        Params values;
        for (const auto& [key, m] : moved) {
            rows += rows.empty() ? "(?, ?, ?)" : ", (?, ?, ?)";
            values.emplace_back(m.item);
            values.emplace_back(m.godown);
            values.emplace_back(m.quantity);
        }
        db.Execute("INSERT INTO " + t("StockBalance") + " AS b (\"ItemCode\", \"Consignee\", \"QtyLeft\") VALUES " + rows +
                       " ON CONFLICT (\"ItemCode\", \"Consignee\") DO UPDATE SET \"QtyLeft\" = b.\"QtyLeft\" +"
                       " excluded.\"QtyLeft\"",
                   values);
    }
    if (before.anyLots) MoveLotFigures(db, t, in, params);
}

}  // namespace

std::vector<std::string> StockLineIdsOnce(std::span<const std::string> lineIds) {
    std::vector<std::string> ids;
    for (const auto& id : lineIds) {
        const auto trimmed = TrimBlanks(id);
        if (!trimmed.empty()) ids.emplace_back(trimmed);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void LockStockLines(Connection& db, std::span<const std::string> lineIds) {
    RequireTransaction(db, "LockStockLines");
    const std::vector<std::string> ids = StockLineIdsOnce(lineIds);
    if (ids.empty()) return;
    LockLines(db, Tables{}, Dialect::Marks(ids.size()), Params(ids.begin(), ids.end()));
}

void MoveStockFigures(Connection& db, std::span<const std::string> lineIds, std::string_view schema) {
    RequireTransaction(db, "MoveStockFigures");
    const std::vector<std::string> ids = StockLineIdsOnce(lineIds);
    if (ids.empty()) return;
    const Tables t{std::string(schema)};
    const Params params(ids.begin(), ids.end());
    const std::string in = Dialect::Marks(ids.size());
    if (db.Kind() == DbKind::Server) {
        // Locked first, in a statement of its own (sent with this one), so
        // that the draws summed below are what the others committed before
        // the lock came. Then
        // in one statement (one snapshot: the figures as they were, and the
        // new ones the update gives back) each balance moves by what its
        // lines' figures moved, appearing the first time its item comes into
        // its godown.
        LockLines(db, t, in, params);
        Params twice(params);
        twice.insert(twice.end(), params.begin(), params.end());
        db.Execute("WITH was AS (SELECT \"LeftItem\" AS i, \"LeftGodown\" AS g, -\"QtyLeft\" AS q FROM " +
                       t("StockItem") + " WHERE \"StockItemId\" IN " + in +
                       " AND \"LeftGodown\" IS NOT NULL), now AS (" +
                       FigureAssignment(t) + " WHERE \"StockItemId\" IN " + in +
                       " RETURNING \"LeftItem\" AS i, \"LeftGodown\" AS g, \"QtyLeft\" AS q), moved AS (SELECT i, g, q"
                       " FROM was UNION ALL SELECT i, g, q FROM now WHERE g IS NOT NULL) INSERT INTO " +
                       t("StockBalance") + " AS b (\"ItemCode\", \"Consignee\", \"QtyLeft\") SELECT MIN(i), MIN(g),"
                       " SUM(q) FROM moved GROUP BY i, g ORDER BY MIN(i), MIN(g) ON CONFLICT (\"ItemCode\", \"Consignee\") DO UPDATE SET"
                       " \"QtyLeft\" = b.\"QtyLeft\" + EXCLUDED.\"QtyLeft\"",
                   twice);
        MoveLotFigures(db, t, in, params);
        return;
    }
    MoveFileFigures(db, t, in, params, ReadFiguresBefore(db, t, in, params));
}

void MoveStockFiguresFrom(Connection& db, std::span<const std::string> lineIds, const StockFiguresBefore& before) {
    RequireTransaction(db, "MoveStockFiguresFrom");
    if (db.Kind() == DbKind::Server) {
        MoveStockFigures(db, lineIds);
        return;
    }
    const std::vector<std::string> ids = StockLineIdsOnce(lineIds);
    if (ids.empty()) return;
    MoveFileFigures(db, Tables{}, Dialect::Marks(ids.size()), Params(ids.begin(), ids.end()), before);
}

void RetireStockFigures(Connection& db, std::span<const std::string> lineIds) {
    RequireTransaction(db, "RetireStockFigures");
    const std::vector<std::string> ids = StockLineIdsOnce(lineIds);
    if (ids.empty()) return;
    const Tables t;
    const Params params(ids.begin(), ids.end());
    const std::string in = Dialect::Marks(ids.size());
    LockAndTakeOff(db, t, in, params);
    db.Execute("UPDATE \"StockItem\" SET \"QtyLeft\" = NULL, \"LeftItem\" = NULL, \"LeftGodown\" = NULL"
               " WHERE \"StockItemId\" IN " + in,
               params);
}

void RebuildStockBalances(Connection& db, std::string_view schema) {
    RequireTransaction(db, "RebuildStockBalances");
    const Tables t{std::string(schema)};
    db.Execute("DELETE FROM " + t("StockBalance"));
    db.Execute("INSERT INTO " + t("StockBalance") + " (\"ItemCode\", \"Consignee\", \"QtyLeft\") SELECT MIN(\"LeftItem\"),"
               " MIN(\"LeftGodown\"), SUM(\"QtyLeft\") FROM " + t("StockItem") +
               " WHERE \"LeftGodown\" IS NOT NULL GROUP BY \"LeftItem\", \"LeftGodown\"");
}

namespace {

std::string DayFirst(const Value& v) {
    if (v.IsNull()) return {};
    const SqlDate d = v.AsDate();
    return FormatNumber(d.day, "00") + "/" + FormatNumber(d.month, "00") + "/" + std::to_string(d.year);
}

std::string GodownName(Connection& db, const std::string& code) {
    Recordset rs = db.Query("SELECT \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {Value(code)});
    const std::string name = rs.Eof() ? std::string() : std::string(TrimBlanks(rs.Field(0).TextOr("")));
    return name.empty() ? code : name;
}

// Fills in how a bookkeeper finds each finding's line and godown; the ids
// stay for what no longer has a document.
void NameTheFindings(Connection& db, std::vector<StockFigureDifference>& found) {
    for (StockFigureDifference& d : found) {
        if (d.stockItemId.empty()) {
            if (!d.godown.empty()) d.godownName = GodownName(db, d.godown);
            continue;
        }
        Recordset rs = db.Query(
            "SELECT si.\"ItemCode\", st.\"DocNo\", st.\"DocDate\", st.\"Consignee\" FROM \"StockItem\" si"
            " JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\" WHERE si.\"StockItemId\" = ?",
            {Value(d.stockItemId)});
        if (rs.Eof()) continue;
        d.where = "item " + std::string(TrimBlanks(rs.Field(0).TextOr(""))) + " on document No. " +
                  std::string(TrimBlanks(rs.Field(1).TextOr("")));
        if (const std::string date = DayFirst(rs.Field(2)); !date.empty()) d.where += " of " + date;
        const std::string consignee(TrimBlanks(rs.Field(3).TextOr("")));
        if (StartsWithNoCase(consignee, "GD")) d.where += " in godown " + GodownName(db, consignee);
    }
}

}  // namespace

std::vector<StockFigureDifference> CheckStockFigures(Connection& db,
                                                     const std::function<void(const std::string&)>& status) {
    // The balances are compared with what the lines read before them give,
    // so on the server every step reads one moment of the books, whatever
    // other desks commit meanwhile, and holds no lock; the transaction is
    // rolled back (not read-only: the engine may write a save's mark in it,
    // which goes with it). A file company is one desk's.
    std::optional<TransactionGuard> moment;
    if (db.Kind() == DbKind::Server && !db.InTransaction()) {
        moment.emplace(db);
        db.ExecuteScript("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
    }
    Say(status, "Checking stock lines ...");
    // What the history gives, worked out as the stock views always did: the
    // document's type and godown, the line's quantity less every draw on it.
    Recordset rs = db.Query(
        "SELECT si.\"StockItemId\", si.\"QtyLeft\","
        " CASE WHEN st.\"DocType\" LIKE '1%' AND st.\"Consignee\" LIKE 'GD%' THEN 1 ELSE 0 END,"
        " si.\"Quantity\" - COALESCE((SELECT SUM(o.\"Quantity\") FROM \"StockOut2In\" o"
        " WHERE o.\"StockItemInId\" = si.\"StockItemId\"), 0), si.\"ItemCode\", st.\"Consignee\","
        " si.\"LeftDate\", st.\"DocDate\", si.\"LeftExcise\", CASE WHEN EXISTS (SELECT 1 FROM \"StockItemMfgDoc\" m"
        " WHERE m.\"StockItemId\" = si.\"StockItemId\") THEN 1 ELSE 0 END"
        " FROM \"StockItem\" si LEFT JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\""
        " ORDER BY si.\"StockItemId\"");
    std::vector<StockFigureDifference> found;
    // Item and godown, folded as the engines compare them -> what they hold.
    std::map<std::pair<std::string, std::string>, double> held;
    for (; !rs.Eof(); rs.MoveNext()) {
        StockFigureDifference d;
        d.stockItemId = rs.Field(0).AsText();
        d.stored = !rs.Field(1).IsNull();
        d.storedLeft = rs.Field(1).DoubleOr(0);
        d.expected = rs.Field(2).DoubleOr(0) != 0;
        d.expectedLeft = d.expected ? rs.Field(3).DoubleOr(0) : 0;
        if (d.expected)
            held[{ToUpperAscii(TrimBlanks(rs.Field(4).TextOr(""))), ToUpperAscii(TrimBlanks(rs.Field(5).TextOr("")))}] +=
                d.expectedLeft;
        // The order first in first out draws in: the receipt's date and
        // excise mark on its open lines, nothing on any other.
        const Value& date = rs.Field(6);
        const Value& excise = rs.Field(8);
        d.orderDiffers = d.expected ? date.IsNull() != rs.Field(7).IsNull() ||
                                          (!date.IsNull() && date.AsText() != rs.Field(7).AsText()) ||
                                          excise.IsNull() || excise.DoubleOr(0) != rs.Field(9).DoubleOr(0)
                                    : !date.IsNull() || !excise.IsNull();
        if (d.stored != d.expected || (d.expected && !QuantitiesEqual(d.storedLeft, d.expectedLeft)) || d.orderDiffers)
            found.push_back(std::move(d));
    }
    // Each lot: what its quantity less its draws gives, and its line's item.
    Say(status, "Checking lots ...");
    for (Recordset lots = db.Query(
             "SELECT l.\"StockLotId\", l.\"QtyLeft\", l.\"Quantity\" - COALESCE((SELECT SUM(o.\"Quantity\") FROM"
             " \"StockOutItemLot\" o WHERE o.\"StockLotID\" = l.\"StockLotId\"), 0), l.\"LeftItem\", si.\"ItemCode\","
             " l.\"StockItemId\", l.\"LotNo\" FROM \"StockItemLot\" l LEFT JOIN \"StockItem\" si ON si.\"StockItemId\" = l.\"StockItemId\""
             " ORDER BY l.\"StockLotId\"");
         !lots.Eof(); lots.MoveNext()) {
        StockFigureDifference d;
        d.stockLotId = lots.Field(0).AsText();
        d.stored = !lots.Field(1).IsNull();
        d.storedLeft = lots.Field(1).DoubleOr(0);
        d.expected = true;
        d.expectedLeft = lots.Field(2).DoubleOr(0);
        d.orderDiffers = !EqualsNoCase(TrimBlanks(lots.Field(3).TextOr("")), TrimBlanks(lots.Field(4).TextOr("")));
        d.stockItemId = lots.Field(5).TextOr("");
        d.lotNo = lots.Field(6).TextOr("");
        if (!d.stored || !QuantitiesEqual(d.storedLeft, d.expectedLeft) || d.orderDiffers) found.push_back(std::move(d));
    }
    Say(status, "Checking stock balances ...");
    std::map<std::pair<std::string, std::string>, double> stored;
    for (Recordset b = db.Query("SELECT \"ItemCode\", \"Consignee\", \"QtyLeft\" FROM \"StockBalance\""); !b.Eof();
         b.MoveNext())
        stored[{ToUpperAscii(TrimBlanks(b.Field(0).TextOr(""))), ToUpperAscii(TrimBlanks(b.Field(1).TextOr("")))}] +=
            b.Field(2).DoubleOr(0);
    for (const auto& [key, quantity] : stored)
        held.try_emplace(key, 0.0);
    for (const auto& [key, quantity] : held) {
        const auto at = stored.find(key);
        const double balance = at == stored.end() ? 0.0 : at->second;
        if (QuantitiesEqual(balance, quantity)) continue;
        StockFigureDifference d;
        d.itemCode = key.first;
        d.godown = key.second;
        d.stored = at != stored.end();
        d.storedLeft = balance;
        d.expected = true;
        d.expectedLeft = quantity;
        found.push_back(std::move(d));
    }
    // The lots of a line share out its quantity: together they hold what
    // the line received, however they were broken since.
    Say(status, "Checking lots against their lines ...");
    for (Recordset lines = db.Query(
             "SELECT si.\"StockItemId\", si.\"Quantity\", SUM(l.\"Quantity\") FROM \"StockItem\" si JOIN"
             " \"StockItemLot\" l ON l.\"StockItemId\" = si.\"StockItemId\" GROUP BY si.\"StockItemId\", si.\"Quantity\""
             " ORDER BY si.\"StockItemId\"");
         !lines.Eof(); lines.MoveNext()) {
        const double line = lines.Field(1).DoubleOr(0), lots = lines.Field(2).DoubleOr(0);
        if (QuantitiesEqual(lots, line)) continue;
        StockFigureDifference d;
        d.stockItemId = lines.Field(0).AsText();
        d.lotsDiffer = true;
        d.lotsTotal = lots;
        d.lineQuantity = line;
        found.push_back(std::move(d));
    }
    NameTheFindings(db, found);
    return found;
}

std::string StockFigureDifferenceText(const StockFigureDifference& d) {
    const auto q = [](double quantity) { return FormatNumber(quantity, "0.000"); };
    if (d.lotsDiffer)
        return (d.where.empty() ? "Receipt line " + d.stockItemId : "The receipt line of " + d.where) +
               ": its lots total " + q(d.lotsTotal) + ", the line holds " + q(d.lineQuantity) + ".";
    if (!d.stockLotId.empty()) {
        const std::string lot = d.where.empty() ? "Lot " + d.stockLotId
                                                : "Lot " + (d.lotNo.empty() ? d.stockLotId : d.lotNo) + " of " + d.where;
        if (d.orderDiffers && d.stored && QuantitiesEqual(d.storedLeft, d.expectedLeft))
            return lot + " is counted under another item than its line's.";
        return lot + (d.stored ? " holds " + q(d.storedLeft) : std::string(" holds no figure")) +
               "; its quantity less its draws gives " + q(d.expectedLeft) + ".";
    }
    if (d.stockItemId.empty())
        return "Item " + d.itemCode + " in godown " + (d.godownName.empty() ? d.godown : d.godownName) +
               ": the balance holds " + q(d.storedLeft) + "; its receipt lines hold " + q(d.expectedLeft) + ".";
    const std::string line = d.where.empty() ? "Stock line " + d.stockItemId : "The line of " + d.where;
    if (!d.expected) return line + " is no receipt into a godown but holds a figure of " + q(d.storedLeft) + ".";
    if (!d.stored) return line + " holds no figure; its history gives " + q(d.expectedLeft) + ".";
    if (!QuantitiesEqual(d.storedLeft, d.expectedLeft))
        return line + " holds " + q(d.storedLeft) + "; its history gives " + q(d.expectedLeft) + ".";
    return line + ": its date or excise mark is not its receipt's, so it is drawn out of its turn.";
}

void BringStockFiguresUpToDate(Connection& db, const std::function<void(const std::string&)>& status) {
    TransactionGuard guard(db);
    const bool server = db.Kind() == DbKind::Server;
    if (!HasColumn(db, "StockItem", "QtyLeft")) {
        Say(status, "Adding stock figures ...");
        db.Execute(std::string("ALTER TABLE \"StockItem\" ADD COLUMN \"QtyLeft\" ") +
                   (server ? "double precision" : "REAL"));
    }
    if (!HasColumn(db, "StockItem", "LeftItem"))
        db.Execute("ALTER TABLE \"StockItem\" ADD COLUMN " + TextColumn(db, "LeftItem", 35));
    if (!HasColumn(db, "StockItem", "LeftGodown"))
        db.Execute("ALTER TABLE \"StockItem\" ADD COLUMN " + TextColumn(db, "LeftGodown", 20));
    if (!HasColumn(db, "StockItem", "LeftDate"))
        db.Execute(std::string("ALTER TABLE \"StockItem\" ADD COLUMN \"LeftDate\" ") +
                   (server ? "timestamp(0)" : "DATETIME"));
    if (!HasColumn(db, "StockItem", "LeftExcise"))
        db.Execute(std::string("ALTER TABLE \"StockItem\" ADD COLUMN \"LeftExcise\" ") +
                   (server ? "bigint" : "INTEGER"));
    if (!HasColumn(db, "StockItemLot", "QtyLeft"))
        db.Execute(std::string("ALTER TABLE \"StockItemLot\" ADD COLUMN \"QtyLeft\" ") +
                   (server ? "double precision" : "REAL"));
    if (!HasColumn(db, "StockItemLot", "LeftItem"))
        db.Execute("ALTER TABLE \"StockItemLot\" ADD COLUMN " + TextColumn(db, "LeftItem", 35));
    db.Execute("CREATE TABLE IF NOT EXISTS \"StockBalance\" (" + TextColumn(db, "ItemCode", 35) + " NOT NULL, " +
               TextColumn(db, "Consignee", 20) + " NOT NULL, \"QtyLeft\" " + (server ? "double precision" : "REAL") +
               " NOT NULL DEFAULT 0, PRIMARY KEY (\"ItemCode\", \"Consignee\"))");
    // The same indexes the schema makes for a new company.
    db.Execute(
        "CREATE INDEX IF NOT EXISTS \"StockItem_OpenLines\" ON \"StockItem\" (\"ItemCode\", \"LeftGodown\","
        " \"LeftExcise\", \"LeftDate\", \"StockItemId\", \"QtyLeft\") WHERE \"QtyLeft\" <> 0");
    db.Execute(
        "CREATE INDEX IF NOT EXISTS \"StockItemLot_Open\" ON \"StockItemLot\" (\"LeftItem\", \"QtyLeft\")"
        " WHERE \"QtyLeft\" <> 0");
    db.Execute(
        "CREATE INDEX IF NOT EXISTS \"Stock_Kind\" ON \"Stock\" (substr(CAST(\"DocType\" AS TEXT), 1, 1), \"DocDate\")");
    db.Execute(
        "CREATE INDEX IF NOT EXISTS \"Stock_GodownSide\" ON \"Stock\" (upper(substr(CAST(\"Consignee\" AS TEXT), 1, 2)))");
    Say(status, "Working out stock in hand ...");
    db.Execute(FigureAssignment(Tables{}));
    db.Execute(LotFigureAssignment(Tables{}));
    RebuildStockBalances(db);
    guard.Commit();
}

}  // namespace veltrano
