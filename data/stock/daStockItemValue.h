// A valuation row of a stock line (table StockItemValue, keyed by the line and
// the pricing document line InvItemID): the quantity priced and the rates
// before and after discount and tax, with the sales-tax head and amount. Its
// writer stores Null for an empty SalesTaxID. Filled by
// daReadAll::GetStockItemValue, keyed by both ids.
// Read next: daStockItem.h (the line).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daStockItemValue {
public:
    static constexpr std::string_view kTable = "StockItemValue";
    // The columns of StockItemValue in table order, with their insert and update rules.
    static std::span<const daColumn<daStockItemValue>> Columns();

    std::string StockItemId;
    std::string InvItemID;
    double Quantity = 0;
    double BaseRate = 0;
    double AfterDiscRate = 0;
    double BeforeTaxRate = 0;
    double AfterTaxRate = 0;
    double NetRate = 0;
    std::string SalesTaxId;
    double SalesTax = 0;
};

}  // namespace veltrano
