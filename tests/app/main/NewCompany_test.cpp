// The chooser's New offscreen on both engines: the administrator runs the
// wizard from it through the settings and general masters steps, the steps
// not built yet are named in the closing message, and the company it made is
// listed and opened by Select. Other users get no New.
#include <QListWidget>
#include <QPushButton>

#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "business/security/boMstComp.h"
#include "business/session/boMstFY.h"
#include "platform/grid/GridView.h"
#include "tests/app/main/NewCompanyFixture.h"
#include "tests/support/ModalSteps.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

class NewCompanyTest : public NewCompanyFixture {};

TEST_P(NewCompanyTest, AdministratorMakesACompanyThatSelectOpens) {
    made_ = {"ACME0708"};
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
    ModalSteps steps;
    steps.On("frmParameter", [&](QDialog& step) { FillSettings(step, "Acme Traders", "ACME"); });
    steps.On("frmAtrribMaster", [&](QDialog& step) {
        Child<GridView>(step, "ssAttribCC")->Model().TypeText(2, 1, "Electrical");
        for (int page = 0; page < 4; ++page) Click(step, "cmdNext");
    });
    Click(chooser, "cmdNew");
    EXPECT_EQ(steps.Seen(), (Lines{"frmParameter", "frmAtrribMaster"}));
    EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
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
    Lines attributes;
    for (Recordset rs = g.gCompanyDb->Query("SELECT \"AttributeNo\", \"AttributeType\", \"AttributeValue\" "
                                            "FROM \"AttributeDtls\" WHERE \"AttributeNo\" <= 3 ORDER BY \"AttributeNo\"",
                                            {});
         !rs.Eof(); rs.MoveNext()) {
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
