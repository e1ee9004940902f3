// Ledger accounts: the code drawn from the sub-category's counter (no 16-bit
// cap, nothing written without a sub-category), the balance derived from the
// rounded opening balance, the customer record decided by the link's type,
// and saves that never write a balance back and require the row's counter.
#include "business/accounts/boAccount.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/accounts/boAccounts.h"
#include "data/accounts/AccountCounter.h"
#include "data/core/ChangeCounter.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// Saves, reloads and deletes ledger accounts through boAccount and checks the stored rows, the
// object's own fields and the message boxes. NewAccount builds an unsaved object and Load brings
// back a stored one, both bound to the company database. The tests write inside the transaction
// that CompanyTest::SetUp opened, so a test that rolls back must first commit the rows it still
// wants to read. A chart row has to be stored before a successful Add, because the new code is the
// sub-category plus its counter raised by one.
class boAccountTest : public CompanyTest {
protected:
    // A new account as the new-company wizard fills one.
    std::shared_ptr<boAccount> NewAccount(const std::string& category, const std::string& sub) {
        auto a = std::make_shared<boAccount>();
        a->Initial(Company());
        a->Category = category;
        a->Subcategory()->Subcategory = sub;
        a->Accounttitle = "Cash";
        return a;
    }
    // Null when no row has the code, so callers assert the result before using it. The collection
    // is local; the shared pointer keeps the account alive after it is gone.
    std::shared_ptr<boAccount> Load(const std::string& code) {
        boAccounts accounts;
        accounts.Initial(Company());
        if (!accounts.ReadAll(code)) return nullptr;
        auto a = accounts.Item(code);
        a->Initial(Company());
        return a;
    }
    std::string Counter(const std::string& sub) {
        return One("SELECT \"Lastaccountno\" FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = ?", {sub});
    }
    std::string Customers() { return One("SELECT COUNT(*) FROM \"CustomerMaster\""); }
};

TEST_P(boAccountTest, AddTakesTheNextSerialOfItsSubCategoryWithoutACap) {
    struct Case {
        int last;
        const char* sub;
        const char* code;
    };
    // With a counter of 4, sub-category CK yields CK5. The 32767 case steps past the largest
    // signed 16-bit value and must give BK32768.
    for (const Case c : {Case{4, "CK", "CK5"}, Case{0, "CS", "CS1"}, Case{32767, "BK", "BK32768"}}) {
        SCOPED_TRACE(c.code);
        StoreCategory("CA", c.sub, c.last, 2, "S9");
        auto a = NewAccount("CA", c.sub);
        // Add overwrites whatever code the caller put here.
        a->Account = "ignored";
        ASSERT_TRUE(a->Add());
        EXPECT_EQ(a->Account, c.code);
        // An account added without a roll-up is stored as its own roll-up.
        EXPECT_EQ(One("SELECT \"AccountMap\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {c.code}), c.code);
        // Drawing a number may change the counter alone; schedule and name must come through as
        // they were stored.
        EXPECT_EQ(Rows("SELECT \"Lastaccountno\", \"Schedule\", \"Subcategoryname\" FROM \"CategoryMaster\" WHERE "
                       "\"Subcategorycode\" = ?",
                       {c.sub}),
                  Lines{std::to_string(c.last + 1) + "|S9|Sub " + c.sub});
    }
    // The Add above left CK's counter at 5, so the next code is CK6.
    EXPECT_EQ(ledger::GetNewAccountCode(Db(), "CA", "CK", true), "CK6");
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boAccountTest, AddWithoutItsSubCategoryRowWritesNothing) {
    StoreCategory("CA", "CK", 4);
    auto a = NewAccount("CA", "XX");
    EXPECT_FALSE(a->Add());
    EXPECT_EQ(LastModule(), "Business Object: boAccount. Method: ADD");
    // Read without a rollback, so the zero shows that Add itself inserted no account, and the
    // counter of CK, a different sub-category, also stays at 4.
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"AccountMaster\""), "0");
    EXPECT_EQ(Counter("CK"), "4");
}

TEST_P(boAccountTest, AddDerivesTheClosingBalanceFromTheRoundedOpeningBalance) {
    StoreCategory("CA", "CK", 0);
    auto a = NewAccount("CA", "CK");
    a->Openingbal = 1000.456;
    a->Obcrdr = false;
    a->Closingbal = 5;  // what a caller puts here is not a balance
    a->Cbcrdr = true;
    a->Turnovercr = 7;
    ASSERT_TRUE(a->Add());
    // 1000.456 rounds to 1000.46 and the debit side makes it negative. The 5, the credit flag and
    // the turnover of 7 set above leave no trace.
    EXPECT_EQ(Balance("CK1"), "-1000.46 Dr|0.00|0.00");
    EXPECT_EQ(One("SELECT \"Openingbal\" FROM \"AccountMaster\""), "1000.46");
    // Add also puts the derived balance back into the object, replacing the caller's values.
    EXPECT_DOUBLE_EQ(a->Closingbal, -1000.46);
    EXPECT_FALSE(a->Cbcrdr);
}

TEST_P(boAccountTest, CustomerRecordFollowsTheTypeSetOnTheLinkNotTheStoredOne) {
    struct Case {
        const char* sub;
        int linkType;
        int storedType;
        const char* customers;
    };
    // Link types 1, 3 and 7 create a customer record, 2 and 0 do not. The stored types are picked
    // to give the opposite answer: LN has link 1 over stored 2 and gets a record, NR has link 2
    // over stored 3 and gets none.
    for (const Case c : {Case{"LN", 1, 2, "1"}, Case{"SD", 3, 2, "1"}, Case{"AG", 7, 2, "1"},
                         Case{"NR", 2, 3, "0"}, Case{"UN", 0, 7, "0"}}) {
        SCOPED_TRACE(c.sub);
        StoreCategory("CL", c.sub, 0, c.storedType);
        auto a = NewAccount("CL", c.sub);
        a->Subcategory()->AccountType = c.linkType;
        a->objCustomer()->Address1 = "1 Main Rd";
        ASSERT_TRUE(a->Add());
        EXPECT_EQ(One("SELECT COUNT(*) FROM \"CustomerMaster\" WHERE \"accountcode\" = ?", {a->Account}), c.customers);
    }
    // The second address was left empty and is stored as one blank.
    EXPECT_EQ(Rows("SELECT \"accountcode\", \"address1\", \"address2\" FROM \"CustomerMaster\" ORDER BY 1"),
              (Lines{"AG1|1 Main Rd| ", "LN1|1 Main Rd| ", "SD1|1 Main Rd| "}));
}

TEST_P(boAccountTest, FailingCustomerRecordFailsTheAccountAndTheRollbackTakesAll) {
    StoreCategory("CL", "SD", 4, 3);
    Insert(*Company(), "CustomerMaster", {{"accountcode", "SD5"}});  // the code's record is taken
    // Commits the chart row and the occupied SD5 record, so the rollback below undoes just what
    // Add did and the counter can still be read as 4.
    Company()->CommitTrans();
    Company()->BeginTrans();
    auto a = NewAccount("CL", "SD");
    a->Subcategory()->AccountType = 3;
    EXPECT_FALSE(a->Add());
    EXPECT_EQ(Boxes(), 1u);  // the record shows its own failure; the account adds none
    EXPECT_EQ(LastModule(), "Business Object: boCuctomer. Method: ADD");
    Company()->RollbackTrans();
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"AccountMaster\""), "0");
    EXPECT_EQ(Counter("SD"), "4");
}

TEST_P(boAccountTest, EditNeverWritesTheBalanceAndMovesItByTheOpeningBalance) {
    StoreCategory("CA", "CK", 1);
    StoreAccount("CK1", "CA", "CK", 100, false, -50);  // opening 100 Dr, closing 50 Dr
    auto a = Load("CK1");
    ASSERT_TRUE(a);
    a->Accounttitle = "Main cash";
    a->Closingbal = 999;
    a->Cbcrdr = true;
    a->Turnovercr = 3;
    a->Openingbal = 120;
    ASSERT_TRUE(a->Edit());
    // The opening balance goes from 100 Dr to 120 Dr, a move of -20, so the stored -50 becomes
    // -70. The 999 and the turnover of 3 set on the object are ignored.
    EXPECT_EQ(Balance("CK1"), "-70.00 Dr|0.00|0.00");
    EXPECT_EQ(Rows("SELECT \"Accounttitle\", \"Openingbal\", \"AccountMap\", \"Subcategorycode\", \"ChangeCount\" "
                   "FROM \"AccountMaster\""),
              Lines{"Main cash|120|CK1|CK|1"});
    EXPECT_DOUBLE_EQ(a->Closingbal, -70);

    // An object that never loaded its links: its own code as the roll-up,
    // the stored sub-category kept.
    boAccount bare;
    bare.Initial(Company());
    bare.Account = "CK1";
    bare.Accounttitle = "Cash";
    bare.Openingbal = 120;
    // Matches the count left by the first Edit; a different value would be refused as a changed
    // row.
    bare.ChangeCount = 1;
    ASSERT_TRUE(bare.Edit());
    EXPECT_EQ(Rows("SELECT \"Accounttitle\", \"AccountMap\", \"Subcategorycode\" FROM \"AccountMaster\""),
              Lines{"Cash|CK1|CK"});
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boAccountTest, EditOfAnAccountChangedSinceItWasLoadedIsRefused) {
    StoreCategory("CA", "CK", 1);
    StoreAccount("CK1", "CA", "CK");
    auto first = Load("CK1");
    // Both objects are read before either saves, so the first save makes the second one's change
    // count stale.
    auto second = Load("CK1");
    first->Description = "first";
    ASSERT_TRUE(first->Edit());
    second->Description = "second";
    EXPECT_FALSE(second->Edit());
    EXPECT_NE(prompt.LastMessage().find(kTextChangedSinceDisplay), std::string::npos);
    EXPECT_EQ(LastModule(), "Business Object: boAccount. Method: Edit");
    EXPECT_EQ(One("SELECT \"Description\" FROM \"AccountMaster\""), "first");

    // A code without a row is refused under the same module text.
    second->Account = "NOSUCH";
    EXPECT_FALSE(second->Edit());
    EXPECT_EQ(LastModule(), "Business Object: boAccount. Method: Edit");
}

TEST_P(boAccountTest, DeleteRemovesTheAccountAloneAndOnlyOnce) {
    StoreCategory("CL", "SD", 0, 3);
    auto a = NewAccount("CL", "SD");
    a->Subcategory()->AccountType = 3;
    ASSERT_TRUE(a->Add());
    ASSERT_TRUE(a->Delete());
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"AccountMaster\""), "0");
    // The customer record created by Add outlives its account.
    EXPECT_EQ(Customers(), "1");
    EXPECT_EQ(Counter("SD"), "1");  // numbers are never given back
    EXPECT_FALSE(a->Delete());
    EXPECT_EQ(LastModule(), "Business Object: boAccount. Method: Delete");
}

TEST_P(boAccountTest, AddBeforeInitialTouchesNothing) {
    StoreCategory("CA", "CK", 0);
    boAccount a;
    a.Category = "CA";
    a.Subcategory()->Subcategory = "CK";
    // Without Initial the object has no company database to draw a number from, so Add shows a box
    // and returns false.
    EXPECT_FALSE(a.Add());
    EXPECT_NE(prompt.LastMessage().find("Number :" + std::string(7, ' ') + "91\r\n"), std::string::npos);
    EXPECT_EQ(Counter("CK"), "0");
}

DA_ON_BOTH_ENGINES(boAccountTest);

}  // namespace
}  // namespace veltrano::test
