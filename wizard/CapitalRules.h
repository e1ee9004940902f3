// The checks of the capital accounts step, without windows: which grids a
// company type shows and under which titles, the share amount a partner's
// percentage proposes, the balance field's number, the note naming the
// opening date, and the validation Next runs before anything is written.
// The grids hand their data rows only (never the empty entry row).
// Read next: WizardAccounts.h (the accounts made), frmAccounts.h (the window).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

// What the step shows for a company type code ("PRO", "PAR", ...).
struct CapitalLayout {
    std::string capitalTitle;  // the capital account's title; empty for an unknown type
    bool partners = false;
    bool loans = false;
    bool currents = false;
    std::string loanCaption;
    std::string currentCaption;
};
CapitalLayout CapitalLayoutOf(std::string_view typeCode);

// "Balance As on '31/03/2007'" for the day before the year's first day (the
// date every opening balance stands on); other steps give their own lead.
std::string BalanceNote(const Date& yearStart, std::string_view lead = "Balance As on '");

// The balance text formatted "#0.00" when it holds a plain number; nothing
// otherwise (the field keeps its text).
std::optional<std::string> FormattedBalance(std::string_view text);

// The partner's amount proposed for a share of the capital.
double ShareAmount(double capital, double percent);

// One data row of a grid: name, rate (share or interest percent; unused for
// current accounts) and amount.
struct CapitalRow {
    std::string name;
    double rate = 0;
    double amount = 0;
};

struct CapitalEntries {
    std::string balanceText;
    std::vector<CapitalRow> partners, loans, currents;
};

enum class CapitalField { Balance, Partners, Loans, Currents };

struct CapitalProblem {
    CapitalField field;
    int row = 0;       // 1-based data row; 0 for the field or the grid as a whole
    int column = 0;    // the grid column to put the cursor on (2 name, 3 rate, 4 amount)
    std::string message;
};

// The first problem in the step's order (balance, partners, loans, current
// accounts), over the grids the layout shows. The balance text is rewritten
// as the field shows it afterwards: formatted, or "0.00" when it was no number.
std::optional<CapitalProblem> ValidateCapital(const CapitalLayout& layout, CapitalEntries& entries);

// The writes of Next, for SaveStep, over entries that passed ValidateCapital:
// the capital account (also with a zero balance; always zero where partners'
// shares hold the capital) and each partner's share under "CP", each current account under "CU", each loan under "CL" with its
// rate in the account's customer record; all in category "LB" (so positive
// openings are credits), in that order. False at the first refusal.
bool CreateCapitalAccounts(const std::shared_ptr<daCommon>& company, const CapitalLayout& layout,
                           const CapitalEntries& entries);

}  // namespace veltrano::wizard
