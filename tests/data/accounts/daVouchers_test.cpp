// The voucher counter as the journal's writers draw it: next serial from the
// reader, insert for the first number of a month, update after; one type's
// counter leaves the others alone; a counter drawn inside a save that rolls
// back is not kept.
#include <gtest/gtest.h>

#include <memory>

#include "data/accounts/daVouchers.h"
#include "tests/data/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

class VoucherCounter : public DaTest {
protected:
    daVouchers Counter(int month, int year, const char* type, int lastNo) {
        daVouchers v;
        v.Initial(Company());
        v.month = month;
        v.Year = year;
        v.vType = type;
        v.lastNo = lastNo;
        return v;
    }
    // Draws the next serial of the month, year and type and stores it.
    int Draw(int month, int year, const char* type) {
        const int next = ReaderOn(Company()).GetMaxVoucherNo(month, year, type);
        daVouchers v = Counter(month, year, type, next);
        if (next == 1) {
            v.InsertRecords();
        } else {
            v.UpdateRecords();
        }
        return next;
    }
    int Next(int month, int year, const char* type) { return ReaderOn(Company()).GetMaxVoucherNo(month, year, type); }
};

TEST_P(VoucherCounter, SerialsRunOnPerMonthYearAndType) {
    ASSERT_TRUE(Counter(4, 708, "B", 7).InsertRecords());

    EXPECT_EQ(Draw(4, 708, "J"), 1);
    EXPECT_EQ(Draw(4, 708, "J"), 2);
    EXPECT_EQ(Draw(4, 708, "J"), 3);
    EXPECT_EQ(Draw(5, 708, "J"), 1);
    EXPECT_EQ(Next(4, 708, "B"), 8);
    EXPECT_EQ(Next(4, 709, "J"), 1);

    ASSERT_TRUE(Counter(4, 708, "J", 0).DeleteRecords());
    EXPECT_EQ(Next(4, 708, "J"), 1);
    EXPECT_EQ(Next(5, 708, "J"), 2);
    EXPECT_EQ(Next(4, 708, "B"), 8);
}

TEST_P(VoucherCounter, CounterDrawnInARolledBackSaveIsNotKept) {
    ASSERT_EQ(Draw(4, 708, "J"), 1);
    Company()->BeginTrans();
    ASSERT_EQ(Draw(4, 708, "J"), 2);
    Company()->RollbackTrans();
    EXPECT_EQ(Next(4, 708, "J"), 2);
}

DA_ON_BOTH_ENGINES(VoucherCounter);

}  // namespace
}  // namespace veltrano::test
