/*
 * Saves one ledger account by copying the object into a daAccount row and leaving the closing
 * balance to the posting routine. Add draws a code, inserts the row with nil balances, posts the
 * opening balance and may add a customer record. Edit steps the change counter, posts the change
 * of opening balance and then updates the row. Both work on the holder's connection, so their
 * steps belong to the caller's transaction, and both copy the resulting balances back into the
 * object once the row is written.
 */
#include "business/accounts/boAccount.h"

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/accounts/AccountCounter.h"
#include "data/accounts/LedgerPosting.h"
#include "data/accounts/daAccount.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daWriter.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

namespace {

// Every column but the code, the roll-up code and the sub-category code,
// which Add and Edit decide themselves.
void CopyInto(const boAccount& a, daAccount& table) {
    // Balances are copied as the object holds them; Add overwrites them with nil before its
    // insert, so these assignments must come before its zeroing.
    table.Categorycode = a.Category;
    table.Accounttitle = a.Accounttitle;
    table.Openingbal = a.Openingbal;
    table.Obcrdr = a.Obcrdr;
    table.Turnovercr = a.Turnovercr;
    table.Turnoverdr = a.Turnoverdr;
    table.Closingbal = a.Closingbal;
    table.Cbcrdr = a.Cbcrdr;
    table.Closed = a.Closed;
    table.Description = a.Description;
    table.Depreciation = a.Depreciation;
    table.Interest = a.Interest;
    table.InterestCrDr = a.InterestCrDr;
    table.TDS = a.TDS;
    table.TDSCrDr = a.TDSCrDr;
    table.MachineNo = a.MachineNo;
    table.TBOBCrDr = a.TBOBCrDr;
    table.TBOpeningBal = a.TBOpeningBal;
    table.TrialBalance = a.TrialBalance;
    table.InterestRate = a.InterestRate;
    table.NoTDS = a.NoTDS;
    table.CreditLimit = a.CreditLimit;
    table.CreditDays = a.CreditDays;
    table.CreditLock = a.CreditLock;
    table.CreditLockLevel = a.CreditLockLevel;
}

// Add asks this of the sub-category's AccountType; with any other value the account is stored
// without a customer record.
bool TakesCustomerRecord(std::int32_t accountType) { return accountType == 1 || accountType == 3 || accountType == 7; }

}  // namespace

bool boAccount::Edit() {
    return Guarded("Business Object: boAccount. Method: Edit", [&] {
        const auto& holder = Holder();
        Connection& db = OpenConnectionOf(holder.get());
        // First, so the row stays locked for the rest of the caller's save.
        if (!StepChangeCount(db, daAccount::kTable, {{"Accountcode", Value(Account)}}, ChangeCount)) {
            // Reached when no row has this code; throwing here stops the edit before any balance
            // is moved.
            throw Error(kErrNoCurrentRow, kBusinessSource, kTextNoCurrentRecord);
        }
        daAccount table;
        table.Initial(holder);
        CopyInto(*this, table);
        table.accountcode = Account;
        const std::string map = AccountMap()->Account;
        table.AccountMap = IsBlank(map) ? Account : map;
        table.Subcategorycode = Subcategory()->Subcategory;
        if (IsBlank(table.Subcategorycode)) {
            // Only the sub-category code is taken from this second read; every other column still
            // comes from the object.
            daAccount stored;
            stored.accountcode = Account;
            ReadRecord(holder.get(), stored);
            table.Subcategorycode = stored.Subcategorycode;
        }
        // The opening balance first: the routine moves the closing balance by
        // its change against the row as stored, before the update rewrites it.
        const double closing = ledger::SetOpeningBalance(db, Account, Openingbal, Obcrdr).value();
        // The row and the object both get the rounded figure: 12.346 is kept as 12.35.
        table.Openingbal = RoundPaiseHalfAway(Openingbal);
        table.UpdateRecords();
        // Follows the step made on the row, so the same object can be edited again without a
        // reload.
        ++ChangeCount;
        Openingbal = table.Openingbal;
        Closingbal = closing;
        Cbcrdr = closing >= 0;
    });
}

// Fills in the key alone; ChangeCount plays no part in a delete.
bool boAccount::Delete() {
    return WriteRecord<daAccount>(RecordWrite::Delete, "Business Object: boAccount. Method: Delete",
                                  [&](daAccount& table) { table.accountcode = Account; });
}

bool boAccount::Add() {
    return Guarded("Business Object: boAccount. Method: ADD", [&] {
        const auto& holder = Holder();
        Connection& db = OpenConnectionOf(holder.get());
        const std::string subCategoryCode = Subcategory()->Subcategory;
        const std::string code = ledger::GetNewAccountCode(db, Category, subCategoryCode, false);
        if (code.empty()) {
            throw Error(kErrNoCurrentRow, kBusinessSource,
                        "Category " + Category + " has no sub-category " + subCategoryCode +
                            ": no account code can be drawn.");
        }
        Account = code;
        daAccount table;
        table.Initial(holder);
        CopyInto(*this, table);
        table.accountcode = code;
        table.Subcategorycode = subCategoryCode;
        table.AccountMap = code;
        // A new account starts from nothing; its opening balance reaches the
        // closing balance through the routine.
        table.Openingbal = 0;
        // Discards turnovers the object may carry, for instance when it was loaded from another
        // account.
        table.Turnovercr = 0;
        table.Turnoverdr = 0;
        table.Closingbal = 0;
        // A nil balance counts as a credit, the same rule as closing >= 0 below.
        table.Cbcrdr = true;
        table.InsertRecords();
        // The row has to exist before the routine can move its balance. An opening debit of 500
        // gives a closing balance of -500 and Cbcrdr false.
        const double closing = ledger::SetOpeningBalance(db, code, Openingbal, Obcrdr).value();
        Openingbal = RoundPaiseHalfAway(Openingbal);
        Turnovercr = 0;
        Turnoverdr = 0;
        Closingbal = closing;
        Cbcrdr = closing >= 0;
        ChangeCount = 0;
        // Runs after the account is inserted, because the customer record carries the drawn code.
        // Initial passes on the same holder, which keeps both records in one transaction.
        if (TakesCustomerRecord(Subcategory()->AccountType)) {
            const auto customer = objCustomer();
            customer->accountcode = code;
            customer->Initial(holder);
            RequireChild(customer->Add());
        }
    });
}

}  // namespace veltrano
