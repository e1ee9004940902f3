// Ledger accounts read in depth: each boAccount keyed by its code, with every
// column, its sub-category row (through boCategories) and the account it
// rolls up into (read by these same rules, through a nested boAccounts). An
// account that rolls up into itself gets a map link holding only its own
// code; so does the account that would close a loop of roll-ups (A into B,
// B into A), which keeps the read finite. Customer and bank records are not
// loaded. Nested reads show their own failures and leave their link empty;
// the read goes on.
// Read next: boAccount.h, boCategories.h, business/core/boCollection.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "business/accounts/boAccount.h"
#include "business/core/boCollection.h"

namespace veltrano {

class boAccounts : public boCollection<boAccount> {
public:
    boAccounts();
    // Empties the collection, then adds the account of `accountcode` (blank:
    // every account, in the database's order). True when a row was read.
    bool ReadAll(std::string_view accountcode);

private:
    // ReadAll below accounts already being built (their codes in `chain`).
    bool ReadAllBelow(std::string_view accountcode, std::vector<std::string>& chain);
};

}  // namespace veltrano
