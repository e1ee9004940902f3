#include "app/shell/clsFormControl.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "business/security/boMstComp.h"
#include "business/session/boMstFY.h"
#include "tests/app/shell/ShellFixture.h"

namespace veltrano::test {
namespace {

// Rights of CLERK on the sales invoice program "T0044" of company C1, year F1:
// his group holds N, M and I on the program, but the year admits only N, I, P.
class FormRights : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // CLERK's own row is the fixture's login: active at level 1.
        Sys("INSERT INTO \"MstGroup\" (\"GroupID\", \"GroupName\", \"Status\") VALUES ('SALES', 'Sales', 'A')");
        Sys("INSERT INTO \"Group2User\" (\"GroupID\", \"sUserID\", \"Status\") VALUES ('SALES', 'CLERK', 'A')");
        Sys("INSERT INTO \"Comp2Group2Prog\" (\"CompanyId\", \"GroupId\", \"ProgId\", \"Permission\", \"Status\")"
            " VALUES ('C1', 'SALES', 'T0044', 'NMI', 'A')");
        Sys("INSERT INTO \"Comp2FY2Group\" (\"Comp2FYId\", \"GroupID\", \"Permission\", \"Status\")"
            " VALUES ('CF0001', 'SALES', 'NIP', 'A')");
        CurrentSession(g).Company()->CompanyId = "C1";
        CurrentSession(g).FYear()->FYId = "F1";
        for (auto* w : {&cmdNew, &cmdModify, &cmdDelete}) w->setEnabled(true);
        mnuPrint.setEnabled(true);
    }

    FormControls Controls() {
        FormControls controls;
        controls.Add({"N", &cmdNew}, "N");
        controls.Add({"M", &cmdModify}, "M");
        controls.Add({"D", &cmdDelete}, "D");
        controls.Add({"P", &mnuPrint}, "P");
        controls.Add({"I", &txtCode}, "I");
        return controls;
    }

    QPushButton cmdNew, cmdModify, cmdDelete;
    QAction mnuPrint{nullptr};
    QLineEdit txtCode;
};

TEST_P(FormRights, ControlsFollowTheLettersHeldOnProgramAndYear) {
    g.gSecurityActive = true;
    txtCode.setEnabled(false);
    FormControls controls = Controls();
    ApplyFormControls(g, controls, "T0044", schema::DefaultSystemDatabasePassword());
    EXPECT_EQ(controls.Count(), 0u);
    EXPECT_TRUE(cmdNew.isEnabled());
    EXPECT_FALSE(cmdModify.isEnabled());  // the year does not admit M
    EXPECT_FALSE(cmdDelete.isEnabled());
    EXPECT_FALSE(mnuPrint.isEnabled());   // the program does not grant P
    EXPECT_FALSE(txtCode.isEnabled());    // not a button or menu item: left alone

    FormControls other = Controls();
    ApplyFormControls(g, other, "T9999", schema::DefaultSystemDatabasePassword());
    EXPECT_FALSE(cmdNew.isEnabled());
}

TEST_P(FormRights, SecuritySwitchOffTouchesNothing) {
    g.gSecurityActive = false;
    g.gVossysPath = folder_ + "/no-such-system.db";  // would fail if it were opened
    FormControls controls = Controls();
    ApplyFormControls(g, controls, "T0044", schema::DefaultSystemDatabasePassword());
    EXPECT_EQ(controls.Count(), 0u);
    EXPECT_TRUE(cmdModify.isEnabled());
    EXPECT_TRUE(mnuPrint.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(File, FormRights, testing::Values(DbKind::File), ShellKindName);

}  // namespace
}  // namespace veltrano::test
