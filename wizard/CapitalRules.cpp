#include "wizard/CapitalRules.h"

#include "common/Numbers.h"

namespace veltrano::wizard {
namespace {

std::string RowText(const char* message, int row) { return std::string(message) + " " + std::to_string(row); }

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

std::string BalanceNote(const Date& yearStart) {
    return "Balance As on '" + FormatDate(yearStart.AddDays(-1), kDatePattern) + "'";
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
    if (layout.partners) {
        if (entries.partners.empty())
            return CapitalProblem{CapitalField::Partners, 0, 0, "Partner account should contain at least one Account."};
        for (int i = 1; i <= static_cast<int>(entries.partners.size()); ++i) {
            const CapitalRow& r = entries.partners[static_cast<std::size_t>(i - 1)];
            if (r.name.empty())
                return CapitalProblem{CapitalField::Partners, i, 2,
                                      RowText("Please enter a valid Partner Account name in Row No.", i)};
            if (!(r.rate > 0))
                return CapitalProblem{CapitalField::Partners, i, 3,
                                      RowText("Partner share percent cannot be zero. Row No. :", i)};
            if (r.amount == 0)
                return CapitalProblem{CapitalField::Partners, i, 4,
                                      RowText("Please enter Amount greater than zero in Partner Account Row No.", i)};
        }
    }
    if (layout.loans) {
        for (int i = 1; i <= static_cast<int>(entries.loans.size()); ++i) {
            const CapitalRow& r = entries.loans[static_cast<std::size_t>(i - 1)];
            if (r.name.empty())
                return CapitalProblem{CapitalField::Loans, i, 2,
                                      RowText("Please enter a valid Loan Account name in Row", i)};
            if (!(r.rate > 0))
                return CapitalProblem{CapitalField::Loans, i, 3,
                                      RowText("Rate of Interest in Loan cannot be zero. Row No. :", i)};
            if (r.amount == 0)
                return CapitalProblem{CapitalField::Loans, i, 4,
                                      RowText("Please enter Loan Amount greater than zero in Row #", i)};
        }
    }
    if (layout.currents) {
        if (entries.currents.empty())
            return CapitalProblem{CapitalField::Currents, 0, 0, "Current account should contain at least one Account."};
        for (int i = 1; i <= static_cast<int>(entries.currents.size()); ++i) {
            const CapitalRow& r = entries.currents[static_cast<std::size_t>(i - 1)];
            if (r.name.empty())
                return CapitalProblem{CapitalField::Currents, i, 2,
                                      RowText("Please enter a valid Current Account name in Row", i)};
            if (r.amount == 0)
                return CapitalProblem{CapitalField::Currents, i, 3,
                                      RowText("Please enter Balance greater than zero in Row #", i)};
        }
    }
    return std::nullopt;
}

}  // namespace veltrano::wizard
