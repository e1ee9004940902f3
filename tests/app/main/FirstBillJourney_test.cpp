// A new company's way to its first bill through the assembled program on
// both engines: the wizard's settings step driven from the keyboard page by
// page with the financial year typed on its own page; then, with no product
// classes taken in the wizard, the challan cum invoice says at New which
// master is missing and where it is made, and sales and purchase accounts
// made on the ledger account screen while four documents are open are in
// each document's list when it comes to the front again.
#include <algorithm>
#include <string>

#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTreeWidget>

#include "app/accounts/CategoryTreeView.h"
#include "app/core/MissingMasters.h"
#include "platform/ui/ScreenFrame.h"
#include "tests/app/main/JourneyFixture.h"

namespace veltrano::test {
namespace {

class FirstBillJourneyTest : public JourneyTest {
protected:
    static void Keys(QWidget& box, const QString& text) {
        box.setFocus();
        QTest::keyClicks(&box, text);
    }
    static QString ShownPanel(QDialog& step) { return step.findChild<QStackedWidget*>()->currentWidget()->objectName(); }

    // The settings step from the keyboard: each page reached with Alt+N,
    // the year typed where the step stops on it, the company made after the
    // last page.
    void KeyboardSettings(QDialog& step) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&step));
        Keys(*Child(step, "txtParameter(20)"), QString::fromStdString(companyName_));
        Keys(*Child(step, "txtAbbr"), QString::fromStdString(Alias()));
        auto* kind = Child<QComboBox>(step, "cmbDBType");
        if (GetParam() == DbKind::Server && kind->currentIndex() != 1) {
            kind->setFocus();
            QTest::keyClick(kind, Qt::Key_Down);
        }
        if (GetParam() == DbKind::File) {
            prompt.QueueFile((folder.Path() / "companies" / (Alias() + "0708")).string());
            std::filesystem::create_directories(folder.Path() / "companies");
            auto* browse = Child<QPushButton>(step, "cmdLookup(0)");
            browse->setFocus();
            QTest::keyClick(browse, Qt::Key_Space);
        }
        ASSERT_FALSE(Child(step, "txtLocation")->text().isEmpty()) << prompt.LastMessage();
        for (const char* panel : {"picParPanel(1)", "picParPanel(2)", "picParPanel(3)"}) {
            AltKey(step, Qt::Key_N, "cmdOK");
            ASSERT_EQ(ShownPanel(step).toStdString(), panel) << prompt.LastMessage();
        }
        // The year proposed from today is in view; the one the company keeps is typed.
        auto* from = Child<QDateEdit>(step, "DTPickFromDate");
        auto* to = Child<QDateEdit>(step, "DTPickToDate");
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == from || from->isAncestorOf(focused));
        for (auto [box, text] : {std::pair{from, "01/04/2007"}, std::pair{to, "31/03/2008"}}) {
            box->setFocus();
            box->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClicks(box, QString(text).remove('/'));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        EXPECT_EQ(from->date(), QDate(2007, 4, 1));
        EXPECT_EQ(to->date(), QDate(2008, 3, 31));
        if (serverAdminPassword_.size()) prompt.QueueSecret(serverAdminPassword_);
        for (int page = 4; page <= 11; ++page) {
            AltKey(step, Qt::Key_N, "cmdOK");
            ASSERT_EQ(ShownPanel(step).toStdString(), "picParPanel(" + std::to_string(page) + ")");
        }
        AltKey(step, Qt::Key_N, "cmdOK");
        EXPECT_FALSE(step.isVisible()) << prompt.LastMessage();
    }

    // A ledger account filed under the first sub-category of `accountType`
    // (6 the sales documents offer, 5 the purchase ones); its code as the
    // screen gives it.
    std::string NewAccount(int accountType, const QString& title) {
        Menu("mnu_account");
        QWidget* screen = Screen("zraccountmaster");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        const auto node = Rows("SELECT \"Crdr\", \"Categorycode\", \"Subcategorycode\" FROM \"CategoryMaster\" "
                               "WHERE \"Accounttype\" = ? ORDER BY \"Categorycode\", \"Subcategorycode\"",
                               {Value(accountType)});
        EXPECT_FALSE(node.empty());
        if (node.empty()) return {};
        std::string key = "CT" + node.front();
        std::replace(key.begin(), key.end(), '|', ',');
        auto* tree = screen->findChild<CategoryTreeView*>();
        EXPECT_TRUE(tree && tree->ClickKey(key)) << key;
        Click(*screen, "cmdNew");
        const std::string code = Child(*screen, "txtCode")->text().toStdString();
        TypeAndLeave(*screen, "txtAccountTitle", title);
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "Account Number Is : " + code);
        // Closed as the clerk closes it, the documents staying open.
        prompt.QueueAnswer(Answer::Yes);
        Click(*screen, "cmdCancel");
        prompt.Clear();
        QCoreApplication::processEvents();
        return code;
    }

    static bool Lists(QComboBox& box, const QString& title) {
        for (int i = 0; i < box.count(); ++i)
            if (box.itemText(i).startsWith(title)) return true;
        return false;
    }
};

TEST_P(FirstBillJourneyTest, TheWizardIsPassedByKeyAndTheFirstBillNamesItsMissingMasterAndListsANewOne) {
    FirstRun([this](ModalSteps& steps) {
        steps.On("frmParameter", [this](QDialog& step) { KeyboardSettings(step); });
        // No product class taken: the company has no product yet.
        steps.On("frmItemClass", [](QDialog& step) { Click(step, "cmdNext"); });
    });
    if (HasFatalFailure()) return;
    // The year typed, not the one proposed from today.
    const auto year = Rows("SELECT \"financialyearfrom\", \"financialyearto\" FROM \"Par\"");
    ASSERT_EQ(year.size(), 1u);
    EXPECT_EQ(year.front().substr(0, 10), "2007-04-01") << year.front();
    EXPECT_NE(year.front().find("|2008-03-31"), std::string::npos) << year.front();

    Menu("mnuTSChallan_cum_Invoice");
    QWidget* bill = Screen("frmStockOutward");
    ASSERT_NE(bill, nullptr);
    prompt.Clear();
    Click(*bill, "cmdNew");
    EXPECT_EQ(prompt.LastMessage(), MissingMasterText(Master::Product));
    EXPECT_NE(prompt.LastMessage().find("Master > Product > Master"), std::string::npos);
    // Said once: the next New goes on without it.
    prompt.Clear();
    Click(*bill, "cmdNew");
    EXPECT_EQ(prompt.LastMessage(), "");

    // The documents open while the accounts are made, each with the list
    // of the accounts it posts to.
    const struct {
        const char* item;
        const char* screen;
        const char* list;
        QString title;
    } cases[] = {
        {"mnuTSChallan_cum_Invoice", "frmStockOutward", "cmbSalesAccount", "Counter Sales"},
        {"mnuTSInvoice", "frmSales", "cmbSalesAccount", "Counter Sales"},
        {"mnuTPInvoice", "frmPurchase", "cmbPurchaseAccount", "Local Purchases"},
        {"mnuTPInvoiceChallan", "frmStockInward", "cmbPurchaseAccount", "Local Purchases"},
    };
    for (const auto& c : cases) {
        if (std::string(c.screen) != "frmStockOutward") Menu(c.item);
        QWidget* screen = Screen(c.screen);
        ASSERT_NE(screen, nullptr) << c.screen;
        EXPECT_FALSE(Lists(*Child<QComboBox>(*screen, c.list), c.title)) << c.screen;
    }
    ASSERT_FALSE(NewAccount(6, "Counter Sales").empty());
    ASSERT_FALSE(NewAccount(5, "Local Purchases").empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        QWidget* screen = Screen(c.screen);
        auto* list = Child<QComboBox>(*screen, c.list);
        QMdiSubWindow* frame = nullptr;
        for (QMdiSubWindow* sub : Current().window->MdiArea()->subWindowList())
            if (sub->widget() == screen) frame = sub;
        ASSERT_NE(frame, nullptr);
        Current().window->MdiArea()->setActiveSubWindow(frame);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Lists(*list, c.title));
    }

    // The product master's New is its button, and Alt+N from the keyboard:
    // here it names the class the company still lacks.
    Menu("mnuMIMaster");
    QWidget* products = Screen("frmItemMaster");
    ASSERT_NE(products, nullptr);
    Current().window->activateWindow();
    products->setFocus();
    prompt.Clear();
    AltKey(*products, Qt::Key_N, "cmdNew");
    EXPECT_EQ(static_cast<ScreenFrame*>(products)->Mode(), FormMode::New);
    EXPECT_EQ(prompt.LastMessage(), MissingMasterText(Master::ItemClass));
    CheckStep("first bill");
}

JOURNEYS_ON_BOTH_ENGINES(FirstBillJourneyTest);

}  // namespace
}  // namespace veltrano::test
