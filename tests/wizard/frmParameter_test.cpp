// The settings step offscreen on both engines: the proposed year, the three
// refusals with nothing written, and a company made from the step's fields.
#include "wizard/frmParameter.h"

#include <QComboBox>
#include <QDateEdit>

#include "tests/support/ScreenControls.h"
#include "tests/wizard/WizardFixture.h"

namespace veltrano::test {
namespace {

class ParameterScreenTest : public WizardTest {
protected:
    std::unique_ptr<wizard::frmParameter> Screen() {
        wizard::WizardSetup setup;
        setup.system = System();
        setup.templatesFolder = VELTRANO_TEMPLATES_DIR;
        setup.emptyTemplate = FileTemplatePath(DbContent::Company);
        setup.systemFolder = folder_;
        setup.server = Request().server;
        setup.today = [] { return *Date::FromParts(2008, 2, 15); };
        return std::make_unique<wizard::frmParameter>(setup);
    }
};

TEST_P(ParameterScreenTest, ProposesTheYearAndRefusesEmptyFieldsWritingNothing) {
    auto screen = Screen();
    EXPECT_EQ(Child<QDateEdit>(*screen, "DTPickFromDate")->date(), QDate(2007, 4, 1));
    EXPECT_EQ(Child<QDateEdit>(*screen, "DTPickToDate")->date(), QDate(2008, 3, 31));
    EXPECT_EQ(Child(*screen, "txtFY")->text(), "0708");

    Click(*screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter Company Name.");
    Type(*screen, "txtParameter(20)", "Acme Traders");
    Click(*screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter Abbriviation.");
    Type(*screen, "txtAbbr", "ACME");
    Click(*screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please select location to store database.");
    EXPECT_EQ(Boxes(), 3u);
    EXPECT_EQ(prompt.Entries().back().title, wizard::kWizardTitle);
    EXPECT_FALSE(screen->Created());
    EXPECT_EQ(CountOf("MstComp"), 0u);
    EXPECT_EQ(CountOf("MstFY"), 0u);
}

TEST_P(ParameterScreenTest, NextMakesTheCompanyFromTheFields) {
    auto screen = Screen();
    Type(*screen, "txtParameter(20)", "Acme Traders");
    Type(*screen, "txtAbbr", QString::fromStdString(alias_));
    Type(*screen, "txtParameter(27)", "Pune");
    Child<QComboBox>(*screen, "CmbCompType")->setCurrentIndex(1);
    if (GetParam() == DbKind::Server) {
        Child<QComboBox>(*screen, "cmbDBType")->setCurrentIndex(1);
    } else {
        prompt.QueueFile(folder_ + "/ACME0708");
    }
    Click(*screen, "cmdLookup(0)");
    const QString location = Child(*screen, "txtLocation")->text();
    if (GetParam() == DbKind::File) {
        EXPECT_EQ(location.toStdString(), folder_ + "/ACME0708.mdb");
    } else {
        EXPECT_TRUE(location.endsWith(QString::fromStdString(" / " + alias_ + "0708"))) << location.toStdString();
    }
    Click(*screen, "cmdOK");
    ASSERT_TRUE(screen->Created()) << prompt.LastMessage();
    if (GetParam() == DbKind::Server) made_.push_back(AddressOf(screen->Created()->ConnectionString).database);
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(Register(), (Lines{"CF0001|C200708001|F200708001|" + std::string(KindCode(GetParam())) +
                                 "|Acme Traders"}));
    daCommon company;
    company.SetConnectionString(screen->Created()->ConnectionString);
    company.OpenConnection();
    EXPECT_EQ(RowsOn(company, "SELECT \"name\", \"CompanyType\", \"City\" FROM \"Par\"", {}),
              (Lines{"Acme Traders|PAR|Pune"}));
    company.CloseConnection();
}

DA_ON_BOTH_ENGINES(ParameterScreenTest);

}  // namespace
}  // namespace veltrano::test
