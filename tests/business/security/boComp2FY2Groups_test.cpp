// Company-year admissions: a company-year or group criterion chooses the
// table road and ignores the rest; items are keyed group id first.
#include <gtest/gtest.h>

#include "business/security/boComp2FY2Groups.h"
#include "business/security/boMstGroup.h"
#include "business/session/boComp2FY.h"
#include "tests/business/security/SecurityFixture.h"

namespace veltrano::test {
namespace {

// Seeds one user in two groups, with rights rows spread over two company-years, and reads them
// back through ReadAll. The rows go straight into the system database, so SetUpRows has to run
// before the first read. One test fills in the group argument and the other leaves it blank, so
// the same rows are reached in both ways, and the box count tells a quiet empty read from a failed
// lookup.
class YearRightsTest : public SecurityTest {
protected:
    void SetUpRows() {
        UserRow("RAVI");
        GroupRow("G200701");
        GroupRow("G200702");
        MemberRow("G200701", "RAVI");
        MemberRow("G200702", "RAVI");
        CompanyYearRow("CF0001", "C200708001", "F200708001");
        CompanyYearRow("CF0002", "C200708001", "F200809001");
        YearRightsRow("CF0001", "G200701", "NMDIPE");
        YearRightsRow("CF0002", "G200701", "I");
        YearRightsRow("CF0001", "G200702", "P");
    }
};

TEST_P(YearRightsTest, AGroupAloneChoosesTheTableRoad) {
    SetUpRows();
    boComp2FY2Groups admissions;
    admissions.Initial(System());
    // NOBODY has no user row and F200708001 belongs to CF0001 alone, yet both rows of G200701 come
    // back, CF0002 included.
    ASSERT_TRUE(admissions.ReadAll("C200708001", "F200708001", "NOBODY", "", "G200701"));
    EXPECT_EQ(admissions.Count(), 2);
    auto row = admissions.Item("G200701CF0002");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Permission, "I");
    EXPECT_EQ(row->Comp2FYId()->Comp2FYId, "CF0002");
    EXPECT_EQ(Boxes(), 0u);
    // This miss comes after the box count on purpose: an unknown key returns null and also shows a
    // box.
    EXPECT_EQ(admissions.Item("CF0002G200701"), nullptr);
    EXPECT_EQ(LastModule(), "Business Object: boComp2FY2Groups. Property: Get Item");
}

TEST_P(YearRightsTest, TheUserRoadGivesEachOfHisGroupsOnTheYear) {
    SetUpRows();
    boComp2FY2Groups admissions;
    admissions.Initial(System());
    // Company and year lead to CF0001, where both of RAVI's groups hold a row; the CF0002 row
    // belongs to F200809001 and stays out.
    ASSERT_TRUE(admissions.ReadAll("C200708001", "F200708001", "RAVI", "", ""));
    EXPECT_EQ(admissions.Count(), 2);
    EXPECT_NE(admissions.Item("G200701CF0001"), nullptr);
    EXPECT_NE(admissions.Item("G200702CF0001"), nullptr);
    EXPECT_FALSE(admissions.ReadAll("C200708001", "F200910001", "RAVI", "", ""));
    EXPECT_EQ(Boxes(), 0u);
}

DA_ON_BOTH_ENGINES(YearRightsTest);

}  // namespace
}  // namespace veltrano::test
