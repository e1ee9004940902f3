// Two clerks on one account: a posting still open while an opening balance
// is saved, a save of an account that changed since it was displayed, and a
// posting that arrives between the delete's question and the delete.
#include <gtest/gtest.h>

#include <QLabel>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/accounts/AccountRules.h"
#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/OpeningBalances.h"
#include "app/accounts/zraccountmaster.h"
#include "app/core/ZRTRANS.h"
#include "data/core/ChangeCounter.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/accounts/AccountsFixture.h"
#include "tests/support/HookedPrompt.h"
#include "tests/support/LockWait.h"

namespace veltrano::test {
namespace {

// Sets up two clerks in one process: g from the base fixture and a second set of globals. They
// need separate connections, because transactions and locks belong to a connection, and on a
// shared one neither clerk would ever wait for the other.
class ConcurrentSavesTest : public AccountsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the second connection copies the company's connection
        // string. The parameters are loaded once that connection is open.
        AccountsTest::SetUp();
        MakeCategory("CA", "AB", 0, 2);
        other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
        other.gCompanyDb->Open();
        other.gUserId = "CLERK2";
        ASSERT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);
    }
    void TearDown() override {
        // Closes the second clerk's connection before the base fixture takes down its own part.
        other.CloseCompany();
        AccountsTest::TearDown();
    }

    double Opening(const char* code) {
        return Db().Scalar("SELECT \"Openingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {code}).AsDouble();
    }

    ZRGBL other;  // the second clerk, on a connection of his own
};

// The closing balance must include both changes: opening 500 credit plus the posted 100 credit
// gives 600. A save that worked from the balance before the posting would leave 500. The account
// form and the opening balance panel save by different paths, so each has a case.
TEST_P(ConcurrentSavesTest, AnOpeningBalanceSavedWhileAPostingIsOpenKeepsThePosting) {
    const AccountNode node{"CA", "AB", 0};
    struct Case {
        const char* code;
        std::function<void(ZRGBL&)> saveOpening500Cr;
    } cases[] = {
        {"AB1",
         [&](ZRGBL& clerk) {
             auto shown = LoadAccount(*clerk.gCompanyDb, node, "AB1");
             ASSERT_TRUE(shown);
             AccountFields f = shown->fields;
             f.openingBal = 500;
             f.obCredit = true;
             EXPECT_TRUE(ModifyAccount(clerk, node, f, shown->changeCount, kNormal, {}, nullptr));
         }},
        {"AB2",
         [&](ZRGBL& clerk) {
             auto rows = FillOpeningBalances(*clerk.gCompanyDb, BalanceChoice::SubCategory, "CT0,CA,AB", true);
             for (auto& r : rows) {
                 if (r.code != "AB2") continue;
                 r.opening = 500;
                 r.obCredit = true;
             }
             // AB1 from the first case lies in the same subcategory, but only AB2 was changed, so
             // the save counts one row.
             EXPECT_EQ(SaveOpeningBalances(clerk, rows), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        MakeLedger("CA", "AB", c.code, 0, false, 0);
        // The posting is written but left uncommitted before the clerk's thread starts, so that
        // the clerk meets its lock. The last digit of the code, 1 or 2, keeps the two postings
        // under J4/001 apart.
        TransactionGuard posting(Db());
        ZRTRANS::PostToLedger(g, "J4/001", *Date::FromParts(2007, 4, 2), c.code[2] - '0', 1, 100, c.code, "J", true,
                              "N");
        const LockWaitProbe probe(Company()->ConnectionString());
        std::thread clerk([&] { c.saveOpening500Cr(other); });
        // The commit waits until the clerk is really blocked, otherwise the two saves might not
        // overlap at all. EXPECT is used because an ASSERT would return with the thread still
        // joinable, which ends the program. Joining before the commit would hang, as the clerk
        // waits for a lock held here.
        EXPECT_TRUE(probe.WaitUntilBlocked()) << "the second save never waited for the lock";
        posting.Commit();
        clerk.join();
        EXPECT_DOUBLE_EQ(Opening(c.code), 500);
        EXPECT_DOUBLE_EQ(Closing(c.code), 600);
        EXPECT_TRUE(Db().Scalar("SELECT \"Cbcrdr\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {c.code})
                        .AsBool());
    }
}

TEST_P(ConcurrentSavesTest, ASaveOfAnAccountChangedSinceItWasShownIsRefusedUntilShownAgain) {
    MakeLedger("CA", "AB", "AB1", 0, false, 0, "Stores");
    zraccountmaster first(g), second(other);
    // Both screens show the account before either one saves, so both hold the same change count.
    // The first save makes the second screen's count out of date.
    for (auto* s : {&first, &second}) {
        s->ModeButton(FormMode::Modify)->click();
        ASSERT_TRUE(s->Tree()->ClickKey("CT0,CA,AB"));
        Type(*s, "txtCode", "AB1");
        s->DisplayAccount();
    }
    Type(first, "txtDescription", "first clerk");
    Click(first, "cmdOK");
    Type(second, "txtAccountTitle", "Second title");
    Click(second, "cmdOK");

    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    EXPECT_EQ(Text("SELECT \"Description\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'AB1'"), "first clerk");
    // The refused save leaves no trace: the title is unchanged and the log holds just the first
    // clerk's modification.
    EXPECT_EQ(Text("SELECT \"Accounttitle\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'AB1'"), "Stores");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), 1);

    // Showing the account again fetches the new count and also the first clerk's description, so
    // the second save keeps that text instead of writing back the old one.
    Type(second, "txtCode", "AB1");
    second.DisplayAccount();
    Type(second, "txtAccountTitle", "Second title");
    Click(second, "cmdOK");
    EXPECT_EQ(Text("SELECT \"Accounttitle\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'AB1'"), "Second title");
    EXPECT_EQ(Text("SELECT \"Description\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'AB1'"), "first clerk");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), 2);
}

// The panel saves all rows or none. AB1 was not touched by anyone else, yet its change from 10 to
// 15 must be undone because AB2 in the same save is out of date.
TEST_P(ConcurrentSavesTest, TheOpeningBalancePanelRefusesAnAccountSavedSinceTheFill) {
    MakeLedger("CA", "AB", "AB1", 10, true, 10);
    MakeLedger("CA", "AB", "AB2", 20, true, 20);
    auto rows = FillOpeningBalances(Db(), BalanceChoice::SubCategory, "CT0,CA,AB", true);
    ASSERT_EQ(rows.size(), 2u);
    for (auto& r : rows) r.opening += 5;

    const AccountNode node{"CA", "AB", 0};
    auto shown = LoadAccount(*other.gCompanyDb, node, "AB2");
    AccountFields f = shown->fields;
    f.openingBal = 50;
    ASSERT_TRUE(ModifyAccount(other, node, f, shown->changeCount, kNormal, {}, nullptr));

    EXPECT_EQ(RaisedNumber([&] { SaveOpeningBalances(g, rows); }), kErrChangedSinceDisplay);
    EXPECT_DOUBLE_EQ(Opening("AB1"), 10);  // nothing of the refused save stays
    EXPECT_DOUBLE_EQ(Opening("AB2"), 50);
}

TEST_P(ConcurrentSavesTest, APostingBetweenTheDeleteQuestionAndTheDeleteStopsIt) {
    MakeLedger("CA", "AB", "AB1", 0, false, 0, "Soon used");
    HookedPrompt hooked(prompt);
    ScopedPrompt installed(hooked);
    // Runs when the delete asks for its input, which is after the screen has shown the account.
    // The posting is committed on the other connection before the answer returns, so the delete
    // can find it only by looking again after the question.
    hooked.beforeInput = [&] {
        TransactionGuard save(*other.gCompanyDb);
        ZRTRANS::PostToLedger(other, "J4/007", *Date::FromParts(2007, 4, 2), 1, 1, 25, "AB1", "J", false, "N");
        save.Commit();
    };
    // The answer the delete will receive, queued on the inner prompt that the hooked one wraps.
    prompt.QueueInput("duplicate");
    zraccountmaster s(g);
    s.ModeButton(FormMode::Delete)->click();
    ASSERT_TRUE(s.Tree()->ClickKey("CT0,CA,AB"));
    Type(s, "txtCode", "AB1");
    s.DisplayAccount();
    Click(s, "cmdOK");

    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Board), 1u);
    // The message names the voucher posted during the question, which shows that the check ran on
    // fresh data. The account stays and no deletion is logged.
    EXPECT_EQ(prompt.Entries().back().text,
              "Cannot Delete Account. Account Is In Use.\r\nAccount is in use by voucherno J4/007.\r\n"
              "To find out all the vouchers, view the ledger of the account.\r\n");
    EXPECT_EQ(Count("FROM \"AccountMaster\" WHERE \"Accountcode\" = 'AB1'"), 1);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'D'"), 0);
}

DA_ON_BOTH_ENGINES(ConcurrentSavesTest);

}  // namespace
}  // namespace veltrano::test
