#include "app/stock/ExciseDrawings.h"

#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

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
    Recordset entry = db.Query("SELECT \"Excise\", \"EduCess\", \"SHECess\", \"AddlDuty\", \"SuppQty\" FROM \"MfgDocDuty\""
                               " WHERE \"StockMfgDocId\" = ?",
                               {drawing.entryId});
    if (entry.Eof()) return {};
    const ExciseDuty whole{entry["Excise"].DoubleOr(0), entry["EduCess"].DoubleOr(0), entry["SHECess"].DoubleOr(0),
                           entry["AddlDuty"].DoubleOr(0)};
    const double received = entry["SuppQty"].DoubleOr(0);
    entry.Close();
    if (!drawing.outLineId.empty()) {
        Recordset placed = db.Query("SELECT \"DrawnBefore\" FROM \"RG23DRegister\" WHERE \"StockMfgDocId\" = ?"
                                    " AND \"StockItemOutId\" = ?",
                                    {drawing.entryId, drawing.outLineId});
        if (!placed.Eof()) return DrawnExciseDuty(whole, placed["DrawnBefore"].DoubleOr(0), drawing.quantity, received);
    }
    // Not stored yet: after every other document of its day and before.
    const double ahead = db.Scalar("SELECT COALESCE(SUM(d.\"Quantity\"), 0) FROM \"StockOutItemMfgDoc\" d"
                                   " INNER JOIN \"StockItem\" oi ON oi.\"StockItemId\" = d.\"StockItemOutId\""
                                   " INNER JOIN \"Stock\" od ON od.\"StockID\" = oi.\"StockId\""
                                   " WHERE d.\"StockMfgDocId\" = ? AND od.\"StockID\" <> ? AND od.\"DocDate\" < ?",
                                   {drawing.entryId, drawing.stockId, DateValue(drawing.day.DateOnly().AddDays(1))})
                             .DoubleOr(0);
    return DrawnExciseDuty(whole, ahead + drawing.earlierHere, drawing.quantity, received);
}

}  // namespace veltrano
