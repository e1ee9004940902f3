// One line of a journal voucher (table JournalDetail, key VoucherNo + Year +
// EntryNo): the voucher's date, the account, amount and credit/debit flag,
// the line's kind (TrnType: "N" ordinary; "S", "P", "C", "D" settling the
// bill named by PVoucherNo and PVYear; "T", "I", "Y" in a voucher with tax
// deduction) and the tax-deduction particulars. Filled by
// daReadAll::GetJournalDetail. Every journal save (the journal screen, the
// line business object and with it the wizard's opening vouchers) stores its
// lines through WriteJournalLineRow below, so a line has one shape however
// it was made.
//
// An insert stores an empty Narration, PVoucherNo, TDSChallan or
// TDSBankBranch as one blank, and PVYear as 0 when PVoucherNo is empty (a
// line that settles no bill names no bill's year). An update stores every
// property as it stands. The three key columns never change: to move a line,
// delete it and insert it again.
// Read next: daJournalHeader.h (the voucher), daTransaction.h (its postings).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a date text that is empty or no date, a line
    // already held, or for update and delete no line of this voucher number,
    // year and entry number) raises the 5555 chain with the member's
    // location text and writes nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

// The one writer of a new journal line, under the insert rules above. Runs on
// the holder's connection inside the caller's transaction; raises unwrapped
// (an empty date text as "Type mismatch").
void WriteJournalLineRow(daCommon* holder, const daJournalDetail& line);

}  // namespace veltrano
