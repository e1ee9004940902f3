// The chooser's New offscreen: the administrator runs the wizard from it, the
// steps not built yet are named in the closing message, and the company it
// made is listed and opened by Select. Other users get no New.
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "business/security/boMstComp.h"
#include "business/session/boMstFY.h"
#include "platform/config/IniFile.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/TestDatabases.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

class NewCompanyTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A program root holding the installed templates, and the INI's
        // empty company file.
        g.gRootPath = folder_ + "/root";
        std::filesystem::create_directories(g.gRootPath);
        std::filesystem::create_directory_symlink(VELTRANO_TEMPLATES_DIR, g.gRootPath + "/Templates");
        WriteProfileString(folder_ + "/KV2003.INI", "PATHS", "EMPTY", FileTemplatePath(DbContent::Company));
    }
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
    bool drove = false;
    QTimer::singleShot(0, [&] {
        auto* step = chooser.findChild<wizard::frmParameter*>();
        if (!step) return;
        Type(*step, "txtParameter(20)", "Acme Traders");
        Type(*step, "txtAbbr", "ACME");
        Child<QDateEdit>(*step, "DTPickFromDate")->setDate(QDate(2007, 4, 1));
        Child<QDateEdit>(*step, "DTPickToDate")->setDate(QDate(2008, 3, 31));
        prompt.QueueFile(folder_ + "/ACME0708");
        Click(*step, "cmdLookup(0)");
        Click(*step, "cmdOK");
        drove = true;
        if (step->isVisible()) step->reject();  // a refusal must not hang the test
    });
    Click(chooser, "cmdNew");
    ASSERT_TRUE(drove);
    const std::string closing = prompt.LastMessage();
    EXPECT_EQ(closing.rfind(wizard::kCreatedText, 0), 0u) << closing;
    EXPECT_NE(closing.find("Capital Accounts"), std::string::npos);
    EXPECT_NE(closing.find("Opening Stock"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/ACME0708.mdb"));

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
}

TEST_P(NewCompanyTest, TemplatesComeFromTheRootOrElseTheSetting) {
    EXPECT_EQ(WizardFolderOf(g), std::filesystem::path(g.gRootPath));
    g.gRootPath = folder_ + "/elsewhere";
    EXPECT_TRUE(WizardFolderOf(g).empty());
    Sys("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = ? WHERE \"SettingsKeyId\" = 'NCWIZPATH'",
        {folder_ + "/root"});
    EXPECT_EQ(WizardFolderOf(g), std::filesystem::path(folder_ + "/root"));
}

INSTANTIATE_TEST_SUITE_P(File, NewCompanyTest, testing::Values(DbKind::File), ShellKindName);

}  // namespace
}  // namespace veltrano::test
