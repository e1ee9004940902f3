// A stock line set off against a purchase-order line (table StockItemPOItem,
// keyed by both ids): the quantity of the stock line that fills the order
// line. Written by the stock model's order links.
// Read next: daStockOut2In.h (the other link a stock line keeps).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daStockItemPOItem {
public:
    static constexpr std::string_view kTable = "StockItemPOItem";
    // The columns of StockItemPOItem in table order, with their insert and update rules.
    static std::span<const daColumn<daStockItemPOItem>> Columns();

    std::string StockItemId;
    std::string POItemId;
    double Quantity = 0;
};

}  // namespace veltrano
