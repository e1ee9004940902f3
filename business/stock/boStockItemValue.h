// Valuation rows of a stock line (StockItemValue) and their collection. A
// line writes its own row keyed by its id twice; invoices add theirs under
// their line ids. Edit and Delete address the row by both ids, so a line
// priced by several documents never has the wrong row rewritten.
// Read next: boStockItem.h, data/stock/daStockItemValue.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/core/boStockState.h"

namespace veltrano {

class boStockItemValue : public boObject {
public:
    bool Add();
    bool Edit();
    bool Delete();

    std::string StockItemID;
    std::string InvItemID;
    double Quantity = 0;
    double BaseRate = 0;
    double AfterDiscRate = 0;
    double BeforeTaxRate = 0;
    double AfterTaxRate = 0;
    double NetRate = 0;
    std::string SalesTaxID;
    double SalesTax = 0;
    std::int32_t AEDStatus = aedUnchanged;
};

// Keyed by the pricing line's id (InvItemID), without letter case.
class boStockItemValues : public boCollection<boStockItemValue> {
public:
    boStockItemValues();
    using boCollection::Clear;

    // The rows of line `StockItemID`; ReadAll starts from an empty list.
    bool ReadAll(std::string_view StockItemID);
};

}  // namespace veltrano
