// The administrator is never locked out of a company he made, on both
// engines: with the security switch on, ADMIN finds the chart of accounts'
// New, Modify and Delete enabled in the company the wizard made (the wizard
// makes his group when none holds him, or uses the one that does), while a
// level-0 user in no group still finds them disabled.
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>

#include "app/accounts/zrCategory.h"
#include "app/ledger/frmQuickLedger.h"
#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "tests/app/main/NewCompanyFixture.h"
#include "tests/support/ModalSteps.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

class AdministratorRightsTest : public NewCompanyFixture {
protected:
    void SetUp() override {
        NewCompanyFixture::SetUp();
        for (const char* user : {"ADMIN", "CLERK0"}) {
            Sys("INSERT INTO \"MstUser\" (\"sUserID\", \"sUserName\", \"sPassword\", \"Level\", \"Status\")"
                " VALUES (?, ?, 'x', ?, 'A')",
                {std::string(user), std::string(user), std::string(user) == "ADMIN" ? 99 : 0});
        }
    }

    // The chooser's New run to Finish with what each step requires,
    // then Select on the company made: it is open afterwards.
    void MakeAndOpen(const std::string& name, const std::string& alias) {
        made_.push_back(alias + "0708");
        LogIn("ADMIN", 99);
        frmCompany chooser(*window);
        chooser.FillCompanies();
        ModalSteps steps;
        steps.On("frmParameter", [&](QDialog& step) { FillSettings(step, name, alias, 0); });
        PassLaterSteps(steps);
        Click(chooser, "cmdNew");
        ASSERT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
        ASSERT_EQ(prompt.LastMessage(), wizard::kCreatedText);
        auto* companies = Child<QListWidget>(chooser, "lvwCompany");
        const auto found = companies->findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        companies->setCurrentItem(found.front());
        chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
        ASSERT_TRUE(chooser.Select()) << prompt.LastMessage();
    }

    // New, Modify and Delete of the chart of accounts as `user` sees them.
    std::vector<bool> ChartButtons(const std::string& user, int level) {
        LogIn(user, level);
        zrCategory chart(g);
        std::vector<bool> enabled;
        for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete})
            enabled.push_back(chart.ModeButton(mode)->isEnabled());
        return enabled;
    }

    // Whether `user` may type an account into Quick Ledger (its Execute right).
    bool QuickLedgerAccountOpen(const std::string& user, int level) {
        LogIn(user, level);
        frmQuickLedger ledger(g);
        return Child<QLineEdit>(ledger, "txtaccount")->isEnabled();
    }

    Lines AdministratorGroups() {
        return SystemRows("SELECT g.\"GroupName\" FROM \"Group2User\" m JOIN \"MstGroup\" g ON g.\"GroupID\" ="
                          " m.\"GroupID\" WHERE m.\"sUserID\" = 'ADMIN' ORDER BY g.\"GroupName\"");
    }
};

const std::vector<bool> kAllEnabled{true, true, true};
const std::vector<bool> kAllDisabled{false, false, false};

TEST_P(AdministratorRightsTest, TheWizardGivesAdminsNewGroupEveryRightAndNobodyElseAny) {
    NewWindow();
    RegisterNewCompanyWizard(*window);
    g.gSecurityActive = true;
    ASSERT_TRUE(AdministratorGroups().empty());
    MakeAndOpen("Acme Traders", "ADMA");
    if (HasFatalFailure()) return;
    EXPECT_EQ(AdministratorGroups(), Lines{"Administrators"});
    EXPECT_EQ(ChartButtons("ADMIN", 99), kAllEnabled);
    EXPECT_EQ(ChartButtons("CLERK0", 0), kAllDisabled);
    // A clerk finds New closed and is told who makes companies.
    LogIn("CLERK0", 0);
    frmCompany clerksChooser(*window);
    auto* newButton = Child<QAbstractButton>(clerksChooser, "cmdNew");
    EXPECT_FALSE(newButton->isEnabled());
    EXPECT_EQ(newButton->toolTip().toStdString(), kNewCompanyAdministratorOnly);
    EXPECT_TRUE(QuickLedgerAccountOpen("ADMIN", 99));
    EXPECT_FALSE(QuickLedgerAccountOpen("CLERK0", 0));
    // Every active program carries a row, with the letters its kind allows.
    EXPECT_EQ(SystemRows("SELECT COUNT(*) FROM \"MstProg\" p LEFT JOIN \"Comp2Group2Prog\" r ON r.\"ProgId\" ="
                         " p.\"ProgId\" AND r.\"CompanyId\" = 'C200708001' WHERE r.\"ProgId\" IS NULL"),
              Lines{"0"});
    EXPECT_EQ(SystemRows("SELECT \"ProgId\", \"Permission\" FROM \"Comp2Group2Prog\" WHERE \"ProgId\" IN"
                         " ('M0002', 'R0110', 'T0044') ORDER BY \"ProgId\""),
              (Lines{"M0002|NMDIP", "R0110|IPE", "T0044|NMDIP"}));
}

TEST_P(AdministratorRightsTest, AGroupAlreadyHoldingAdminGetsTheRightsAndAnotherCompanyKeepsItsOwn) {
    // ADMIN's group as the set-up makes it, and a right the security manager
    // narrowed in another company: the wizard leaves that one alone.
    Sys("INSERT INTO \"MstGroup\" (\"GroupID\", \"GroupName\", \"Status\") VALUES ('G200701', 'Owners', 'A')");
    Sys("INSERT INTO \"Group2User\" (\"GroupID\", \"sUserID\", \"Status\") VALUES ('G200701', 'ADMIN', 'A')");
    Sys("INSERT INTO \"Comp2Group2Prog\" (\"CompanyId\", \"GroupId\", \"ProgId\", \"Permission\", \"Status\")"
        " VALUES ('C1', 'G200701', 'M0002', 'IP', 'A')");
    NewWindow();
    RegisterNewCompanyWizard(*window);
    g.gSecurityActive = true;
    MakeAndOpen("Acme Traders", "ADMB");
    if (HasFatalFailure()) return;
    EXPECT_EQ(AdministratorGroups(), Lines{"Owners"});
    EXPECT_EQ(ChartButtons("ADMIN", 99), kAllEnabled);
    EXPECT_EQ(SystemRows("SELECT \"CompanyId\", \"Permission\" FROM \"Comp2Group2Prog\" WHERE \"ProgId\" = 'M0002'"
                         " ORDER BY \"CompanyId\""),
              (Lines{"C1|IP", "C200708001|NMDIP"}));
    EXPECT_EQ(SystemRows("SELECT \"Comp2FYId\", \"GroupID\", \"Permission\" FROM \"Comp2FY2Group\""),
              (Lines{"CF0002|G200701|NMDIPE"}));
}

SHELL_ON_BOTH_ENGINES(AdministratorRightsTest);

}  // namespace
}  // namespace veltrano::test
