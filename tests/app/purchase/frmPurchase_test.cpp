// The purchase voucher windows offscreen: the goods voucher's caption and
// its add through the challan list (all lines taken), and a services
// voucher shown for Modify with its date locked and its stored total.
#include <gtest/gtest.h>

#include <vector>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QComboBox>
#include <QPushButton>
#include <QWindow>

#include "app/purchase/frmPurchase.h"
#include "app/shell/ExtLookup.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/purchase/PurchaseFixture.h"

namespace veltrano::test {
namespace {

class PurchaseScreenTest : public PurchaseTest {};

TEST_P(PurchaseScreenTest, TheGoodsVoucherTakesAChallansLinesAndSavesThem) {
    frmPurchase screen(g);
    EXPECT_EQ(screen.windowTitle(), "Purchase  Invoice [Inquiry]");
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    screen.pick = [](ExtLookupRequest, int) {
        PickedRow row{};
        row[1] = "CH/1";
        row[5] = "110704001";
        row[6] = "S1";
        return row;
    };
    screen.SwitchMode(FormMode::New);
    EXPECT_EQ(screen.windowTitle(), "Purchase  Invoice [Add]");
    Child<NullableDateEdit>(screen, "txtNumberDate")->SetValue(QDate(2007, 4, 15));
    screen.Rules().header.date = kApril15;
    screen.Rules().DateLeft();
    Type(screen, "txtInvoiceNo", "INV-7");
    auto* accounts = Child<QComboBox>(screen, "cmbPurchaseAccount");
    accounts->setCurrentIndex(accounts->findText("PU1", Qt::MatchEndsWith));
    screen.Rules().TaxHeadChosen("VAT18");
    prompt.QueueAnswer(Answer::Yes);  // every line of the challan
    Click(screen, "cmdAddRow");
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "S1");
    EXPECT_EQ(screen.Rules().Grids().LastLine(), 2);
    Child<NullableDateEdit>(screen, "txtInvoiceDate")->SetValue(QDate(2007, 4, 15));
    Child(screen, "txtNumber")->setText("P4/001");
    screen.Ok();
    EXPECT_EQ(Text("SELECT \"Total\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'"), "1770");
    EXPECT_EQ(Count("FROM \"PurchaseDetail\""), 2);
    EXPECT_EQ(screen.Rules().Grids().LastLine(), 0);  // a blank voucher again, still in Add
    EXPECT_EQ(screen.windowTitle(), "Purchase  Invoice [Add]");
}

TEST_P(PurchaseScreenTest, AServicesVoucherShownForModifyKeepsItsDate) {
    ASSERT_TRUE(NewGoods({{"110704001-01001", "10", "100"}})->Ok()) << prompt.LastMessage();
    frmPServices services(g, "22");
    EXPECT_EQ(services.windowTitle(), "Services Purchase Invoice  [Inquiry]");
    services.SwitchMode(FormMode::Modify);
    EXPECT_FALSE(Child<NullableDateEdit>(services, "txtNumberDate")->isEnabled());
    services.DisplayRecord("P4/001");  // a goods voucher: refused and cleared
    EXPECT_EQ(prompt.LastMessage(), "This invoice is of type: Purchase Invoice");
    EXPECT_EQ(Child(services, "txtNumber")->text(), "");

    frmPurchase goods(g);
    goods.SwitchMode(FormMode::Inquiry);
    goods.DisplayRecord("P4/001");
    EXPECT_EQ(Child(goods, "txtaccountbalance")->text(), "1180.00 Cr");
    EXPECT_EQ(Child(goods, "txtTotalAmt")->text(), "1000.00");
    EXPECT_EQ(goods.Rules().Grids().TotalText(tcol::kTotal, goods.Rules().Grids().Rows().roundOff), "1180.00");
}

TEST_P(PurchaseScreenTest, PagesFieldsAndClosingGuideTheClerk) {
    frmPurchase screen(g);
    std::vector<QString> shown;
    QObject::connect(&screen, &frmPurchase::helpText, &screen, [&](const QString& text) { shown.push_back(text); });
    auto* tabs = screen.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);

    // Outside New and Modify a page click moves nothing.
    screen.SwitchMode(FormMode::Inquiry);
    emit tabs->tabBarClicked(2);
    EXPECT_NE(screen.focusWidget(), Child(screen, "txtCredit"));
    screen.SwitchMode(FormMode::New);
    emit tabs->tabBarClicked(2);
    EXPECT_EQ(screen.focusWidget(), Child(screen, "txtCredit"));

    QLineEdit* number = Child(screen, "txtInvoiceNo");
    number->setText("INV-77");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(number, &in);
    QCoreApplication::processEvents();
    EXPECT_EQ(number->selectedText(), "INV-77");

    screen.SwitchMode(FormMode::Inquiry);
    prompt.QueueAnswer(Answer::Yes);  // discard, should the close ask
    EXPECT_TRUE(screen.close());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Ready");
}

DA_ON_BOTH_ENGINES(PurchaseScreenTest);

}  // namespace
}  // namespace veltrano::test
