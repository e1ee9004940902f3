// The double-entry check of a voucher: equal at paise passes, a paisa apart
// raises before anything is committed, and it runs only inside a save.
#include <gtest/gtest.h>

#include "common/Date.h"
#include "data/accounts/LedgerPosting.h"
#include "data/accounts/PostingBalance.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class PostingBalanceTest : public DaTest {
protected:
    void SetUp() override {
        for (const char* code : {"A1", "A2"})
            Insert(*Company(), "AccountMaster", {{"Accountcode", code}, {"Accounttitle", code}});
    }
    Connection& Db() { return *Company()->Connection(); }
    void Post(const char* voucher, const char* type, int entry, double amount, bool credit) {
        ledger::PostToLedger(Db(), 708, voucher, *Date::FromParts(2007, 4, 10), entry, entry, amount,
                             credit ? "A1" : "A2", type, credit, "N");
    }
};

TEST_P(PostingBalanceTest, AVoucherMustBalanceAtPaiseInsideItsSave) {
    EXPECT_EQ(ErrorOf([&] { ledger::RequireBalancedVoucher(Db(), 708, "B4/001", "B"); }).Number(), kErrNoTransaction);

    TransactionGuard tx(Db());
    Post("B4/001", "B", 1, 100.1, false);
    Post("B4/001", "B", 2, 60.05, true);
    Post("B4/001", "B", 3, 40.05, true);
    Post("J4/001", "J", 1, 10, true);  // another voucher and type: not counted
    EXPECT_EQ(ErrorOf([&] { ledger::RequireBalancedVoucher(Db(), 708, "B4/001", "B"); }).Number(), 0);

    Post("B4/002", "B", 1, 100, false);
    Post("B4/002", "B", 2, 99.99, true);
    const Error e = ErrorOf([&] { ledger::RequireBalancedVoucher(Db(), 708, "B4/002", "B"); });
    EXPECT_EQ(e.Number(), ledger::kErrUnbalancedVoucher);
    EXPECT_EQ(e.Description(), "Voucher B4/002 does not balance: debits 100.00, credits 99.99. Nothing was saved.");
}

DA_ON_BOTH_ENGINES(PostingBalanceTest);

}  // namespace
}  // namespace veltrano::test
