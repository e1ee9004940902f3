#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "app/accounts/zrbank.h"
#include "tests/app/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

using zrbankTest = AccountsTest;

TEST_P(zrbankTest, TheRecordIsReadOnceAndKeepsEditsOnlyInNewAndModify) {
    Insert(*Company(), "BankMaster", {{"accountcode", "BA1"}, {"bankname", "Stored Bank"}, {"notes", Value()}});
    struct Case {
        int mode;
        const char* shown;  // bank name shown at activation
        const char* kept;   // bank name in the record after typing and OK
        bool loaded;
    } cases[] = {
        {1, "", "Typed", false},  // New: the database is not read
        {2, "Stored Bank", "Typed", true},
        {0, "Stored Bank", "Stored Bank", true},
        {3, "Stored Bank", "Stored Bank", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        g.gBankInfo = BankInfo{};
        g.gBankInfo.accountcode = "BA1";
        g.gScreenMode = c.mode;
        bool loaded = false;
        zrbank d(g, "Title", loaded);
        d.Activate();
        EXPECT_EQ(Child(d, "txtbankname")->text().toStdString(), c.shown);
        EXPECT_EQ(Child(d, "txtnotes")->text(), "");
        Type(d, "txtbankname", "Typed");
        d.Ok();
        EXPECT_EQ(g.gBankInfo.bankname, c.kept);
        EXPECT_EQ(loaded, c.loaded);
    }
    EXPECT_EQ(Text("SELECT \"bankname\" FROM \"BankMaster\""), "Stored Bank");
}

// The dialog opens in the middle of the screen, wherever its caller stands.
TEST_P(zrbankTest, OpensCentredOnTheScreen) {
    QWidget caller;
    caller.setGeometry(0, 0, 200, 100);
    bool loaded = false;
    zrbank d(g, "Title", loaded, &caller);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    const QPoint centred(area.x() + (area.width() - d.width()) / 2, area.y() + (area.height() - d.height()) / 2);
    EXPECT_EQ(d.pos(), centred);
    d.show();  // not moved over its caller
    EXPECT_EQ(d.pos(), centred);
}

DA_ON_BOTH_ENGINES(zrbankTest);

}  // namespace
}  // namespace veltrano::test
