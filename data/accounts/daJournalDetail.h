// One line of a journal voucher (table JournalDetail, key VoucherNo + Year +
// EntryNo): the voucher's date, type and narration repeated, the account,
// amount and credit/debit flag, the paid voucher it settles (PVoucherNo,
// PVYear, PVAmount) and the tax-deduction particulars. Filled by
// daReadAll::GetJournalDetail; the writers come with the accounts issue and
// build on Columns().
// Read next: daJournalHeader.h (the voucher), daTransaction.h (its postings).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daJournalDetail {
public:
    static constexpr std::string_view kTable = "JournalDetail";
    // The columns of JournalDetail in table order, with their insert and update rules.
    static std::span<const daColumn<daJournalDetail>> Columns();

    std::string voucherno;
    std::string voucherdate;
    std::string TrnType;
    std::string Narration;
    std::int32_t Year = 0;
    std::string AccountNo;
    double amount = 0;
    bool crdr = false;
    std::int32_t EntryNo = 0;
    double PVAmount = 0;
    std::string PVoucherNo;
    std::int32_t PVYear = 0;
    std::string TDSBankBranch;
    std::string TDSChallan;
    double TDSPercent = 0;
    double TDSSCPercent = 0;
    double TDSEDCessPercent = 0;
    double TDSSHEDCessPercent = 0;
};

}  // namespace veltrano
