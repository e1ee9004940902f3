// Readers of the system database and the rights lookups, on both engines:
// filters (blank arguments add no condition, blanks inside an argument
// count), the fixed Status "A" condition, the NULL treatment of each column,
// composite keys that cannot collide, and the 5555 chain of a read that fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/system/daComp2FY.h"
#include "data/system/daComp2FY2Group.h"
#include "data/system/daComp2Group2Prog.h"
#include "data/system/daGroup2User.h"
#include "data/system/daMstComp.h"
#include "data/system/daMstFY.h"
#include "data/system/daMstGroup.h"
#include "data/system/daMstProg.h"
#include "data/system/daMstUser.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// The helpers fill the system database directly. Most take the status as an argument because the
// readers accept only "A", so a test can place an inactive row beside an active one. None checks
// that the ids it refers to exist in another table.
class SystemReaders : public DaTest {
protected:
    // The default password is not Null because GetMstUser fails on a Null one. Pass Value() to
    // cause that failure.
    void AddUser(const std::string& id, const std::string& name, const std::string& status,
                 Value password = Value("hash")) {
        Insert(*System(), "MstUser",
               {{"sUserID", id}, {"sUserName", name}, {"sPassword", password}, {"Level", 2}, {"Status", status}});
    }
    void AddMember(const std::string& group, const std::string& user, const std::string& status) {
        Insert(*System(), "Group2User", {{"GroupID", group}, {"sUserID", user}, {"Status", status}});
    }
    // The arguments go company, group, program, but the key of the loaded row goes group, program,
    // company. Expected keys must follow the second order.
    void AddProgRight(const std::string& company, const std::string& group, const std::string& prog,
                      const std::string& permission, const std::string& status) {
        Insert(*System(), "Comp2Group2Prog",
               {{"CompanyId", company}, {"GroupId", group}, {"ProgId", prog}, {"Permission", permission},
                {"Status", status}});
    }
    // The year id and the connection string are Values so that a test can store Null. GetComp2FY
    // fails on a Null connection string, hence the filled default.
    void AddYear(const std::string& comp2fy, const std::string& company, Value fy, const std::string& status,
                 Value connection = Value("Provider=Veltrano.File;Data Source=/data/co.db")) {
        Insert(*System(), "Comp2FY",
               {{"Comp2FYId", comp2fy}, {"CompanyId", company}, {"FYId", fy}, {"ConnectionString", connection},
                {"Status", status}, {"DBType", "ACC"}});
    }
    // The same row is keyed differently by its two readers: GetComp2FY2Group puts the group before
    // the company-year, GetUserComp2FY2Group the company-year before the group.
    void AddYearRight(const std::string& comp2fy, const std::string& group, Value permission,
                      const std::string& status) {
        Insert(*System(), "Comp2FY2Group",
               {{"Comp2FYId", comp2fy}, {"GroupID", group}, {"Permission", permission}, {"Status", status}});
    }

    // A small register: active and inactive rows of every table.
    void SeedRegister() {
        auto& s = *System();
        Insert(s, "MstComp", {{"CompanyId", "C200708001"}, {"CompanyName", "Acme"}, {"Status", "A"}});
        Insert(s, "MstComp", {{"CompanyId", "C200708002"}, {"CompanyName", "Beta"}, {"Status", "I"}});
        // Two years share the name 2007-08 and one of them is inactive, so a lookup by name finds
        // one row only if the status is also applied. All three get the same dates, those of
        // 2007-08, so F200809001 is no use for checking dates.
        for (auto [id, name, status] : {std::tuple{"F200708001", "2007-08", "A"}, std::tuple{"F200708002", "2007-08", "I"},
                                        std::tuple{"F200809001", "2008-09", "A"}}) {
            Insert(s, "MstFY",
                   {{"FYId", id}, {"FYName", name}, {"FYFromDate", SqlDate::Ymd(2007, 4, 1)},
                    {"FYToDate", SqlDate::Ymd(2008, 3, 31)}, {"Status", status}});
        }
        AddYear("CF0001", "C200708001", "F200708001", "A");
        AddYear("CF0002", "C200708001", "F200809001", "A");
        // This link is inactive and belongs to the inactive company, so reading all links must
        // give CF0001 and CF0002 alone.
        AddYear("CF0003", "C200708002", "F200809001", "I");
        Insert(s, "MstGroup", {{"GroupID", "G200701"}, {"GroupName", "Admin"}, {"Status", "A"}});
        Insert(s, "MstGroup", {{"GroupID", "G200702"}, {"GroupName", "Old"}, {"Status", "I"}});
        AddMember("G1", "23", "A");
        AddMember("G12", "3", "A");  // joined without a separator, both would be "G123"
        AddMember("G200701", "gone", "I");
        // The active and the inactive right are for the same company-year, so a lookup by CF0001
        // has a row to leave out. The program rights below are paired in the same way for M0002.
        AddYearRight("CF0001", "G200701", "AEDV", "A");
        AddYearRight("CF0001", "G200702", "A", "I");
        AddProgRight("C200708001", "G200701", "M0002", "AE", "A");
        AddProgRight("C200708001", "G200702", "M0002", "A", "I");
    }
};

// The four users differ in just enough ways to separate the rules: two share a name but not a
// status, and two ids differ by a leading blank.
TEST_P(SystemReaders, MstUserFiltersOnArgumentsThatAreNotBlankAndOnlyActiveUsers) {
    AddUser("asha", "Asha Rao", "A");
    AddUser("ravi", "Ravi O'Neil", "A");
    AddUser("old", "Asha Rao", "I");
    AddUser(" asha", "Spaced", "A");
    auto reader = ReaderOn(System());

    struct Case {
        const char* id;
        const char* name;
        Keys keys;
    } cases[] = {
        {"", "", {"asha", "ravi", " asha"}},
        {"   ", "", {"asha", "ravi", " asha"}},
        {"asha", "", {"asha"}},
        {" asha", "", {" asha"}},     // blanks are compared, not trimmed
        {"", "Asha Rao", {"asha"}},   // the inactive namesake never comes back
        {"old", "", {}},
        {"asha", "Ravi O'Neil", {}},  // both conditions apply
        {"", "Ravi O'Neil", {"ravi"}},  // a quote is a value, not query text
        {"nobody", "", {}},
    };
    // The trace puts the arguments in quotes so that a blank one can be told from an empty one in
    // a failure message.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("id='") + c.id + "' name='" + c.name + "'");
        // Both sides are sorted, so the order in which the cases list their keys does not matter.
        EXPECT_EQ(SortedKeys(reader.GetMstUser(c.id, c.name)), Sorted(c.keys));
    }
}

TEST_P(SystemReaders, MstUserFillsEveryProperty) {
    AddUser("asha", "Asha Rao", "A", Value("$argon2id$stored"));
    // The argument is in capitals, but the row is then fetched under "asha": the key comes from
    // the stored id, not from what the caller typed.
    auto users = ReaderOn(System()).GetMstUser("ASHA");  // text compares without case
    ASSERT_EQ(users.Count(), 1u);
    const daMstUser& u = users.Item("asha");
    EXPECT_EQ(u.sUserID, "asha");
    EXPECT_EQ(u.sUserName, "Asha Rao");
    EXPECT_EQ(u.sPassword, "$argon2id$stored");
    EXPECT_EQ(u.Level, 2.0);
    EXPECT_EQ(u.Status, "A");
}

// The first user is complete and would load alone. With the blank argument both rows are read, and
// the Null in the second makes the call throw instead of returning one user.
TEST_P(SystemReaders, MstUserWithNullPasswordFailsTheWholeReadWithItsLocation) {
    AddUser("asha", "Asha Rao", "A");
    AddUser("ravi", "Ravi", "A", Value());
    Error e = ErrorOf([&] { ReaderOn(System()).GetMstUser(""); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), "Data Acces:daReadAll . Function: GetMstUser.\r\nInvalid use of Null");
}

// This reader is built without the database holder that ReaderOn supplies. Its error must still
// carry the number and location. Comparing rfind from position 0 with 0 tests for a prefix, so the
// text of the cause is left open.
TEST_P(SystemReaders, ReaderWithoutHolderFailsWithItsLocation) {
    daReadAll reader;
    Error e = ErrorOf([&] { reader.GetMstUser("asha"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description().rfind("Data Acces:daReadAll . Function: GetMstUser.\r\n", 0), 0u) << e.Description();
}

TEST_P(SystemReaders, RegisterReadersReturnOnlyActiveRowsUnderTheirKeys) {
    SeedRegister();
    auto r = ReaderOn(System());
    // Asking for an inactive row by its exact id still gives nothing, because the status condition
    // is added to the argument's own. K builds the expected composite keys, and the order of its
    // parts must match the reader's: group then user, or group, program, company.
    ExpectKeysOfEach({
        {"GetCompany all", [&] { return SortedKeys(r.GetCompany("")); }, {"C200708001"}},
        {"GetCompany inactive id", [&] { return SortedKeys(r.GetCompany("C200708002")); }, {}},
        {"GetCompany by name", [&] { return SortedKeys(r.GetCompany(" ", "Acme")); }, {"C200708001"}},
        {"GetFY by name", [&] { return SortedKeys(r.GetFY("", "2007-08")); }, {"F200708001"}},
        {"GetFY id and other name", [&] { return SortedKeys(r.GetFY("F200708001", "2008-09")); }, {}},
        {"GetComp2FY all", [&] { return SortedKeys(r.GetComp2FY("")); }, {"CF0001", "CF0002"}},
        {"GetComp2FY by year", [&] { return SortedKeys(r.GetComp2FY("", "", "F200708001")); }, {"CF0001"}},
        {"GetMstGroup all", [&] { return SortedKeys(r.GetMstGroup("")); }, {"G200701"}},
        {"GetMstGroup inactive id", [&] { return SortedKeys(r.GetMstGroup("G200702")); }, {}},
        {"GetGroup2User all", [&] { return SortedKeys(r.GetGroup2User("")); }, {K({"G1", "23"}), K({"G12", "3"})}},
        {"GetGroup2User by user", [&] { return SortedKeys(r.GetGroup2User("", "3")); }, {K({"G12", "3"})}},
        {"GetComp2FY2Group by year",
         [&] { return SortedKeys(r.GetComp2FY2Group("", "CF0001")); },
         {K({"G200701", "CF0001"})}},
        {"GetComp2Group2Prog all blank",
         [&] { return SortedKeys(r.GetComp2Group2Prog("", "", "")); },
         {K({"G200701", "M0002", "C200708001"})}},
        {"GetComp2Group2Prog other company",
         [&] { return SortedKeys(r.GetComp2Group2Prog("C200708002", "", "")); },
         {}},
    });
}

TEST_P(SystemReaders, RegisterReadersFillTheirProperties) {
    SeedRegister();
    auto r = ReaderOn(System());

    auto years = r.GetFY("F200708001");
    ASSERT_EQ(years.Count(), 1u);
    // FromParts gives a result that has to be dereferenced to reach the Date. Unlike the dates of
    // stock documents, these members are Dates and not text.
    EXPECT_EQ(years.Item(1).FYFromDate, *Date::FromParts(2007, 4, 1));
    EXPECT_EQ(years.Item(1).FYToDate, *Date::FromParts(2008, 3, 31));
    EXPECT_EQ(years.Item(1).FYName, "2007-08");

    auto links = r.GetComp2FY("");
    EXPECT_EQ(links.Item("CF0001").FyId.AsText(), "F200708001");
    // The id was stored as text and must keep that type in the Variant, without being turned into
    // another one.
    EXPECT_EQ(links.Item("CF0002").FyId.GetType(), Value::Type::Text);  // the Variant keeps the stored value
    EXPECT_EQ(links.Item("CF0001").DBType, "ACC");
    EXPECT_EQ(links.Item("CF0001").ConnectionString, "Provider=Veltrano.File;Data Source=/data/co.db");

    auto rights = r.GetComp2Group2Prog("C200708001", "G200701", "M0002");
    ASSERT_EQ(rights.Count(), 1u);
    EXPECT_EQ(rights.Item(1).Permission, "AE");
    EXPECT_EQ(rights.Item(1).CompanyId, "C200708001");

    // SeedRegister adds no program rows, so this read relies on programs already present in the
    // system database.
    auto progs = r.GetMstProg("");
    // At least three rows are needed for the loop to compare two pairs; with one row or none it
    // would pass without checking anything. Positions start at 1, so the loop starts at 2 and
    // includes Count.
    ASSERT_GT(progs.Count(), 2u);
    for (std::size_t i = 2; i <= progs.Count(); ++i) EXPECT_LT(progs.KeyAt(i - 1), progs.KeyAt(i));
    EXPECT_EQ(progs.Item("M0002").ProgramName, "Chart of Accounts");
}

TEST_P(SystemReaders, UnguardedNullFailsTheReadWithTheReadersLocation) {
    SeedRegister();
    // Both added rows are active, so the status condition does not hide their Nulls. The seeded
    // rows beside them are complete and still do not save the read.
    AddYear("CF0009", "C200708009", "F200708001", "A", Value());
    AddYearRight("CF0009", "G200701", Value(), "A");
    auto r = ReaderOn(System());
    // The second location spells the name GetComp2Fy2Group, with a small y, unlike the method. The
    // text is compared exactly, so do not align the two here alone.
    struct Case {
        std::function<void()> read;
        const char* location;
    } cases[] = {
        {[&] { r.GetComp2FY(""); }, "Data Acces:daReadAll . Function: GetComp2FY."},
        {[&] { r.GetComp2FY2Group("G200701"); }, "Data Acces:daReadAll . Function: GetComp2Fy2Group."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        Error e = ErrorOf(c.read);
        EXPECT_EQ(e.Number(), kDataAccessError);
        EXPECT_EQ(e.Description(), std::string(c.location) + "\r\nInvalid use of Null");
    }
}

// Deriving from SystemReaders reuses its Add helpers; the tests written for that suite are not run
// again for this one.
class RightsLookups : public SystemReaders {
protected:
    // Each refusal has one broken link: u2 has an inactive membership, u3 is inactive but has an
    // active one, the right to P2 is inactive, and so is company-year CF2, although its right is
    // active. u4 is a second valid member of G1, which the blank-user cases need.
    void SetUp() override {
        AddUser("u1", "One", "A");
        AddUser("u2", "Two", "A");
        AddUser("u3", "Three", "I");
        AddUser("u4", "Four", "A");
        AddMember("G1", "u1", "A");
        AddMember("G2", "u1", "A");
        AddMember("G1", "u2", "I");
        AddMember("G1", "u3", "A");
        AddMember("G1", "u4", "A");
        AddProgRight("C1", "G1", "P1", "AE", "A");
        AddProgRight("C1", "G2", "P1", "V", "A");
        AddProgRight("C1", "G1", "P2", "AEDV", "I");
        AddYear("CF1", "C1", "F1", "A");
        AddYear("CF2", "C1", "F2", "I");
        AddYearRight("CF1", "G1", "AEDV", "A");
        AddYearRight("CF2", "G1", "AEDV", "A");
        AddYearRight("CF1", "G2", "V", "I");
    }
};

// With a blank user, G1 is reached through both u1 and u4, so a plain join would produce its right
// twice. The expected keys hold it once. In the year lookup G2 is absent because its right to CF1
// is inactive.
TEST_P(RightsLookups, OnlyActiveUsersMembershipsAndRightsGiveRights) {
    auto r = ReaderOn(System());
    ExpectKeysOfEach({
        {"user in two groups: one row per group",
         [&] { return SortedKeys(r.GetUserComp2Group2Prog("C1", "P1", "u1")); },
         {K({"G1", "P1", "C1"}), K({"G2", "P1", "C1"})}},
        {"inactive membership", [&] { return SortedKeys(r.GetUserComp2Group2Prog("C1", "P1", "u2")); }, {}},
        {"inactive user", [&] { return SortedKeys(r.GetUserComp2Group2Prog("C1", "P1", "u3")); }, {}},
        {"inactive rights row", [&] { return SortedKeys(r.GetUserComp2Group2Prog("C1", "P2", "u1")); }, {}},
        {"blank user: each rights row once",
         [&] { return SortedKeys(r.GetUserComp2Group2Prog("C1", "P1", "")); },
         {K({"G1", "P1", "C1"}), K({"G2", "P1", "C1"})}},
        {"blanks around an argument are compared",
         [&] { return SortedKeys(r.GetUserComp2Group2Prog(" C1", "P1", "u1")); },
         {}},
        {"year rights of the user", [&] { return SortedKeys(r.GetUserComp2FY2Group("C1", "F1", "u1")); },
         {K({"CF1", "G1"})}},
        {"year rights, inactive company-year", [&] { return SortedKeys(r.GetUserComp2FY2Group("C1", "F2", "u1")); },
         {}},
        {"year rights, inactive user", [&] { return SortedKeys(r.GetUserComp2FY2Group("C1", "F1", "u3")); }, {}},
        {"year rights with a blank user: a group of several members reads once",
         [&] { return SortedKeys(r.GetUserComp2FY2Group("C1", "F1", "")); },
         {K({"CF1", "G1"})}},
    });
    auto rows = r.GetUserComp2FY2Group("C1", "F1", "u1");
    ASSERT_EQ(rows.Count(), 1u);
    EXPECT_EQ(rows.Item(1).Permission, "AEDV");
}

// u4 already has a complete right through G1. Joining G3 adds a second row with a Null permission,
// and that one row makes the lookup fail.
TEST_P(RightsLookups, NullPermissionFailsWithTheLookupsOwnLocation) {
    AddYearRight("CF1", "G3", Value(), "A");
    AddMember("G3", "u4", "A");
    Error e = ErrorOf([&] { ReaderOn(System()).GetUserComp2FY2Group("C1", "F1", "u4"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    // This location has two spaces after "Function:", unlike the others, and the comparison
    // depends on them.
    EXPECT_EQ(e.Description(), "Data Acces:daReadAll . Function:  GetUserComp2FY2Group.\r\nInvalid use of Null");
}

DA_ON_BOTH_ENGINES(SystemReaders);
// The derived suite needs its own instantiation; the one for SystemReaders does not cover it.
DA_ON_BOTH_ENGINES(RightsLookups);

}  // namespace
}  // namespace veltrano::test
