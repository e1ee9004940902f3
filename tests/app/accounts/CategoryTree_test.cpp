/*
 * Checks how category keys are taken apart and how the stored categories become one flat list of
 * tree nodes. The key functions are tested alone, without a database. The tree tests write
 * categories through the fixture, build the tree from the same connection and compare keys,
 * labels, selection and failures. Parents come directly before their children in the list, so a
 * node's index depends on all rows before it.
 */
#include <gtest/gtest.h>

#include "app/accounts/CategoryTree.h"
#include "tests/app/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

// A key is "CT" with the side number attached, then category and subcategory after commas:
// "CT-1,AB,CD" gives side "-1", category "AB" and code "CD". Root and side keys hold no category,
// so the category comes back as "CT" and the code as the whole key.
TEST(CategoryKeys, LevelSideAndCodesComeFromTheKey) {
    struct Case {
        const char* key;
        NodeLevel level;
        const char* side;
        const char* category;
        const char* code;
    } cases[] = {
        {"CT", NodeLevel::Root, "", "CT", "CT"},
        {"CT0", NodeLevel::Side, "0", "CT", "CT0"},
        {"CT-1", NodeLevel::Side, "-1", "CT", "CT-1"},
        {"CT2,AB", NodeLevel::Category, "2", "AB", "AB"},
        {"CT0,AB,CD", NodeLevel::SubCategory, "0", "AB", "CD"},
        {"CT-1,AB,CD", NodeLevel::SubCategory, "-1", "AB", "CD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LevelOfKey(c.key), c.level);
        EXPECT_EQ(GetSideFromKey(c.key), c.side);
        EXPECT_EQ(CategoryCodeFromKey(c.key), c.category);
        EXPECT_EQ(GetCodeFromKey(c.key), c.code);
    }
}

using CategoryTreeTest = AccountsTest;

TEST_P(CategoryTreeTest, EmptyTableGivesTheFiveFixedNodesWithLiabilitySelected) {
    CategoryTreeResult tree = BuildCategoryTree(Db(), false);
    ASSERT_EQ(tree.nodes.size(), 5u);
    EXPECT_EQ(NodePath(tree.nodes, tree.selected), "Balance Sheet\\Liability");
    EXPECT_TRUE(tree.failures.empty());
}

TEST_P(CategoryTreeTest, CategoriesSortByOrderAndAClashingNameStopsOnlyItsSide) {
    MakeCategory("LB", "L2", 0, 2, "02", "01");
    MakeCategory("LA", "L1", 0, 2, "01", "00");
    MakeCategory("AS", "A1", -1, 2, "01", "00", 0, false, "One");
    MakeCategory("AS", "A2", -1, 2, "01", "01", 0, false, "Other");  // same code, another name
    MakeCategory("PL", "P1", 1, 2, "01", "00");
    MakeCategory("XX", "X1", 7, 2, "01", "00");                        // no such side: not shown

    CategoryTreeResult tree = BuildCategoryTree(Db(), true);
    std::vector<std::string> keys;
    for (const auto& n : tree.nodes) keys.push_back(n.key);
    // LA was stored after LB but sorts first, as its order is "01" against "02". The name clash
    // under AS costs one failure, yet A2 still appears below the first AS node and the sides after
    // it are built.
    EXPECT_EQ(keys, (std::vector<std::string>{"CT", "CT0", "CT0,LA", "CT0,LA,L1", "CT0,LB", "CT0,LB,L2", "CT-1",
                                              "CT-1,AS", "CT-1,AS,A1", "CT-1,AS,A2", "CT1", "CT1,PL", "CT1,PL,P1",
                                              "CT2"}));
    ASSERT_EQ(tree.failures.size(), 1u);
    EXPECT_EQ(tree.nodes[2].text, "01 - Cat");
    EXPECT_TRUE(tree.nodes[3].blue);
}

DA_ON_BOTH_ENGINES(CategoryTreeTest);

}  // namespace
}  // namespace veltrano::test
