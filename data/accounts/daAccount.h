// A ledger account (table AccountMaster, key Accountcode): its place in the
// chart (category and sub-category), title, opening and running balances
// with their credit/debit flags, interest and tax-deduction settings and
// credit control. The account code is the sub-category code followed by a
// serial (daReadAll::GetMaxAccountNo proposes the next). Filled by
// daReadAll::GetAccounts; written through the generic writers of
// data/core/daWriter.h, addressed by the account code.
//
// Stored forms: an insert stores Description and MachineNo followed by one
// blank (an empty one as " "); an update stores them as they stand.
// AccountMap, the roll-up account's code, is stored without leading and
// trailing blanks by both, so it equals the code of the account it names.
// The column "15H" is never written: an insert leaves its default, an update
// its stored value. An update never writes Closingbal, Cbcrdr, Turnovercr or
// Turnoverdr either: balances move only through the posting routine
// (LedgerPosting.h). ChangeCount is read, never written here: the saves that
// require it step it (data/core/ChangeCounter.h).
// Read next: daCategory.h (the chart above it), daTransaction.h (postings).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daAccount {
public:
    static constexpr std::string_view kTable = "AccountMaster";
    // The columns of AccountMaster in table order, with their insert and update rules.
    static std::span<const daColumn<daAccount>> Columns();

    std::string Categorycode;
    std::string Subcategorycode;
    std::string accountcode;
    std::string Accounttitle;
    double Openingbal = 0;
    bool Obcrdr = false;
    double Turnovercr = 0;
    double Turnoverdr = 0;
    double Closingbal = 0;
    bool Cbcrdr = false;
    bool Closed = false;
    std::string Description;
    double Depreciation = 0;
    double Interest = 0;
    bool InterestCrDr = false;
    double TDS = 0;
    bool TDSCrDr = false;
    std::string AccountMap;
    std::string MachineNo;
    bool TBOBCrDr = false;
    double TBOpeningBal = 0;
    bool TrialBalance = false;
    double InterestRate = 0;
    bool NoTDS = false;
    double CreditLimit = 0;
    std::int32_t CreditDays = 0;
    bool CreditLock = false;
    double CreditLockLevel = 0;
    std::int32_t ChangeCount = 0;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a refused value, a code already held, or for update
    // and delete a code no row has) raises the 5555 chain with the member's
    // location text and writes nothing. DeleteRecords needs accountcode only
    // and removes the account alone, whatever still refers to it.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    daAccount Stored(bool inserting) const;

    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
