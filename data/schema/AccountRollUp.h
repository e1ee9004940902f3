// Where a mapped account's figures go in ledgers and trial balances. An
// account whose AccountMap, trimmed, is neither blank nor its own code is
// folded into that account; when that one is mapped too, the figures travel
// on, so A -> B -> C ends at C and nothing is lost on the way. A chain that
// comes back on itself has no end: its accounts are reported, never summed.
// The ledger fill and the trial-balance extraction both take this rule.
// Read next: LedgerFill.h, app/ledger/TrialBalanceExtract.h.
#pragma once

#include <string>
#include <vector>

namespace veltrano {

class Connection;

namespace schema {

struct RollUp {
    std::string account;  // as given
    std::string target;   // the end of the chain; for a cycle the account's own map
    bool cycle = false;
};

// The mapped accounts among `accounts`, in the order given, each once.
// Codes are compared trimmed, as stored codes may carry trailing blanks.
std::vector<RollUp> ResolveRollUps(Connection& connection, const std::vector<std::string>& accounts);

}  // namespace schema
}  // namespace veltrano
