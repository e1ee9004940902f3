// What a user's writes do to his memberships, on both engines: an update
// leaves them as they are (a membership suspended by itself stays suspended
// when the user comes back), a delete removes them with the user so that a
// new user of the same id starts with no groups.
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

TEST_P(UserMemberships, ReactivatingAUserKeepsAMembershipSuspendedOnItsOwn) {
    auto user = MakeUser("o'neil", "Pat", "", 1, "I");
    user.Initial(System());
    ASSERT_TRUE(user.UpdateRecords());
    user.Status = "A";
    ASSERT_TRUE(user.UpdateRecords());
    EXPECT_EQ(MemberStatus("G01", "o'neil"), "A");
    EXPECT_EQ(MemberStatus("G02", "o'neil"), "I");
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
