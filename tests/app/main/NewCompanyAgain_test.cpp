// The chooser's New run again on both engines: the same database (the same
// file, or on the server the same alias and year) is refused with nothing
// made, and a second company of the same dates takes the next company id
// and shares the year already registered.
#include <QComboBox>
#include <QDateEdit>

#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "platform/config/IniFile.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/TestDatabases.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

class NewCompanyAgainTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g.gRootPath = folder_ + "/root";
        std::filesystem::create_directories(g.gRootPath);
        std::filesystem::create_directory_symlink(VELTRANO_TEMPLATES_DIR, g.gRootPath + "/Templates");
        const std::string ini = folder_ + "/KV2003.INI";
        WriteProfileString(ini, "PATHS", "EMPTY", FileTemplatePath(DbContent::Company));
        if (GetParam() == DbKind::Server) {
            // The test cluster, with a product role of this case's own.
            auto& cluster = SharedPgCluster();
            g.gSqlServer = cluster.SocketDir();
            WriteProfileString(ini, "GLOBAL", "ServerPort", std::to_string(cluster.Port()));
            std::string role = cluster.UniqueName("qv");
            std::erase(role, '_');
            WriteProfileString(ini, "GLOBAL", "ServerLogin", role);
        }
    }
    void TearDown() override {
        window.reset();
        g.CloseCompany();
        // Names no other test of this program uses: the server is shared.
        if (GetParam() == DbKind::Server) {
            for (const char* name : {"ZETA0708", "BETA0708"}) SharedPgCluster().DropDatabase(name);
        }
        ShellTest::TearDown();
    }

    // The chooser's New: the settings step filled with a partnership of
    // 2007-08 under `alias`; every later step is cancelled, which keeps the
    // company made.
    void RunNew(frmCompany& chooser, const char* name, const char* alias) {
        ModalSteps steps;
        steps.On("frmParameter", [&](QDialog& step) {
            Type(step, "txtParameter(20)", name);
            Type(step, "txtAbbr", alias);
            Child<QComboBox>(step, "CmbCompType")->setCurrentIndex(1);
            Child<QDateEdit>(step, "DTPickFromDate")->setDate(QDate(2007, 4, 1));
            Child<QDateEdit>(step, "DTPickToDate")->setDate(QDate(2008, 3, 31));
            if (GetParam() == DbKind::Server) {
                Child<QComboBox>(step, "cmbDBType")->setCurrentIndex(1);
            } else {
                prompt.QueueFile(folder_ + "/" + alias + "0708");
            }
            Click(step, "cmdLookup(0)");
            Click(step, "cmdOK");
        });
        Click(chooser, "cmdNew");
    }

    Lines SystemRows(const std::string& sql) {
        Lines rows;
        for (Recordset rs = g.gSystemDb->Query(sql, {}); !rs.Eof(); rs.MoveNext()) {
            std::string line;
            for (int i = 0; i < rs.FieldCount(); ++i) line += (i ? "|" : "") + rs.Field(i).AsText();
            rows.push_back(line);
        }
        return rows;
    }
    Lines Register() {
        return SystemRows("SELECT \"Comp2FYId\", \"CompanyId\", \"FYId\", \"DBType\" FROM \"Comp2FY\" "
                          "WHERE \"CompanyId\" <> 'C1' ORDER BY \"Comp2FYId\"");
    }
    bool DatabaseMade(const std::string& alias) {
        if (GetParam() == DbKind::File) return std::filesystem::exists(folder_ + "/" + alias + "0708.mdb");
        Connection admin(SharedPgCluster().ConnectionString("postgres"));
        admin.Open();
        return !admin.Query("SELECT 1 FROM pg_database WHERE datname = ?", {Value(alias + "0708")}).Eof();
    }
};

TEST_P(NewCompanyAgainTest, TheSameDatabaseIsRefusedAndASecondCompanySharesTheYear) {
    NewWindow();
    RegisterNewCompanyWizard(*window);
    LogIn("ADMIN", 99);
    frmCompany chooser(*window);
    chooser.FillCompanies();
    const std::string kind(KindCode(GetParam()));
    RunNew(chooser, "Zeta Traders", "ZETA");
    const Lines first = Register();
    ASSERT_EQ(first, (Lines{"CF0002|C200708001|F200708001|" + kind})) << prompt.LastMessage();

    const std::size_t boxes = prompt.Count(RecordingPrompt::Kind::Message);
    RunNew(chooser, "Zeta Again", "ZETA");
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), boxes + 1);
    EXPECT_EQ(prompt.LastMessage(), GetParam() == DbKind::File
                                        ? std::string("File already exists")
                                        : "The server already holds a database named ZETA0708.");
    EXPECT_EQ(Register(), first);
    EXPECT_EQ(SystemRows("SELECT \"CompanyName\" FROM \"MstComp\" WHERE \"CompanyId\" <> 'C1'"), (Lines{"Zeta Traders"}));

    RunNew(chooser, "Beta Stores", "BETA");
    EXPECT_EQ(Register(), (Lines{first[0], "CF0003|C200708002|F200708001|" + kind}));
    EXPECT_EQ(SystemRows("SELECT \"FYId\" FROM \"MstFY\" WHERE \"FYId\" <> 'F1'"), (Lines{"F200708001"}));
    EXPECT_TRUE(DatabaseMade("BETA"));
}

SHELL_ON_BOTH_ENGINES(NewCompanyAgainTest);

}  // namespace
}  // namespace veltrano::test
