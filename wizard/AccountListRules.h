// The checks and saves of the two list steps, without windows: fixed assets
// (category "AS", sub-category "FA", each ticked row with its opening
// balance) and expenses (category "PL", sub-category "TS" for a taxable row
// and "EX" otherwise, no balance). Both offer the titles of a template
// (column accounttitle) and take rows the user adds; only ticked rows make
// accounts, but every data row must have a name.
// Read next: WizardAccounts.h (the account made per row), EntryRows.h.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

// One data row of either list.
struct ListedAccount {
    bool selected = false;
    std::string name;
    double balance = 0;    // fixed assets only
    bool taxable = false;  // expenses only
};

// The titles of a template's accounttitle column, in file order. When the
// file cannot be read (missing, damaged, no such column) `failure` holds the
// description and `titles` what was read before it.
struct TemplateTitles {
    std::vector<std::string> titles;
    std::optional<std::string> failure;
};
TemplateTitles ReadTitles(const std::filesystem::path& file);

inline constexpr const char* kFixedAssetFillText = "Error in filling Fixed Assets Accounts";
inline constexpr const char* kExpenseFillText = "Error in filling Expenses ";

struct ListProblem {
    int row = 0;  // 1-based data row
    std::string message;
};
// The first data row without a name, with the step's message naming it.
std::optional<ListProblem> ValidateFixedAssets(const std::vector<ListedAccount>& rows);
std::optional<ListProblem> ValidateExpenses(const std::vector<ListedAccount>& rows);

// A fixed asset's Balance was typed: true when it ticks the row's Select
// box (a balance above zero; a tick is never taken away).
bool BalanceTicks(double balance);

// The writes of Next, in row order, for SaveStep: false at the first account
// refused.
bool CreateFixedAssets(const std::shared_ptr<daCommon>& company, const std::vector<ListedAccount>& rows);
bool CreateExpenses(const std::shared_ptr<daCommon>& company, const std::vector<ListedAccount>& rows);

}  // namespace veltrano::wizard
