// The account writer: the trailing blank an insert gives the two free texts,
// the roll-up code stored trimmed by insert and update alike, the columns an
// update never touches (the balance, its side and the turnovers belong to the
// posting routine), and a delete that removes the one account.
#include <gtest/gtest.h>

#include <string>

#include "data/accounts/daAccount.h"
#include "tests/data/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

class AccountWriter : public DaTest {
protected:
    std::string Stored(const char* code) {
        auto accounts = ReaderOn(Company()).GetAccounts(code);
        return accounts.Count() == 1 ? Summary(accounts.Item(1)) : "no single row";
    }
    bool Exempt15H(const char* code) {
        return Company()
            ->Connection()
            ->Scalar("SELECT \"15H\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {Value(code)})
            .AsBool();
    }
};

TEST_P(AccountWriter, InsertAddsTheTrailingBlankUpdateStoresTextsAsTheyStand) {
    daAccount a = MakeAccount(Company(), "CS1");
    a.Description = "";
    a.AccountMap = " CS1 ";  // a roll-up code with blanks around it equals its account's code
    ASSERT_TRUE(a.InsertRecords());

    daAccount expected = a;
    expected.Description = " ";
    expected.MachineNo = "PC-7 ";
    expected.AccountMap = "CS1";
    EXPECT_EQ(Stored("CS1"), Summary(expected));
    EXPECT_FALSE(Exempt15H("CS1"));  // the table's default

    Company()->Connection()->Execute("UPDATE \"AccountMaster\" SET \"15H\" = ?", {Value(true)});
    a.Accounttitle = "Main cash";
    a.Closingbal = 0;
    a.Cbcrdr = true;
    a.Turnovercr = 1;
    a.Turnoverdr = 2;
    a.AccountMap = "CS1 ";
    ASSERT_TRUE(a.UpdateRecords());

    const daAccount inserted = expected;
    expected = a;
    expected.AccountMap = "CS1";
    expected.Closingbal = inserted.Closingbal;
    expected.Cbcrdr = inserted.Cbcrdr;
    expected.Turnovercr = inserted.Turnovercr;
    expected.Turnoverdr = inserted.Turnoverdr;
    EXPECT_EQ(Stored("CS1"), Summary(expected));
    EXPECT_TRUE(Exempt15H("CS1"));  // never written by an update
}

TEST_P(AccountWriter, DeleteRemovesTheOneAccountAndNothingThatRefersToIt) {
    ASSERT_TRUE(MakeAccount(Company(), "CS1").InsertRecords());
    ASSERT_TRUE(MakeAccount(Company(), "CS2").InsertRecords());
    daTransaction posting = MakePosting(Company(), "C4/001", 708, "B", 1);
    posting.AccountNo = "CS1";
    ASSERT_TRUE(posting.InsertRecords());

    daAccount gone;
    gone.Initial(Company());
    gone.accountcode = "CS1";
    ASSERT_TRUE(gone.DeleteRecords());

    auto reader = ReaderOn(Company());
    EXPECT_EQ(reader.GetAccounts("").Count(), 1u);
    EXPECT_EQ(reader.GetAccounts("CS2").Count(), 1u);
    EXPECT_EQ(reader.GetTransaction("C4/001", 708, "B").Count(), 1u);
}

DA_ON_BOTH_ENGINES(AccountWriter);

}  // namespace
}  // namespace veltrano::test
