// The quantity that an issue line draws from one receipt line (table
// StockOut2In, keyed by both line ids); a receipt line's balance is its
// quantity less these draws. Filled by daReadAll::GetStockOut2In.
// Read next: daStockOutItemLot.h and daStockOutItemMfgDoc.h (the same draw
// by lot and by manufacturer's document).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daStockOut2In {
public:
    static constexpr std::string_view kTable = "StockOut2In";
    // The columns of StockOut2In in table order, with their insert and update rules.
    static std::span<const daColumn<daStockOut2In>> Columns();

    std::string StockItemOutId;
    std::string StockItemInId;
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
