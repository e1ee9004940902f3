// A voucher counter (table Vouchers, key month + Year + Type): the last
// serial issued for one month, financial year and voucher type. A counter
// row is created with the first number of its month (lastNo 1) and rewritten
// with each further serial; the next serial is lastNo + 1
// (daReadAll::GetMaxVoucherNo reads it, 1 when there is no row). Every
// writer of the system shares the row of a month, year and type, so the
// reading and the rewrite belong inside the caller's save transaction.
// Written through the generic writers of data/core/daWriter.h.
// Read next: daJournalHeader.h (the journal vouchers numbered from "J").
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daVouchers {
public:
    static constexpr std::string_view kTable = "Vouchers";
    // The columns of Vouchers in table order, with their insert and update rules.
    static std::span<const daColumn<daVouchers>> Columns();

    std::int32_t month = 0;  // a Byte: 1..12
    std::int32_t Year = 0;
    std::string vType;
    std::int32_t lastNo = 0;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a counter that already exists on insert, or for
    // update and delete no counter of this month, year and type) raises the
    // 5555 chain with the member's location text and writes nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
