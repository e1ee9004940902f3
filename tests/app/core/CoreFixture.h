// The fixture of the global routines' tests: a session context (ZRGBL) whose
// company database is a fresh company on the engine the case runs for, with
// the financial year 2007-08 loaded from Par and the user CLERK, and small
// helpers that make accounts and read them back.
// Read next: tests/data/core/DaFixture.h (the databases underneath).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/core/ZRGBL.h"
#include "common/RecordingPrompt.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {

struct AccountRow {
    double Closingbal = 0;
    double Turnovercr = 0;
    double Turnoverdr = 0;
    bool Cbcrdr = false;
};

// The number of the error `body` raised; 0 when it raised none.
template <typename Body>
long RaisedNumber(Body&& body) {
    try {
        body();
    } catch (const Error& e) {
        return e.Number();
    }
    return 0;
}

class CoreTest : public DaTest {
protected:
    void SetUp() override {
        Exec(*Company(), "UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
             {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
        g.gCompanyDb = Company()->Connection();
        g.gUserId = "CLERK";
        ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
    }

    Connection& Db() { return *g.gCompanyDb; }

    // Another workstation on the same company: a context of its own with a
    // connection of its own, user CLERK<n> at level 1. The caller closes it.
    std::unique_ptr<ZRGBL> OtherClerk(int n) {
        auto clerk = std::make_unique<ZRGBL>();
        clerk->gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
        clerk->gCompanyDb->Open();
        clerk->gUserId = "CLERK" + std::to_string(n);
        EXPECT_EQ(clerk->LoadCompanyParameters(), ParLoad::Loaded);
        clerk->gUserLevel = 1;
        return clerk;
    }

    // The company register as the year-end run leaves it: this year 2007-08
    // of company C2007001 (CF0001, the year g has open) and `connectionString`
    // registered as `company`'s year 2008-09 under `comp2FyId`. The copies
    // into a next year go only where it names.
    void RegisterNextYear(const std::string& connectionString, const std::string& company = "C2007001",
                          const std::string& comp2FyId = "CF0002") {
        if (!g.gSystemDb) {
            g.gSystemDb = System()->Connection();
            g.gComp2FYId = "CF0001";
            Insert(*System(), "MstFY", {{"FYId", "F200708001"}, {"FYName", "2007-2008"},
                                        {"FYFromDate", SqlDate::Ymd(2007, 4, 1)},
                                        {"FYToDate", SqlDate::Ymd(2008, 3, 31)}, {"Status", "A"}});
            Insert(*System(), "MstFY", {{"FYId", "F200809001"}, {"FYName", "2008-2009"},
                                        {"FYFromDate", SqlDate::Ymd(2008, 4, 1)},
                                        {"FYToDate", SqlDate::Ymd(2009, 3, 31)}, {"Status", "A"}});
            Insert(*System(), "Comp2FY", {{"Comp2FYId", "CF0001"}, {"CompanyId", "C2007001"}, {"FYId", "F200708001"},
                                          {"ConnectionString", Company()->ConnectionString()}, {"Status", "A"}});
        }
        Insert(*System(), "Comp2FY", {{"Comp2FYId", comp2FyId}, {"CompanyId", company}, {"FYId", "F200809001"},
                                      {"ConnectionString", connectionString}, {"Status", "A"}});
    }

    void MakeAccount(std::string_view code, double closingbal = 0) {
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", std::string(code)}, {"Accounttitle", std::string(code)},
                {"Closingbal", closingbal}, {"Cbcrdr", closingbal >= 0}});
    }

    AccountRow Account(std::string_view code) {
        Recordset rs = Db().Query(
            "SELECT \"Closingbal\", \"Turnovercr\", \"Turnoverdr\", \"Cbcrdr\" FROM \"AccountMaster\""
            " WHERE \"Accountcode\" = ?",
            {std::string(code)});
        EXPECT_EQ(rs.RecordCount(), 1) << code;
        if (rs.RecordCount() != 1) return {};
        return {rs["Closingbal"].AsDouble(), rs["Turnovercr"].AsDouble(), rs["Turnoverdr"].AsDouble(),
                rs["Cbcrdr"].AsBool()};
    }

    std::int64_t Count(const std::string& sqlFromWhere, const Params& params = {}) {
        return Db().Scalar("SELECT COUNT(*) " + sqlFromWhere, params).AsInt();
    }

    ZRGBL g;
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
};

}  // namespace veltrano::test
