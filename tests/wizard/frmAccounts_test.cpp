// The capital step offscreen on both engines: the note, the balance checks
// with nothing written, the partner's proposed share, and Next making the
// partnership's accounts.
#include "wizard/frmAccounts.h"

#include <QGroupBox>
#include <QLabel>

#include "platform/grid/GridView.h"
#include "tests/support/ScreenControls.h"
#include "tests/wizard/WizardFixture.h"

namespace veltrano::test {
namespace {

using CapitalScreenTest = WizardTest;

// The help text of each company type, word for word.
TEST(CapitalHelp, EachTypeHasItsOwnText) {
    // The last row pins the fallback: a type code with no text of its own gives an empty string,
    // not another type's help.
    const struct {
        const char* type;
        const char* text;
    } cases[] = {
        {"PRO", "This window creates Proprietory Company with Owner's Capital Account with Opening Balance.\r\n\r\n"
                "1. Enter the Opening Balance amount in given field.\r\n"},
        {"IND", "This window creates Individual Company with Owner's Capital Account with Opening Balance.\r\n\r\n"
                "1. Enter the Opening Balance amount in given field.\r\n"},
        {"PUL", "This window creates Public Ltd. Company with Share Capital & Director`s Accounts with Opening "
                "Balance.\r\n\r\n1. Enter Share Capital Opening Balance amount in given field.\r\n\r\n2. Enter "
                "Director`s Loan Accounts with Opening Balance amount and Rate Of Interest.\r\n\r\n3. Enter "
                "Director`s Current Accounts with Opening Balance amount in given field.\r\n\r\n"},
        {"XYZ", ""},
    };
    // Streaming the type code names the failing row, since a failed expectation does not stop the
    // loop.
    for (const auto& c : cases) EXPECT_EQ(wizard::frmAccounts::HelpText(c.type), c.text) << c.type;
}

TEST_P(CapitalScreenTest, ChecksThenMakesThePartnershipsAccounts) {
    auto step = MadeCompany();
    // Must be an ASSERT: the company pointer is dereferenced further down, so a company that could
    // not be made has to end the test here.
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmAccounts screen(step);
    EXPECT_EQ(Child<QLabel>(screen, "LblNote")->text(), "Balance As on '31/03/2007'");
    EXPECT_EQ(Child<QLabel>(screen, "LblName")->text(), "Partner`s Capital");
    EXPECT_FALSE(Child<QGroupBox>(screen, "FramPartner")->isHidden());

    // Text that is not a number is refused, and the box is reset to 0.00 instead of keeping what
    // was typed.
    Type(screen, "TxtBalance", "abc");
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter correct Balance");
    EXPECT_EQ(Child(screen, "TxtBalance")->text(), "0.00");

    Type(screen, "TxtBalance", "200000");
    GridModel& partners = Grid(screen, "ssPartner");
    ASSERT_TRUE(partners.TypeText(2, 1, "Ram"));
    ASSERT_EQ(partners.MaxRows(), 2);
    // The balance now passes, so the check reaches the grid. Row 1 has a name but no percentage,
    // and the refusal leaves that cell, column 3, current.
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Partner share percent cannot be zero. Row No. : 1");
    EXPECT_EQ(partners.ActiveRow(), 1);
    EXPECT_EQ(partners.ActiveCol(), 3);

    // Leaving the percentage proposes the share of the capital.
    partners.TypeText(3, 1, "25");
    // The refusal left column 3 of row 1 current, so this move is what leaves the percentage: 25
    // percent of 200000 gives 50000.00. Row 2 is never left this way, so its amount is typed in.
    partners.SetActiveCell(4, 1);
    EXPECT_EQ(partners.Text(4, 1), "50000.00");
    partners.TypeText(2, 2, "Shyam");
    partners.TypeText(3, 2, "25");
    partners.TypeText(4, 2, "50000");
    GridModel& loans = Grid(screen, "ssLoan");
    loans.TypeText(2, 1, "Ram Loan");
    loans.TypeText(3, 1, "12.5");
    loans.TypeText(4, 1, "100000");
    // This grid has no rate column, so the amount sits in column 3, where the loan grid holds its
    // interest rate.
    Grid(screen, "ssCurrent").TypeText(2, 1, "Ram Current");
    Grid(screen, "ssCurrent").TypeText(3, 1, "5000");
    // Still only the two refusals above: filling the three grids raised no box.
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_TRUE(Accounts(*step.gCompanyCommon).empty());

    Click(screen, "cmdOK");
    EXPECT_EQ(screen.result(), QDialog::Accepted) << prompt.LastMessage();
    EXPECT_EQ(Child(screen, "TxtBalance")->text(), "200000.00");
    // The 200000 typed as capital is not posted to CP1, which stays at 0.00; the partners' own
    // accounts carry their 50000.00 each. Shares adding up to only 50 percent are accepted.
    EXPECT_EQ(Accounts(*step.gCompanyCommon), (Lines{"CL1|Ram Loan|100000.00|Cr", "CP1|Partner`s Capital|0.00|Dr",
                                                 "CP2|Ram|50000.00|Cr", "CP3|Shyam|50000.00|Cr",
                                                 "CU1|Ram Current|5000.00|Cr"}));
    // Only the loan gets a customer record, which holds its rate; the partner and current accounts
    // get none.
    EXPECT_EQ(RowsOn(*step.gCompanyCommon, "SELECT \"accountcode\", \"InterestRate\" FROM \"CustomerMaster\"", {}),
              (Lines{"CL1|12.5"}));
}

DA_ON_BOTH_ENGINES(CapitalScreenTest);

}  // namespace
}  // namespace veltrano::test
