// The quantity of one lot under one manufacturer's document (table
// StockItemMfgDocLot, keyed by both ids); a lot may stand under several
// documents. Filled by daReadAll::GetStockItemMfgDocLot.
// Read next: daStockItemMfgDoc.h, daStockItemLot.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daStockItemMfgDocLot {
public:
    static constexpr std::string_view kTable = "StockItemMfgDocLot";
    // The columns of StockItemMfgDocLot in table order, with their insert and update rules.
    static std::span<const daColumn<daStockItemMfgDocLot>> Columns();

    std::string StockMfgDocId;
    std::string StockLotId;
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
