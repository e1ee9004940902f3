// How much of a manufacturer's document lies in which lot of its line
// (StockItemMfgDocLot), and the document's list of them. StockLotNo carries
// the lot's number for a document whose lots are about to be made: the
// document's Add writes the lot row (StockItemLot) under the shared lot
// counter first, then this row.
// Read next: boStockItemMfgDoc.h, data/lots/daStockItemMfgDocLot.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/core/boStockState.h"

namespace veltrano {

class boStockItemMfgDocLot : public boObject {
public:
    bool Add();
    bool Edit();
    bool Delete();

    std::string StockMfgDocId;
    std::string StockLotID;
    std::string StockLotNo;
    double Quantity = 0;
    std::int32_t AEDStatus = aedRead;
};

// Keyed by lot id as read (a caller's own key otherwise), without case.
class boStockItemMfgDocLots : public boCollection<boStockItemMfgDocLot> {
public:
    boStockItemMfgDocLots();
    using boCollection::Clear;

    // The lots of document `StockMfgDocId` in lot-id order (only lot
    // `StockLotID` when that is not blank), each with its lot number; a lot
    // whose number cannot be read comes with none. ReadAll starts from an
    // empty list.
    bool ReadAll(std::string_view StockMfgDocId, std::string_view StockLotID = {});
};

}  // namespace veltrano
