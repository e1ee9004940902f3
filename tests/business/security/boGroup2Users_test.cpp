// Memberships: each read resolves its group and user, keys them as group id
// then user id, and writes address one pair.
#include <gtest/gtest.h>

#include "business/security/boGroup2User.h"
#include "business/security/boGroup2Users.h"
#include "business/security/boMstGroup.h"
#include "business/security/boMstUser.h"
#include "tests/business/security/SecurityFixture.h"

namespace veltrano::test {
namespace {

// Stores users, groups and memberships directly, then checks how the list reads them and how the
// single object writes them. The reading test mixes active and inactive rows, so that the count,
// the keys and the resolved objects each show the effect of a status. The writing test carries one
// object through its whole life, and the refused calls on the way must leave the row usable for
// the next step.
class MembershipTest : public SecurityTest {};

TEST_P(MembershipTest, ReadResolvesBothSidesAndKeysByGroupThenUser) {
    UserRow("ADMIN");
    UserRow("RAVI");
    GroupRow("G200701");
    GroupRow("G200702", "I");
    MemberRow("G200701", "ADMIN");
    MemberRow("G200702", "RAVI");
    // This inactive membership is the third row stored, and the count of 2 below shows that it is
    // left out.
    MemberRow("G200701", "RAVI", "I");

    boGroup2Users memberships;
    memberships.Initial(System());
    ASSERT_TRUE(memberships.ReadAll("", ""));
    ASSERT_EQ(memberships.Count(), 2);
    // The lookup ignores letter case: the key was built from G200701 and ADMIN.
    auto admin = memberships.Item("g200701admin");
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(admin->GroupId()->GroupName, "Group");
    EXPECT_EQ(admin->sUserID()->sUserName, "Name");
    auto ravi = memberships.Item("RAVI");
    ASSERT_NE(ravi, nullptr) << "an inactive group adds nothing to the key";
    EXPECT_EQ(ravi->GroupId()->GroupId, "");
    EXPECT_EQ(Boxes(), 0u);

    // No such pair is stored, so the read gives false, and the items of the earlier read stay in
    // the list.
    EXPECT_FALSE(memberships.ReadAll("G200702", "ADMIN"));
    EXPECT_EQ(memberships.Count(), 2);
}

TEST_P(MembershipTest, WritesAddressOnePair) {
    boGroup2User membership;
    membership.Initial(System());
    membership.GroupId()->GroupId = "G200701";
    membership.sUserID()->sUserID = "RAVI";
    membership.Status = "A";
    ASSERT_TRUE(membership.Add());
    EXPECT_FALSE(membership.Add()) << "a pair is a member once";
    EXPECT_EQ(LastModule(), "Business Object: boGroup2User. Method: ADD");
    membership.Status = "I";
    ASSERT_TRUE(membership.Edit());
    EXPECT_EQ(Column(R"(SELECT "Status" FROM "Group2User")"), std::vector<std::string>{"I"});
    ASSERT_TRUE(membership.Delete());
    EXPECT_FALSE(membership.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boGroup2User. Method: Delete");
}

DA_ON_BOTH_ENGINES(MembershipTest);

}  // namespace
}  // namespace veltrano::test
