// The quantity that an issue line draws from one receipt line (table
// StockOut2In, keyed by both line ids); a receipt line's balance is its
// quantity less these draws. Filled by daReadAll::GetStockOut2In.
// Read next: daStockOutItemLot.h and daStockOutItemMfgDoc.h (the same draw
// by lot and by manufacturer's document).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daStockOut2In {
public:
    static constexpr std::string_view kTable = "StockOut2In";
    // The columns of StockOut2In in table order, with their insert and update rules.
    static std::span<const daColumn<daStockOut2In>> Columns();

    std::string StockItemOutId;
    std::string StockItemInId;
    double Quantity = 0;
};

}  // namespace veltrano
