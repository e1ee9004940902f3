// One line of a journal voucher (JournalDetail, keyed by VoucherNo, year and
// EntryNo): the account, side, amount and narration, an optional bill it
// settles (PVoucherNo, PVYear, PVAmount) and the details of tax deducted at
// source. TrnType is the line's letter ("N" opening, "T" with tax deducted,
// "I" interest, "Y" other credits attracting the tax). Written through
// daJournalDetail as held; the voucher header gives its lines their number,
// year and date before it adds them.
// Read next: boJournalDetails.h, boJournalHeader.h.
#pragma once

#include <cstdint>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boJournalDetail : public boObject {
public:
    double TDSSHEDCessPercent = 0;
    double TDSEDCessPercent = 0;
    double TDSSCPercent = 0;
    std::string TDSBankBranch;
    std::string TDSChallan;
    double TDSPercent = 0;
    double PVAmount = 0;
    std::int32_t PVYear = 0;
    std::string PVoucherNo;
    std::string TrnType;
    bool CrDr = false;  // true: a credit
    double Amount = 0;
    std::string Narration;
    std::string AccountNo;
    std::string VoucherDate;  // "dd/MM/yyyy"
    std::int32_t EntryNo = 0;
    std::int32_t year = 0;
    std::string VoucherNo;

    // Removes the stored line of VoucherNo, year and EntryNo.
    bool Delete();
    // Rewrites that line from every property as held.
    bool Edit();
    // Stores the line (an empty narration, bill number, challan or bank
    // branch as one blank).
    bool Add();
};

}  // namespace veltrano
