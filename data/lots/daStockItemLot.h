// A lot of a receipt line (table StockItemLot): the lot id StockLotId, the
// line it came in on, the lot number and the lot's quantity, a number (sums
// of draws are taken from it, so a text that is no number never reaches the
// table). An update rewrites LotNo and Quantity only: a lot keeps its line.
// Filled by daReadAll::GetStockItemLot.
// Read next: daStockItemMfgDocLot.h (lots under a manufacturer's document),
// daStockOutItemLot.h (what despatches drew from a lot).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daStockItemLot {
public:
    static constexpr std::string_view kTable = "StockItemLot";
    // The columns of StockItemLot in table order, with their insert and update rules.
    static std::span<const daColumn<daStockItemLot>> Columns();

    std::string StockLotId;
    std::string StockItemId;
    std::string LotNo;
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
