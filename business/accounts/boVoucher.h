// One voucher counter (Vouchers): the last serial issued for one voucher
// type, calendar month and financial-year code. It stores and rewrites the
// row through daVouchers and computes nothing: numbers are drawn by the
// shared voucher-number routine (data/accounts/LedgerPosting.h
// GetNewVoucherNo), which moves the same rows atomically.
// Read next: boJournalHeader.h (the journal's numbers).
#pragma once

#include <cstdint>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boVoucher : public boObject {
public:
    // Rewrites lastNo of the counter of month, year and vType.
    bool Edit();
    // Removes the counter of month, year and vType.
    bool Delete();
    // Inserts the counter with all four fields.
    bool Add();

    std::int32_t lastNo = 0;
    std::string vType;
    std::int32_t year = 0;   // financial-year code
    std::int32_t month = 0;  // 1..12
};

}  // namespace veltrano
