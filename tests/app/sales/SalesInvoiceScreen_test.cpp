// The sales invoice screen offscreen: it opens in Inquiry with OK off, New
// turns OK on and Print off, a challan picked through the screen fills the
// lines and OK saves the invoice; shown again in Delete after money was
// received, OK stays off; Options is not available yet.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "app/sales/frmSales.h"
#include "tests/app/sales/SalesInvoiceFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class SalesInvoiceScreenTest : public SalesInvoiceTest {};

TEST_P(SalesInvoiceScreenTest, ModesSaveThroughTheScreenAndTheReceiptLockHoldsOk) {
    frmSales screen(g);
    screen.chooseChallan = [](const std::vector<PendingChallan>& c) -> std::optional<std::size_t> {
        return c.empty() ? std::nullopt : std::optional<std::size_t>(0);
    };
    screen.takeAllLines = [] { return true; };
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdOK")->isEnabled());

    Click(screen, "cmdNew");
    EXPECT_TRUE(screen.windowTitle().endsWith("[Add]")) << screen.windowTitle().toStdString();
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdPrint")->isEnabled());
    screen.Rules().SetSalesAccountCode("SALES");
    screen.SelectChallan(1);
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "CU1");
    ASSERT_TRUE(screen.Rules().ChooseTaxHead("TXY"));
    Click(screen, "cmdOK");
    EXPECT_EQ(Text("SELECT \"Total\" FROM \"InvoiceHeader\""), "1180");
    EXPECT_EQ(prompt.Entries().back().text.rfind("Sales Invoice # 0001 dt ", 0), 0u) << prompt.Entries().back().text;
    EXPECT_EQ(Child(screen, "txtInvoiceNo")->text(), "");  // cleared for the next one

    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 500");
    Click(screen, "cmdDelete");
    screen.DisplayRecordThruQL("0001");
    EXPECT_EQ(Child(screen, "txtAmtRcd")->text(), "500.00");
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    EXPECT_EQ(prompt.Entries().back().text,
              "Part Receipt against this Invoice is made.\r\nYou cannot delete this Invoice.");

    Click(screen, "cmdOptions");
    EXPECT_EQ(prompt.Entries().back().text, "Not available yet");
}

DA_ON_BOTH_ENGINES(SalesInvoiceScreenTest);

}  // namespace
}  // namespace veltrano::test
