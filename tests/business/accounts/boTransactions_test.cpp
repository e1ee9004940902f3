// Postings: Add, Edit and Delete are the posting routine's, addressed by the
// posting's whole key, and ReadAll gives back the stored postings of a
// voucher under voucher number, year and entry, each with its account.
#include "business/accounts/boTransactions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/core/daRecord.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

class boTransactionsTest : public CompanyTest {
protected:
    std::shared_ptr<boTransaction> Posting(const std::string& voucher, const std::string& type, int entry,
                                           const std::string& account, double amount, bool credit) {
        auto t = std::make_shared<boTransaction>();
        t->Initial(Company());
        t->VoucherNo = voucher;
        t->year = 708;
        t->TransactionType = type;
        t->EntryNo = entry;
        t->Detailentryno = entry;
        t->TransactionDate = "10/04/2007";
        t->AccountNo()->Account = account;
        t->Amount = amount;
        t->CrDr = credit;
        t->TrnSubType = "-";
        return t;
    }
};

TEST_P(boTransactionsTest, EditAndDeleteAddressOnePostingByItsWholeKey) {
    StoreAccount("CK1", "CA", "CK");
    StoreAccount("CS1", "CA", "CS");
    ASSERT_TRUE(Posting("S4/001", "S", 2, "CK1", 100, true)->Add());
    ASSERT_TRUE(Posting("S4/001", "J", 2, "CK1", 30, true)->Add());  // same number and entry, another type

    auto moved = Posting("S4/001", "S", 2, "CS1", 40, false);
    ASSERT_TRUE(moved->Edit());
    EXPECT_EQ(Balance("CK1"), "30.00 Cr|30.00|0.00");
    EXPECT_EQ(Balance("CS1"), "-40.00 Dr|0.00|40.00");

    ASSERT_TRUE(moved->Delete());
    EXPECT_EQ(Balance("CS1"), "0.00 Cr|0.00|0.00");
    EXPECT_EQ(Balance("CK1"), "30.00 Cr|30.00|0.00");
    EXPECT_FALSE(moved->Delete());
    EXPECT_EQ(LastModule(), "Business Object: boTransaction. Method: Delete");
    EXPECT_FALSE(Posting("S4/001", "S", 9, "NOSUCH", 1, true)->Add());
    EXPECT_EQ(LastModule(), "Business Object: boTransaction. Method: ADD");
}

TEST_P(boTransactionsTest, ReadAllKeysByVoucherYearAndEntryAndLoadsEachAccount) {
    StoreAccount("CK1", "CA", "CK");
    ASSERT_TRUE(Posting("J4/001", "J", 12, "CK1", 5, true)->Add());
    ASSERT_TRUE(Posting("J4/001", "J", 2, "CK1", 5, false)->Add());
    ASSERT_TRUE(Posting("J4/001", "S", 3, "CK1", 5, false)->Add());
    Insert(*Company(), "Transaction",
           {{"Voucherno", "J4/001"}, {"Year", 708}, {"Entryno", 4}, {"Date", SqlDate::Ymd(2007, 4, 10)}, {"Accountno", "GONE"},
            {"Type", "J"}});

    boTransactions postings;
    postings.Initial(Company());
    ASSERT_TRUE(postings.ReadAll("J4/001", 708, "J"));
    std::vector<std::string> keys;
    for (const auto& t : postings) keys.push_back(t->VoucherNo + "|" + std::to_string(t->EntryNo));
    EXPECT_EQ(keys, (std::vector<std::string>{"J4/001|2", "J4/001|4", "J4/001|12"}));
    auto second = postings.Item(CompositeKey({"J4/001", "708", "2"}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->AccountNo()->Accounttitle, "Account CK1");
    EXPECT_EQ(second->TransactionDate, "10/04/2007");
    EXPECT_TRUE(postings.Item(CompositeKey({"J4/001", "708", "12"})));
    EXPECT_EQ(postings.Item(CompositeKey({"J4/001", "708", "4"}))->AccountNo()->Account, "");  // its account is gone
    EXPECT_EQ(Boxes(), 0u);

    // Read again: every key is held, one message each, and still true.
    EXPECT_TRUE(postings.ReadAll("J4/001", 708, "J"));
    EXPECT_EQ(postings.Count(), 3);
    EXPECT_EQ(Boxes(), 3u);
    EXPECT_EQ(LastModule(), "Business Object: boTransaction. Function : Add");
    EXPECT_FALSE(postings.ReadAll("J4/999", 708, "J"));

    // Across years: entry 1112 of year 1 and entry 2 of year 1111 of one
    // voucher are two postings, both held.
    for (const auto& [year, entry] : {std::pair{1, 1112}, std::pair{1111, 2}}) {
        auto t = Posting("J9/001", "J", entry, "CK1", 5, entry == 2);
        t->year = year;
        ASSERT_TRUE(t->Add());
    }
    boTransactions years;
    years.Initial(Company());
    ASSERT_TRUE(years.ReadAll("J9/001", 0, "J"));
    EXPECT_EQ(years.Count(), 2);
    EXPECT_EQ(Boxes(), 3u);
}

DA_ON_BOTH_ENGINES(boTransactionsTest);

}  // namespace
}  // namespace veltrano::test
