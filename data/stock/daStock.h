// The header of a stock document, a receipt or a despatch of goods (table
// Stock): the document id StockID (type, "YYMM", serial: nine characters,
// which also open the ids of its lines), the visible number DocNo, the date
// (as text), the document type and the consignor and consignee party codes.
// Filled by daReadAll::GetStock.
// Read next: daStockInward.h and daStockOutward.h (receipt and despatch
// particulars), daStockItem.h (the lines).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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
