// One ledger posting: an amount on the debit or credit side of one account
// for one voucher or document, addressed by VoucherNo, year, TransactionType
// and EntryNo. Add, Edit and Delete are the shared posting routine
// (data/accounts/LedgerPosting.h): the posting row and its account's closing
// balance, side and turnovers move together, the amount rounded to paise,
// inside the caller's transaction (required). TransactionDate is a date
// text, "dd/MM/yyyy". The account is a link (AccountNo) whose Account is the
// code; a posting never saves it.
// Read next: boTransactions.h, boJournalHeader.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/accounts/boAccount.h"
#include "business/core/boObject.h"

namespace veltrano {

class boTransaction : public boObject {
public:
    std::string TrnSubType;
    double Cummulativesum = 0;  // read back only; postings store 0
    // P purchase, S sales invoice, B cash and bank, J journal, I interest.
    std::string TransactionType;
    bool CrDr = false;  // true: a credit
    double Amount = 0;
    std::string TransactionDate;
    std::int32_t Detailentryno = 0;
    std::int32_t EntryNo = 0;
    std::int32_t year = 0;
    std::string VoucherNo;

    std::shared_ptr<boAccount> AccountNo() { return HeldObject(account_); }
    void SetAccountNo(std::shared_ptr<boAccount> account) { account_ = std::move(account); }

    // Rewrites the stored posting of this key (account, amount, side, date,
    // sub-type): the old account moves back, the new one forward.
    bool Edit();
    // Removes the stored posting of this key and moves its account back.
    bool Delete();
    // Stores the posting and moves its account (a missing account fails).
    bool Add();

private:
    std::shared_ptr<boAccount> account_;
};

}  // namespace veltrano
