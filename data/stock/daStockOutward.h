// The despatch particulars of an outward stock document (table StockOutward,
// one row per StockID): transport and lorry receipt, the inward document of a
// transfer, delivery order, packages, the customer's order, and the
// commercial figures of the despatch (charges, discounts, taxes, totals,
// terms). Its writer stores Null for empty optional texts and dates.
// HasComDtls is never filled by the reader and stays false. Filled by
// daReadAll::GetStockOutward.
// Read next: daStock.h (the header), daStockInward.h (the receipt side).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"
#include "data/sales/DespatchTermValues.h"

namespace veltrano {

class daCommon;

class daStockOutward : public DespatchTermValues {
public:
    static constexpr std::string_view kTable = "StockOutward";
    // The columns of StockOutward in table order, with their insert and update rules.
    static std::span<const daColumn<daStockOutward>> Columns();

    // The order, the charges and taxes, the transport and the terms are
    // DespatchTermValues' properties; these are the despatch's own.
    std::string StockID;
    std::string InwardStockID;
    std::string DONo;
    std::string DODate;
    std::string Delivery;
    std::int32_t NoOfPkgs = 0;
    bool HasComDtls = false;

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
