// A tax head that posts to an account, made through the general masters
// screen of the assembled program on both engines: the head's node clicked,
// New chosen from the list's right-click menu, the dialog typed, the account
// picked through the "..." lookup as a person does, OK.
#include <algorithm>

#include <algorithm>
#include <string>

#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include "app/accounts/CategoryTreeView.h"
#include "tests/app/main/JourneyFixture.h"

namespace veltrano::test {
namespace {

class TaxHeadJourneyTest : public JourneyTest {
protected:
    // The ledger account screen: "VAT Payable" filed beside the supplier's
    // account, under the creditors; its code as the screen gives it.
    std::string NewTaxAccount() {
        Menu("mnu_account");
        QWidget* screen = Screen("zraccountmaster");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        const auto node = Rows("SELECT c.\"Crdr\", c.\"Categorycode\", c.\"Subcategorycode\" FROM \"AccountMaster\" "
                               "a JOIN \"CategoryMaster\" c ON c.\"Categorycode\" = a.\"Categorycode\" AND "
                               "c.\"Subcategorycode\" = a.\"Subcategorycode\" WHERE a.\"Accountcode\" = 'SC1'");
        EXPECT_EQ(node.size(), 1u);
        if (node.size() != 1) return {};
        std::string key = "CT" + node.front();
        std::replace(key.begin(), key.end(), '|', ',');
        auto* tree = screen->findChild<CategoryTreeView*>();
        EXPECT_TRUE(tree && tree->ClickKey(key)) << key;
        Click(*screen, "cmdNew");
        const std::string code = Child(*screen, "txtCode")->text().toStdString();
        TypeAndLeave(*screen, "txtAccountTitle", "VAT Payable");
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "Account Number Is : " + code);
        CancelAsked(*screen);
        return code;
    }
};

TEST_P(TaxHeadJourneyTest, AVatHeadThatPostsIsSavedWithTheAccountPickedInItsLookup) {
    FirstRun();
    if (HasFatalFailure()) return;
    const std::string account = NewTaxAccount();
    ASSERT_FALSE(account.empty());
    const std::vector<std::string> before = Rows("SELECT \"TaxID\" FROM \"SalesTaxMaster\"");

    Menu("mnu_MAttributesNew");
    QWidget* screen = Screen("frmAttributesMaster");
    ASSERT_NE(screen, nullptr);
    ClickMasterNode(*screen, "VAT");
    if (HasFatalFailure()) return;

    ModalSteps steps;
    std::string refused;
    steps.On("frmST", [&](QDialog& head) {
        TypeAndLeave(head, "txtTaxDesc", "VAT 5% Payable");
        TypeAndLeave(head, "txtTaxPercent", "5");
        Choose(*Child<QComboBox>(head, "cmbPostTxn"), "Yes");
        ASSERT_TRUE(Child(head, "txtPostTxnAccCode")->isVisible());
        Press(head, "cmdlkupcode(0)");
        EXPECT_EQ(Child(head, "txtPostTxnAccCode")->text().toStdString(), account) << prompt.LastMessage();
        EXPECT_EQ(Child(head, "txtPostTxnAccName")->text(), "VAT Payable");
        prompt.Clear();
        Click(head, "cmdOK");
        refused = prompt.LastMessage();
    });
    // The lookup lists the company's open accounts filed under the chart as
    // it opens, and Enter in its empty search box lists them again.
    int listedAtOpen = -1;
    int listedOnEnter = -1;
    steps.On("zrlookup", [&](QDialog& lookup) {
        auto* lines = Child<QListWidget>(lookup, "lstlookup");
        listedAtOpen = lines->count();
        auto* search = Child(lookup, "txtlookup");
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Return);
        listedOnEnter = lines->count();
        PickInLookup(lookup, QString::fromStdString(account));
    });
    ChooseFromListMenu(*screen, "New VAT");
    if (HasFatalFailure()) return;
    EXPECT_EQ(steps.Seen(), (std::vector<std::string>{"frmST", "zrlookup"}));
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    EXPECT_EQ(refused, "");
    EXPECT_EQ(listedAtOpen, listedOnEnter);  // the accounts are seen before anything is typed
    EXPECT_EQ(listedOnEnter, std::stoi(Rows("SELECT COUNT(*) FROM \"AccountMaster\" a JOIN \"CategoryMaster\" c ON "
                                           "c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" = "
                                           "a.\"Subcategorycode\" WHERE NOT a.\"Closed\"").front()));

    const auto saved = Rows("SELECT \"SalesTax\", \"Rate\", \"PostTxn\", \"PostTxnAccCode\" FROM \"SalesTaxMaster\" "
                            "WHERE \"SalesTax\" = 'VAT 5% Payable'");
    EXPECT_EQ(saved, (std::vector<std::string>{"VAT 5% Payable|5|Y|" + account})) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT \"TaxID\" FROM \"SalesTaxMaster\"").size(), before.size() + 1);
    // The list shows the new head.
    auto* list = Child<QTreeWidget>(*screen, "lvw");
    EXPECT_FALSE(list->findItems("VAT 5% Payable", Qt::MatchExactly | Qt::MatchRecursive, 1).isEmpty() &&
                 list->findItems("VAT 5% Payable", Qt::MatchExactly | Qt::MatchRecursive, 0).isEmpty());
    CheckStep("tax head");
}

JOURNEYS_ON_BOTH_ENGINES(TaxHeadJourneyTest);

}  // namespace
}  // namespace veltrano::test
