// The quantity that an issue line draws from one lot of a receipt line
// (table StockOutItemLot, keyed by the issue line, the receipt line and the
// lot). StockMfgDocId is the manufacturer's document the draw counts under:
// an insert stores the lot's first listing (LotListing.h) whatever the
// property holds, an update never changes it, and daReadAll::GetStockOutItemLot
// reads it back (empty for none).
// Read next: daStockOut2In.h (the draw by line), daStockItemLot.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daStockOutItemLot {
public:
    static constexpr std::string_view kTable = "StockOutItemLot";
    // The columns of StockOutItemLot in table order, with their insert and update rules.
    static std::span<const daColumn<daStockOutItemLot>> Columns();

    std::string StockItemOutId;
    std::string StockLotId;
    std::string StockItemInId;
    double Quantity = 0;
    std::string StockMfgDocId;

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

// Inserts `row` with StockMfgDocId set to the lot's first listing, failures
// unwrapped: the one insert of a drawn lot, for this class and the stock
// model alike.
void InsertDrawnLot(daCommon* holder, daStockOutItemLot row);

}  // namespace veltrano
