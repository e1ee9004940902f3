// The ledger lines of one build on either engine, pass by pass: on the
// server each pass is one of the schema's sp_LEDGER_* functions (sp_LEDGER
// runs them all in one call), on the file engine the same passes in plain
// statements. The caller has filled LedgerOB with the accounts of the build
// under its session key; this fills Ledger for that session (cash and bank,
// journal, purchase, sales, credit-note and debit-note postings with their
// narrations, placeholders, and the roll-up of mapped accounts' lines and
// opening balances to the end of their chains, AccountRollUp.h) and touches no other session's rows. Numbering SrNo stays with
// the caller.
// Read next: company-accounts.schema (sp_LEDGER, the work tables).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace veltrano {

class Connection;
struct SqlDate;

namespace schema {

// Fills Ledger for `session` from the postings dated from `from` to `to`
// (whole days, both included). `consolidated` groups the lines of a cash or
// bank voucher by instrument. Runs in one transaction level (a savepoint when
// the caller holds one); raises the engine's error and leaves the session's
// rows as they were on failure. `status` receives the text of each pass as
// it starts, in order: "Cash Bank Entries ...", "Journal Entries ...",
// "Purchase Entries ...", "Sales Entries ...", "Credit Note Entries ...",
// "Debit Note Entries ..." (the roll-up after them has none of its own).
void FillLedgerLines(Connection& connection, std::string_view session, const SqlDate& from,
                     const SqlDate& to, bool consolidated,
                     const std::function<void(const std::string&)>& status = {});

}  // namespace schema
}  // namespace veltrano
