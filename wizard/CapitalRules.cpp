#include "wizard/CapitalRules.h"

#include "common/Numbers.h"
#include "wizard/EntryRows.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::wizard {
namespace {

struct GridChecks {
    CapitalField field;
    const char* none;  // nullptr: the grid may stay empty
    const char* name;
    const char* rate;  // nullptr: the grid has no rate column
    const char* amount;  // nullptr: the amount may be nil
    int amountColumn;
};

std::optional<CapitalProblem> CheckGrid(const std::vector<CapitalRow>& rows, const GridChecks& c) {
    if (rows.empty() && c.none) return CapitalProblem{c.field, 0, 0, c.none};
    for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
        const CapitalRow& r = rows[static_cast<std::size_t>(i - 1)];
        if (r.name.empty()) return CapitalProblem{c.field, i, 2, RowText(c.name, i)};
        if (c.rate && !(r.rate > 0)) return CapitalProblem{c.field, i, 3, RowText(c.rate, i)};
        if (c.amount && r.amount == 0) return CapitalProblem{c.field, i, c.amountColumn, RowText(c.amount, i)};
    }
    return std::nullopt;
}

}  // namespace

CapitalLayout CapitalLayoutOf(std::string_view typeCode) {
    CapitalLayout layout;
    if (typeCode == "PRO" || typeCode == "IND") {
        layout.capitalTitle = "Owner`s Capital";
    } else if (typeCode == "PAR") {
        layout.capitalTitle = "Partner`s Capital";
        layout.partners = layout.loans = layout.currents = true;
        layout.loanCaption = "Partner`s Loan Account";
        layout.currentCaption = "Partner`s Current Account";
    } else if (typeCode == "PRL" || typeCode == "PUL") {
        layout.capitalTitle = "Share Capital";
        layout.loans = layout.currents = true;
        layout.loanCaption = "Director`s Loan";
        layout.currentCaption = typeCode == "PRL" ? "Director`s Current Account" : "Diretor`s Current Account";
    }
    return layout;
}

std::string BalanceNote(const Date& yearStart, std::string_view lead) {
    return std::string(lead) + FormatDate(yearStart.AddDays(-1), kDatePattern) + "'";
}

std::optional<std::string> FormattedBalance(std::string_view text) {
    const std::optional<double> value = PlainNumber(text);
    if (!value) return std::nullopt;
    return FormatNumber(*value, "#0.00");
}

double ShareAmount(double capital, double percent) { return RoundPaiseHalfAway(capital / 100 * percent); }

std::optional<CapitalProblem> ValidateCapital(const CapitalLayout& layout, CapitalEntries& entries) {
    if (const auto formatted = FormattedBalance(entries.balanceText)) {
        entries.balanceText = *formatted;
    } else {
        entries.balanceText = "0.00";
        return CapitalProblem{CapitalField::Balance, 0, 0, "Please enter correct Balance"};
    }
    // Each grid in its turn: its texts for a missing grid, an empty name, a
    // rate not above zero and a zero amount (a negative amount passes). The
    // row number follows with a blank of its own, so a text that ends in a
    // blank shows two before the number ("in Row  1").
    static const GridChecks partners{CapitalField::Partners, "Partner account should contain at least one Account.",
                                     "Please enter a valid Partner Account name in Row No.",
                                     "Partner share percent cannot be zero. Row No. :",
                                     "Please enter Amount greater than zero in Partner Account Row No. ", 4};
    static const GridChecks loans{CapitalField::Loans, nullptr, "Please enter a valid Loan Account name in Row ",
                                  "Rate of Interest in Loan cannot be zero. Row No. :",
                                  "Please enter Loan Amount greater than zero in Row # ", 4};
    // A partner's or director's current account often starts the year
    // squared, so a nil opening is a balance like any other.
    static const GridChecks currents{CapitalField::Currents, "Current account should contain at least one Account.",
                                     "Please enter a valid Current Account name in Row ", nullptr, nullptr, 3};
    if (layout.partners)
        if (auto problem = CheckGrid(entries.partners, partners)) return problem;
    if (layout.loans)
        if (auto problem = CheckGrid(entries.loans, loans)) return problem;
    if (layout.currents)
        if (auto problem = CheckGrid(entries.currents, currents)) return problem;
    return std::nullopt;
}

bool CreateCapitalAccounts(const std::shared_ptr<daCommon>& company, const CapitalLayout& layout,
                           const CapitalEntries& entries) {
    // A firm's capital is what its partners brought: their share accounts
    // hold it, and the capital typed above them only proposes each share.
    // Booking it again on the capital account would count it twice.
    const bool sharesHoldIt = layout.partners && !entries.partners.empty();
    const double capital = sharesHoldIt ? 0 : PlainNumber(entries.balanceText).value_or(0);
    if (!CreateNewAccount(company, {"LB", "CP", layout.capitalTitle, capital, false})) return false;
    if (layout.partners) {
        for (const CapitalRow& row : entries.partners) {
            if (!CreateNewAccount(company, {"LB", "CP", row.name, row.amount, false})) return false;
        }
    }
    if (layout.currents) {
        for (const CapitalRow& row : entries.currents) {
            if (!CreateNewAccount(company, {"LB", "CU", row.name, row.amount, false})) return false;
        }
    }
    if (layout.loans) {
        for (const CapitalRow& row : entries.loans) {
            const auto code = CreateNewAccount(company, {"LB", "CL", row.name, row.amount, false});
            if (!code || !UpdateCustomerMaster(company, *code, row.rate)) return false;
        }
    }
    return true;
}

}  // namespace veltrano::wizard
