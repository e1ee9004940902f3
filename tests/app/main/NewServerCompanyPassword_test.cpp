// The chooser's New and the chooser itself against a server that asks for
// passwords (a cluster of the case's own): the wizard asks the product
// role's password once, hidden, and keeps it 0600; the chooser signs in with
// that and with nothing built in.
#include <QListWidget>
#include <QPushButton>

#include <sys/stat.h>

#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "data/system/ServerAdministration.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/config/ServerPasswordFile.h"
#include "tests/app/main/NewCompanyFixture.h"
#include "wizard/CompanyCreation.h"
#include "wizard/invokeQVInstallKit.h"
#include "tests/support/SettingsPages.h"

namespace veltrano::test {
namespace {

// The system database is the fixture's file; the companies go to the
// password cluster. The user keeps no libpq password file of his own.
class NewServerCompanyPasswordTest : public NewCompanyFixture {
protected:
    void SetUp() override {
        NewCompanyFixture::SetUp();
        if (const char* old = std::getenv("PGPASSFILE")) oldPgpass_ = old;
        ::setenv("PGPASSFILE", (folder_ + "/no.pgpass").c_str(), 1);
    }
    void TearDown() override {
        if (oldPgpass_) ::setenv("PGPASSFILE", oldPgpass_->c_str(), 1);
        else ::unsetenv("PGPASSFILE");
        NewCompanyFixture::TearDown();
    }
    // The wizard's first step for a server company `name` under `alias`;
    // a step refused stays open, and is closed so nothing more is made.
    void ServerCompanyStep(ModalSteps& steps, const std::string& name, const std::string& alias) {
        steps.On("frmParameter", [name, alias](QDialog& step) {
            Type(step, "txtParameter(20)", name.c_str());
            Type(step, "txtAbbr", alias.c_str());
            Child<QComboBox>(step, "CmbCompType")->setCurrentIndex(0);
            Child<QDateEdit>(step, "DTPickFromDate")->setDate(QDate(2007, 4, 1));
            Child<QDateEdit>(step, "DTPickToDate")->setDate(QDate(2008, 3, 31));
            Child<QComboBox>(step, "cmbDBType")->setCurrentIndex(1);
            Click(step, "cmdLookup(0)");
            NextThroughSettings(step);
            if (step.isVisible()) step.done(QDialog::Rejected);
        });
        PassLaterSteps(steps);
    }
    std::optional<std::string> oldPgpass_;
};

TEST_P(NewServerCompanyPasswordTest, TheChooserOpensTheNewCompanyWithTheInstallationsPasswordOnly) {
    PgTestCluster cluster(PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Password);
    const std::string ini = folder_ + "/KV2003.INI";
    // As the login reads it from the INI.
    WriteProfileString(ini, "GLOBAL", "SERVER", cluster.SocketDir());
    g.gSqlServer = cluster.SocketDir();
    WriteProfileString(ini, "GLOBAL", "ServerPort", std::to_string(cluster.Port()));

    NewWindow();
    RegisterNewCompanyWizard(*window);
    LogIn("ADMIN", 99);
    frmCompany chooser(*window);
    chooser.FillCompanies();
    const std::string password = RandomPassword();
    prompt.QueueSecret(password);
    prompt.QueueSecret(password);
    ModalSteps steps;
    ServerCompanyStep(steps, "Acme Traders", "ACME");
    Click(chooser, "cmdNew");
    EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
    ASSERT_EQ(prompt.LastMessage(), wizard::kCreatedText);
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 2u);

    const auto file = ServerPasswordFilePath();
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    const auto open = [&] {
        chooser.FillCompanies();
        auto* companies = Child<QListWidget>(chooser, "lvwCompany");
        const auto found = companies->findItems("Acme Traders", Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (found.size() != 1) return false;
        companies->setCurrentItem(found.front());
        chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
        return chooser.Select();
    };
    ASSERT_TRUE(open()) << prompt.LastMessage();
    EXPECT_TRUE(window->CompanyOpen());
    EXPECT_EQ(AddressOf(g.gConnectionString).user, "qv");
    window->CloseCompany();

    // Without the installation's password nothing opens the company: no
    // value of the program stands in for it.
    std::filesystem::remove(file);
    EXPECT_FALSE(open());
    EXPECT_FALSE(window->CompanyOpen());
}

TEST_P(NewServerCompanyPasswordTest, TheWizardAsksTheAdministratorsPasswordAndLeavesTheRolesOwn) {
    PgTestCluster cluster(PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Password);
    const std::string ini = folder_ + "/KV2003.INI";
    const std::string port = std::to_string(cluster.Port());
    g.gSqlServer = cluster.SocketDir();
    WriteProfileString(ini, "GLOBAL", "ServerPort", port);
    // An administrator that is no superuser, made with libpq's verifier so
    // that its password never reaches the log either.
    const std::string adminPassword = RandomPassword();
    {
        Connection su(cluster.ConnectionString("postgres"));
        CreateLoginRole(su, "vtadmin", adminPassword);
        su.Execute("ALTER ROLE vtadmin CREATEDB CREATEROLE");
    }
    WriteProfileString(ini, "GLOBAL", "ServerAdminRole", "vtadmin");

    NewWindow();
    RegisterNewCompanyWizard(*window);
    LogIn("ADMIN", 99);
    frmCompany chooser(*window);
    chooser.FillCompanies();
    const auto make = [&](const char* name, const char* alias) {
        ModalSteps steps;
        ServerCompanyStep(steps, name, alias);
        Click(chooser, "cmdNew");
        EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
        return prompt.LastMessage() == wizard::kCreatedText;
    };
    const auto secrets = [&] {
        std::vector<std::string> asked;
        for (const auto& entry : prompt.Entries())
            if (entry.kind == RecordingPrompt::Kind::SecretInput) asked.push_back(entry.text);
        return asked;
    };
    const std::string adminQuestion = "Type the password of the administrator role vtadmin on the server " +
                                      cluster.SocketDir() + ":" + port +
                                      ". It is used for this one step and is not kept.";

    // A wrong administrator password: its message, nothing made.
    const std::string wrong = RandomPassword();
    prompt.QueueSecret(wrong);
    EXPECT_FALSE(make("Wrong Traders", "WRNG"));
    EXPECT_EQ(prompt.LastMessage(), "The server " + cluster.SocketDir() + ":" + port +
                                        " refused the sign-in of the administrator role vtadmin: the password is "
                                        "wrong, or the role may not sign in there.");
    {
        Connection su(cluster.ConnectionString("postgres"));
        EXPECT_TRUE(su.Query("SELECT 1 FROM pg_database WHERE datname = 'WRNG0708'").Eof());
        EXPECT_TRUE(su.Query("SELECT 1 FROM pg_roles WHERE rolname = 'qv'").Eof());
    }

    prompt.Clear();
    const std::string rolePassword = RandomPassword();
    prompt.QueueSecret(adminPassword);
    prompt.QueueSecret(rolePassword);
    prompt.QueueSecret(rolePassword);
    ASSERT_TRUE(make("Acme Traders", "ACME")) << prompt.LastMessage();
    ASSERT_EQ(secrets().size(), 3u);
    EXPECT_EQ(secrets().front(), adminQuestion);

    // A desk that keeps no password for the role makes a second company: the
    // role's password is asked, checked and left as it was.
    std::filesystem::remove(ServerPasswordFilePath());
    prompt.Clear();
    prompt.QueueSecret(adminPassword);
    prompt.QueueSecret(rolePassword);
    ASSERT_TRUE(make("Beta Traders", "BETA")) << prompt.LastMessage();
    EXPECT_EQ(secrets().size(), 2u);
    for (const char* database : {"ACME0708", "BETA0708"}) {
        Connection desk("Provider=PostgreSQL;Host=" + cluster.SocketDir() + ";Port=" + port + ";Database=" + database +
                        ";User ID=qv");
        desk.SetServerPassword(rolePassword);
        EXPECT_NO_THROW(desk.Open()) << database;

    }
    const std::string log = cluster.ServerLog();
    EXPECT_EQ(log.find("ALTER ROLE \"qv\""), std::string::npos);
    for (const std::string* secret : {&adminPassword, &rolePassword, &wrong})
        EXPECT_EQ(log.find(*secret), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SystemOnFile, NewServerCompanyPasswordTest, testing::Values(DbKind::File), ShellKindName);

}  // namespace
}  // namespace veltrano::test
