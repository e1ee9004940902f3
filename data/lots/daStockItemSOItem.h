// A stock line set off against a sales-order line (table StockItemSOItem,
// keyed by both ids): the quantity of the stock line that fills the order
// line. Written by the stock model's order links.
// Read next: daStockOut2In.h (the other link a stock line keeps).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daStockItemSOItem {
public:
    static constexpr std::string_view kTable = "StockItemSOItem";
    // The columns of StockItemSOItem in table order, with their insert and update rules.
    static std::span<const daColumn<daStockItemSOItem>> Columns();

    std::string StockItemId;
    std::string SOItemId;
    double Quantity = 0;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction and return true when done. A failure (no holder, closed
    // connection, a key already held, or for update and delete no row under
    // the full key) raises the 5555 chain with the member's location text and
    // writes nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
