#include "app/stock/ExciseDrawings.h"

#include <span>

#include "platform/db/Connection.h"

namespace veltrano {

// The returns naming the invoice are found by their challan number, then
// each one's lines and entries by key. Reached from the item's lines, as
// the engine chose to, the read took in every receipt line of the item in
// the books at each return. CROSS JOIN keeps SQLite from turning the order
// round.
const char* const kReturnedIntoRegisterSql =
    "SELECT SUM(m.\"SuppQty\") FROM \"StockInward\" w CROSS JOIN \"Stock\" r CROSS JOIN \"StockItem\" ri"
    " CROSS JOIN \"StockItemMfgDoc\" m"
    " WHERE w.\"ChallanNo\" = ? AND r.\"StockID\" = w.\"StockID\" AND ri.\"StockId\" = r.\"StockID\""
    " AND m.\"StockItemId\" = ri.\"StockItemId\""
    " AND r.\"DocType\" IN ('12', '16') AND r.\"StockID\" <> ? AND r.\"Consignor\" = ? AND ri.\"ItemCode\" = ?";

ExciseDuty DutyOfDrawing(Connection& db, const DrawingOnEntry& drawing) {
    if (!drawing.outLineId.empty())
        if (auto stored = StoredDrawnDuty(db, drawing.outLineId, drawing.inLineId, drawing.entryId, drawing.quantity))
            return *stored;
    const std::vector<std::string> self{drawing.outLineId};
    const EntryDutyLeft left = DutyLeftOnEntry(db, drawing.entryId, self);
    if (!left.found) return {};
    return DutyTakenOff(left.whole, left.received, left.drawnBefore, left.passedOn, drawing.quantity);
}

DocumentDrawings::DocumentDrawings(Connection& db, std::map<std::string, std::vector<std::string>> dropped)
    : db_(db), dropped_(std::move(dropped)) {}

ExciseDuty DocumentDrawings::Take(const DrawingOnEntry& drawing) {
    if (drawing.storedUnchanged && !drawing.outLineId.empty())
        if (auto stored = StoredDrawnDuty(db_, drawing.outLineId, drawing.inLineId, drawing.entryId, drawing.quantity))
            return *stored;
    auto found = left_.find(drawing.entryId);
    if (found == left_.end()) {
        const std::vector<std::string>& out = dropped_[drawing.entryId];
        found = left_.emplace(drawing.entryId, DutyLeftOnEntry(db_, drawing.entryId, out)).first;
    }
    EntryDutyLeft& left = found->second;
    if (!left.found) return {};
    const ExciseDuty share = DutyTakenOff(left.whole, left.received, left.drawnBefore, left.passedOn, drawing.quantity);
    left.drawnBefore += drawing.quantity;
    left.passedOn = AddedDuty(left.passedOn, share);
    return share;
}

}  // namespace veltrano
