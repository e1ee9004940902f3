// The change counter: a save steps it only from the value it displayed, a
// row changed meanwhile refuses the save, a row gone is told apart, and the
// step needs the save's transaction.
#include <gtest/gtest.h>

#include "data/core/ChangeCounter.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class ChangeCounterTest : public DaTest {};

TEST_P(ChangeCounterTest, ASaveStepsTheCounterItDisplayedAndNoOther) {
    Connection& db = *Company()->Connection();
    Insert(*Company(), "AccountMaster", {{"Accountcode", "AB1"}});
    const std::vector<ColumnValue> key{{"Accountcode", Value("AB1")}};
    const std::vector<ColumnValue> gone{{"Accountcode", Value("AB9")}};
    ASSERT_EQ(ReadChangeCount(db, "AccountMaster", key), 0);
    EXPECT_FALSE(ReadChangeCount(db, "AccountMaster", gone));

    EXPECT_EQ(ErrorOf([&] { StepChangeCount(db, "AccountMaster", key, 0); }).Number(), kErrNoTransaction);

    TransactionGuard save(db);
    EXPECT_TRUE(StepChangeCount(db, "AccountMaster", key, 0));
    EXPECT_EQ(ReadChangeCount(db, "AccountMaster", key), 1);
    Error stale = ErrorOf([&] { StepChangeCount(db, "AccountMaster", key, 0); });
    EXPECT_EQ(stale.Number(), kErrChangedSinceDisplay);
    EXPECT_EQ(stale.Description(), kTextChangedSinceDisplay);
    EXPECT_EQ(ReadChangeCount(db, "AccountMaster", key), 1);
    EXPECT_FALSE(StepChangeCount(db, "AccountMaster", gone, 0));
    save.Commit();
}

DA_ON_BOTH_ENGINES(ChangeCounterTest);

}  // namespace
}  // namespace veltrano::test
