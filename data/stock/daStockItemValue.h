// A valuation row of a stock line (table StockItemValue, keyed by the line and
// the pricing document line InvItemID): the quantity priced and the rates
// before and after discount and tax, with the sales-tax head and amount. Its
// writer stores Null for an empty SalesTaxID. Filled by
// daReadAll::GetStockItemValue, keyed by both ids.
// Read next: daStockItem.h (the line).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction and return true when done. A failure (no holder, closed
    // connection, a date text that is no date, a key already held, or for
    // update and delete no row under the key) raises the 5555 chain with the
    // member's location text and writes nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
