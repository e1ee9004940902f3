// A purchase voucher modified and deleted beside a voucher of another kind
// typed under its number in the same year: the other voucher keeps every
// posting and every account keeps its figures.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/purchase/PurchaseFixture.h"
#include "tests/support/SameNumberVoucher.h"

namespace veltrano::test {
namespace {

class PurchaseSameNumberTest : public PurchaseTest {};

TEST_P(PurchaseSameNumberTest, ChangingOrDeletingAVoucherLeavesAnotherKindsVoucherOfItsNumberAlone) {
    // Kinds whose numbers a clerk types: a credit note, a sales invoice.
    for (const char* otherType : {"C", "S"}) {
        SCOPED_TRACE(otherType);
        PostOtherKindVoucher(Db(), g.gYearCode, "P4/001", otherType, kApril15);
        const std::string other = VoucherPostingsText(Db(), g.gYearCode, "P4/001", otherType);
        const std::string before = AccountBalancesText(Db());
        ASSERT_TRUE(NewGoods({{"110704001-01001", "10", "100"}})->Ok()) << prompt.LastMessage();
        const std::string own = VoucherPostingsText(Db(), g.gYearCode, "P4/001", "P");
        ASSERT_EQ(own, "1 S1 Cr 1180.00; 2 PU1 Dr 1000.00; 3 TX1 Dr 180.00; ");
        const std::string saved = AccountBalancesText(Db());

        ASSERT_TRUE(Shown("P4/001", FormMode::Modify)->Ok()) << prompt.LastMessage();
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, "P4/001", otherType), other);
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, "P4/001", "P"), own);
        EXPECT_EQ(AccountBalancesText(Db()), saved);

        auto remove = Shown("P4/001", FormMode::Delete);
        prompt.QueueInput("entered twice");
        ASSERT_TRUE(remove->Ok()) << prompt.LastMessage();
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, "P4/001", otherType), other);
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, "P4/001", "P"), "");
        EXPECT_EQ(AccountBalancesText(Db()), before);
        // The next round's voucher is numbered P4/001 again.
        Exec(*Company(), "DELETE FROM \"Vouchers\"");
    }
}

DA_ON_BOTH_ENGINES(PurchaseSameNumberTest);

}  // namespace
}  // namespace veltrano::test
