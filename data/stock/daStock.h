// The header of a stock document, a receipt or a despatch of goods (table
// Stock): the document id StockID (type, "YYMM", serial: nine characters,
// which also open the ids of its lines), the visible number DocNo, the date
// (as text), the document type and the consignor and consignee party codes.
// Filled by daReadAll::GetStock.
// Read next: daStockInward.h and daStockOutward.h (receipt and despatch
// particulars), daStockItem.h (the lines).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daStock {
public:
    static constexpr std::string_view kTable = "Stock";
    // The columns of Stock in table order, with their insert and update rules.
    static std::span<const daColumn<daStock>> Columns();

    std::string StockID;
    std::string DocNo;
    std::string DocDate;
    std::string DocType;
    std::string Consignor;
    std::string Consignee;
};

}  // namespace veltrano
