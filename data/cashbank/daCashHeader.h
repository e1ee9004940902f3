// A cash or bank voucher (table CashHeader, key VoucherNo + Year): the cash
// or bank account it moves, its date (as text, "dd/MM/yyyy"), amount, side
// (crdr true: the account is credited, a payment), common narration and
// clearing number. Its rows are daCashDetail rows of the same number and
// year; its postings are posting rows of type "B". The change counter
// (ChangeCount) is not a property: saves step it through
// data/core/ChangeCounter.h, and these writers leave it alone.
// Written through the generic writers of data/core/daWriter.h.
// Read next: daCashDetail.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daCashHeader {
public:
    static constexpr std::string_view kTable = "CashHeader";
    // The columns of CashHeader in table order, with their insert and update rules.
    static std::span<const daColumn<daCashHeader>> Columns();

    std::string voucherno;
    std::int32_t Year = 0;
    std::string voucherdate;
    std::string accountcode;
    double amount = 0;
    bool crdr = false;
    std::string Narration;
    std::int32_t ClearingNo = 0;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a date text that is no date, a voucher already
    // held, or for update and delete no voucher of this number and year)
    // raises the 5555 chain with the member's location text and writes
    // nothing. DeleteRecords removes the header only: the caller removes the
    // rows and the postings.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
