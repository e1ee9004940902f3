// The ledger accounts the wizard's steps make, and the one way a step saves.
//
// CreateNewAccount writes one AccountMaster row through boAccount (its code
// drawn from the sub-category's counter, its opening balance moved into the
// closing balance by the posting routine). The opening's side follows the
// category's group, so that a new company's openings tally: a positive
// amount is a credit under the liabilities (CategoryMaster Crdr 0) and a
// debit under the assets (-1), a negative one its size on the other side (an
// overdraft of -5000 is 5,000.00 Cr); profit and loss and trading accounts
// keep the side the caller gives, a negative amount again turning it over.
// UpdateCustomerMaster puts a
// loan's rate of interest into the account's CustomerMaster record, the one
// boAccount made for a loans sub-category, or a new one when there is none.
// Both run on the step's open transaction and never begin or end one.
//
// SaveStep is every step's Next: all of the step's rows or none. A business
// object's refusal shows its own box and then the step's message; either
// that or an error rolls the whole step back, and the caller keeps its
// window open so the user can mend and try again.
// Read next: business/accounts/boAccount.h, CapitalRules.h (a step's rows).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

struct NewAccount {
    std::string category;     // "LB", "AS", "PL", ...
    std::string subCategory;  // also the prefix of the code drawn
    std::string title;
    double opening = 0;
    bool openingCredit = false;  // the side where the category does not decide
};

// The opening balance as stored (its size) and its side, for an amount the
// caller gives under a category of group `crdr` (see above).
struct SidedOpening {
    double amount = 0;
    bool credit = false;
};
SidedOpening OpeningSide(int crdr, double opening, bool callerCredit);

// The code of the account made, or nothing after boAccount refused (its own
// box shown, then "Error in adding records into AccountMaster").
std::optional<std::string> CreateNewAccount(const std::shared_ptr<daCommon>& company, const NewAccount& account);

// Stores `rate` (percent, as typed) in the customer record of `accountCode`, changing no other column of a
// record that exists. False after a refusal ("Error in adding records into
// CustomerMaster" shown after the object's own box) or a failure of the
// record's read or write ("Error in create Customer").
bool UpdateCustomerMaster(const std::shared_ptr<daCommon>& company, const std::string& accountCode, double rate);

// Runs `writes` in one transaction on `company` and commits when it returns
// true. When it returns false (its messages shown) or raises (the error's
// description shown right after `errorLead`, which carries its own line
// break where the step wants one), everything it wrote is rolled back and
// the result is false.
bool SaveStep(const std::shared_ptr<daCommon>& company, const std::function<bool()>& writes,
              std::string_view errorLead = {});

}  // namespace veltrano::wizard
