/*
 * Ties each property of a voucher counter to its table column and hands the writes to the generic
 * writers, together with the holder's connection and a text naming the failed member.
 */
#include "data/accounts/daVouchers.h"

#include "common/Error.h"
#include "data/core/daWriter.h"

namespace veltrano {

// The three key columns find the counter and lastno is what an update changes: month 4, Type "J"
// and lastNo 8 rewrite April's "J" counter of that Year to 8. Changing month first would address
// another counter, not move this one.
std::span<const daColumn<daVouchers>> daVouchers::Columns() {
    using C = daColumn<daVouchers>;
    static const C columns[] = {
        {"month", ColumnType::Byte, &daVouchers::month, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &daVouchers::Year, InsertRule::Value, UpdateRule::Key},
        {"Type", ColumnType::Text, &daVouchers::vType, InsertRule::Value, UpdateRule::Key},
        {"lastno", ColumnType::Integer, &daVouchers::lastNo},
    };
    return columns;
}

void daVouchers::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daVouchers::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daVouchers. Function: InsertRecodrs.");
}

bool daVouchers::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daVouchers. Function: UpdateRecodrs.");
}

bool daVouchers::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daVouchers. Function: DeleteRecodrs.");
}

}  // namespace veltrano
