// The maintenance screen offscreen: Run counts only with its criterion ticked,
// the stock tab's run, and the buttons that stay disabled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/settings/frmMaintenance.h"
#include "tests/app/settings/SettingsFixture.h"

namespace veltrano::test {
namespace {

class MaintenanceScreen : public SettingsTest {};

TEST_P(MaintenanceScreen, RunCountsOnlyWithItsCriterionAndTheUnfinishedToolsStayOff) {
    frmMaintenance screen(g, "/nonexistent/copies");
    EXPECT_EQ(screen.windowTitle(), "Maintenance - [System Management]");
    auto* run = screen.findChild<QPushButton*>("cmdRun");
    auto* status = screen.findChild<QLabel*>("lblStatus");
    run->click();
    EXPECT_EQ(status->text(), "");
    screen.findChild<QCheckBox*>("chkCriteria(0)")->setChecked(true);
    run->click();
    EXPECT_EQ(status->text(), "OK");
    EXPECT_EQ(screen.CountGrid().Text(3, kCountRows), "0");

    for (const char* name : {"cmdUptStkItmValPurchase", "cmdRecreateSIV", "cmdUptStkItmVal", "cmdRecreateSIVSales",
                             "cmdNewEmptyDB", "Command2"}) {
        auto* button = screen.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
    }
    EXPECT_TRUE(screen.findChild<QPushButton*>("cmdCreateVATTxn")->isEnabled());
    screen.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(screen.findChild<QPlainTextEdit*>("Text1")->toPlainText(), "");
}

DA_ON_BOTH_ENGINES(MaintenanceScreen);

}  // namespace
}  // namespace veltrano::test
