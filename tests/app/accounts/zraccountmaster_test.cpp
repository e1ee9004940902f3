/*
 * Drives the ledger account screen through its widgets and compares what it shows, what it tells
 * the user and what the company database holds afterwards. A test lays down categories and
 * accounts first, then opens the screen, picks a mode and a tree node, types, and presses OK.
 * Signed balances run through the cases: a debit is stored as a negative amount and a credit as a
 * positive one, while the screen shows the bare amount with Dr or Cr beside it. Dialogs are
 * answered by hooks set on the screen, and messages are read back from the recording prompt.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/zraccountmaster.h"
#include "app/accounts/zrbank.h"
#include "app/core/ZRTRANS.h"
#include "app/shell/CustomerInfo.h"
#include "app/shell/zrcblookup.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

class zraccountmasterTest : public AccountsTest {
protected:
    // Reads the last number drawn for a sub-category, which tells a code merely proposed on screen
    // (counter unchanged) from one taken by a save (counter moved on).
    std::int64_t Counter(const char* sub) {
        return Db().Scalar("SELECT \"Lastaccountno\" FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = ?", {sub})
            .AsInt();
    }
    // Shows `code` of the sub-category node in Modify.
    void ShowForModify(zraccountmaster& s, const char* nodeKey, const char* code) {
        // The order matters: a node click clears the fields, so the code is typed after it. A
        // failed assertion here leaves only this helper, and the calling test carries on.
        s.ModeButton(FormMode::Modify)->click();
        ASSERT_TRUE(s.Tree()->ClickKey(nodeKey));
        Type(s, "txtCode", code);
        s.DisplayAccount();
    }
    // Books one journal line in a transaction of its own, behind the back of any open screen. The
    // voucher number is fixed, and the delete test expects to find it in the refusal text.
    void Post(const char* account, double amount, bool credit) {
        TransactionGuard guard(Db());
        ZRTRANS::PostToLedger(g, "J4/001", *Date::FromParts(2007, 4, 2), 1, 1, amount, account, "J", credit, "N");
        guard.Commit();
    }
};

// Follows one new account from proposal to storage: New shows counter + 1 (0 gives AB1), OK draws
// that number, and the screen then proposes AB2.
TEST_P(zraccountmasterTest, NewAccountDrawsTheFirstCodeOfTheSubCategoryAndLogsIt) {
    MakeCategory("CA", "AB", 0, 2);
    zraccountmaster s(g);
    EXPECT_EQ(s.windowTitle(), "Ledger Account [Inquiry]");
    ASSERT_TRUE(s.Tree()->ClickKey("CT0,CA,AB"));
    s.ModeButton(FormMode::New)->click();
    EXPECT_EQ(Child(s, "txtCode")->text(), "AB1");
    EXPECT_EQ(Counter("AB"), 0);  // only proposed
    Type(s, "txtAccountTitle", "Capital of A");
    Type(s, "txtopeningbalance", "250");
    // Index 0 is the debit side, so the opening of 250 must end up as -250 with the side flag
    // false.
    Child<QComboBox>(s, "cmbCrDr")->setCurrentIndex(0);
    s.OpeningBalanceLeft();
    // The closing box only previews: the stored balance comes from the opening.
    Type(s, "txtClosingBalance", "999.00");
    // Amount and side are both made to contradict the opening; if the save read either of them,
    // the -250 or the false flag below would not hold.
    Child<QLabel>(s, "lblClsBalCrDr")->setText("Cr");
    Click(s, "cmdOK");

    EXPECT_EQ(prompt.LastMessage(), "Account Number Is : AB1");
    EXPECT_EQ(Counter("AB"), 1);
    EXPECT_EQ(Closing("AB1"), -250);
    EXPECT_FALSE(Db().Scalar("SELECT \"Cbcrdr\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'AB1'").AsBool());
    EXPECT_EQ(Text("SELECT \"AccountMap\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'AB1'"), "AB1");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"ProgramId\" = 'M0003' AND \"BasicKey\" = 'AB1' AND \"EntryNo\" = '1'"
                    " AND \"Operation\" = 'A' AND \"SystemRemark\" = 'Records Added' AND \"PerformedBy\" = 'CLERK'"),
              1);
    EXPECT_EQ(Child(s, "txtCode")->text(), "AB2");
}

// The side box opens on "Dr"; a node click clears the fields, and the
// closing balance is previewed only when the node's side changes the box.
TEST_P(zraccountmasterTest, TheSideBoxOpensOnDrAndANodeClickPreviewsOnlyAChangedSide) {
    MakeCategory("CA", "AB", 0, 2);
    MakeCategory("FA", "FB", -1, 2);
    // Opening 100 debit, closing -250: the account carries 150 of debit besides its opening.
    MakeLedger("CA", "AB", "AB1", 100, false, -250);
    zraccountmaster s(g);
    EXPECT_EQ(Child<QComboBox>(s, "cmbCrDr")->currentText(), "Dr");
    EXPECT_EQ(Child(s, "txtClosingBalance")->text(), "0.00");
    EXPECT_TRUE(Child<QWidget>(s, "ChkClosed")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(s, "txtAccountTitle")->isEnabled());

    ShowForModify(s, "CT0,CA,AB", "AB1");
    EXPECT_EQ(Child(s, "txtClosingBalance")->text(), "250.00");
    // The cases run in order on one screen without showing the account again, so the second starts
    // from what the first left. There the box turns to Dr with the opening cleared to 0: -250 less
    // the old opening of -100 leaves -150, previewed as 150.00 Dr.
    struct Case {
        const char* node;
        const char* closing;  // opening 0.00 on the box's side, against the account shown
        const char* side;
    } cases[] = {{"CT0,CA,AB", "0.00", "Cr"}, {"CT-1,FA,FB", "150.00", "Dr"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        ASSERT_TRUE(s.Tree()->ClickKey(c.node));
        EXPECT_EQ(Child(s, "txtClosingBalance")->text(), c.closing);
        EXPECT_EQ(Child<QLabel>(s, "lblClsBalCrDr")->text(), c.side);
    }
}

// A new account on the assets' side is proposed as a debit, on the
// liabilities' as a credit, after New as after the node's click.
TEST_P(zraccountmasterTest, NewAssetAccountsProposeADebit) {
    MakeCategory("CA", "AB", 0, 2);
    MakeCategory("FA", "FB", -1, 2);
    zraccountmaster s(g);
    // The asset node comes again at the end, so the box has to turn back from Cr to Dr and not
    // merely keep its first value.
    for (auto [node, side] : {std::pair{"CT-1,FA,FB", "Dr"}, std::pair{"CT0,CA,AB", "Cr"}, std::pair{"CT-1,FA,FB", "Dr"}}) {
        SCOPED_TRACE(node);
        ASSERT_TRUE(s.Tree()->ClickKey(node));
        EXPECT_EQ(Child<QComboBox>(s, "cmbCrDr")->currentText(), side);
        s.ModeButton(FormMode::New)->click();
        EXPECT_EQ(Child<QComboBox>(s, "cmbCrDr")->currentText(), side);
        EXPECT_EQ(Child<QLabel>(s, "lblClsBalCrDr")->text(), "Cr");  // nothing opened yet
    }
}

// Showing an account fills the customer particulars from its own row (none:
// empty), and leaves the dialog's e-mail and URL, which are not stored.
// A code typed with the tree left where it opened (or at another group)
// finds the account and takes the tree to its group; a code of no account
// is still refused.
TEST_P(zraccountmasterTest, ATypedCodeFindsItsAccountWhereverTheTreeStands) {
    MakeCategory("SD", "SU", -1, 3);
    MakeLedger("SD", "SU", "SU1", 0, false, 0, "Found anyway");
    zraccountmaster s(g);
    s.ModeButton(FormMode::Modify)->click();
    const struct {
        const char* typed;
        const char* title;
        const char* message;
    } cases[] = {{"su1", "Found anyway", ""}, {"NONE9", "", "Account Does Not Exist."}};
    // The lower-case code must find SU1, and the unknown one must also empty the title the first
    // case left on the screen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompt.Clear();
        Type(s, "txtCode", c.typed);
        s.DisplayAccount();
        EXPECT_EQ(Child(s, "txtAccountTitle")->text().toStdString(), c.title);
        EXPECT_EQ(prompt.LastMessage(), c.message);
    }
    // The last case was refused, so an existing account is shown again before the tree's place is
    // checked.
    Type(s, "txtCode", "SU1");
    s.DisplayAccount();
    EXPECT_EQ(s.Tree()->SelectedKey(), "CT-1,SD,SU");
}

// Only SU1 has a customer row. Going on to SU2 shows whether the street of the account before it
// is wiped and not carried over to the wrong customer.
TEST_P(zraccountmasterTest, ShowingAnAccountRefillsTheParticularsButKeepsEMailAndUrl) {
    MakeCategory("SD", "SU", -1, 3);
    MakeLedger("SD", "SU", "SU1", 0, false, 0, "Has");
    MakeLedger("SD", "SU", "SU2", 0, false, 0, "None");
    Insert(*Company(), "CustomerMaster", {{"accountcode", "SU1"}, {"address1", "Stored street"}});
    zraccountmaster s(g);
    ShowForModify(s, "CT-1,SD,SU", "SU1");
    EXPECT_EQ(Child(*s.Customer(), "txtaddress1")->text(), "Stored street");
    Type(*s.Customer(), "txtEMail", "a@b.in");
    Type(s, "txtCode", "SU2");
    s.DisplayAccount();
    EXPECT_EQ(Child(*s.Customer(), "txtaddress1")->text(), "");
    EXPECT_EQ(Child(*s.Customer(), "txtEMail")->text(), "a@b.in");
}

// The clash comes from another category: AB's counter stands at 0, so its first draw is AB1, which
// XY already holds. Number, customer row and log entry must stand or fall with the account.
TEST_P(zraccountmasterTest, AFailingAddLeavesTheCounterAndWritesNothing) {
    MakeCategory("CA", "AB", 0, 3);  // Sundry: a customer row would be written too
    MakeCategory("CB", "XY", 0, 2);
    MakeLedger("CB", "XY", "AB1", 0, false, 0);  // the code the draw will give
    zraccountmaster s(g);
    ASSERT_TRUE(s.Tree()->ClickKey("CT0,CA,AB"));
    s.ModeButton(FormMode::New)->click();
    Type(s, "txtAccountTitle", "Debtor");
    Click(s, "cmdOK");

    ASSERT_FALSE(prompt.Entries().empty());
    EXPECT_EQ(prompt.Entries().back().icon, Icon::Critical);
    // A 1 here would mean the draw outlived the failed save.
    EXPECT_EQ(Counter("AB"), 0);
    EXPECT_EQ(Count("FROM \"CustomerMaster\""), 0);
    EXPECT_EQ(Count("FROM \"EventLog\""), 0);
}

TEST_P(zraccountmasterTest, AnAccountWhoseSubCategoryVanishedIsRefused) {
    MakeCategory("CA", "AB", 0, 2);
    zraccountmaster s(g);
    ASSERT_TRUE(s.Tree()->ClickKey("CT0,CA,AB"));
    s.ModeButton(FormMode::New)->click();
    // The category goes after the code was proposed, so only a check made at OK can notice it.
    Exec(*Company(), "DELETE FROM \"CategoryMaster\"");
    Type(s, "txtAccountTitle", "Orphan");
    Click(s, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Sub Category does not exist. Account not saved.");
    EXPECT_EQ(Count("FROM \"AccountMaster\""), 0);
}

// The save must apply the change of the opening to the balance as it stands then, not write back
// the previewed figure. Opening 100 to 120 debit takes -50 to -70, the preview; the posting of 30
// takes it to -100. Storing the preview would lose the 30.
TEST_P(zraccountmasterTest, ModifyKeepsPostingsMadeSinceTheDisplay) {
    MakeCategory("CA", "AB", -1, 2);
    MakeLedger("CA", "AB", "AB1", 100, false, -50);
    zraccountmaster s(g);
    ShowForModify(s, "CT-1,CA,AB", "AB1");
    Type(s, "txtopeningbalance", "120");
    s.OpeningBalanceLeft();
    EXPECT_EQ(Child(s, "txtClosingBalance")->text(), "70.00");
    EXPECT_EQ(Child<QLabel>(s, "lblClsBalCrDr")->text(), "Dr");

    Post("AB1", 30, false);  // another user's debit of 30 after the display
    Click(s, "cmdOK");
    EXPECT_DOUBLE_EQ(Closing("AB1"), -100);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M' AND \"SystemRemark\" = 'Record Modified'"), 1);
}

// Two saves of the same account: the first never opens the bank dialog and must leave the bank row
// alone, the second changes one field through it.
TEST_P(zraccountmasterTest, BankParticularsChangeOnlyWhenTheDialogWasUsed) {
    MakeCategory("BK", "BA", -1, 0);
    MakeLedger("BK", "BA", "BA1", 0, false, 0, "State Bank");
    Insert(*Company(), "BankMaster", {{"accountcode", "BA1"}, {"bankname", "Old Bank"}, {"accountno", "123"}});
    zraccountmaster s(g);

    ShowForModify(s, "CT-1,BK,BA", "BA1");
    Type(s, "txtDescription", "main account");
    Click(s, "cmdOK");
    EXPECT_EQ(Text("SELECT \"bankname\" FROM \"BankMaster\" WHERE \"accountcode\" = 'BA1'"), "Old Bank");
    EXPECT_EQ(Text("SELECT \"accountno\" FROM \"BankMaster\" WHERE \"accountcode\" = 'BA1'"), "123");

    // Stands in for showing the dialog. Activate comes first because it fills the fields from the
    // stored row; Ok then hands over the edited record.
    s.showBank = [](zrbank& d) {
        d.Activate();
        EXPECT_EQ(d.findChild<QLineEdit*>("txtbankname")->text(), "Old Bank");
        d.findChild<QLineEdit*>("txtbankname")->setText("New Bank");
        d.Ok();
    };
    ShowForModify(s, "CT-1,BK,BA", "BA1");
    Click(s, "cmdmore");
    Click(s, "cmdOK");
    EXPECT_EQ(Text("SELECT \"bankname\" FROM \"BankMaster\" WHERE \"accountcode\" = 'BA1'"), "New Bank");
    // The number was never typed, so it survives only if the dialog's record was loaded whole
    // before the edit.
    EXPECT_EQ(Text("SELECT \"accountno\" FROM \"BankMaster\" WHERE \"accountcode\" = 'BA1'"), "123");
}

// Takes one unpaid bill of 100 through a refused account, a cancelled dialog and an accepted one.
TEST_P(zraccountmasterTest, BillSettlementNeedsABillKindSettlesOnOkAndIsLogged) {
    MakeCategory("DR", "SD", -1, 3);
    MakeCategory("PL", "SP", 1, 3);
    MakeLedger("DR", "SD", "SD1", 0, false, 0, "Debtor");
    MakeLedger("PL", "SP", "SP1", 0, false, 0, "Odd");
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "S/001"}, {"Year", 708}, {"SInvID", "S/001"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 1)},
            {"PartyCode", "SD1"}, {"Total", 100.0}, {"AmountReceived", 0.0}});
    zraccountmaster s(g);
    int shown = 0;
    // The hook captures this by reference, so changing it later makes the same hook press the
    // other button.
    const char* press = "cmdCancel";
    s.showBillLookup = [&](zrcblookup& d) {
        ++shown;
        d.modifyRight = [] { return true; };
        // The bill is ticked in both rounds, so the cancelled one shows that a tick alone settles
        // nothing.
        ASSERT_TRUE(d.Rules().Sheet().TypeText(1, 1, "1"));
        d.findChild<QPushButton*>(press)->click();
    };

    ShowForModify(s, "CT1,PL,SP", "SP1");
    Click(s, "cmdBillSettlement");
    // The refusal has to come before the dialog opens, not from within it.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(prompt.LastMessage(), "Bills can be settled only for accounts under Liability or Assets.");

    ShowForModify(s, "CT-1,DR,SD", "SD1");
    Click(s, "cmdBillSettlement");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"AmountReceived\" = \"Total\""), 0);

    // OK settles the ticked bill at once: no question stands between.
    const std::size_t boxes = prompt.Count(RecordingPrompt::Kind::Message);
    press = "cmdOK";
    Click(s, "cmdBillSettlement");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), boxes) << prompt.LastMessage();
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"AmountReceived\" = \"Total\""), 1);
    // A single entry for both rounds: the cancelled one logs nothing.
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"ProgramId\" = 'M0003' AND \"BasicKey\" = 'SD1'"), 1);
}

// The account is used twice over, by a posting and by a party, and a single board must name both.
TEST_P(zraccountmasterTest, DeleteOfAnAccountInUseShowsWhereAndDeletesNothing) {
    MakeCategory("CA", "AB", 0, 3);
    MakeLedger("CA", "AB", "AB1", 0, false, 0, "Used");
    Post("AB1", 10, true);
    Insert(*Company(), "PartyMaster", {{"PartyCode", "P1"}, {"PartyName", "Party One"}, {"AccountCode", "AB1"}});
    zraccountmaster s(g);
    s.ModeButton(FormMode::Delete)->click();
    ASSERT_TRUE(s.Tree()->ClickKey("CT0,CA,AB"));
    Type(s, "txtCode", "ab1");
    s.DisplayAccount();
    // The typed ab1 is replaced by the stored spelling once the account is shown.
    EXPECT_EQ(Child(s, "txtCode")->text(), "AB1");
    Click(s, "cmdOK");
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Board), 1u);
    EXPECT_EQ(prompt.Entries().back().text,
              "Cannot Delete Account. Account Is In Use.\r\nAccount is in use by voucherno J4/001.\r\n"
              "To find out all the vouchers, view the ledger of the account.\r\n\r\n"
              "Following parties refer to this account:\r\nP1  Party One\r\n");
    EXPECT_EQ(Count("FROM \"AccountMaster\""), 1);
}

// Parameterised tests run only once their suite is instantiated, so a new suite needs this line
// too.
DA_ON_BOTH_ENGINES(zraccountmasterTest);

}  // namespace
}  // namespace veltrano::test
