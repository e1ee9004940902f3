// The list steps' template titles and checks.
#include "wizard/AccountListRules.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TestHelpers.h"

namespace veltrano::wizard {
namespace {

// The titles come back one per data row, in file order. An empty title stays as an empty string
// instead of being dropped, so positions still match the file, and a comma inside quotes does not
// split a title.
TEST(AccountListRules, TemplateTitlesOrTheFailure) {
    const test::ScratchFolder dir;
    std::ofstream(dir / "good.csv") << "Code,AccountTitle\n1,Computers\n2,\n3,\"Plant, Machinery\"\n";
    std::ofstream(dir / "nocolumn.csv") << "title\nComputers\n";
    const TemplateTitles good = ReadTitles(dir / "good.csv");
    EXPECT_EQ(good.titles, (std::vector<std::string>{"Computers", "", "Plant, Machinery"}));
    EXPECT_FALSE(good.failure);
    // A file without the AccountTitle column and a file that does not exist end alike: no titles,
    // and a failure text that holds the file's name.
    for (const char* bad : {"nocolumn.csv", "missing.csv"}) {
        const TemplateTitles read = ReadTitles(dir / bad);
        EXPECT_TRUE(read.titles.empty()) << bad;
        ASSERT_TRUE(read.failure) << bad;
        EXPECT_NE(read.failure->find(bad), std::string::npos) << *read.failure;
    }
}

TEST(AccountListRules, EveryDataRowNeedsANameTickedOrNot) {
    // Rows count from 1 and the tick does not matter: unticked row 4 holds a single blank, which
    // counts as no name.
    std::vector<ListedAccount> rows{{true, "Land"}, {false, "Plant"}, {false, "Computers"}, {false, " "}};
    EXPECT_EQ(ValidateFixedAssets(rows)->message, "Please enter a valid Fixed Asset account name in Row 4");
    EXPECT_EQ(ValidateFixedAssets(rows)->row, 4);
    rows[1].name.clear();
    // With row 2 emptied as well, the earlier row is the one reported, although row 4 is still
    // blank.
    EXPECT_EQ(ValidateExpenses(rows)->message, "Please enter a valid Expense Account name in Row 2");
    EXPECT_FALSE(ValidateExpenses({{true, "Rent"}, {false, "Wages"}}));
    EXPECT_FALSE(ValidateFixedAssets({}));
    // A balance ticks its row when it is above zero, so nil and negative balances leave it
    // unticked.
    EXPECT_TRUE(BalanceTicks(0.01));
    EXPECT_FALSE(BalanceTicks(0));
    EXPECT_FALSE(BalanceTicks(-5));
}

}  // namespace
}  // namespace veltrano::wizard
