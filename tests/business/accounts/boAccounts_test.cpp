// Accounts read in depth: the sub-category row and the roll-up account come
// with each account, a self roll-up is a code-only link, and a loop of
// roll-ups ends in one.
#include "business/accounts/boAccounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

class boAccountsTest : public CompanyTest {
protected:
    boAccounts accounts;

    void SetUp() override {
        CompanyTest::SetUp();
        accounts.Initial(Company());
    }
};

TEST_P(boAccountsTest, AnAccountComesWithItsSubCategoryRowAndItsRollUp) {
    StoreCategory("CA", "CK", 2, 0, "S4");
    StoreAccount("CK1", "CA", "CK", 0, false, 10, "CK2");
    StoreAccount("CK2", "CA", "CK", 0, false, 20, "CK2 ");  // a self roll-up stored with a blank

    ASSERT_TRUE(accounts.ReadAll("CK1"));
    ASSERT_EQ(accounts.Count(), 1);
    auto a = accounts.Item("ck1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Subcategory()->Schedule, "S4");
    EXPECT_EQ(a->Subcategory()->LastAccountNo, 2);
    EXPECT_DOUBLE_EQ(a->Closingbal, 10);
    auto b = a->AccountMap();
    EXPECT_EQ(b->Account, "CK2");
    EXPECT_DOUBLE_EQ(b->Closingbal, 20);  // loaded in full
    EXPECT_EQ(b->AccountMap()->Account, "CK2");
    EXPECT_EQ(b->AccountMap()->Accounttitle, "");  // the code alone
    EXPECT_EQ(a->objCustomer()->accountcode, "");  // records are not loaded
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boAccountsTest, ALoopOfRollUpsEndsInACodeOnlyLink) {
    StoreAccount("A1", "CA", "", 0, false, 0, "B1");
    StoreAccount("B1", "CA", "", 0, false, 0, "A1");
    ASSERT_TRUE(accounts.ReadAll("A1"));
    auto a = accounts.Item("A1");
    auto b = a->AccountMap();
    EXPECT_EQ(b->Account, "B1");
    EXPECT_EQ(b->Accounttitle, "Account B1");
    EXPECT_EQ(b->AccountMap()->Account, "A1");
    EXPECT_EQ(b->AccountMap()->Accounttitle, "");
    EXPECT_NE(b->AccountMap(), a);
    // No sub-category code: the link is a new empty row.
    EXPECT_EQ(a->Subcategory()->AccountType, 0);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boAccountsTest, EachReadReplacesWhatTheCollectionHeld) {
    StoreAccount("A1", "CA", "CK");
    StoreAccount("A2", "CA", "CK");
    ASSERT_TRUE(accounts.ReadAll(" "));
    EXPECT_EQ(accounts.Count(), 2);
    EXPECT_FALSE(accounts.ReadAll("NOSUCH"));
    EXPECT_EQ(accounts.Count(), 0);
    EXPECT_EQ(Boxes(), 0u);
}

DA_ON_BOTH_ENGINES(boAccountsTest);

}  // namespace
}  // namespace veltrano::test
