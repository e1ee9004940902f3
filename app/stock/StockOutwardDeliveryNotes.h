// Make Invoice's writing into the despatch screen: the consignee type, code
// and name of the delivery note shown, then each line it carries, on the
// despatch grid's entry row - the item code through the grid's change path
// (which opens the line and fills the item), the narration, the note's
// rate, the note line's id in column 26 and last the quantity (so amounts
// and totals follow). The despatch save later writes one link per such line
// and refuses a link that takes a note line beyond its quantity.
// Read next: app/sales/DeliveryNoteRules.h, StockOutwardRules.h.
#pragma once

namespace veltrano {

class DeliveryNoteRules;
class StockOutwardRules;

// `despatch` is in New mode, as its New button leaves it.
void CarryDeliveryNote(DeliveryNoteRules& note, StockOutwardRules& despatch);

}  // namespace veltrano
