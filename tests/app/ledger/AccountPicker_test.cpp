/*
 * Checks the three-level account picker, where categories lead to sub-categories and those to
 * accounts, each level with an available list (side 0) and a chosen list (side 1). The first two
 * tests drive the picker directly: they mark entries as selected, move them across and compare the
 * codes on both sides. The last one goes through the screen and makes its query fail. The seeded
 * data gives two categories the same sub-category code, so the tests also pin down how accounts
 * behave when two chosen entries lead to them.
 */
#include "app/ledger/AccountPicker.h"

#include <QApplication>

#include "app/ledger/frmAccountPicker.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class AccountPickerTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // Two categories share the sub-category code "01".
        for (auto [cat, catName, sub, subName] :
             {std::tuple{"AS", "Assets", "01", "Cash"}, std::tuple{"AS", "Assets", "02", "Banks"},
              std::tuple{"LI", "Liabilities", "01", "Loans"}})
            Insert(*Company(), "CategoryMaster",
                   {{"Categorycode", cat}, {"Categoryname", catName}, {"Subcategorycode", sub},
                    {"Subcategoryname", subName}});
        // C1 and C2 sit under Assets 01, C3 under Assets 02 and L1 under Liabilities 01. C3 is
        // thus the one account that the shared code does not reach.
        Account("C1", 0, Value(), "AS", "01");
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", "C2"}, {"Accounttitle", "CASH BOOK"}, {"Categorycode", "AS"}, {"Subcategorycode", "01"}});
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", "C3"}, {"Accounttitle", "Petty Cash"}, {"Categorycode", "AS"}, {"Subcategorycode", "02"}});
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", "L1"}, {"Accounttitle", "Cash Credit"}, {"Categorycode", "LI"}, {"Subcategorycode", "01"}});
    }

    // Keeps the order of the list. Tests that care only about which accounts are present sort the
    // result first.
    static std::vector<std::string> Codes(const std::vector<PickerEntry>& list) {
        std::vector<std::string> codes;
        for (const auto& e : list) codes.push_back(e.code);
        return codes;
    }
};

TEST_P(AccountPickerTest, SelectAllChoosesEveryAccountOnceAndMovingBackTakesChildrenAlong) {
    AccountPicker picker(Db());
    picker.FillCategories();
    picker.SelectAll();
    for (auto level : {PickerLevel::Category, PickerLevel::SubCategory, PickerLevel::Account})
        EXPECT_TRUE(picker.List(level, 0).empty());
    // Code 01 appears twice, once for each category, while the accounts below it must still be
    // listed only once.
    EXPECT_EQ(Codes(picker.List(PickerLevel::SubCategory, 1)), (std::vector<std::string>{"02", "01", "01"}));
    std::vector<std::string> chosen = Codes(picker.List(PickerLevel::Account, 1));
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"C1", "C2", "C3", "L1"}));

    // Assets back: its sub-categories leave both sides; the accounts of the
    // shared code stay listed through Liabilities' entry.
    picker.List(PickerLevel::Category, 1)[0].selected = true;
    picker.MoveLeft(PickerLevel::Category);
    EXPECT_EQ(Codes(picker.List(PickerLevel::Category, 0)), std::vector<std::string>{"AS"});
    EXPECT_EQ(Codes(picker.List(PickerLevel::SubCategory, 1)), std::vector<std::string>{"01"});
    std::vector<std::string> left = Codes(picker.List(PickerLevel::Account, 0));
    std::sort(left.begin(), left.end());
    // C3 drops out because only Assets led to it. C1 and C2 stay although they belong to Assets,
    // since accounts are matched by sub-category code alone.
    EXPECT_EQ(left, (std::vector<std::string>{"C1", "C2", "L1"}));
    EXPECT_TRUE(picker.List(PickerLevel::Account, 1).empty());
}

TEST_P(AccountPickerTest, SelectsAvailableAccountsByTheStartOfTheirTitle) {
    AccountPicker picker(Db());
    picker.FillCategories();
    picker.List(PickerLevel::Category, 0)[0].selected = true;  // Assets
    picker.MoveRight(PickerLevel::Category);
    for (auto& s : picker.List(PickerLevel::SubCategory, 0)) s.selected = true;
    picker.MoveRight(PickerLevel::SubCategory);
    // Spaces around the text and its case are ignored, but the match must be at the start: "CASH
    // BOOK" and "Cash Credit" qualify, "Petty Cash" does not. L1 is on offer without Liabilities
    // being chosen, through the shared code 01.
    picker.SelectByTitle("  cash ");
    picker.MoveRight(PickerLevel::Account);
    EXPECT_EQ(picker.ChosenAccounts(), (std::vector<std::string>{"C2\tCASH BOOK", "L1\tCash Credit"}));
    picker.SelectByTitle("");
    picker.MoveRight(PickerLevel::Account);
    // The second move adds the remaining C1 and C3 to the two already chosen, 4 in all.
    EXPECT_EQ(picker.List(PickerLevel::Account, 1).size(), 4u);
}

// A choice of everything that fails part-way says so and gives the pointer
// back.
TEST_P(AccountPickerTest, SelectAllThatFailsGivesThePointerBack) {
    // The screen is built while the table still exists, so the failure comes from the button and
    // not from opening.
    frmAccountPicker screen(Db(), true);
    Db().Execute(R"(ALTER TABLE "CategoryMaster" RENAME TO "CategoryMasterAway")");
    Click(screen, "cmdSelectAll");
    // The name is restored before the checks, so the table is back whatever they find.
    Db().Execute(R"(ALTER TABLE "CategoryMasterAway" RENAME TO "CategoryMaster")");
    EXPECT_FALSE(prompt.LastMessage().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

DA_ON_BOTH_ENGINES(AccountPickerTest);

}  // namespace
}  // namespace veltrano::test
