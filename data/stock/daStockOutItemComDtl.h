// The commercial details of one line of a despatch challan that carries them
// (table StockOutItemComDtl, one row per StockItemId): the rate, the units the
// rate is quoted for, and the discount, surcharge and excise percentages the
// despatch screen prices the line with. Nothing is trimmed or turned into
// Null; the update rewrites every column, the key included.
// Read next: daStockOutward.h (HasComDtls marks the despatches that have them).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daStockOutItemComDtl {
public:
    static constexpr std::string_view kTable = "StockOutItemComDtl";
    // The columns of StockOutItemComDtl in table order, with their insert and update rules.
    static std::span<const daColumn<daStockOutItemComDtl>> Columns();

    std::string StockItemId;
    double Rate = 0;
    double PerUnitOfMeasure = 0;
    double DiscPercent = 0;
    double Surcharge = 0;
    double ED = 0;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction and return true when done. A failure (no holder, closed
    // connection, a line already holding a row, or for update and delete no
    // row of the line) raises the 5555 chain with the member's location text
    // and writes nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
