// A debit or credit note (table CrDrNoteHdr, key VoucherNo + Year): the
// party's account and the account it is booked against, the tax head with
// its rate (SalesTax) and amount (SalesTaxRate: the names are crossed in the
// table), surcharge and turnover tax, the total, the kind (crdr true: a
// credit note; Inward true: received from the party), reference, narration,
// and the part open to settlement (Adjustableamt, the note's "N" lines) with
// what vouchers have settled of it so far (Adjustedamt). Dates are text
// properties ("dd/MM/yyyy"); an empty RefDate is stored as Null. The change
// counter (ChangeCount) is not a property: saves step it through
// data/core/ChangeCounter.h. Settlements move Adjustedamt through
// app/accounts BillSettlement.h, under the row's lock.
// Read next: daCrDrNoteDtl.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daCrDrtNoteHdr {
public:
    static constexpr std::string_view kTable = "CrDrNoteHdr";
    // The columns of CrDrNoteHdr in table order, with their insert and update rules.
    static std::span<const daColumn<daCrDrtNoteHdr>> Columns();

    std::string voucherno;
    std::int32_t Year = 0;
    std::string voucherdate;
    std::string accountcode;
    std::string againstcode;
    std::string SalesTaxId;
    std::string SalesTaxDesc;
    double SalesTax = 0;
    double SalesTaxRate = 0;
    double Total = 0;
    bool crdr = false;
    bool Inward = false;
    std::string RefNo;
    std::string RefDate;
    std::string Narration;
    double surchargepercent = 0;
    double surchargevalue = 0;
    double totaxpercent = 0;
    double totaxvalue = 0;
    double Adjustableamt = 0;
    double Adjustedamt = 0;
    std::string TaxAccount;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a date text that is no date, a note already held,
    // or for update and delete no note of this number and year) raises the
    // 5555 chain with the member's location text and writes nothing.
    // DeleteRecords removes the header only: the caller removes the lines
    // and the postings.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
