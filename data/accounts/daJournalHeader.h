// A journal voucher (table JournalHeader, key VoucherNo + Year): its date
// (as text, "dd/MM/yyyy"), type ("T" when it carries tax-deduction lines,
// "N" otherwise) and narration. Its lines are daJournalDetail rows of the
// same voucher number and year, its postings daTransaction rows of type "J".
// Filled by daReadAll::GetJournalHeader; written through the generic writers
// of data/core/daWriter.h.
//
// An insert stores an empty narration as two blanks; an update stores the
// narration as it stands, empty included.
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

}  // namespace veltrano
