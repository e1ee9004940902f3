// Valuation rows of a stock line (StockItemValue) and their collection. A
// line writes its own row keyed by its id twice; invoices add theirs under
// their line ids. Edit and Delete address the row by both ids, so a line
// priced by several documents never has the wrong row rewritten. The
// sales-tax head is held as the head itself; only its TaxID is stored, and
// reading it while none is held gives an empty one.
// Read next: boStockItem.h, data/stock/daStockItemValue.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/core/boStockState.h"

namespace veltrano {

class boSalesTax;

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
    double SalesTaxRate = 0;  // the rate applied to the line; never the head's own
    std::int32_t AEDStatus = aedRead;

    const std::shared_ptr<boSalesTax>& SalesTaxId();
    void SetSalesTaxId(std::shared_ptr<boSalesTax> value) { salesTax_ = std::move(value); }

private:
    std::shared_ptr<boSalesTax> salesTax_;
};

// ReadAll keys each row by its stock line's id and its pricing line's id
// (CompositeKey), without letter case.
class boStockItemValues : public boCollection<boStockItemValue> {
public:
    boStockItemValues();
    using boCollection::Clear;

    // The rows of line `StockItemID`, narrowed to pricing line `InvItemID`
    // when that is not blank (either blank: not filtered on it); each with
    // its sales-tax head read from the master when the row names one found
    // there. ReadAll starts from an empty list.
    bool ReadAll(std::string_view StockItemID, std::string_view InvItemID = {});
};

}  // namespace veltrano
