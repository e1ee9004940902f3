#include "app/stock/StockOutwardDeliveryNotes.h"

#include "app/sales/DeliveryNoteRules.h"
#include "app/stock/StockOutwardRules.h"
#include "common/Numbers.h"

namespace veltrano {

void CarryDeliveryNote(DeliveryNoteRules& note, StockOutwardRules& despatch) {
    // The note's consignee type, so the despatch checks the code against
    // the party type it really is (a consignee, not a buyer).
    if (note.header.consigneeType > 0) despatch.header.consigneeType = note.header.consigneeType;
    despatch.header.consigneeCode = note.header.consigneeCode;
    despatch.header.consigneeName = note.header.consigneeName;
    GridModel& grid = despatch.Items();
    const auto no = GridModel::Notify::No;
    for (const DNCarriedLine& line : note.LinesToInvoice()) {
        const int row = grid.MaxRows();
        grid.SetText(socol::kItemCode, row, line.itemCode, no);
        despatch.ItemChanged(socol::kItemCode, row);
        grid.SetText(socol::kNarration, row, line.narration, no);
        grid.SetText(socol::kRate, row, line.rate, no);
        grid.SetText(socol::kDNItemID, row, line.dnItemId, no);
        despatch.EnterQuantity(row, Val(line.quantity));
    }
}

}  // namespace veltrano
