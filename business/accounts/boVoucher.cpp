/*
 * Writes one counter row by filling a daVouchers record and passing it through WriteRecord, with
 * the serial taken exactly as the object holds it.
 */
#include "business/accounts/boVoucher.h"

#include "data/accounts/daVouchers.h"

namespace veltrano {

namespace {

void CopyInto(const boVoucher& v, daVouchers& table, bool withLastNo) {
    table.month = v.month;
    table.Year = v.year;
    table.vType = v.vType;
    // A delete leaves the serial out because month, year and type identify the counter; the caller
    // need not know the last number to remove it.
    if (withLastNo) table.lastNo = v.lastNo;
}

}  // namespace

bool boVoucher::Edit() {
    return WriteRecord<daVouchers>(RecordWrite::Update, "Business Object: boVoucher. Method: Edit",
                                   [&](daVouchers& table) { CopyInto(*this, table, true); });
}

bool boVoucher::Delete() {
    return WriteRecord<daVouchers>(RecordWrite::Delete, "Business Object: boVoucher. Method: Delete",
                                   [&](daVouchers& table) { CopyInto(*this, table, false); });
}

bool boVoucher::Add() {
    return WriteRecord<daVouchers>(RecordWrite::Insert, "Business Object: boVoucher. Method: ADD",
                                   [&](daVouchers& table) { CopyInto(*this, table, true); });
}

}  // namespace veltrano
