/*
 * Focuses controls of two account screens one by one and compares the help text each screen emits
 * with a table. Both tests build a screen and hand it to Check, which gathers the emitted texts in
 * one list, emptied before each step, and finally closes the screen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>

#include <optional>
#include <string>
#include <vector>

#include "app/accounts/zrCategory.h"
#include "app/accounts/zraccountmaster.h"
#include "tests/app/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

// What each control sends to the help panel when it gets the focus (nullopt:
// nothing, the field selects its text instead), and "Ready" at the close.
struct FocusCase {
    const char* control;
    std::optional<std::string> text;
};

class HelpTagsTest : public AccountsTest {
protected:
    // A template because the connect below names the signal through the concrete screen class.
    template <typename Screen>
    void Check(Screen& screen, const std::vector<FocusCase>& cases) {
        std::vector<std::string> sent;
        QObject::connect(&screen, &Screen::helpText, [&sent](const QString& t) { sent.push_back(t.toStdString()); });
        for (const FocusCase& c : cases) {
            SCOPED_TRACE(c.control);
            sent.clear();
            QWidget* w = screen.template findChild<QWidget*>(c.control);
            // A missing control ends Check here, so later cases and the close go untried.
            ASSERT_NE(w, nullptr);
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            // sendEvent delivers before it returns, so the list can be compared at once.
            QApplication::sendEvent(w, &in);
            // Tests presence, not content: "" for cmdOK still demands one emission, an empty text,
            // while nullopt demands none.
            if (c.text) {
                // Comparing whole lists also fails a control that sends its text twice.
                EXPECT_EQ(sent, std::vector<std::string>{*c.text});
            } else {
                EXPECT_TRUE(sent.empty());
            }
        }
        sent.clear();
        prompt.QueueAnswer(Answer::Yes);  // the ledger screen asks before it closes
        ASSERT_TRUE(screen.close());
        EXPECT_EQ(sent, std::vector<std::string>{"Ready"});
    }
};

TEST_P(HelpTagsTest, ChartOfAccountsSendsItsTags) {
    zrCategory s(g);
    Check(s, {{"txtCategoryCode", "Category Code."},
              {"txtsubcategoryname", "Sub Category Name."},
              {"cmbaccounttype", "Type of Account."},
              {"cmdNew", "New"},
              {"cmdOK", ""},
              {"txtCategoryOrder", std::nullopt},
              {"cmdShowAccount", std::nullopt}});
}

TEST_P(HelpTagsTest, LedgerAccountSendsItsTags) {
    zraccountmaster s(g);
    Check(s, {{"txtCode", "Account Code."},
              {"txtDescription", "Description For The Account."},
              {"txtopeningbalance", "Opening Balance."},
              {"cmdNew", "New"},
              {"ChkClosed", ""},
              {"cmdmore", ""},
              {"cmbCrDr", std::nullopt},
              {"txtMap", std::nullopt}});
}

DA_ON_BOTH_ENGINES(HelpTagsTest);

}  // namespace
}  // namespace veltrano::test
