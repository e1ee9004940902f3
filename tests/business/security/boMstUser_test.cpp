// Users: the stored password is a salted hash that only the exact password
// verifies; user ids name one user whatever their letter case; Edit never
// touches the password.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "business/security/boMstUser.h"
#include "business/security/boMstUsers.h"
#include "tests/business/security/SecurityFixture.h"

namespace veltrano::test {
namespace {

// Adds users through the business object and checks what is stored, what is refused and what the
// list reads back. AddUser returns the result of Add instead of asserting it, so the same helper
// serves the tests that expect a refusal. Where a test needs a state that AddUser does not write,
// such as an inactive user or a missing name, it changes the row by SQL before the list is read.
class UserTest : public SecurityTest {
protected:
    bool AddUser(const std::string& id, const std::string& password, const std::string& level = "99") {
        boMstUser user;
        user.Initial(System());
        user.sUserID = id;
        user.sUserName = "Administrator";
        user.sPassword = password;
        user.Level = level;
        user.Status = "A";
        return user.Add();
    }

    std::string StoredPassword(const std::string& id) {
        auto rows = Column(R"(SELECT "sPassword" FROM "MstUser" WHERE "sUserID" = ?)", {id});
        // The marker keeps a missing user apart from one whose stored password is empty.
        return rows.empty() ? std::string("<no row>") : rows.front();
    }
};

TEST_P(UserTest, OnlyTheExactPasswordVerifies) {
    ASSERT_TRUE(AddUser("admin", "Se cret1"));
    boMstUsers users;
    users.Initial(System());
    // Added as admin, read as ADMIN and fetched as Admin: three spellings reach the same user.
    ASSERT_TRUE(users.ReadAll("ADMIN"));
    auto admin = users.Item("Admin");
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(admin->Level, "99");
    EXPECT_TRUE(admin->PasswordMatches("Se cret1"));
    // Each probe strays from the password in one way: letter case, a space after or before, the
    // last character cut off, the inner space dropped, or nothing at all. Trimming or folding case
    // before the comparison would let some of them through.
    for (const char* wrong : {"se cret1", "SE CRET1", "Se cret1 ", " Se cret1", "Se cret", "Secret1", ""}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(admin->PasswordMatches(wrong));
    }
}

TEST_P(UserTest, TheStoredValueHoldsNoFormOfThePassword) {
    ASSERT_TRUE(AddUser("ADMIN", "Secret1"));
    ASSERT_TRUE(AddUser("RAVI", "Secret1"));
    const std::string admin = StoredPassword("ADMIN");
    const std::string ravi = StoredPassword("RAVI");
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(admin.rfind("$argon2id-sha256$", 0), 0u) << admin;
    EXPECT_EQ(admin.find("Secret1"), std::string::npos);
    // The password spelled backwards must not appear either.
    EXPECT_EQ(admin.find("1terceS"), std::string::npos);
    // Both users were added with Secret1; the salt makes the stored values differ.
    EXPECT_NE(admin, ravi) << "one password stored twice must not look the same";
}

TEST_P(UserTest, IdsInAnyCaseNameOneUser) {
    ASSERT_TRUE(AddUser("admin", "one"));
    EXPECT_FALSE(AddUser("ADMIN", "two"));
    EXPECT_EQ(LastModule(), "Business Object: boMstUser. Method: ADD");

    boMstUser edit;
    edit.Initial(System());
    edit.sUserID = "Admin";
    edit.sUserName = "Renamed";
    edit.sPassword = "changed";
    edit.Level = "1";
    edit.Status = "A";
    // Taken before Edit runs, while the object already holds the password "changed", so the
    // comparison below would show it being written.
    const std::string before = StoredPassword("admin");
    ASSERT_TRUE(edit.Edit());
    // The single value also shows that the refused ADMIN left no second row.
    EXPECT_EQ(Column(R"(SELECT "sUserName" FROM "MstUser")"), std::vector<std::string>{"Renamed"});
    EXPECT_EQ(StoredPassword("admin"), before) << "Edit never writes the password";
}

struct RefusedAdd {
    const char* name;
    const char* id;
    const char* password;
    const char* level;
};

// The first two cases are one character over the limit of ten; the last two give a level that is
// no number.
const RefusedAdd kRefused[] = {
    {"IdLongerThanTen", "ABCDEFGHIJK", "pw", "0"},
    {"PasswordLongerThanTen", "RAVI", "12345678901", "0"},
    {"LevelNotANumber", "RAVI", "pw", "high"},
    {"LevelEmpty", "RAVI", "pw", ""},
};

TEST_P(UserTest, AnAddThatCannotBeStoredWritesNothing) {
    for (const auto& c : kRefused) {
        SCOPED_TRACE(c.name);
        // Boxes add up over the loop, so each case is measured from the count before it.
        const auto boxes = Boxes();
        EXPECT_FALSE(AddUser(c.id, c.password, c.level));
        EXPECT_EQ(Boxes(), boxes + 1);
        EXPECT_EQ(LastModule(), "Business Object: boMstUser. Method: ADD");
    }
    // Checked after the whole loop, so a row left by one of the refused cases would show here.
    EXPECT_TRUE(Column(R"(SELECT "sUserID" FROM "MstUser")").empty());
    // The other side of the limits: exactly ten characters pass, and the spaces around 2 do no
    // harm.
    EXPECT_TRUE(AddUser("ABCDEFGHIJ", "1234567890", " 2 ")) << "ten characters and a padded level fit";
}

TEST_P(UserTest, EveryReadStartsAfreshAndListsOnlyActiveUsers) {
    ASSERT_TRUE(AddUser("ADMIN", "a"));
    ASSERT_TRUE(AddUser("RAVI", "b"));
    ASSERT_TRUE(AddUser("OLD", "c"));
    Exec(*System(), R"(UPDATE "MstUser" SET "Status" = 'I' WHERE "sUserID" = 'OLD')");

    boMstUsers users;
    users.Initial(System());
    ASSERT_TRUE(users.ReadAll(""));
    EXPECT_EQ(users.Count(), 2);
    // The list is reused without clearing. A count of 1 shows that the two users of the first read
    // are gone.
    ASSERT_TRUE(users.ReadAll("RAVI"));
    ASSERT_EQ(users.Count(), 1);
    EXPECT_NE(users.Item("ravi"), nullptr);
    EXPECT_FALSE(users.ReadAll("OLD"));
    // A read that finds nothing empties the list as well, so RAVI does not linger from the read
    // before.
    EXPECT_EQ(users.Count(), 0);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(UserTest, AUserWithoutANameIsListedWithAnEmptyName) {
    ASSERT_TRUE(AddUser("ADMIN", "a"));
    ASSERT_TRUE(AddUser("RAVI", "b"));
    Exec(*System(), R"(UPDATE "MstUser" SET "sUserName" = NULL WHERE "sUserID" = 'RAVI')");

    boMstUsers users;
    users.Initial(System());
    ASSERT_TRUE(users.ReadAll(""));
    // The NULL name neither drops the row nor ends the read early: both users are listed.
    EXPECT_EQ(users.Count(), 2);
    ASSERT_NE(users.Item("RAVI"), nullptr);
    EXPECT_EQ(users.Item("RAVI")->sUserName, "");
    EXPECT_EQ(users.Item("ADMIN")->sUserName, "Administrator");
    EXPECT_EQ(Boxes(), 0u);
}

DA_ON_BOTH_ENGINES(UserTest);

}  // namespace
}  // namespace veltrano::test
