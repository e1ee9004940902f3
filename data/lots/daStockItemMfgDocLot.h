// The quantity of one lot under one manufacturer's document (table
// StockItemMfgDocLot, keyed by both ids); a lot may stand under several
// documents. Filled by daReadAll::GetStockItemMfgDocLot.
// Read next: daStockItemMfgDoc.h, daStockItemLot.h.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daStockItemMfgDocLot {
public:
    static constexpr std::string_view kTable = "StockItemMfgDocLot";
    // The columns of StockItemMfgDocLot in table order, with their insert and update rules.
    static std::span<const daColumn<daStockItemMfgDocLot>> Columns();

    std::string StockMfgDocId;
    std::string StockLotId;
    double Quantity = 0;
};

}  // namespace veltrano
