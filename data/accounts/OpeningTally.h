// Whether the opening balances of a company's accounts tally: every
// account's opening balance netted, debit positive and credit negative, and
// the same over the Profit & Loss accounts alone (categories with Crdr 1),
// each at paise. The chart of accounts shows the caption; the new-company
// wizard asks before it finishes on books that do not tally.
// Read next: app/accounts/OpeningBalances.h (the panel that edits them).
#pragma once

#include <string>

namespace veltrano {

class Connection;

struct OpeningTally {
    double net = 0;            // all accounts: > 0 the debits exceed the credits
    double profitAndLoss = 0;  // the Profit & Loss accounts' share of it
};

OpeningTally ReadOpeningTally(Connection& db);

// "" when the openings net to zero at paise; "Profit and Loss accounts with
// Non Zero opening balances present." when the whole difference lies in
// Profit & Loss accounts; "Opening Balance Sheet does not tally." otherwise.
std::string OpeningTallyCaption(const OpeningTally& tally);

// The caption of the company's openings as they stand.
std::string CheckOpeningTally(Connection& db);

}  // namespace veltrano
