// The New FY run killed at each of its steps, one after the other on what
// the last one left (a power cut, the program ended from the task list):
// the open year is untouched each time, no half-made year is offered, and
// the run, started again, makes the year whole.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/yearend/YearEndFixture.h"
#include "tests/support/ChildProgram.h"

namespace veltrano::test {
namespace {

using yearend::RunStep;
using InterruptedNewYear = YearEndTest;

TEST_P(InterruptedNewYear, AKilledRunLeavesTheOpenYearAsItWasAndRunsAgain) {
    Insert(*Company(), "AccountMaster", {{"Categorycode", "01"}, {"Subcategorycode", "01"}, {"Accountcode", "CP1"},
                                         {"Accounttitle", "Capital"}, {"Closingbal", 1500.0}, {"Cbcrdr", true}});
    const std::string openYear = Fingerprint(Db());
    auto activeYears = [&] {
        return g.gSystemDb->Scalar("SELECT COUNT(*) FROM \"Comp2FY\" WHERE \"Status\" = 'A'").AsInt();
    };
    const std::int64_t yearsBefore = activeYears();

    for (RunStep step : {RunStep::Registering, RunStep::Filled, RunStep::StockPruned, RunStep::Proving,
                         RunStep::Placed, RunStep::Recording}) {
        const int at = static_cast<int>(step);
        SCOPED_TRACE("killed at step " + std::to_string(at));
        {
            ChildProgram child({VELTRANO_INTERRUPTED_WORK, "newyear", Company()->ConnectionString(),
                                System()->ConnectionString(), target, FileTemplatePath(DbContent::Company),
                                SharedPgCluster().ConnectionString(), std::to_string(at)});
            ASSERT_TRUE(child.Started());
            ASSERT_EQ(child.NextLine(), "at " + std::to_string(at));
            EXPECT_TRUE(child.Kill());
        }
        EXPECT_EQ(Fingerprint(Db()), openYear);
        EXPECT_EQ(activeYears(), yearsBefore) << "a year was offered before it was whole";
        ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded) << "the open year no longer opens";
        EXPECT_EQ(g.gNextFYDB, "");
    }

    const yearend::RunOutcome again = Run();
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_EQ(activeYears(), yearsBefore + 1);
    auto next = OpenNext(target);
    EXPECT_DOUBLE_EQ(next->Scalar("SELECT \"Openingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'CP1'")
                         .AsDouble(),
                     1500);
    EXPECT_EQ(next->Scalar("SELECT \"financialyearfrom\" FROM \"Par\"").AsText().substr(0, 10), "2008-04-01");
}

DA_ON_BOTH_ENGINES(InterruptedNewYear);

}  // namespace
}  // namespace veltrano::test
