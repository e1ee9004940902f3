// The receipt particulars of an inward stock document (table StockInward, one
// row per StockID): the supplier's challan number and date, transporter,
// lorry receipt, freight and, for a material transfer, the outward document
// it receives. Its writer stores Null for an empty ChallanDate, Transporter,
// LRNo, LRDate or OutwardStockID. Filled by daReadAll::GetStockInward.
// Read next: daStock.h (the header), daStockOutward.h (the despatch side).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daStockInward {
public:
    static constexpr std::string_view kTable = "StockInward";
    // The columns of StockInward in table order, with their insert and update rules.
    static std::span<const daColumn<daStockInward>> Columns();

    std::string StockID;
    std::string ChallanNo;
    std::string ChallanDate;
    std::string Transporter;
    std::string LRno;
    std::string LRDate;
    double Freight = 0;
    std::string OutwardStockID;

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
