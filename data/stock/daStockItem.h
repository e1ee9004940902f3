// A line of a stock document (table StockItem): the line id StockItemId
// (whose first nine characters are the document's StockID), the owning
// document, the item, a narration and the quantity moved. Filled by
// daReadAll::GetStockItem.
// Read next: daStockItemValue.h (its valuation rows), data/lots/ (its lots
// and manufacturer's documents).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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
