// The rights rule through the login context: a letter is held only when a
// group of the user grants it on the program in the company AND a group of
// his grants it on the company-year, with user, groups, memberships and
// rights rows all active.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/company/boPar.h"
#include "business/security/boCurrentSession.h"
#include "business/security/boMstComp.h"
#include "business/security/boMstUser.h"
#include "business/security/boUserSecurity.h"
#include "business/session/boMstFY.h"
#include "tests/business/security/SecurityFixture.h"

namespace veltrano::test {
namespace {

constexpr const char* kCompany = "C200708001";
constexpr const char* kYear = "F200708001";
constexpr const char* kProgram = "T0044";

class RightsTest : public SecurityTest {
protected:
    // RAVI is an active member of G1 and G2; G1 grants N M P on the program
    // in the company, G2 grants N I P on the company-year.
    void SetUpRights() {
        UserRow("RAVI");
        GroupRow("G200701");
        GroupRow("G200702");
        MemberRow("G200701", "RAVI");
        MemberRow("G200702", "RAVI");
        CompanyRow(kCompany);
        CompanyYearRow("CF0001", kCompany, kYear);
        CompanyYearRow("CF0002", kCompany, "F200809001");
        ProgramRightsRow(kCompany, "G200701", kProgram, "NMP");
        YearRightsRow("CF0001", "G200702", "NIP");
    }

    // The letters of "NMDIPE" the session's user holds on `program` after
    // the rights check, in that order.
    std::string Held(boCurrentSession& session, const std::string& program = kProgram) {
        session.User()->UserSecurity()->Initial(System());
        session.GetPermission(program);
        std::string held;
        for (char letter : std::string("NMDIPE")) {
            if (session.User()->UserSecurity()->HasRight(std::string(1, letter))) held += letter;
        }
        return held;
    }

    static void LogIn(boCurrentSession& session, const std::string& user, const std::string& year = kYear) {
        session.User()->sUserID = user;
        session.User()->Level = "0";
        session.Company()->CompanyId = kCompany;
        session.FYear()->FYId = year;
    }
};

struct RightsCase {
    const char* name;
    std::vector<std::string> changes;  // statements run after the base rows
    const char* held;
    // The letters held on the program that the year's rows alone withhold,
    // where the case shows them.
    const char* refusedByYear = nullptr;
};

const RightsCase kRightsCases[] = {
    {"BothSidesCapEachOther", {}, "NP", "M"},
    {"InactiveYearGroupGrantsNothing",
     {R"(UPDATE "MstGroup" SET "Status" = 'I' WHERE "GroupID" = 'G200702')"},
     "",
     "NMP"},
    {"InactiveProgramGroupGrantsNothing",
     {R"(UPDATE "MstGroup" SET "Status" = 'I' WHERE "GroupID" = 'G200701')"},
     "",
     ""},
    {"InactiveUserHoldsNothing", {R"(UPDATE "MstUser" SET "Status" = 'I' WHERE "sUserID" = 'RAVI')"}, ""},
    {"SuspendedMembershipGrantsNothing",
     {R"(UPDATE "Group2User" SET "Status" = 'I' WHERE "GroupID" = 'G200701')"},
     ""},
    {"InactiveProgramRowGrantsNothing", {R"(UPDATE "Comp2Group2Prog" SET "Status" = 'I')"}, ""},
    {"InactiveYearRowGrantsNothing", {R"(UPDATE "Comp2FY2Group" SET "Status" = 'I')"}, ""},
    {"RightsInAnotherCompanyDoNotCount", {R"(UPDATE "Comp2Group2Prog" SET "CompanyId" = 'C200708002')"}, ""},
    {"RightsOnAnotherYearDoNotCount", {R"(UPDATE "Comp2FY2Group" SET "Comp2FYId" = 'CF0002')"}, ""},
    {"LowerCaseLettersGrantNothing", {R"(UPDATE "Comp2Group2Prog" SET "Permission" = 'nmp')"}, ""},
    {"OneGroupMayHoldBothSides",
     {R"(INSERT INTO "Comp2FY2Group" ("Comp2FYId", "GroupID", "Permission", "Status")
         VALUES ('CF0001', 'G200701', 'MDE', 'A'))"},
     "NMP",
     ""},
    // Two suspended groups of the user, both with rows for the program:
    // their rows would meet under one key, which must not show a box.
    {"SuspendedGroupsGrantNothingAndShowNoBox",
     {R"(UPDATE "MstGroup" SET "Status" = 'I' WHERE "GroupID" = 'G200701')",
      R"(INSERT INTO "MstGroup" ("GroupID", "GroupName", "Status") VALUES ('G200703', 'Old', 'I'))",
      R"(INSERT INTO "Group2User" ("GroupID", "sUserID", "Status") VALUES ('G200703', 'RAVI', 'A'))",
      R"(INSERT INTO "Comp2Group2Prog" ("CompanyId", "GroupId", "ProgId", "Permission", "Status")
         VALUES ('C200708001', 'G200703', 'T0044', 'NMP', 'A'))"},
     ""},
};

TEST_P(RightsTest, LettersHeldFollowTheRule) {
    SetUpRights();
    for (const auto& c : kRightsCases) {
        SCOPED_TRACE(c.name);
        System()->BeginTrans();
        for (const auto& sql : c.changes) Exec(*System(), sql);
        boCurrentSession session;
        LogIn(session, "RAVI");
        EXPECT_EQ(Held(session), c.held);
        if (c.refusedByYear) {
            std::string byYear;
            for (char letter : std::string("NMDIPE")) {
                if (session.User()->UserSecurity()->RefusedByYear(std::string(1, letter))) byYear += letter;
            }
            EXPECT_EQ(byYear, c.refusedByYear);
        }
        System()->RollbackTrans();
    }
    EXPECT_EQ(Boxes(), 0u) << prompt.LastMessage();
}

TEST_P(RightsTest, UserIdMatchesWithoutCaseAndOtherProgramsGetNothing) {
    SetUpRights();
    boCurrentSession session;
    LogIn(session, "ravi");
    EXPECT_EQ(Held(session), "NP");
    EXPECT_EQ(Held(session, "T0003"), "");
    EXPECT_EQ(Held(session), "NP") << "each check reads afresh";
}

TEST_P(RightsTest, HasRightTestsOneExactLetter) {
    SetUpRights();
    boUserSecurity security;
    EXPECT_FALSE(security.HasRight("N")) << "before any read";
    security.Initial(System());
    security.ReadPermission(kProgram, "RAVI", kCompany, kYear);
    for (const char* probe : {"", " ", "n", " N", "N ", "NP", "M"}) {
        SCOPED_TRACE(probe);
        EXPECT_FALSE(security.HasRight(probe));
    }
    EXPECT_TRUE(security.HasRight("N"));
    EXPECT_TRUE(security.HasRight("P"));
}

TEST_P(RightsTest, ABlankArgumentGrantsNothing) {
    SetUpRights();
    const std::vector<std::vector<std::string>> calls = {
        {"", "RAVI", kCompany, kYear},
        {kProgram, " ", kCompany, kYear},
        {kProgram, "RAVI", "", kYear},
        {kProgram, "RAVI", kCompany, "  "},
    };
    boUserSecurity security;
    security.Initial(System());
    for (const auto& a : calls) {
        security.ReadPermission(kProgram, "RAVI", kCompany, kYear);
        ASSERT_TRUE(security.HasRight("N"));
        security.ReadPermission(a[0], a[1], a[2], a[3]);
        EXPECT_FALSE(security.HasRight("N")) << a[0] << "|" << a[1] << "|" << a[2] << "|" << a[3];
    }
}

// A read that fails raises to the screen's guard, which shows it: it is
// never shown here and taken for no rights.
TEST_P(RightsTest, WithoutAHolderTheReadsFailVisiblyAndGrantNothing) {
    SetUpRights();
    boUserSecurity security;
    long raised = 0;
    try {
        security.ReadPermission(kProgram, "RAVI", kCompany, kYear);
    } catch (const Error& e) {
        raised = e.Number();
    }
    EXPECT_NE(raised, 0);
    EXPECT_FALSE(security.HasRight("N"));
    EXPECT_EQ(Boxes(), 0u);
}

TEST(CurrentSession, ReadsNeverGiveNullObjects) {
    boCurrentSession session;
    auto user = session.User();
    EXPECT_EQ(session.User(), user) << "the same object on every read";
    EXPECT_EQ(user->UserSecurity(), user->UserSecurity());
    session.SetUser(nullptr);
    EXPECT_NE(session.User(), nullptr);
    EXPECT_NE(session.User(), user);
    EXPECT_NE(session.ProgramID(), nullptr);
    auto parameter = session.Parameter();
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(session.Parameter(), parameter);
    session.SetParameter(nullptr);
    EXPECT_NE(session.Parameter(), parameter);
}

DA_ON_BOTH_ENGINES(RightsTest);

}  // namespace
}  // namespace veltrano::test
