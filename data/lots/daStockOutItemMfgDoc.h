// The quantity that an issue line draws under one manufacturer's document of
// a receipt line (table StockOutItemMfgDoc, keyed by the issue line, the
// receipt line and the document). SupplierCode, SupplierDocNo and
// SupplierDocDate have no columns: only daReadAll::GetStockOutItemMfgDoc
// fills them, from the consignor and the challan of the receipt's stock
// document, and the writers never store them.
// Read next: daStockOut2In.h (the draw by line), daStockItemMfgDoc.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daStockOutItemMfgDoc {
public:
    static constexpr std::string_view kTable = "StockOutItemMfgDoc";
    // The columns of StockOutItemMfgDoc in table order, with their insert and update rules.
    static std::span<const daColumn<daStockOutItemMfgDoc>> Columns();

    std::string StockItemOutId;
    std::string StockMfgDocId;
    std::string StockItemInId;
    double Quantity = 0;
    std::string SupplierCode;
    std::string SupplierDocNo;
    std::string SupplierDocDate;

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
