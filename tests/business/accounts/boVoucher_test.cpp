// Voucher counters: one row per type, month and year, rewritten and removed
// by those three keys.
#include "business/accounts/boVoucher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// Shares one counter object through the whole test, so the key fields it holds at each call decide
// which row Edit or Delete reaches.
class boVoucherTest : public CompanyTest {};

TEST_P(boVoucherTest, VoucherCounterIsAddedMovedAndRemovedByItsThreeKeys) {
    boVoucher counter;
    counter.Initial(Company());
    counter.vType = "J";
    counter.month = 4;
    counter.year = 708;
    counter.lastNo = 1;
    ASSERT_TRUE(counter.Add());
    counter.lastNo = 2;
    ASSERT_TRUE(counter.Edit());
    // Nothing is stored for month 5, so Edit finds no row and answers false; the query below still
    // shows month 4 with lastno 2.
    counter.month = 5;
    EXPECT_FALSE(counter.Edit());
    EXPECT_EQ(LastModule(), "Business Object: boVoucher. Method: Edit");
    EXPECT_EQ(Rows("SELECT \"month\", \"Year\", \"Type\", \"lastno\" FROM \"Vouchers\""), Lines{"4|708|J|2"});
    // Delete also goes by the fields held now, so month returns to the stored 4 first.
    counter.month = 4;
    ASSERT_TRUE(counter.Delete());
    EXPECT_EQ(Rows("SELECT \"lastno\" FROM \"Vouchers\""), Lines{});
}

DA_ON_BOTH_ENGINES(boVoucherTest);

}  // namespace
}  // namespace veltrano::test
