#include "app/core/SessionRights.h"

#include <memory>
#include <vector>

#include "app/core/ZRGBL.h"
#include "business/security/boCurrentSession.h"
#include "business/security/boMstComp.h"
#include "business/security/boMstUser.h"
#include "business/session/boMstFY.h"
#include "common/RecordingPrompt.h"
#include "tests/data/core/DaFixture.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

// A system database on `kind` where the clerk's group holds N, I and D on
// program T0044 and N, M and I on the company-year.
std::unique_ptr<ScratchDatabase> ClerksSystemDatabase(DbKind kind) {
    auto made = std::make_unique<ScratchDatabase>(kind);
    ScratchDatabase& systemDb = *made;
    {
        daCommon holder;
        holder.SetConnectionString(systemDb.ConnectionString());
        holder.OpenConnection();
        schema::CreateSystemDatabase(*holder.Connection(), "sys-pass");
        auto row = [&](std::string_view table, std::initializer_list<Cell> cells) {
            std::string columns, marks;
            Params params;
            for (const auto& [column, value] : cells) {
                columns += (params.empty() ? "" : ", ") + Dialect::QuoteIdentifier(column);
                marks += params.empty() ? "?" : ", ?";
                params.push_back(value);
            }
            holder.Connection()->Execute(
                "INSERT INTO " + Dialect::QuoteIdentifier(table) + " (" + columns + ") VALUES (" + marks + ")", params);
        };
        row("MstUser", {{"sUserID", "CLERK"}, {"sUserName", "Clerk"}, {"Level", 1}, {"Status", "A"}});
        row("MstGroup", {{"GroupID", "G1"}, {"GroupName", "Clerks"}, {"Status", "A"}});
        row("Group2User", {{"GroupID", "G1"}, {"sUserID", "CLERK"}, {"Status", "A"}});
        row("MstComp", {{"CompanyId", "C1"}, {"CompanyName", "First"}, {"Status", "A"}});
        row("MstFY", {{"FYId", "2007"}, {"FYName", "2007-08"}, {"FYFromDate", SqlDate::Ymd(2007, 4, 1)},
                      {"FYToDate", SqlDate::Ymd(2008, 3, 31)}, {"Status", "A"}});
        row("Comp2FY", {{"Comp2FYId", "X1"}, {"CompanyId", "C1"}, {"FYId", "2007"}, {"ConnectionString", "-"},
                        {"Status", "A"}, {"DBType", "ACC"}});
        row("Comp2Group2Prog", {{"CompanyId", "C1"}, {"GroupId", "G1"}, {"ProgId", "T0044"}, {"Permission", "NID"}, {"Status", "A"}});
        row("Comp2FY2Group", {{"Comp2FYId", "X1"}, {"GroupID", "G1"}, {"Permission", "NMI"}, {"Status", "A"}});
        holder.CloseConnection();
    }
    return made;
}

// The session of the clerk in company C1, year 2007.
std::shared_ptr<boCurrentSession> ClerksSession() {
    auto session = std::make_shared<boCurrentSession>();
    auto user = std::make_shared<boMstUser>();
    user->sUserID = "CLERK";
    user->Level = "1";
    session->SetUser(user);
    auto company = std::make_shared<boMstComp>();
    company->CompanyId = "C1";
    session->SetCompany(company);
    auto year = std::make_shared<boMstFY>();
    year->FYId = "2007";
    session->SetFYear(year);
    return session;
}

// The program's own rights source: the letters a user's groups hold on both
// the program and the company-year.
TEST(SessionRightsCheck, UsersGroupsDecide) {
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    auto made = ClerksSystemDatabase(DbKind::File);
    ScratchDatabase& systemDb = *made;
    auto session = ClerksSession();
    const std::string& cs = systemDb.ConnectionString();
    ZRGBL g;
    g.gVossysPath = cs.substr(cs.find("Data Source=") + 12);
    g.gSecurityActive = true;
    g.gCurrentSession = std::make_shared<SessionRights>(session);
    std::vector<int> state(4, -1);
    auto setter = [&state](int i) { return [&state, i](bool on) { state[i] = on ? 1 : 0; }; };
    std::vector<ScreenControl> controls{{ScreenControl::Kind::MenuItem, "N", setter(0)},
                                        {ScreenControl::Kind::CommandButton, "D", setter(1)},
                                        {ScreenControl::Kind::CommandButton, "I", setter(2)},
                                        {ScreenControl::Kind::CommandButton, "M", setter(3)}};
    g.ApplyScreenRights(controls, "T0044", "sys-pass");
    // N and I are held on both sides; D only on the program, M only on the year.
    EXPECT_EQ(state, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(prompt.LastMessage(), "");
}

// Rights the system database cannot give are neither the rights the screen
// started with nor a refusal in the engine's words: every letter's control
// is disabled, the guard shows our text, and the same call once the table is
// back gives the clerk his letters.
TEST(SessionRightsCheck, RightsThatCannotBeReadDisableEveryControlAndSaySo) {
    for (const DbKind kind : {DbKind::File, DbKind::Server}) {
        for (const char* table : {"Comp2Group2Prog", "Comp2FY2Group", "Group2User"}) {
            SCOPED_TRACE(std::string(kind == DbKind::File ? "file " : "server ") + table);
            RecordingPrompt prompt;
            ScopedPrompt scoped(prompt);
            auto systemDb = ClerksSystemDatabase(kind);
            ZRGBL g;
            g.gSystemDb = std::make_shared<Connection>(systemDb->ConnectionString());
            g.gSecurityActive = true;
            g.gCurrentSession = std::make_shared<SessionRights>(ClerksSession());
            std::vector<int> state(2, -1);
            auto controls = [&state] {
                return std::vector<ScreenControl>{
                    {ScreenControl::Kind::CommandButton, "N", [&state](bool on) { state[0] = on ? 1 : 0; }},
                    {ScreenControl::Kind::CommandButton, "I", [&state](bool on) { state[1] = on ? 1 : 0; }}};
            };
            Connection other(systemDb->ConnectionString());
            other.Open();
            const std::string name = Dialect::QuoteIdentifier(table);
            const std::string away = Dialect::QuoteIdentifier(std::string(table) + "Away");
            other.Execute("ALTER TABLE " + name + " RENAME TO " + away);

            std::vector<ScreenControl> list = controls();
            std::string shown;  // as the screen's guard shows it
            try {
                g.ApplyScreenRights(list, "T0044", "sys-pass");
            } catch (const Error& e) {
                shown = FailureText(e);
            }
            EXPECT_EQ(state, (std::vector<int>{0, 0})) << "nothing may be done on rights unread";
            EXPECT_EQ(shown, kTextDatabaseCannotDoIt);
            EXPECT_EQ(ReadFailureWordsIn(shown), "");

            other.Execute("ALTER TABLE " + away + " RENAME TO " + name);
            prompt.Clear();
            list = controls();
            EXPECT_NO_THROW(g.ApplyScreenRights(list, "T0044", "sys-pass"));
            EXPECT_EQ(state, (std::vector<int>{1, 1}));
            EXPECT_EQ(prompt.LastMessage(), "");
        }
    }
}

}  // namespace
}  // namespace veltrano::test
