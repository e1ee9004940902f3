// The quantity that an issue line draws from one lot of a receipt line
// (table StockOutItemLot, keyed by the issue line, the receipt line and the
// lot). StockMfgDocId has no column: only daReadAll::GetStockOutItemLot fills
// it, with the manufacturer's document the lot stands under (empty for
// none), and the writers never store it.
// Read next: daStockOut2In.h (the draw by line), daStockItemLot.h.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daStockOutItemLot {
public:
    static constexpr std::string_view kTable = "StockOutItemLot";
    // The columns of StockOutItemLot in table order, with their insert and update rules.
    static std::span<const daColumn<daStockOutItemLot>> Columns();

    std::string StockItemOutId;
    std::string StockLotId;
    std::string StockItemInId;
    double Quantity = 0;
    std::string StockMfgDocId;
};

}  // namespace veltrano
