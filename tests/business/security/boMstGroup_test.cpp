// Group ids: "G", the calendar year of the day of creation and a serial
// that counts every group of that year, inactive ones included, going on
// past 99 by the successor rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/security/boMstGroup.h"
#include "business/security/boMstGroups.h"
#include "tests/business/security/SecurityFixture.h"

namespace veltrano::test {
namespace {

// Checks how group ids are drawn, and how groups are read and edited. This fixed day is handed to
// each group that AddGroup makes, so the expected ids carry 2007 whatever the clock says. The id
// cases share one database and keep apart by rolling back, while the other tests start from their
// own rows.
Date InMay2007() { return *Date::FromParts(2007, 5, 14); }

class GroupTest : public SecurityTest {
protected:
    std::string AddGroup(const std::string& name) {
        boMstGroup group;
        // Add takes the year of the id from this source, so it has to be set before Add.
        group.SetDateSource(&InMay2007);
        group.Initial(System());
        group.GroupId = "PRESET";
        group.GroupName = name;
        group.Status = "A";
        EXPECT_TRUE(group.Add());
        return group.GroupId;
    }
};

struct IdCase {
    const char* name;
    std::vector<const char*> stored;  // group ids already present, inactive
    const char* next;
};

// Each case gives the stored ids and the one Add must draw next. After G200799 the serial turns to
// A1, and when G2007A9 is stored as well, that id counts as the later one and leads to B1.
const IdCase kIdCases[] = {
    {"FirstOfTheYear", {}, "G200701"},
    {"OtherYearsDoNotCount", {"G200698", "G200801"}, "G200701"},
    {"InactiveGroupsCount", {"G200701", "G200709"}, "G200710"},
    {"NumericNotTextOrder", {"G200709", "G200710"}, "G200711"},
    {"AfterNinetyNine", {"G200799"}, "G2007A1"},
    {"LetterStageGoesOn", {"G200799", "G2007A9"}, "G2007B1"},
};

TEST_P(GroupTest, AddDrawsTheNextIdOfTheYear) {
    for (const auto& c : kIdCases) {
        SCOPED_TRACE(c.name);
        // The transaction undoes the stored groups and the added one, so no case counts the ids of
        // the one before. Add has to see the rows not yet committed.
        System()->BeginTrans();
        for (const char* id : c.stored) GroupRow(id, "I");
        EXPECT_EQ(AddGroup("Sales"), c.next);
        System()->RollbackTrans();
    }
}

TEST_P(GroupTest, GroupsAddedInOneTransactionGetConsecutiveIds) {
    System()->BeginTrans();
    EXPECT_EQ(AddGroup("One"), "G200701");
    // The second draw must count the first group before the commit, or both would get G200701.
    EXPECT_EQ(AddGroup("Two"), "G200702");
    System()->CommitTrans();
    EXPECT_EQ(Column(R"(SELECT "GroupName" FROM "MstGroup" WHERE "GroupID" = 'G200702')"),
              std::vector<std::string>{"Two"});
}

TEST_P(GroupTest, OnlyActiveGroupsAreRead) {
    GroupRow("G200701");
    GroupRow("G200702", "I");
    boMstGroups groups;
    groups.Initial(System());
    // The id exists but its group is inactive, so even a read that names it finds nothing.
    EXPECT_FALSE(groups.ReadAll("G200702"));
    EXPECT_EQ(groups.Count(), 0);
    ASSERT_TRUE(groups.ReadAll(""));
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_EQ(groups.Item("g200701")->GroupName, "Group");
}

TEST_P(GroupTest, EditOfAMissingGroupFailsVisibly) {
    boMstGroup group;
    group.Initial(System());
    group.GroupId = "G200750";
    group.GroupName = "Nobody";
    group.Status = "A";
    EXPECT_FALSE(group.Edit());
    EXPECT_EQ(LastModule(), "Business Object: boMstGroup. Method: EDIT");
}

DA_ON_BOTH_ENGINES(GroupTest);

}  // namespace
}  // namespace veltrano::test
