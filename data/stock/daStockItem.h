// A line of a stock document (table StockItem): the line id StockItemId
// (whose first nine characters are the document's StockID), the owning
// document, the item, a narration and the quantity moved. Filled by
// daReadAll::GetStockItem.
// Read next: daStockItemValue.h (its valuation rows), data/lots/ (its lots
// and manufacturer's documents).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daStockItem {
public:
    static constexpr std::string_view kTable = "StockItem";
    // The columns of StockItem in table order, with their insert and update rules.
    static std::span<const daColumn<daStockItem>> Columns();

    std::string StockItemId;
    std::string StockID;
    std::string ItemCode;
    std::string Narration;
    double Quantity = 0;
};

}  // namespace veltrano
