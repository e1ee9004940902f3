// The journal line writer: the single blanks and the bill year an insert
// substitutes, the properties an update stores as they stand, and update and
// delete that reach one line of the voucher.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/accounts/daJournalDetail.h"
#include "tests/data/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

class JournalDetailWriter : public DaTest {
protected:
    // In entry order (the reader leaves the order to the engine).
    std::vector<std::string> Lines() {
        auto lines = Summaries(ReaderOn(Company()).GetJournalDetail("J4/001", 708, ""));
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

// A line that settles no bill and bears no tax deduction, as a caller fills it.
daJournalDetail PlainLine(std::shared_ptr<daCommon> holder, int entry) {
    daJournalDetail d = MakeLine(std::move(holder), "J4/001", 708, entry);
    d.Narration = "";
    d.TrnType = "N";
    d.PVoucherNo = "";
    d.PVYear = 709;  // ignored by an insert: no bill, no bill year
    d.PVAmount = 0;
    d.TDSChallan = "";
    d.TDSBankBranch = "";
    return d;
}

TEST_P(JournalDetailWriter, InsertSubstitutesBlanksAndTheBillYearUpdateStoresPropertiesAsTheyStand) {
    ASSERT_TRUE(PlainLine(Company(), 1).InsertRecords());
    ASSERT_TRUE(MakeLine(Company(), "J4/001", 708, 2).InsertRecords());
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "J4/001|708|1|15/04/2007|CK1|[ ]|250.5|1|N|[ ]|0|0|2|[ ]|[ ]|0.5|0.25|0.125",
                  "J4/001|708|2|15/04/2007|CK1|[Line]|501|0|T|[S0001]|708|1000.5|2|[CH-1]|[SBI Fort]|0.5|0.25|0.125"}));

    daJournalDetail d = PlainLine(Company(), 1);
    d.amount = 75.5;
    d.crdr = false;
    ASSERT_TRUE(d.UpdateRecords());
    EXPECT_EQ(Lines().front(), "J4/001|708|1|15/04/2007|CK1|[]|75.5|0|N|[]|709|0|2|[]|[]|0.5|0.25|0.125");
}

TEST_P(JournalDetailWriter, UpdateAndDeleteTouchOneLineOfTheVoucher) {
    for (int entry : {1, 2, 3}) ASSERT_TRUE(MakeLine(Company(), "J4/001", 708, entry).InsertRecords());
    const std::vector<std::string> before = Lines();

    daJournalDetail d = MakeLine(Company(), "J4/001", 708, 2);
    d.AccountNo = "BK1";
    ASSERT_TRUE(d.UpdateRecords());
    ASSERT_TRUE(MakeLine(Company(), "J4/001", 708, 3).DeleteRecords());

    const std::vector<std::string> after = Lines();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], Summary(d));
}

DA_ON_BOTH_ENGINES(JournalDetailWriter);

}  // namespace
}  // namespace veltrano::test
