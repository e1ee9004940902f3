// One ledger account (AccountMaster) as a business object: every column as a
// property, and four links: the account's sub-category row (Subcategory, a
// boCategory whose Subcategory is the code and whose AccountType decides the
// customer record), the account it rolls up into (AccountMap), its customer
// record (objCustomer) and a bank record (objBank, carried only). A link
// read while empty creates an empty object and keeps it.
//
// Balances: Closingbal (signed, credit positive), Cbcrdr and the turnovers
// move only through the posting routine (data/accounts/LedgerPosting.h).
// Add derives the closing balance and its side from the opening balance
// rounded to paise; Edit never writes them, and moves the closing balance by
// a change of the opening balance or its side, against the row as stored.
// After either, the object carries what was stored.
//
// Every save runs on the caller's holder, inside the caller's transaction
// (the draw of the code and the balance moves require one). A failure is
// shown with the member's module text and gives false; the caller rolls
// back what the save wrote before it.
// Read next: boAccounts.h (loading), boCategory.h, data/accounts/AccountCounter.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/accounts/boCategory.h"
#include "business/core/boObject.h"
#include "business/parties/boBank.h"
#include "business/parties/boCustomer.h"

namespace veltrano {

class boAccount : public boObject {
public:
    double CreditLockLevel = 0;
    bool CreditLock = false;
    std::int32_t CreditDays = 0;
    double CreditLimit = 0;
    bool NoTDS = false;
    double InterestRate = 0;
    bool TrialBalance = false;
    double TBOpeningBal = 0;
    bool TBOBCrDr = false;
    std::string MachineNo;
    bool TDSCrDr = false;
    double TDS = 0;
    bool InterestCrDr = false;
    double Interest = 0;
    double Depreciation = 0;
    std::string Description;
    bool Closed = false;
    bool Cbcrdr = false;  // true: the closing balance is a credit (or nil)
    double Closingbal = 0;
    double Turnoverdr = 0;
    double Turnovercr = 0;
    bool Obcrdr = false;  // true: the opening balance is a credit
    double Openingbal = 0;
    std::string Accounttitle;
    std::string Account;  // the code, the row's key
    std::string Category;
    // The row's change counter as loaded; Edit requires it (DESIGN 3.14).
    std::int64_t ChangeCount = 0;

    std::shared_ptr<boCustomer> objCustomer() { return HeldObject(customer_); }
    void SetobjCustomer(std::shared_ptr<boCustomer> customer) { customer_ = std::move(customer); }
    std::shared_ptr<boBank> objBank() { return HeldObject(bank_); }
    void SetobjBank(std::shared_ptr<boBank> bank) { bank_ = std::move(bank); }
    std::shared_ptr<boAccount> AccountMap() { return HeldObject(map_); }
    void SetAccountMap(std::shared_ptr<boAccount> account) { map_ = std::move(account); }
    std::shared_ptr<boCategory> Subcategory() { return HeldObject(subCategory_); }
    void SetSubcategory(std::shared_ptr<boCategory> row) { subCategory_ = std::move(row); }

    // Rewrites the row of Account from every property, the counter read at
    // display still required (refused with the change-counter message when
    // another save came first; a code no row has fails). An AccountMap link
    // with no code writes the account's own code; a Subcategory link with no
    // code keeps the stored one.
    bool Edit();
    // Deletes the row of Account alone: customer and bank records, postings
    // and the sub-category's counter stay.
    bool Delete();
    // Draws the next code of the sub-category (Category and the Subcategory
    // link's code) into Account, stores the row mapped to itself, and adds
    // the customer record when the link's AccountType is 1, 3 or 7. Refused
    // before anything is written when there is no such sub-category row.
    bool Add();

private:
    std::shared_ptr<boCustomer> customer_;
    std::shared_ptr<boBank> bank_;
    std::shared_ptr<boAccount> map_;
    std::shared_ptr<boCategory> subCategory_;
};

}  // namespace veltrano
