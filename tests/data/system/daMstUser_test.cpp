// What a user's writes do to his memberships, on both engines: an update
// sets every one of them to his status, a delete removes them with the user
// so that a new user of the same id starts with no groups.
#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"
#include "data/system/daMstUser.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/system/SystemRows.h"

namespace veltrano::test {
namespace {

class UserMemberships : public DaTest {
protected:
    void SetUp() override {
        auto holder = System();
        for (auto user : {MakeUser("o'neil", "Pat", "hash", 1, "A"), MakeUser("other", "Sam", "hash", 1, "A")}) {
            user.Initial(holder);
            user.InsertRecords();
        }
        for (auto m : {MakeMember("G01", "o'neil", "A"), MakeMember("G02", "o'neil", "I"),
                       MakeMember("G01", "other", "A")}) {
            m.Initial(holder);
            m.InsertRecords();
        }
    }
    std::string MemberStatus(const std::string& group, const std::string& user) {
        auto rows = StoredRows<daGroup2User>(*System(), {{{"GroupID", group}, {"sUserID", user}}});
        return rows.empty() ? "<none>" : rows[0].at("Status");
    }
};

TEST_P(UserMemberships, EveryMembershipTakesTheUsersStatusAndOnlyHis) {
    auto user = MakeUser("o'neil", "Pat", "", 1, "I");
    user.Initial(System());
    ASSERT_TRUE(user.UpdateRecords());
    EXPECT_EQ(MemberStatus("G01", "o'neil"), "I");
    EXPECT_EQ(MemberStatus("G02", "o'neil"), "I");
    EXPECT_EQ(MemberStatus("G01", "other"), "A");
    user.Status = "A";
    ASSERT_TRUE(user.UpdateRecords());
    EXPECT_EQ(MemberStatus("G01", "o'neil"), "A");
    EXPECT_EQ(MemberStatus("G02", "o'neil"), "A");  // inactive before the user was

    auto alone = MakeUser("nogroups", "Lone", "hash", 1, "A");  // no memberships: only his row changes
    alone.Initial(System());
    ASSERT_TRUE(alone.InsertRecords());
    alone.Status = "I";
    ASSERT_TRUE(alone.UpdateRecords());
    EXPECT_EQ(CountRows(*System(), "Group2User"), 3);

    auto ghost = MakeUser("nobody", "", "", 0, "I");  // unknown: no membership of anyone moves
    ghost.Initial(System());
    Error e = ErrorOf([&] { ghost.UpdateRecords(); });
    EXPECT_EQ(e.Description(), std::string("Data Acces:daMStUser. Function: UpdateRecords.\r\nNo current record."));
    EXPECT_EQ(MemberStatus("G01", "other"), "A");
}

TEST_P(UserMemberships, DeletedUsersIdComesBackWithoutGroups) {
    daMstUser user;
    user.Initial(System());
    user.sUserID = "o'neil";
    ASSERT_TRUE(user.DeleteRecords());
    EXPECT_EQ(MemberStatus("G01", "o'neil"), "<none>");
    EXPECT_EQ(MemberStatus("G02", "o'neil"), "<none>");
    EXPECT_EQ(MemberStatus("G01", "other"), "A");

    user.sUserID = "o'neil";  // unknown now: nothing of anyone else goes
    Error e = ErrorOf([&] { user.DeleteRecords(); });
    EXPECT_EQ(e.Description(), std::string("Data Acces:daMStUser. Function: DeleteRecodrs.\r\nNo current record."));
    EXPECT_EQ(CountRows(*System(), "Group2User"), 1);
}

DA_ON_BOTH_ENGINES(UserMemberships);

}  // namespace
}  // namespace veltrano::test
