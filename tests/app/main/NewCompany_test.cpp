// The chooser's New offscreen on both engines: the administrator runs the
// wizard from it through the settings and general masters steps, the steps
// not built yet are named in the closing message, and the company it made is
// listed and opened by Select. Other users get no New.
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "business/security/boMstComp.h"
#include "business/session/boMstFY.h"
#include "platform/config/IniFile.h"
#include "platform/grid/GridView.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/TestDatabases.h"
#include "wizard/frmAtrribMaster.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

class NewCompanyTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A program root holding the installed templates, and the INI's
        // empty company file; on the server kind the throwaway cluster with
        // a product role of this process's own.
        g.gRootPath = folder_ + "/root";
        std::filesystem::create_directories(g.gRootPath);
        std::filesystem::create_directory_symlink(VELTRANO_TEMPLATES_DIR, g.gRootPath + "/Templates");
        const std::string ini = folder_ + "/KV2003.INI";
        WriteProfileString(ini, "PATHS", "EMPTY", FileTemplatePath(DbContent::Company));
        if (GetParam() == DbKind::Server) {
            auto& cluster = SharedPgCluster();
            g.gSqlServer = cluster.SocketDir();
            WriteProfileString(ini, "GLOBAL", "ServerPort", std::to_string(cluster.Port()));
            std::string role = cluster.UniqueName("qv");
            std::erase(role, '_');
            WriteProfileString(ini, "GLOBAL", "ServerLogin", role);
        }
    }
    void TearDown() override {
        ShellTest::TearDown();
        for (const std::string& name : made_) SharedPgCluster().DropDatabase(name);
    }

    // Runs `drive` on the window of type T once it shows (inside its modal
    // loop); a window still open afterwards (a refusal) is cancelled, so a
    // failing run ends instead of hanging the test.
    template <typename T>
    QTimer* WhenShown(QWidget& root, std::function<void(T&)> drive) {
        auto* timer = new QTimer(&root);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, &root, drive] {
            T* window = root.findChild<T*>();
            if (!window || !window->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            drive(*window);
            if (window->isVisible()) window->reject();
        });
        timer->start();
        return timer;
    }

    // Fills the settings step with a partnership of 2007-08 under `alias`
    // and presses Next.
    void Settings(wizard::frmParameter& step, const char* name, const char* alias) {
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
    }

    // The chooser's New with the settings step filled; the general masters
    // step is cancelled unless `masters` drives it. Each test uses aliases of
    // its own, as the tests of this program share the server.
    void RunNew(frmCompany& chooser, const char* name, const char* alias,
                std::function<void(wizard::frmAtrribMaster&)> masters = {}) {
        if (GetParam() == DbKind::Server) made_.push_back(std::string(alias) + "0708");
        QPointer<QTimer> settings = WhenShown<wizard::frmParameter>(
            chooser, [&, name, alias](wizard::frmParameter& step) { Settings(step, name, alias); });
        QPointer<QTimer> general = WhenShown<wizard::frmAtrribMaster>(
            chooser, [masters](wizard::frmAtrribMaster& step) {
                if (masters) masters(step);
            });
        Click(chooser, "cmdNew");
        delete settings;  // a step that never showed
        delete general;
    }

    bool DatabaseMade(const std::string& alias) {
        if (GetParam() == DbKind::File) return std::filesystem::exists(folder_ + "/" + alias + "0708.mdb");
        Connection admin(SharedPgCluster().ConnectionString("postgres"));
        admin.Open();
        return !admin.Query("SELECT 1 FROM pg_database WHERE datname = ?", {Value(alias + "0708")}).Eof();
    }

    Lines SystemRows(const std::string& sql) {
        Lines rows;
        Recordset rs = g.gSystemDb->Query(sql, {});
        for (; !rs.Eof(); rs.MoveNext()) {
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

    std::vector<std::string> made_;
};

TEST_P(NewCompanyTest, AdministratorMakesACompanyThatSelectOpens) {
    NewWindow();
    RegisterNewCompanyWizard(*window);
    {
        frmCompany chooser(*window);
        chooser.FillCompanies();
        EXPECT_FALSE(Child<QPushButton>(chooser, "cmdNew")->isEnabled());
    }

    LogIn("ADMIN", 99);
    frmCompany chooser(*window);
    chooser.FillCompanies();
    ASSERT_TRUE(Child<QPushButton>(chooser, "cmdNew")->isEnabled());
    bool mastersDriven = false;
    RunNew(chooser, "Acme Traders", "ACME", [&](wizard::frmAtrribMaster& step) {
        Child<GridView>(step, "ssAttribCC")->Model().TypeText(2, 1, "Electrical");
        for (int page = 0; page < 4; ++page) Click(step, "cmdNext");
        mastersDriven = true;
    });
    ASSERT_TRUE(mastersDriven) << prompt.LastMessage();
    const std::string closing = prompt.LastMessage();
    EXPECT_EQ(closing.rfind(wizard::kCreatedText, 0), 0u) << closing;
    EXPECT_NE(closing.find("Capital Accounts"), std::string::npos);
    EXPECT_NE(closing.find("Opening Stock"), std::string::npos);
    EXPECT_EQ(closing.find("General Masters"), std::string::npos);
    EXPECT_TRUE(DatabaseMade("ACME"));
    EXPECT_EQ(Register(), (Lines{"CF0002|C200708001|F200708001|" + std::string(KindCode(GetParam()))}));

    auto* companies = Child<QListWidget>(chooser, "lvwCompany");
    const auto found = companies->findItems("Acme Traders", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    companies->setCurrentItem(found.front());
    chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
    ASSERT_TRUE(chooser.Select()) << prompt.LastMessage();
    EXPECT_TRUE(window->CompanyOpen());
    EXPECT_EQ(CurrentSession(g).Company()->CompanyId, "C200708001");
    EXPECT_EQ(CurrentSession(g).FYear()->FYId, "F200708001");
    EXPECT_TRUE(window->windowTitle().endsWith("[Acme Traders]"));

    // The general masters are in the company the chooser opened.
    Recordset rs = g.gCompanyDb->Query(
        "SELECT \"AttributeNo\", \"AttributeType\", \"AttributeValue\" FROM \"AttributeDtls\" WHERE \"AttributeNo\" <= 3 "
        "ORDER BY \"AttributeNo\"",
        {});
    Lines attributes;
    for (; !rs.Eof(); rs.MoveNext()) {
        attributes.push_back(rs.Field(0).AsText() + "|" + rs.Field(1).AsText() + "|" + rs.Field(2).AsText());
    }
    EXPECT_EQ(attributes, (Lines{"1|CC|Electrical", "2|RG|Others", "3|CY|India"}));
    EXPECT_FALSE(g.gCompanyDb->Query("SELECT 1 FROM \"SalesTaxMaster\" WHERE \"TaxID\" = 'VAT01'", {}).Eof());
    EXPECT_FALSE(g.gCompanyDb->Query("SELECT 1 FROM \"ExciseMaster\" WHERE \"ExTariffHeading\" = '8471'", {}).Eof());
}

TEST_P(NewCompanyTest, TemplatesComeFromTheRootOrElseTheSetting) {
    EXPECT_EQ(WizardFolderOf(g), std::filesystem::path(g.gRootPath));
    g.gRootPath = folder_ + "/elsewhere";
    EXPECT_TRUE(WizardFolderOf(g).empty());
    Sys("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = ? WHERE \"SettingsKeyId\" = 'NCWIZPATH'",
        {folder_ + "/root"});
    EXPECT_EQ(WizardFolderOf(g), std::filesystem::path(folder_ + "/root"));
}

SHELL_ON_BOTH_ENGINES(NewCompanyTest);

}  // namespace
}  // namespace veltrano::test
