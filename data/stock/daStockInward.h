// The receipt particulars of an inward stock document (table StockInward, one
// row per StockID): the supplier's challan number and date, transporter,
// lorry receipt, freight and, for a material transfer, the outward document
// it receives. Its writer stores Null for an empty ChallanDate, Transporter,
// LRNo, LRDate or OutwardStockID. Filled by daReadAll::GetStockInward.
// Read next: daStock.h (the header), daStockOutward.h (the despatch side).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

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
};

}  // namespace veltrano
