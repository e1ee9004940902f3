// The maintenance screen offscreen: Run counts, checks the postings and
// checks the stock figures only with its criterion ticked; the stock tab's
// run, and the buttons that stay disabled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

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
                             "cmdNewEmptyDB"}) {
        auto* button = screen.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
    }
    EXPECT_EQ(screen.findChild<QPushButton*>("Command2"), nullptr) << "a button that does nothing is not shown";
    EXPECT_TRUE(screen.findChild<QPushButton*>("cmdCreateVATTxn")->isEnabled());
    // Tools that have nothing to do say so rather than leave the clerk guessing.
    screen.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(screen.findChild<QPlainTextEdit*>("Text1")->toPlainText().toStdString(), kStockRunDidNothing);
    screen.findChild<QPushButton*>("cmdMissingDoc")->click();
    EXPECT_EQ(prompt.LastMessage(), kChooseMissingSeries);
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

// A balance no receipt line holds (as a lost draw left it): ticked with
// the mouse, Run lists it on the message board and its status shows under
// the box; untouched, the box is not consulted.
TEST_P(MaintenanceScreen, RunWithStockFiguresCheckingTickedListsABalanceNoReceiptLineHolds) {
    Insert(*Company(), "StockBalance", {{"ItemCode", "IT9"}, {"Consignee", "GD1"}, {"QtyLeft", 5.0}});
    frmMaintenance screen(g, "/nonexistent/copies");
    screen.show();
    auto* run = screen.findChild<QPushButton*>("cmdRun");
    auto* stock = screen.findChild<QCheckBox*>("chkCriteria(3)");
    auto* status = screen.findChild<QLabel*>("lblStockStatus");
    ASSERT_NE(stock, nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(stock->text(), "Stock figures checking");
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_TRUE(prompt.Entries().empty());
    EXPECT_EQ(status->text(), "");

    QTest::mouseClick(stock, Qt::LeftButton, {}, QPoint(2, stock->height() / 2));
    ASSERT_TRUE(stock->isChecked());
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries().back().kind, RecordingPrompt::Kind::Board);
    EXPECT_EQ(prompt.Entries().back().text,
              "These stock figures do not agree with their history:\n\n"
              "Item IT9 in godown GD1: the balance holds 5.000; its receipt lines hold 0.000.\n\n" +
                  std::string(kStockFindingsAdvice));
    EXPECT_EQ(status->text(), kStockDisagrees);
    EXPECT_EQ(Db().Scalar("SELECT \"QtyLeft\" FROM \"StockBalance\" WHERE \"ItemCode\" = 'IT9'").DoubleOr(0), 5);
    // Neither the count nor the postings check was ticked.
    EXPECT_EQ(screen.findChild<QLabel*>("lblStatus")->text(), "");

    Exec(*Company(), "DELETE FROM \"StockBalance\"");
    prompt.Clear();
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries().back().text, kStockFiguresAgree);
    EXPECT_EQ(status->text(), "OK");
}

DA_ON_BOTH_ENGINES(MaintenanceScreen);

}  // namespace
}  // namespace veltrano::test
