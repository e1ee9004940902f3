/*
 * Drives the chart of accounts and the ledger screens through their own controls, then looks at
 * the windows, texts and table rows that result. Categories come from the AccountsTest helpers,
 * tree nodes are picked by key and buttons are clicked by object name. The tests cover opening one
 * ledger window from the chart, the extra row stored with a new account, and the window's place
 * and size around the balance panel.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "app/accounts/AccountsScreens.h"
#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/zrCategory.h"
#include "app/accounts/zraccountmaster.h"
#include "controls/basQuorlex.h"
#include "tests/app/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

using AccountsScreensTest = AccountsTest;

TEST_P(AccountsScreensTest, CreateAccountOpensTheLedgerScreenOnceInNewOnTheSameNode) {
    // The last argument is the category's last account number; 4 makes SD5 the next code expected
    // below.
    MakeCategory("CA", "SD", -1, 3, "01", "00", 4);
    QMdiArea area;
    zrCategory* chart = OpenChartOfAccounts(g, area);
    EXPECT_EQ(OpenChartOfAccounts(g, area), chart);
    // The key joins the side, category and subcategory given to MakeCategory: -1, CA and SD.
    ASSERT_TRUE(chart->Tree()->ClickKey("CT-1,CA,SD"));
    Click(*chart, "cmdShowAccount");
    // The second click must find the ledger window of the first one rather than open another.
    Click(*chart, "cmdShowAccount");

    int ledgers = 0;
    zraccountmaster* ledger = nullptr;
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (auto* l = qobject_cast<zraccountmaster*>(sub->widget())) {
            ++ledgers;
            ledger = l;
        }
    }
    ASSERT_EQ(ledgers, 1);
    EXPECT_EQ(ledger->windowTitle(), "Ledger Account [Add]");
    EXPECT_EQ(Child(*ledger, "txtCode")->text(), "SD5");
    EXPECT_EQ(ledger->AccountType(), 3);  // the node's type drives the particulars
    EXPECT_EQ(Child<QLabel>(*ledger, "lblAccountCategory")->text(), "Balance Sheet\\Assets\\Cat\\Sub SD");
}

TEST_P(AccountsScreensTest, NewAccountsGetTheParticularsRowOfTheirType) {
    // Type 0 brings a bank row, types 3 and 7 a customer row, and type 4 neither.
    struct Case {
        int type;
        std::int64_t customerRows, bankRows;
    } cases[] = {{0, 0, 1}, {3, 1, 0}, {7, 1, 0}, {4, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Emptying the four tables lets the category start again from account number 0, so XY1 is
        // the new code in each round.
        Exec(*Company(), "DELETE FROM \"CategoryMaster\"");
        for (const char* t : {"AccountMaster", "CustomerMaster", "BankMaster"})
            Exec(*Company(), std::string("DELETE FROM \"") + t + "\"");
        MakeCategory("CA", "XY", 0, c.type);
        zraccountmaster s(g);
        ASSERT_TRUE(s.Tree()->ClickKey("CT0,CA,XY"));
        s.ModeButton(FormMode::New)->click();
        Type(s, "txtAccountTitle", "Someone's account");
        Click(s, "cmdOK");
        EXPECT_EQ(Count("FROM \"AccountMaster\" WHERE \"Accountcode\" = 'XY1'"), 1);
        EXPECT_EQ(Count("FROM \"CustomerMaster\" WHERE \"accountcode\" = 'XY1'"), c.customerRows);
        EXPECT_EQ(Count("FROM \"BankMaster\" WHERE \"accountcode\" = 'XY1'"), c.bankRows);
    }
}

TEST_P(AccountsScreensTest, TheBalancePanelPutsTheScreenBackInTheCornerWhenItOpensAndCloses) {
    MakeCategory("CA", "SD", -1, 3);
    QMdiArea area;
    area.resize(1600, 1200);
    area.show();
    zraccountmaster* ledger = OpenLedgerAccount(g, area);
    auto* frame = qobject_cast<QMdiSubWindow*>(ledger->parentWidget());
    ASSERT_NE(frame, nullptr);
    // The expected size is the designed one, widened or heightened where the layout's size hint
    // asks for more.
    const QSize designed = QSize(TwipsToPixels(9600), TwipsToPixels(5820)).expandedTo(ledger->sizeHint());
    for (const char* step : {"open", "close"}) {
        SCOPED_TRACE(step);
        // The window is moved and enlarged before both steps, so a step that left it alone would
        // fail the checks on place and size.
        frame->setGeometry(70, 40, frame->width() + 200, frame->height() + 100);
        if (std::string(step) == "open") ledger->OpenBalancePanel(BalanceChoice::All);
        else Child<QPushButton>(*Child<QWidget>(*ledger, "panOpeningBal"), "cmdClose")->click();
        EXPECT_EQ(frame->pos(), QPoint(0, 0));
        EXPECT_EQ(ledger->size(), designed);
    }
}

DA_ON_BOTH_ENGINES(AccountsScreensTest);

}  // namespace
}  // namespace veltrano::test
