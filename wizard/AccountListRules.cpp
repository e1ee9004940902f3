/*
 * Turns the rows of the two account lists into ledger accounts and reads the titles offered for
 * them. Both validators share one name scan over all rows, ticked or not, while the create
 * functions skip unticked rows. Validation has to come first, since the create functions pass
 * names on unchecked.
 */
#include "wizard/AccountListRules.h"

#include <exception>

#include "common/AsciiText.h"
#include "wizard/TemplateTable.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::wizard {
namespace {

std::optional<ListProblem> FirstUnnamed(const std::vector<ListedAccount>& rows, const char* message) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A name made only of blanks counts as missing here.
        if (TrimBlanks(rows[i].name).empty()) {
            const int row = static_cast<int>(i) + 1;
            // The message must end in a blank, as the number is appended directly: index 0 gives
            // "in Row 1".
            return ListProblem{row, message + std::to_string(row)};
        }
    }
    return std::nullopt;
}

}  // namespace

TemplateTitles ReadTitles(const std::filesystem::path& file) {
    TemplateTitles out;
    try {
        const TemplateTable table = TemplateTable::Load(file);
        // Titles are added one at a time, so an exception at the third row leaves the first two in
        // place beside the failure text.
        for (std::size_t row = 0; row < table.RowCount(); ++row) {
            out.titles.push_back(table.Text(row, "accounttitle"));
        }
    } catch (const std::exception& e) {
        out.failure = e.what();
    }
    return out;
}

std::optional<ListProblem> ValidateFixedAssets(const std::vector<ListedAccount>& rows) {
    return FirstUnnamed(rows, "Please enter a valid Fixed Asset account name in Row ");
}

std::optional<ListProblem> ValidateExpenses(const std::vector<ListedAccount>& rows) {
    return FirstUnnamed(rows, "Please enter a valid Expense Account name in Row ");
}

bool BalanceTicks(double balance) { return balance > 0; }

bool CreateFixedAssets(const std::shared_ptr<daCommon>& company, const std::vector<ListedAccount>& rows) {
    for (const ListedAccount& row : rows) {
        if (!row.selected) continue;
        if (!CreateNewAccount(company, {"AS", "FA", row.name, row.balance, false})) return false;
    }
    return true;
}

bool CreateExpenses(const std::shared_ptr<daCommon>& company, const std::vector<ListedAccount>& rows) {
    for (const ListedAccount& row : rows) {
        if (!row.selected) continue;
        // The balance is a fixed 0, so a balance set on an expense row is ignored.
        if (!CreateNewAccount(company, {"PL", row.taxable ? "TS" : "EX", row.name, 0, false})) return false;
    }
    return true;
}

}  // namespace veltrano::wizard
