// A lot of a receipt line (table StockItemLot): the lot id StockLotId, the
// line it came in on, the lot number and the lot's quantity. The table keeps
// the quantity as a number; this class carries it as text, as its callers
// expect. Filled by daReadAll::GetStockItemLot.
// Read next: daStockItemMfgDocLot.h (lots under a manufacturer's document),
// daStockOutItemLot.h (what despatches drew from a lot).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daStockItemLot {
public:
    static constexpr std::string_view kTable = "StockItemLot";
    // The columns of StockItemLot in table order, with their insert and update rules.
    static std::span<const daColumn<daStockItemLot>> Columns();

    std::string StockLotId;
    std::string StockItemId;
    std::string LotNo;
    std::string Quantity;
};

}  // namespace veltrano
