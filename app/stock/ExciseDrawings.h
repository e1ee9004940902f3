// The duty an outward line's drawing on an RG23D register entry passes on,
// read from the company database for every place that shows it: the excise
// invoice's screen and the return that draws it back. Form 2, the pending
// excise stock and the invoice's print work the same figure out in their
// formulas from the register's view (RG23DRegister.DrawnBefore).
#pragma once

#include <string>

#include "common/Date.h"
#include "common/ExciseDuty.h"

namespace veltrano {

class Connection;

struct DrawingOnEntry {
    std::string entryId;    // the register entry (StockMfgDocId)
    std::string outLineId;  // the outward line drawing, once saved; empty before
    std::string stockId;    // its document, whose own drawings are left to `earlierHere`
    Date day;               // the document's date
    double earlierHere = 0;  // what the document drew on the entry ahead of this line, while unsaved
    double quantity = 0;
};

// The entry's duty drawn in the register's order (by the outward document's
// date, then by outward line) after all drawn on it ahead: a saved line as
// the register's view places it, an unsaved one after every document of its
// day. Nothing for an entry not found.
ExciseDuty DutyOfDrawing(Connection& db, const DrawingOnEntry& drawing);

// What the returns naming an excise invoice gave back of an item into the
// register, but for one return: a sum of SuppQty with, in order, the
// invoice's number (the returns' challan number), the return left out (its
// StockID), the buyer (the returns' consignor) and the item.
extern const char* const kReturnedIntoRegisterSql;

}  // namespace veltrano
