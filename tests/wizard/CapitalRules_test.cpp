// The capital step's rules: layout by company type, the proposed share, the
// balance field, and the validation order with its row-naming texts.
#include "wizard/CapitalRules.h"

#include <gtest/gtest.h>

namespace veltrano::wizard {
namespace {

// The layout decides which grids the validation looks at, so these flags matter beyond the
// captions. PRO and IND share one title, and PRL drops the partners grid while keeping captions
// for loans and current accounts.
TEST(CapitalRules, LayoutFollowsTheCompanyType) {
    const CapitalLayout pro = CapitalLayoutOf("PRO");
    EXPECT_EQ(pro.capitalTitle, "Owner`s Capital");
    EXPECT_FALSE(pro.partners || pro.loans || pro.currents);
    EXPECT_EQ(CapitalLayoutOf("IND").capitalTitle, "Owner`s Capital");
    const CapitalLayout par = CapitalLayoutOf("PAR");
    EXPECT_EQ(par.capitalTitle, "Partner`s Capital");
    EXPECT_TRUE(par.partners && par.loans && par.currents);
    const CapitalLayout prl = CapitalLayoutOf("PRL");
    EXPECT_EQ(prl.capitalTitle, "Share Capital");
    EXPECT_FALSE(prl.partners);
    EXPECT_EQ(prl.loanCaption, "Director`s Loan");
    EXPECT_EQ(prl.currentCaption, "Director`s Current Account");
    EXPECT_EQ(CapitalLayoutOf("PUL").currentCaption, "Diretor`s Current Account");
    // An unknown code yields an empty title. It does not fall back to PRO, unlike CompanyTypeCode,
    // which answers PRO for an index it does not know.
    EXPECT_TRUE(CapitalLayoutOf("XYZ").capitalTitle.empty());
}

TEST(CapitalRules, BalanceShareAndNote) {
    // Text that is a number, blanks around it allowed, comes back with two decimals. Anything
    // else, an empty text included, gives no value at all, so a caller can tell it from a typed
    // zero.
    EXPECT_EQ(FormattedBalance("12"), "12.00");
    EXPECT_EQ(FormattedBalance(" -3.5 "), "-3.50");
    EXPECT_FALSE(FormattedBalance("abc"));
    EXPECT_FALSE(FormattedBalance(""));
    // The share is a percentage of the balance: 200000 * 25 / 100 = 50000, and 1000 * 33.333 / 100
    // = 333.33.
    EXPECT_DOUBLE_EQ(ShareAmount(200000, 25), 50000.00);
    EXPECT_DOUBLE_EQ(ShareAmount(1000, 33.333), 333.33);
    // The note carries the day before the year's first day: 1 April 2007 gives 31/03/2007.
    EXPECT_EQ(BalanceNote(*Date::FromParts(2007, 4, 1)), "Balance As on '31/03/2007'");
}

// The texts as the step gives them: the row number after a blank of its own,
// two blanks where the text itself ends in one.
TEST(CapitalRules, ValidationStopsAtTheFirstProblemInOrder) {
    const CapitalLayout par = CapitalLayoutOf("PAR");
    // The sound entries each case below borrows from. Shares adding up to 50 and Shyam's amount of
    // -1 are both accepted, so a case fails through the one part it replaces.
    const CapitalEntries good{"200000", {{"Ram", 25, 50000}, {"Shyam", 25, -1}}, {{"Ram", 12.5, 100000}}, {{"Ram", 0, 5000}}};
    struct Case {
        const char* what;
        CapitalEntries entries;
        CapitalField field;
        int row;
        const char* message;
    };
    // The cases follow the order of the checks: balance, partners, loans, current accounts. Within
    // a grid the name comes before the percentage and the percentage before the amount. Row 0
    // marks a problem of the whole field or grid, while rows of a grid count from 1, as in the
    // partner case whose second name is empty.
    const Case cases[] = {
        {"no number", {"abc", good.partners, good.loans, good.currents}, CapitalField::Balance, 0,
         "Please enter correct Balance"},
        {"no partner", {"1", {}, good.loans, good.currents}, CapitalField::Partners, 0,
         "Partner account should contain at least one Account."},
        {"partner name", {"1", {{"Ram", 25, 1}, {"", 25, 1}}, good.loans, good.currents}, CapitalField::Partners, 2,
         "Please enter a valid Partner Account name in Row No. 2"},
        {"zero share", {"1", {{"Ram", 0, 1}}, good.loans, good.currents}, CapitalField::Partners, 1,
         "Partner share percent cannot be zero. Row No. : 1"},
        {"partner amount", {"1", {{"Ram", 5, 0}}, good.loans, good.currents}, CapitalField::Partners, 1,
         "Please enter Amount greater than zero in Partner Account Row No.  1"},
        {"loan name", {"1", good.partners, {{"", 1, 1}}, good.currents}, CapitalField::Loans, 1,
         "Please enter a valid Loan Account name in Row  1"},
        {"loan rate", {"1", good.partners, {{"L", -1, 1}}, good.currents}, CapitalField::Loans, 1,
         "Rate of Interest in Loan cannot be zero. Row No. : 1"},
        {"loan amount", {"1", good.partners, {{"L", 1, 0}}, good.currents}, CapitalField::Loans, 1,
         "Please enter Loan Amount greater than zero in Row #  1"},
        {"no current", {"1", good.partners, good.loans, {}}, CapitalField::Currents, 0,
         "Current account should contain at least one Account."},
        {"current name", {"1", good.partners, good.loans, {{"", 0, 1}}}, CapitalField::Currents, 1,
         "Please enter a valid Current Account name in Row  1"},
    };
    // Each case is copied because ValidateCapital rewrites the balance text of the entries it is
    // given, and the table is const.
    for (Case c : cases) {
        const auto problem = ValidateCapital(par, c.entries);
        // The assertion leaves the test here when no problem came back, since the lines below
        // dereference it.
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(problem->field, c.field) << c.what;
        EXPECT_EQ(problem->row, c.row) << c.what;
        EXPECT_EQ(problem->message, c.message) << c.what;
    }

    // The balance text is replaced even when it is refused: "abc" becomes "0.00".
    CapitalEntries bad{"abc", {}, {}, {}};
    ValidateCapital(par, bad);
    EXPECT_EQ(bad.balanceText, "0.00");

    // Negative amounts pass, a current account may open at nil, and a loan
    // grid may stay empty.
    CapitalEntries entries = good;
    entries.loans.clear();
    entries.currents.push_back({"Squared", 0, 0});
    EXPECT_FALSE(ValidateCapital(par, entries));
    // An accepted balance is written back in its two-decimal form, "200000" as "200000.00".
    EXPECT_EQ(entries.balanceText, "200000.00");
    // Types without grids check the balance alone.
    CapitalEntries proprietor{"1500", {}, {}, {}};
    EXPECT_FALSE(ValidateCapital(CapitalLayoutOf("PRO"), proprietor));
    CapitalEntries limited{"0", {}, {}, {}};
    // With no partners grid in the PRL layout and an empty loan grid allowed, a balance of "0"
    // passes and the first thing missing is a current account.
    EXPECT_EQ(ValidateCapital(CapitalLayoutOf("PRL"), limited)->field, CapitalField::Currents);
}

}  // namespace
}  // namespace veltrano::wizard
