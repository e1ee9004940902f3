// The maintenance screen offscreen: Run counts, and checks the postings, only
// with its criterion ticked; the stock tab's run, and the buttons that stay
// disabled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/settings/frmMaintenance.h"
#include "common/RecordingPrompt.h"
#include "data/accounts/LedgerPosting.h"
#include "platform/db/TransactionGuard.h"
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

TEST_P(MaintenanceScreen, RunWithPostingsCheckingTickedListsAVoucherNoDocumentOwns) {
    MakeAccount("CASH");
    MakeAccount("SALES");
    {
        TransactionGuard t(Db());
        for (int entry : {1, 2})
            ledger::PostToLedger(Db(), 708, "J4/009", *Date::FromParts(2007, 4, 10), entry, entry, 300,
                                 entry == 1 ? "CASH" : "SALES", "J", entry == 2, "N");
        t.Commit();
    }
    frmMaintenance screen(g, "/nonexistent/copies");
    auto* run = screen.findChild<QPushButton*>("cmdRun");
    auto* postings = screen.findChild<QCheckBox*>("chkCriteria(2)");
    ASSERT_NE(postings, nullptr);
    EXPECT_EQ(postings->text(), "Postings checking");
    run->click();
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Board), 0u);
    postings->setChecked(true);
    run->click();
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Board), 1u);
    EXPECT_NE(prompt.Entries().back().text.find("Entry 2 of journal voucher J4/009 of year 708 (300.00 Cr to account "
                                                "SALES) belongs to no document"),
              std::string::npos)
        << prompt.Entries().back().text;
    // The record count was not ticked: its status stays empty.
    EXPECT_EQ(screen.findChild<QLabel*>("lblStatus")->text(), "");
}

DA_ON_BOTH_ENGINES(MaintenanceScreen);

}  // namespace
}  // namespace veltrano::test
