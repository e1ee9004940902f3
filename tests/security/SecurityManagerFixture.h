// The security manager's test bed: a fresh system database on the case's
// engine holding company C, group G (id kGroup), year F1 with company-year CF0001 and
// only the programs M0001, R0001, T0001 and UM001 (so the rights grid rows
// are CF0001, M0001, R0001, T0001, UM001), a logged-in ADMIN at level 99 on
// that database, and a recording prompt.
// Read next: RightsRules_test.cpp, SecurityScreens_test.cpp.
#pragma once

#include <memory>
#include <string>

#include "app/core/ZRGBL.h"
#include "business/security/boUserSecurity.h"
#include "common/Password.h"
#include "tests/business/security/SecurityFixture.h"

namespace veltrano::test {

// The rights grid's box columns, by the letter each box grants.
inline constexpr int N = 2, M = 3, D = 4, I = 5, P = 6, E = 7;

// Group G's id: a group's tree node is "M" + its id, so the id must not
// make "MG", the key of the Group Members root.
inline constexpr const char* kGroup = "G200701";

class SecurityManagerTest : public SecurityTest {
protected:
    ZRGBL g;

    void SetUp() override {
        Exec(*System(), "DELETE FROM \"MstProg\"");
        CompanyRow("C");
        Insert(*System(), "MstGroup", {{"GroupID", kGroup}, {"GroupName", "G"}, {"Status", "A"}});
        Insert(*System(), "MstFY", {{"FYId", "F1"}, {"FYName", "2007-2008"}, {"FYFromDate", SqlDate::Ymd(2007, 4, 1)},
                                   {"FYToDate", SqlDate::Ymd(2008, 3, 31)}, {"Status", "A"}});
        CompanyYearRow("CF0001", "C", "F1");
        for (const char* id : {"T0001", "R0001", "M0001", "UM001"}) {
            Insert(*System(), "MstProg", {{"ProgId", id}, {"ProgramName", std::string("Program ") + id}, {"Status", "A"}});
        }
        g.gSystemDb = System()->Connection();
        g.gUserId = "ADMIN";
        g.gUserLevel = 99;
    }

    void UserWithPassword(const std::string& id, const std::string& password, int level, const std::string& status = "A") {
        Insert(*System(), "MstUser",
               {{"sUserID", id}, {"sUserName", "Name of " + id}, {"sPassword", HashPassword(password)},
                {"Level", level}, {"Status", status}});
    }

    // The stored rights string of G, or "-" when there is no row.
    std::string ProgramRights(const std::string& program) {
        auto v = Column("SELECT \"Permission\" FROM \"Comp2Group2Prog\" WHERE \"CompanyId\" = 'C' AND "
                        "\"GroupId\" = ? AND \"ProgId\" = ?",
                        {std::string(kGroup), program});
        return v.empty() ? "-" : v[0];
    }
    std::string YearRights() {
        auto v = Column("SELECT \"Permission\" FROM \"Comp2FY2Group\" WHERE \"Comp2FYId\" = 'CF0001' AND "
                        "\"GroupID\" = ?",
                        {std::string(kGroup)});
        return v.empty() ? "-" : v[0];
    }
    std::size_t Rows(const std::string& table) {
        return std::stoul(Column("SELECT COUNT(*) FROM \"" + table + "\"")[0]);
    }

    // The letter `letter` of a member of G on `program` in CF0001.
    bool MemberHas(const std::string& user, const std::string& program, const char* letter) {
        boUserSecurity security;
        security.Initial(System());
        security.ReadPermission(program, user, "C", "F1");
        return security.HasRight(letter);
    }

    // A trigger that refuses every write of G's rights on `program`.
    void RefuseRightsOf(const std::string& program) {
        if (GetParam() == DbKind::File) {
            for (const char* when : {"INSERT", "UPDATE"}) {
                Exec(*System(), std::string("CREATE TRIGGER \"Refuse") + when + "\" BEFORE " + when +
                                    " ON \"Comp2Group2Prog\" WHEN NEW.\"ProgId\" = '" + program +
                                    "' BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
            }
        } else {
            Exec(*System(),
                 "CREATE FUNCTION refuse_right() RETURNS trigger AS $$ BEGIN IF NEW.\"ProgId\" = '" + program +
                     "' THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
            Exec(*System(),
                 "CREATE TRIGGER \"RefuseRight\" BEFORE INSERT OR UPDATE ON \"Comp2Group2Prog\" FOR EACH ROW "
                 "EXECUTE FUNCTION refuse_right()");
        }
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& e : prompt.Entries()) texts.push_back(e.text);
        return texts;
    }
    bool Said(const std::string& text) const {
        for (const auto& e : prompt.Entries()) {
            if (e.text == text) return true;
        }
        return false;
    }
};

}  // namespace veltrano::test
