// The posting writer: the table follows the connection's kind, texts are
// stored as they stand, and update and delete reach one posting by voucher
// number, year, type and entry number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/accounts/daTransaction.h"
#include "tests/data/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

class TransactionWriter : public DaTest {
protected:
    std::vector<std::string> Postings() { return Summaries(ReaderOn(Company()).GetTransaction("", 0, "")); }
};

TEST_P(TransactionWriter, InsertWritesThePostingTableOfTheConnectionsKind) {
    daTransaction t = MakePosting(Company(), "J4/001", 708, "J", 1);
    ASSERT_TRUE(t.InsertRecords());
    t.EntryNo = 2;  // the object is reused: only the entry number differs
    ASSERT_TRUE(t.InsertRecords());

    const char* table = GetParam() == DbKind::File ? "Transaction" : "Txn";
    EXPECT_EQ(Company()->Connection()->Scalar("SELECT COUNT(*) FROM " + Dialect::QuoteIdentifier(table)).AsInt(), 2);
    // Never-set running sum and sub-type: 0 and the empty text, not Null.
    EXPECT_EQ(Postings(), (std::vector<std::string>{"J4/001|708|J|1|1|15/04/2007|CK1|100.25|1|0|[]",
                                                    "J4/001|708|J|2|1|15/04/2007|CK1|100.25|1|0|[]"}));
}

TEST_P(TransactionWriter, UpdateAndDeleteTouchOnlyThePostingOfTheirFullKey) {
    for (auto [year, type, entry] : {std::tuple{708, "J", 1}, {708, "J", 2}, {709, "J", 1}, {708, "B", 1}}) {
        ASSERT_TRUE(MakePosting(Company(), "J4/001", year, type, entry).InsertRecords());
    }

    daTransaction changed = MakePosting(Company(), "J4/001", 708, "J", 2);
    changed.AccountNo = "BK1";
    changed.amount = 999.5;
    changed.TransactionDate = "30/04/2007";
    changed.Cummulativesum = 12.5;
    changed.TrnSubType = "T";
    ASSERT_TRUE(changed.UpdateRecords());
    ASSERT_TRUE(MakePosting(Company(), "J4/001", 708, "J", 1).DeleteRecords());

    EXPECT_EQ(Postings(), (std::vector<std::string>{"J4/001|708|B|1|1|15/04/2007|CK1|100.25|1|0|[]",
                                                    "J4/001|709|J|1|1|15/04/2007|CK1|100.25|1|0|[]",
                                                    "J4/001|708|J|2|2|30/04/2007|BK1|999.5|0|12.5|[T]"}));
}

DA_ON_BOTH_ENGINES(TransactionWriter);

}  // namespace
}  // namespace veltrano::test
