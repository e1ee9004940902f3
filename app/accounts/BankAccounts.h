// The bank accounts the reconciliation and cheque screens work on: open
// accounts whose category (matched on category and sub-category) is of
// account type 0. One lookup and one check, so both screens accept the same
// accounts.
// Read next: BankRecoRules.h, ChequeLayoutRules.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

class Connection;
struct CodeNameRequest;

// The code/name lookup over the open bank accounts.
CodeNameRequest BankAccountLookup();

// The title of the open bank account `code` (compared as stored, bound);
// nullopt when there is none.
std::optional<std::string> FindBankAccount(Connection& db, std::string_view code);

}  // namespace veltrano
