// Lots received on a stock line (StockItemLot) and their collection. The
// quantity stays text in the interface, as callers hand it over from grids,
// but is read strictly with "." on the way to the numeric column: a text
// that is no number ("abc", "1,5") fails the save instead of storing 0, and
// what reads back is the number written plainly ("5.50" comes back "5.5").
// Read next: boStockItem.h (which numbers the lots), data/lots/daStockItemLot.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/core/boStockState.h"

namespace veltrano {

class boStockItemLot : public boObject {
public:
    bool Add();
    bool Edit();
    bool Delete();

    std::string StockLotID;
    std::string StockItemID;
    std::string LotNo;
    std::string Quantity;
    std::int32_t AEDStatus = aedRead;
};

// Keyed by lot id, without letter case; ReadAll starts from an empty list.
class boStockItemLots : public boCollection<boStockItemLot> {
public:
    boStockItemLots();
    using boCollection::Clear;

    // The lots of line `StockItemId` in id order, narrowed to lot number
    // `LotNo` and to lot id `LotId` when those are not blank; an empty line
    // id reads every line's lots, so a lot id alone finds that one lot
    // wherever it came in. True when one was read.
    bool ReadAll(std::string_view StockItemId, std::string_view LotNo = {}, std::string_view LotId = {});
};

// The quantity `text` holds, or the save's failure naming it.
double LotQuantityOf(std::string_view text);

}  // namespace veltrano
