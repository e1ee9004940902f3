// The security manager's maintenance rules without widgets: the pop-up
// table, deleting a group with everything that refers to it in one
// transaction, members, groups and the administrator check.
#include <gtest/gtest.h>

#include "security/SecurityRules.h"
#include "tests/security/SecurityManagerFixture.h"

namespace veltrano::test {
namespace {

// The pop-up test flattens the entries of PopupFor into captions, with disabled ones in
// parentheses, and compares them in order. The other tests call SecurityRules directly on the
// fixture's database and judge each call by its return value, the last prompt and the rows left in
// the tables. Where a call asks a question, its answer has to be queued beforehand. Rows that the
// rules would refuse to create are inserted through the fixture's helpers.
std::vector<std::string> Captions(PopupSource source, const char* key) {
    std::vector<std::string> captions;
    for (const PopupEntry& e : PopupFor(source, key)) captions.push_back(e.enabled ? e.caption : "(" + e.caption + ")");
    return captions;
}

TEST(SecurityPopup, EachKeyOffersItsEntries) {
    using V = std::vector<std::string>;
    // The source decides what a key's first letter means: in the tree "MG2007A1" is the member
    // node of group G2007A1 and "MG" alone is the root, which offers nothing, while in the list
    // "MCLERK" is a member.
    struct Case {
        PopupSource source;
        const char* key;
        V captions;
    } cases[] = {
        {PopupSource::Tree, "U", {"&New User"}},
        {PopupSource::Tree, "G", {"&New Group"}},
        {PopupSource::Tree, "MG2007A1", {"Add &New User to Group"}},
        {PopupSource::Tree, "MG", {}},
        {PopupSource::Tree, "S", {}},
        {PopupSource::List, "UCLERK", {"&Edit User", "&Delete User", "&View User"}},
        {PopupSource::List, "G200701", {"&Edit Group", "Delete Group", "View Group"}},
        {PopupSource::List, "MCLERK", {"&Add User to group", "&Remove User from group"}},
        {PopupSource::List, "", {}},
        {PopupSource::List, "X1", {"(&New)", "(&Edit)", "(&Delete)", "(&Inquiry)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // An empty list key gives no entries at all, but an unknown one such as "X1" gives four
        // disabled entries.
        EXPECT_EQ(Captions(c.source, c.key), c.captions);
    }
}

using SecurityRulesTest = SecurityManagerTest;

TEST_P(SecurityRulesTest, DeletingAGroupInUseAsksAndTakesAllItsRowsOrNone) {
    UserRow("CLERK");
    MemberRow(kGroup, "CLERK");
    YearRightsRow("CF0001", kGroup, "IP");
    ProgramRightsRow("C", kGroup, "T0001", "NIP");
    // Group H shares the member CLERK with G, so a deletion that went by user instead of group
    // would show in the count of Group2User.
    GroupRow("H");
    MemberRow("H", "CLERK");
    SecurityRules rules(System());
    const char* tables[] = {"MstGroup", "Group2User", "Comp2FY2Group", "Comp2Group2Prog"};

    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(rules.DeleteGroup(kGroup));
    EXPECT_EQ(prompt.LastMessage(), "Group already in use.Are you sure you want to delete Group?");
    EXPECT_EQ(prompt.Entries().back().title, kSecurityTitle);
    // After the answer No the counts equal the seeded rows: groups G and H, one membership in
    // each, and one rights row in either rights table.
    EXPECT_EQ(Rows("MstGroup"), 2u);
    EXPECT_EQ(Rows("Group2User"), 2u);
    EXPECT_EQ(Rows("Comp2FY2Group"), 1u);
    EXPECT_EQ(Rows("Comp2Group2Prog"), 1u);

    prompt.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(rules.DeleteGroup(kGroup));
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        // The column is spelled GroupId in Comp2Group2Prog and GroupID in the other three tables.
        // PostgreSQL compares quoted names by case, so the spelling has to match.
        const char* group = std::string(table) == "Comp2Group2Prog" ? "GroupId" : "GroupID";
        EXPECT_TRUE(Column(std::string("SELECT 1 FROM \"") + table + "\" WHERE \"" + group + "\" = ?", {std::string(kGroup)}).empty());
    }
    EXPECT_EQ(Rows("Group2User"), 1u) << "group H keeps its member";

    prompt.QueueAnswer(Answer::Yes);
    // Nothing refers to group E, so the question comes without the "already in use" part, but it
    // is still asked.
    GroupRow("E");
    EXPECT_TRUE(rules.DeleteGroup("E"));
    EXPECT_EQ(prompt.LastMessage(), "Are you sure you want to delete Group?");
}

TEST_P(SecurityRulesTest, MembersAreAddedOnceTrimmedInUpperCaseAndOnlyForActiveUsers) {
    UserRow("CLERK");
    UserRow("OLDY", "I");
    SecurityRules rules(System());
    EXPECT_EQ(rules.AddMember(kGroup, "  clerk"), AddMemberResult::Added);
    EXPECT_EQ(Column("SELECT \"sUserID\" FROM \"Group2User\" WHERE \"GroupID\" = ?", {std::string(kGroup)}),
              std::vector<std::string>{"CLERK"});
    EXPECT_EQ(rules.AddMember(kGroup, "CLERK"), AddMemberResult::AlreadyMember);
    EXPECT_EQ(prompt.LastMessage(), "User already exists in the Group ");
    EXPECT_EQ(rules.AddMember(kGroup, "   "), AddMemberResult::Refused);
    EXPECT_EQ(prompt.LastMessage(), "Please Enter Valid User");
    EXPECT_EQ(rules.AddMember(kGroup, "oldy"), AddMemberResult::Refused);
    EXPECT_EQ(prompt.LastMessage(), "Invalid User");
    // Of the four calls just the first wrote a row; the duplicate, the blank and the inactive user
    // left none.
    EXPECT_EQ(Rows("Group2User"), 1u);

    // Members whose user is inactive are not listed, and two of them are
    // no trouble.
    UserRow("GONE", "I");
    // These memberships are inserted directly, because AddMember refuses inactive users.
    MemberRow(kGroup, "OLDY");
    MemberRow(kGroup, "GONE");
    prompt.Clear();
    // The ASSERT stops the test before element 0 is read from an empty list.
    ASSERT_EQ(rules.Members(kGroup).size(), 1u);
    EXPECT_EQ(rules.Members(kGroup)[0].id, "CLERK");
    EXPECT_EQ(Boxes(), 0u) << prompt.LastMessage();

    EXPECT_TRUE(rules.RemoveGroupMember(kGroup, "CLERK"));
    // The rows of OLDY and GONE are still in Group2User here; the list is empty because their
    // users are inactive.
    EXPECT_TRUE(rules.Members(kGroup).empty());
}

TEST_P(SecurityRulesTest, GroupNamesMustNotBeEmptyInNewOrEdit) {
    SecurityRules rules(System());
    // Three blanks count as empty, although a name with other characters keeps its blanks.
    EXPECT_FALSE(rules.SaveGroup(DialogMode::New, "", "   ", "Active"));
    EXPECT_FALSE(rules.SaveGroup(DialogMode::Edit, kGroup, "", "Active"));
    EXPECT_EQ(prompt.LastMessage(), "Please enter a Group name");
    EXPECT_EQ(Column("SELECT \"GroupName\" FROM \"MstGroup\""), std::vector<std::string>{"G"});

    // The status argument is ignored for a new group, whereas Edit stores it, as "RenamedI" shows
    // at the end. New is given no id, so the row is looked up by name.
    EXPECT_TRUE(rules.SaveGroup(DialogMode::New, "", "Clerks", "Inactive"));
    EXPECT_EQ(Column("SELECT \"Status\" FROM \"MstGroup\" WHERE \"GroupName\" = 'Clerks'"),
              std::vector<std::string>{"A"})
        << "a new group is active";
    // Groups are known by id only: the name is kept as typed, blanks and all.
    EXPECT_TRUE(rules.SaveGroup(DialogMode::New, "", " Sales ", "Active"));
    EXPECT_TRUE(rules.SaveGroup(DialogMode::Edit, kGroup, " Renamed  ", "Active"));
    // The brackets make blanks at the ends visible, and the LIKE pattern leaves out "Clerks",
    // which contains none.
    EXPECT_EQ(Column("SELECT '[' || \"GroupName\" || ']' FROM \"MstGroup\" WHERE \"GroupName\" LIKE '% %' ORDER BY 1"),
              (std::vector<std::string>{"[ Renamed  ]", "[ Sales ]"}));
    EXPECT_TRUE(rules.SaveGroup(DialogMode::Edit, kGroup, "Renamed", "Inactive"));
    EXPECT_EQ(Column("SELECT \"GroupName\" || \"Status\" FROM \"MstGroup\" WHERE \"GroupID\" = ?", {std::string(kGroup)}),
              std::vector<std::string>{"RenamedI"});
}

TEST_P(SecurityRulesTest, OnlyTheAdministratorWithHisPasswordIsAdmitted) {
    // All four users share one password, so the refusals of BOSS, GONE and CHIEF come from their
    // user rows and not from the password. "Secret" checks that letter case counts.
    UserWithPassword("ADMIN", "secret", 99);
    UserWithPassword("BOSS", "secret", 1);
    UserWithPassword("GONE", "secret", 99, "I");
    UserWithPassword("CHIEF", "secret", 99);
    SecurityRules rules(System());
    struct Case {
        const char* user;
        const char* password;
        bool admitted;
    } cases[] = {
        {"ADMIN", "secret", true}, {"ADMIN", "Secret", false}, {"NOBODY", "secret", false},
        {"BOSS", "secret", false}, {"GONE", "secret", false},
        {"CHIEF", "secret", false},  // level 99, but not the administrator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + std::string(" ") + c.password);
        // Without the Clear, an admitted case could still show the "Invalid User" of an earlier
        // one, and the check for an empty message would fail.
        prompt.Clear();
        EXPECT_EQ(rules.CheckAdministrator(c.user, c.password), c.admitted);
        EXPECT_EQ(prompt.LastMessage(), c.admitted ? "" : "Invalid User");
    }
}

// The alias gives these tests a suite name of their own, which this instantiation uses, although
// the class is SecurityManagerTest itself.
DA_ON_BOTH_ENGINES(SecurityRulesTest);

}  // namespace
}  // namespace veltrano::test
