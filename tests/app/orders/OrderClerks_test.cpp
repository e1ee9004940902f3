// Two clerks, each on a connection of his own, pressing OK at one moment on
// sales orders of one series: both are saved in every round, numbered on
// without a gap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Numbers.h"
#include "tests/support/AtOneMoment.h"
#include "tests/app/orders/OrderFixture.h"
#include "tests/support/SharedPrompt.h"

namespace veltrano::test {
namespace {

using OrderClerks = OrderTest;

TEST_P(OrderClerks, SalesOrdersSavedAtOneMomentAreBothSavedInEveryRound) {
    constexpr int kRounds = 20;
    SharedPrompt shared;
    ScopedPrompt installed(shared);
    auto first = OtherClerk(2), second = OtherClerk(3);
    int both = 0;
    for (int round = 0; round < kRounds; ++round) {
        SalesOrderRules mine(*first), theirs(*second);
        NewSO(mine, {{"I1"}});
        NewSO(theirs, {{"I2"}});
        if (BothSavedAtOneMoment([&] { return mine.Ok(); }, [&] { return theirs.Ok(); })) ++both;
    }
    EXPECT_EQ(both, kRounds) << shared.OthersThan("successfully created");
    std::vector<std::string> expected;
    for (int n = 1; n <= 2 * kRounds; ++n) expected.push_back("SO/0708/" + FormatNumber(n, "0000"));
    EXPECT_EQ(Column("SELECT \"SONo\" FROM \"SO\" ORDER BY 1"), expected);
    first->CloseCompany();
    second->CloseCompany();
}

DA_ON_BOTH_ENGINES(OrderClerks);

}  // namespace
}  // namespace veltrano::test
