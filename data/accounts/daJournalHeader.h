// A journal voucher (table JournalHeader, key VoucherNo + Year): its date
// (as text, "dd/MM/yyyy"), type ("T" when it carries tax-deduction lines,
// "N" otherwise) and narration. Its lines are daJournalDetail rows of the
// same voucher number and year, its postings daTransaction rows of type "J".
// Filled by daReadAll::GetJournalHeader. Every journal save (the journal
// screen, the voucher business object and with it the wizard's opening
// vouchers) writes its header row through WriteJournalHeaderRow below, so a
// voucher's row has one shape however it was made: the narration as it
// stands, empty included. The class's own InsertRecords stores an empty
// narration as two blanks; its UpdateRecords stores it as it stands.
// Read next: daJournalDetail.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daJournalHeader {
public:
    static constexpr std::string_view kTable = "JournalHeader";
    // The columns of JournalHeader in table order, with their insert and update rules.
    static std::span<const daColumn<daJournalHeader>> Columns();

    std::string voucherno;
    std::string voucherdate;
    std::string TrnType;
    std::string Narration;
    std::int32_t Year = 0;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a date text that is empty or no date, a voucher
    // already held, or for update and delete no voucher of this number and
    // year) raises the 5555 chain with the member's location text and writes
    // nothing. DeleteRecords removes the header only: the caller removes the
    // lines and postings.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

// The one writer of a journal voucher's header row, texts as given:
// `adding` inserts, else rewrites the row of voucherno and Year. Runs on the
// holder's connection inside the caller's transaction; raises unwrapped (an
// empty date text as "Type mismatch").
void WriteJournalHeaderRow(daCommon* holder, const daJournalHeader& h, bool adding);

// A save of a voucher that is no longer stored (deleted meanwhile, or a
// number of no voucher of the year) is refused with this text, whoever saves.
inline constexpr const char* kJournalNotPresent = "Voucher Number Not Present.";
// The same for a voucher whose debits and credits differ at paise.
inline constexpr const char* kJournalTotalsDiffer = "Credit Total Does Not Match With Debit Total !";

}  // namespace veltrano
