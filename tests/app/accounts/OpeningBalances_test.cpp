/*
 * Tests how opening balances of accounts are listed, edited, saved and checked for tallying. Rows
 * are filled from the account master for a tree key and a balance choice; an edited opening moves
 * the row's closing, and the save carries only the change of opening into the stored closing.
 * Balances are signed, credit positive and debit negative, while the grid shows an amount with Dr
 * or Cr. Some tests call the functions directly and others drive the zraccountmaster screen, whose
 * tally label must follow what its saves leave in the database.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>

#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/OpeningBalances.h"
#include "app/accounts/zraccountmaster.h"
#include "app/core/ZRTRANS.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/GridModel.h"
#include "tests/app/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

using OpeningBalancesTest = AccountsTest;

// The closing is the one read plus the change in signed opening, with credit positive. From 100 Dr
// to 120 Dr the change is -20, so -50 becomes -70, shown as 70 Dr; from 100 Dr to 100 Cr it is
// +200, giving 150 Cr.
TEST(OpeningBalanceRule, ClosingFollowsTheSignedOpeningFromTheValuesAsRead) {
    BalanceRow r;
    r.readOpening = r.opening = 100;
    r.readClosing = -50;
    struct Case {
        double opening;
        bool credit;
        double closing;
        bool cbCredit;
    } cases[] = {{120, false, 70, false}, {100, true, 150, true}, {100, false, 50, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opening);
        // The same row serves the cases in turn, so the last one, back at 100 Dr, gives 50 Dr only
        // if the sum starts from the values read and not from the previous result.
        r.opening = c.opening;
        r.obCredit = c.credit;
        RecomputeClosing(r);
        EXPECT_DOUBLE_EQ(r.closingAmount, c.closing);
        EXPECT_EQ(r.cbCredit, c.cbCredit);
    }
}

TEST_P(OpeningBalancesTest, PanelSaveMovesChangedRowsOnlyAndKeepsPostingsMadeMeanwhile) {
    MakeCategory("CA", "AB", 0, 2);
    MakeLedger("CA", "AB", "AB1", 100, false, -50, "Alpha");
    MakeLedger("CA", "AB", "AB2", 10, true, 10, "Beta");
    zraccountmaster s(g);
    ASSERT_TRUE(s.Tree()->SelectKey("CT0,CA,AB"));
    s.OpenBalancePanel(BalanceChoice::SubCategory);
    GridModel& grid = s.BalanceGrid();
    ASSERT_EQ(grid.MaxRows(), 2);
    ASSERT_EQ(grid.Text(1, 1), "AB1");
    ASSERT_TRUE(grid.TypeText(3, 1, "120"));
    EXPECT_DOUBLE_EQ(grid.Value(5, 1), 70);
    EXPECT_EQ(grid.Text(6, 1), "Dr");
    // The debit total takes in the typed 120 and leaves out AB2, whose 10 is a credit.
    EXPECT_EQ(Child(s, "txtObDr")->text(), "120.00");

    {  // another user's postings after the fill: to the changed and the unchanged account
        TransactionGuard guard(Db());
        // A debit of 30 takes AB1's stored closing from -50 to -80, and the credit of 5 takes
        // AB2's from 10 to 15, while the grid still holds the old figures.
        ZRTRANS::PostToLedger(g, "J4/001", *Date::FromParts(2007, 4, 2), 1, 1, 30, "AB1", "J", false, "N");
        ZRTRANS::PostToLedger(g, "J4/001", *Date::FromParts(2007, 4, 2), 2, 2, 5, "AB2", "J", true, "N");
        guard.Commit();
    }
    QStringList status;
    QObject::connect(&s, &zraccountmaster::helpText, [&](const QString& t) { status << t; });
    Click(s, "cmdSave");
    EXPECT_EQ(status, QStringList({"Account: AB1", "Account: AB2", "Ready"}));
    // Writing the grid's own closing of 70 Dr would have lost the 30 posted meanwhile.
    EXPECT_DOUBLE_EQ(Closing("AB1"), -100);  // -80 moved by the change of -20
    EXPECT_DOUBLE_EQ(Closing("AB2"), 15);    // not changed in the grid: left alone
    EXPECT_DOUBLE_EQ(Db().Scalar("SELECT \"Openingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'AB1'").AsDouble(),
                     120);
    EXPECT_EQ(Count("FROM \"EventLog\""), 0);  // the panel's save is not logged

    // The first save must leave 120 as the new base of comparison, or this one would take another
    // 20 off the closing.
    Click(s, "cmdSave");  // nothing changed since: no second movement
    EXPECT_DOUBLE_EQ(Closing("AB1"), -100);

    // Undo goes back to the figures of the fill, 100 and 50, even though 120 has been saved since.
    Click(s, "cmdUndoAll");
    EXPECT_DOUBLE_EQ(grid.Value(3, 1), 100);
    EXPECT_DOUBLE_EQ(grid.Value(5, 1), 50);
}

// The save names each row's account in the status panel as it goes and
// ends with "Ready", rows left as they were included.
TEST_P(OpeningBalancesTest, SaveTellsEachAccountInTheStatusPanel) {
    MakeCategory("CA", "AB", 0, 2);
    MakeLedger("CA", "AB", "AB1", 100, false, -50, "Alpha");
    MakeLedger("CA", "AB", "AB2", 10, true, 10, "Beta");
    auto rows = FillOpeningBalances(Db(), BalanceChoice::SubCategory, "CT0,CA,AB", true);
    ASSERT_EQ(rows.size(), 2u);
    rows[1].opening = 20;
    std::vector<std::string> shown;
    // The result counts the changed rows, here one, although both accounts are named.
    EXPECT_EQ(SaveOpeningBalances(g, rows, [&](const std::string& text) { shown.push_back(text); }), 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"Account: AB1", "Account: AB2", "Ready"}));
}

TEST_P(OpeningBalancesTest, ChoiceThatDoesNotFitTheNodeGivesAnEmptyGrid) {
    MakeCategory("CA", "AB", 0, 2);
    MakeLedger("CA", "AB", "AB1", 100, false, -50);
    // A subcategory choice needs a key with a subcategory part, whereas a category choice accepts
    // the deeper key and uses its category.
    EXPECT_TRUE(FillOpeningBalances(Db(), BalanceChoice::SubCategory, "CT0,CA", true).empty());
    EXPECT_EQ(FillOpeningBalances(Db(), BalanceChoice::Category, "CT0,CA,AB", true).size(), 1u);
    EXPECT_EQ(FillOpeningBalances(Db(), BalanceChoice::All, "CT", false).size(), 1u);
}

// In doubles 0.1 + 0.2 - 0.3 leaves a tiny remainder, so a comparison with exact zero would report
// a difference where there is none in paise.
TEST_P(OpeningBalancesTest, TallyComparesAtPaise) {
    MakeCategory("CA", "AB", 0, 2);
    MakeCategory("PL", "PX", 1, 2);
    struct Case {
        const char* name;
        std::vector<std::tuple<const char*, const char*, double, bool>> accounts;
        const char* label;
    } cases[] = {
        {"tenths that do not add up exactly in binary",
         {{"AB", "A1", 0.1, false}, {"AB", "A2", 0.2, false}, {"AB", "A3", 0.3, true}},
         ""},
        {"difference off the books", {{"AB", "A1", 100, false}, {"AB", "A2", 60, true}},
         "Opening Balance Sheet does not tally."},
        {"difference in profit and loss", {{"PX", "P1", 40, false}, {"AB", "A2", 0, true}},
         "Profit and Loss accounts with Non Zero opening balances present."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(*Company(), "DELETE FROM \"AccountMaster\"");
        // The closings are all 0, so the label can come only from the openings.
        for (const auto& [sub, code, amount, credit] : c.accounts)
            MakeLedger(std::string(sub) == "AB" ? "CA" : "PL", sub, code, amount, credit, 0);
        EXPECT_EQ(CheckOpeningTally(Db()), c.label);
    }
}

TEST_P(OpeningBalancesTest, TallyLabelFollowsTheSavesOfTheScreen) {
    // Two accounts 100 Dr and 60 Cr: the openings do not tally until one of
    // the screen's saves evens them, by the panel or by OK in Modify.
    MakeCategory("CA", "AB", 0, 2);
    struct Case {
        const char* name;
        std::function<void(zraccountmaster&)> even;
    } cases[] = {
        {"panel save",
         [this](zraccountmaster& s) {
             ASSERT_TRUE(s.Tree()->SelectKey("CT0,CA,AB"));
             s.OpenBalancePanel(BalanceChoice::SubCategory);
             // Row 2 must be the 60 Cr account, since raising the other one would not even the
             // books.
             ASSERT_EQ(s.BalanceGrid().Text(1, 2), "A2");
             ASSERT_TRUE(s.BalanceGrid().TypeText(3, 2, "100"));
             Click(s, "cmdSave");
         }},
        {"modify by OK",
         [this](zraccountmaster& s) {
             s.ModeButton(FormMode::Modify)->click();
             ASSERT_TRUE(s.Tree()->ClickKey("CT0,CA,AB"));
             Type(s, "txtCode", "A2");
             s.DisplayAccount();
             Type(s, "txtopeningbalance", "100");
             s.OpeningBalanceLeft();
             Click(s, "cmdOK");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(*Company(), "DELETE FROM \"AccountMaster\"");
        MakeLedger("CA", "AB", "A1", 100, false, -100, "Alpha");
        MakeLedger("CA", "AB", "A2", 60, true, 60, "Beta");
        zraccountmaster s(g);
        auto* label = Child<QLabel>(s, "lblOpeningBalSum");
        EXPECT_EQ(label->text().toStdString(), "Opening Balance Sheet does not tally.");
        c.even(s);
        // A failed ASSERT inside the lambda leaves only the lambda, so this check also stops a
        // case whose save never happened, before the label is judged.
        ASSERT_EQ(CheckOpeningTally(Db()), "");
        EXPECT_EQ(label->text().toStdString(), "");
    }
}

TEST(OpeningReport, SelectionQuotesCodesThroughTheLiteralHelper) {
    // A quote inside a code is doubled, so A' becomes 'A''' and does not end the literal early.
    EXPECT_EQ(OpeningReportSelection(BalanceChoice::SubCategory, true, "A'", "B"),
              "{accountmaster.categorycode} = 'A''' And {accountmaster.subcategorycode} = 'B'");
    // With the flag false, accounts whose opening and closing are both zero are left out; with it
    // true, the choice of all accounts needs no condition.
    EXPECT_EQ(OpeningReportSelection(BalanceChoice::All, false, "", ""), "Not ({@openingbal}=0 and {@closingbal} =0)");
    EXPECT_EQ(OpeningReportSelection(BalanceChoice::All, true, "", ""), "");
}

DA_ON_BOTH_ENGINES(OpeningBalancesTest);

}  // namespace
}  // namespace veltrano::test
