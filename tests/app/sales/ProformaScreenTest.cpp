// The pro forma screen offscreen: it opens in Inquiry with OK off and the
// Options button hidden; Import fills a new pro forma from a quotation and
// OK saves it through the rules; leaving the number in Modify shows a stored
// one; each clearing reads the remembered tax head and shows the Items tab.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/sales/frmSalesPro.h"
#include "app/shell/RegModule.h"
#include "tests/app/sales/ProformaFixture.h"
#include "tests/support/ScopedHome.h"
#include "tests/support/PrintFailure.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

TEST_P(ProformaTest, TheScreenImportsAQuotationAndSavesItAsANewProforma) {
    Insert(*Company(), "Quotation",
           {{"QuotationID", "600704001"}, {"QuotationNo", "Q/0708/0001"}, {"PartyCode", "C001"},
            {"QuotationDate", SqlDate::Ymd(2007, 4, 2)}});
    for (int n = 1; n <= 2; ++n)
        Insert(*Company(), "QuotationItem",
               {{"QuotationItemID", "600704001-0100" + std::to_string(n)}, {"QuotationId", "600704001"},
                {"ItemCode", "I" + std::to_string(n)}, {"Quantity", 2.0}, {"Rate", 100.0},
                {"PerUnitOfMeasure", 1.0}});
    frmSalesPro screen(g);
    EXPECT_EQ(screen.windowTitle(), "Proforma Sales Invoice [Inquiry]");
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdOptions")->isHidden());

    Click(screen, "cmdNew");
    EXPECT_EQ(screen.windowTitle(), "Proforma Sales Invoice [Add]");
    screen.chooseQuotation = [] { return std::string("600704001"); };
    Click(screen, "cmdImport");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtaccount")->text(), "C001");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtTotalAmt")->text(), "400.00");
    Click(screen, "cmdOK");
    EXPECT_EQ(Count("FROM \"ProInvHdr\" WHERE \"InvoiceNo\" = 'PRO/0001/07-08' AND \"Total\" = 400"), 1)
        << prompt.LastMessage();
    EXPECT_EQ(Count("FROM \"ProInvDtl\""), 2);
    EXPECT_EQ(Child<QLineEdit>(screen, "txtaccount")->text(), "");

    Click(screen, "cmdModify");
    Type(screen, "txtInvoiceNo", "PRO/0001/07-08");
    auto* number = Child<QLineEdit>(screen, "txtInvoiceNo");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(number, &out);
    EXPECT_EQ(Child<QLineEdit>(screen, "txtaccount")->text(), "C001");
    EXPECT_EQ(screen.Rules().LastLineRow(), 2);

    // A load keeps the tab shown; a number not found clears the screen, the
    // Items tab in front.
    auto* tabs = Child<QTabWidget>(screen, "tabSales");
    tabs->setCurrentIndex(2);
    QCoreApplication::sendEvent(number, &out);
    EXPECT_EQ(tabs->currentIndex(), 2);
    Type(screen, "txtInvoiceNo", "PRO/0404/07-08");
    QCoreApplication::sendEvent(number, &out);
    EXPECT_EQ(prompt.LastMessage(), "Invoice No. Not Present");
    EXPECT_EQ(tabs->currentIndex(), 0);
}

// The tax head that another screen remembers is read by every clearing, not
// only once at opening; the number, party and credit boxes select their
// text when the clerk enters them.
TEST_P(ProformaTest, EachClearingReadsTheRememberedTaxHeadAndTheCodeBoxesSelectTheirText) {
    ScopedHome home;
    frmSalesPro screen(g);
    Click(screen, "cmdNew");
    EXPECT_EQ(screen.Rules().SalesTaxID(), "");
    RegModule::CreateRegistryKey("SOFTWARE\\VELTRANO\\Sales", kHkeyLocalMachine);
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Sales", "SalesTaxID", "ST4");
    Click(screen, "cmdNew");
    EXPECT_EQ(screen.Rules().SalesTaxID(), "ST4");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtSTForm")->text(), "C");

    for (const char* name : {"txtInvoiceNo", "txtaccount", "txtCredit"}) {
        SCOPED_TRACE(name);
        auto* box = Child<QLineEdit>(screen, name);
        box->setText("12");
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &in);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), "12");
    }
}

// A number not stored is reported and the clerk stays in the number box.
// A print that fails tells its number plainly, no blank before it, then
// " - " and the description.
TEST_P(ProformaTest, APrintFailureTellsItsNumberPlainly) {
    frmSalesPro screen(g);
    const std::string told = PrintFailureTold(screen.runReport, prompt);
    EXPECT_EQ(told.rfind(MissingReportNumber(false) + "The report file cannot be opened", 0), 0u) << told;
}

TEST_P(ProformaTest, ANumberNotStoredKeepsTheClerkInTheNumberBox) {
    frmSalesPro screen(g);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    Click(screen, "cmdInquiry");
    auto* number = Child<QLineEdit>(screen, "txtInvoiceNo");
    number->setFocus();
    number->setText("PRO/9999");
    Child<QPushButton>(screen, "cmdPrint")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.LastMessage(), "Invoice No. Not Present");
    EXPECT_TRUE(number->hasFocus());
}

TEST_P(ProformaTest, TheMultiLineBoxesTakeAtMost255CharactersAndTheDueDateStandsRight) {
    frmSalesPro screen(g);
    Click(screen, "cmdNew");
    for (const char* name : {"txtRemarks", "txtUnRegPartyAddr"}) {
        auto* box = Child<QPlainTextEdit>(screen, name);
        box->setPlainText(QString(300, 'x'));
        EXPECT_EQ(box->toPlainText().size(), 255) << name;
    }
    EXPECT_EQ(Child<QLineEdit>(screen, "txtDueDate")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

}  // namespace
}  // namespace veltrano::test
