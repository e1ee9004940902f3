// The loans and advances steps without windows. Both take two grids, what
// the company gave (assets) and what it took (liabilities), one account per
// data row with the row's amount as its opening balance: loans under
// "AS"/"LG" and "LB"/"LT", each followed by the customer record holding its
// rate of interest; advances under "AS"/"AG" and "LB"/"AD", with no rate.
// The checks run over the given rows first, then the taken ones; only a
// name left empty is missing (blanks are a name); an amount must be above
// nil (a negative one gets the same message as nil).
// Read next: WizardAccounts.h (the accounts and the one save), CashBankRules.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

enum class GivenTaken { Loans, Advances };

// One data row: name as typed, rate (loans only) and amount, each cell's
// number (an empty cell counts as nil).
struct GivenTakenRow {
    std::string name;
    double rate = 0;
    double amount = 0;
};

struct GivenTakenEntries {
    std::vector<GivenTakenRow> given, taken;
};

// The grid columns: 1 the hidden sub-category, 2 the name, then the rate
// (loans) and the amount.
inline int RateColumn(GivenTaken) { return 3; }
inline int AmountColumn(GivenTaken kind) { return kind == GivenTaken::Loans ? 4 : 3; }

struct GivenTakenProblem {
    bool taken = false;  // which grid
    int row = 0;
    int column = 0;
    std::string message;
};

std::optional<GivenTakenProblem> ValidateGivenTaken(GivenTaken kind, const GivenTakenEntries& entries);

// The writes of Next, for SaveStep, in grid order (given, then taken): false
// at the first refusal.
bool CreateGivenTaken(const std::shared_ptr<daCommon>& company, GivenTaken kind, const GivenTakenEntries& entries);

}  // namespace veltrano::wizard
