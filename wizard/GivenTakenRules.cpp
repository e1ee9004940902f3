/*
 * Checks the two grids of the loans or advances step and turns their rows into accounts. One set
 * of code serves both steps: the kind picks the message texts, the column numbers, the
 * sub-category codes and whether a rate counts. ValidateGivenTaken only reads the entries, and
 * CreateGivenTaken does not repeat its checks, so validation has to come first.
 */
#include "wizard/GivenTakenRules.h"

#include "wizard/EntryRows.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::wizard {
namespace {

struct GridTexts {
    const char* name;
    const char* rate;  // nullptr: the grid has no rate
    const char* amount;
};

std::optional<GivenTakenProblem> CheckGrid(GivenTaken kind, bool taken, const std::vector<GivenTakenRow>& rows,
                                           const GridTexts& t) {
    // Rows are numbered from 1 as in the grid, while the vector starts at 0. The first problem
    // ends the check, and within a row the order is name, rate, amount.
    for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
        const GivenTakenRow& r = rows[static_cast<std::size_t>(i - 1)];
        if (r.name.empty()) return GivenTakenProblem{taken, i, 2, RowText(t.name, i)};
        if (t.rate && !(r.rate > 0)) return GivenTakenProblem{taken, i, RateColumn(kind), RowText(t.rate, i)};
        // Written as "not above 0" so that nil, negative and not-a-number values are all refused.
        // A nil amount points to column 4 for loans but to column 3 for advances, which have no
        // rate column.
        if (!(r.amount > 0)) return GivenTakenProblem{taken, i, AmountColumn(kind), RowText(t.amount, i)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<GivenTakenProblem> ValidateGivenTaken(GivenTaken kind, const GivenTakenEntries& entries) {
    // RowText puts a blank before the number, so a text ending in a blank shows two: "in Row "
    // with row 2 reads "in Row  2".
    static const GridTexts loanGiven{"Please enter a valid Loan Given Account name in Row ",
                                     "Loan Given Rate of Interest cannot be zero. Row No. :",
                                     "Please enter amount greater than zero in Loan Given Account Row # "};
    static const GridTexts loanTaken{"Please enter a valid LoanTaken Account name in Row #",
                                     "Rate of Interest in LoanTaken cannot be zero. Row No. :",
                                     "Please enter LoanTaken amount greater than zero in Row # "};
    static const GridTexts advanceGiven{"Please enter a valid Advance given account name in Row # ", nullptr,
                                        "Please enter amount greater than zero in Advance Given Account Row # "};
    static const GridTexts advanceTaken{"Please enter a valid Advance Taken Account name in Row ", nullptr,
                                        "Please enter amount greater than zero in Advance Taken Account Row # "};
    const bool loans = kind == GivenTaken::Loans;
    if (auto problem = CheckGrid(kind, false, entries.given, loans ? loanGiven : advanceGiven)) return problem;
    return CheckGrid(kind, true, entries.taken, loans ? loanTaken : advanceTaken);
}

bool CreateGivenTaken(const std::shared_ptr<daCommon>& company, GivenTaken kind, const GivenTakenEntries& entries) {
    const bool loans = kind == GivenTaken::Loans;
    // Stops at the first refusal and leaves the accounts already made in place; undoing them is up
    // to the caller.
    const auto create = [&](const std::vector<GivenTakenRow>& rows, const char* category, const char* subCategory) {
        for (const GivenTakenRow& row : rows) {
            const auto code = CreateNewAccount(company, {category, subCategory, row.name, row.amount, false});
            if (!code) return false;
            // The rate goes to the record of the account just made, never to
            // one left over from a row that failed.
            if (loans && !UpdateCustomerMaster(company, *code, row.rate)) return false;
        }
        return true;
    };
    // When a given row is refused, the taken rows are not started. A loan taken of 5000 at 12
    // becomes an "LB"/"LT" account with 5000 as its opening balance, then 12 goes to its customer
    // record.
    return create(entries.given, "AS", loans ? "LG" : "AG") && create(entries.taken, "LB", loans ? "LT" : "AD");
}

}  // namespace veltrano::wizard
