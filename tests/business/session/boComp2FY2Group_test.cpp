// The company-year access object: the key taken from the held company-year
// and group, Add, Edit and Delete of the pair's row, on both engines.
#include "business/session/boComp2FY2Group.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/security/boMstGroup.h"
#include "business/session/boComp2FY.h"
#include "tests/business/session/SessionFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// Writes access rows through the object and compares the whole table after each step. One helper
// builds a filled object and its overload without arguments reads the table back, so a test states
// a pair and then the lines it expects. A refused call must show its own module text and leave the
// table as it was, and the same object can then be used for the next call.
class boComp2FY2GroupTest : public SessionTest {
protected:
    // As the security manager fills one: ids written into the objects that
    // the first reads create.
    std::unique_ptr<boComp2FY2Group> Access(const std::string& companyYear, const std::string& group,
                                            const std::string& permission) {
        auto access = std::make_unique<boComp2FY2Group>();
        // The ids can be written before Initial, because the held objects do not wait for the
        // database.
        access->Comp2FYId()->Comp2FYId = companyYear;
        access->GroupId()->GroupId = group;
        access->Permission = permission;
        access->Status = "A";
        access->Initial(System());
        return access;
    }

    Lines Access() {
        // The order by both ids makes the lines comparable on either engine, whatever order the
        // rows are stored in.
        return Rows("SELECT \"Comp2FYId\", \"GroupID\", \"Permission\", \"Status\" FROM \"Comp2FY2Group\" "
                    "ORDER BY \"Comp2FYId\", \"GroupID\"");
    }
};

TEST_P(boComp2FY2GroupTest, HeldObjectsAreCreatedOnceAndTheirIdsAreWritten) {
    boComp2FY2Group access;
    auto group = access.GroupId();
    // Were a new object made on each read, the ids written through these pointers below would
    // never reach Add.
    EXPECT_EQ(access.GroupId(), group);
    auto year = access.Comp2FYId();
    EXPECT_EQ(access.Comp2FYId(), year);

    // The apostrophe has to arrive in the table unchanged, as the expected lines show.
    group->GroupId = "G2007'01";
    year->Comp2FYId = "CF0001";
    access.Permission = "IP";
    access.Status = "A";
    access.Initial(System());
    ASSERT_TRUE(access.Add());

    auto other = std::make_shared<boMstGroup>();
    other->GroupId = "G200702";
    // Replacing the held group changes the pair, so the second Add writes a new row with the same
    // company-year and letters.
    access.SetGroupId(other);
    ASSERT_TRUE(access.Add());
    EXPECT_EQ(Access(), (Lines{"CF0001|G2007'01|IP|A", "CF0001|G200702|IP|A"}));
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boComp2FY2GroupTest, EditOfAPairWithoutARowFailsOnceThenAddSucceeds) {
    auto access = Access("CF0001", "G200701", "NMDIPE");
    EXPECT_FALSE(access->Edit());
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastModule(), "Business Object: boComp2FY2Group. Method: Edit");
    // Edit does not fall back to inserting: the table is still empty, and the caller has to call
    // Add.
    EXPECT_EQ(Access(), Lines{});

    ASSERT_TRUE(access->Add());
    access->Permission = "NI";
    ASSERT_TRUE(access->Edit());
    EXPECT_EQ(Access(), (Lines{"CF0001|G200701|NI|A"}));

    EXPECT_FALSE(access->Add());  // the table refuses a second row of the pair
    EXPECT_EQ(LastModule(), "Business Object: boComp2FY2Group. Method: Add");
    EXPECT_EQ(Access(), (Lines{"CF0001|G200701|NI|A"}));
}

TEST_P(boComp2FY2GroupTest, DeleteWritesOnlyThePairWhateverTheOtherValues) {
    ASSERT_TRUE(Access("CF0001", "G200701", "IP")->Add());
    ASSERT_TRUE(Access("CF0002", "G200701", "IP")->Add());
    auto access = Access("CF0001", "G200701", "");
    access->Status = "I";
    ASSERT_TRUE(access->Delete());
    EXPECT_EQ(Access(), (Lines{"CF0002|G200701|IP|A"}));

    // The row went with the first Delete, so the second one has nothing to remove.
    EXPECT_FALSE(access->Delete());
    EXPECT_EQ(LastModule(), "Business Object: boComp2FY2Group. Method: Delete");
}

DA_ON_BOTH_ENGINES(boComp2FY2GroupTest);

}  // namespace
}  // namespace veltrano::test
