// The services invoice screen offscreen: the two kinds' captions, tabs and
// challan fields; a save through OK; the receipt lock holding OK in Delete
// until an invoice without receipts is shown, and its General tab opened once
// on a change; a missing tax head opening the
// Charges tab; the toolbar's tax-exclusive rates reaching the screen by
// name; and the print of a stored invoice to PDF on its own stationery.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/sales/frmServices.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/frmExtLookup.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/sales/ServicesFixture.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class ServicesScreenTest : public ServicesTest {};

TEST_P(ServicesScreenTest, EachKindShowsItsOwnCaptionTabsAndChallanFields) {
    frmServices services(g, "45");
    EXPECT_EQ(services.windowTitle(), "Services Invoice  [Inquiry]");
    auto* tabs = Child<QTabWidget>(services, "tabSales");
    EXPECT_EQ(tabs->tabText(0), "&1 Services");
    EXPECT_FALSE(tabs->isTabVisible(4));
    EXPECT_TRUE(Child(services, "txtChallanNo")->isHidden());
    EXPECT_FALSE(Child<QPushButton>(services, "cmdOK")->isEnabled());

    frmServices free(g, "46");
    EXPECT_EQ(free.windowTitle(), "Free Description Invoice  [Inquiry]");
    tabs = Child<QTabWidget>(free, "tabSales");
    EXPECT_EQ(tabs->tabText(0), "&1 Item");
    EXPECT_TRUE(tabs->isTabVisible(4));
    EXPECT_EQ(tabs->tabText(4), "&5 Transporter");
    EXPECT_FALSE(Child(free, "txtChallanNo")->isHidden());
    EXPECT_FALSE(Child<QLabel>(free, "lblChallanDate")->isHidden());
    EXPECT_TRUE(Child<NullableDateEdit>(free, "txtChallanDate")->IsEmpty());
    Click(free, "cmdDelete");
    EXPECT_EQ(free.windowTitle(), "Free Description Invoice  [Delete]");
}

TEST_P(ServicesScreenTest, OkSavesAndTheReceiptLockHoldsOkInDeleteUntilAnUnpaidInvoiceIsShown) {
    frmServices screen(g, "45");
    for (int i = 0; i < 2; ++i) {
        Click(screen, "cmdNew");
        EXPECT_TRUE(screen.windowTitle().endsWith("  [Add]"));
        EXPECT_TRUE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(screen, "cmdPrint")->isEnabled());
        FillServices(screen.Rules());
        Child(screen, "txtaccount")->setText("CU1");
        Click(screen, "cmdOK");
        EXPECT_EQ(prompt.Entries().back().text.rfind("Service Invoice # 000", 0), 0u) << prompt.Entries().back().text;
        EXPECT_EQ(Child(screen, "txtaccount")->text(), "");  // cleared for the next one
        EXPECT_EQ(screen.focusWidget(), Child<QDateTimeEdit>(screen, "txtInvoiceDate"));  // the next one's date
    }
    EXPECT_EQ(Rows("InvoiceHeader"), 2);

    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 500 WHERE \"InvoiceNo\" = '0001'");
    Click(screen, "cmdDelete");
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    screen.DisplayRecord("0001");
    EXPECT_EQ(Child(screen, "txtAmtRcd")->text(), "500.00");
    EXPECT_EQ(prompt.Entries().back().text,
              "Part Receipt against this Invoice is made.\r\nYou cannot delete this Invoice.");
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    screen.DisplayRecord("0002");
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
}

// A free description invoice with receipts opens at the General tab when it
// is shown for a change; the transporter tab stays open to the clerk, and
// leaving its boxes does not send him back.
TEST_P(ServicesScreenTest, TheReceiptLockOpensTheGeneralTabOnceAndLeavesTheTransporterTabOpen) {
    frmServices screen(g, "46");
    Click(screen, "cmdNew");
    FillServices(screen.Rules());
    Child(screen, "txtaccount")->setText("CU1");
    Click(screen, "cmdOK");
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 500 WHERE \"InvoiceNo\" = '0001'");

    Click(screen, "cmdModify");
    auto* tabs = Child<QTabWidget>(screen, "tabSales");
    screen.DisplayRecord("0001");
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_FALSE(Child<QDateTimeEdit>(screen, "txtInvoiceDate")->isEnabled());
    EXPECT_FALSE(tabs->isTabEnabled(0));
    EXPECT_TRUE(tabs->isTabEnabled(4));
    tabs->setCurrentIndex(4);
    auto* transporter = Child(screen, "txtTransporterCode");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(transporter, &out);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 4);
}

// Opening proposes the year's default dates (its last day, once the year
// has passed); a number typed over a shown invoice shows that invoice when
// the box is left, a refused one gets the focus back; the number, party,
// credit days and transporter boxes offer their whole text, the broker's
// does not.
TEST_P(ServicesScreenTest, OpeningDatesTheNumberBoxAndTheBoxesThatOfferTheirText) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        frmServices adding(g, "46");
        Click(adding, "cmdNew");
        FillServices(adding.Rules());
        TypeLines(adding.Rules(), {{i == 0 ? "First" : "Second", "1", "Nos", "100"}});
        Child(adding, "txtaccount")->setText("CU1");
        Click(adding, "cmdOK");
    }
    frmServices screen(g, "46");
    EXPECT_EQ(Child<QDateTimeEdit>(screen, "txtInvoiceDate")->dateTime().toString("dd/MM/yyyy HH:mm"),
              "31/03/2009 18:00");
    EXPECT_EQ(Child<NullableDateEdit>(screen, "txtOrderDate")->Value().toString("dd/MM/yyyy"), "31/03/2009");
    screen.show();
    QApplication::setActiveWindow(&screen);
    Click(screen, "cmdInquiry");
    auto* number = Child(screen, "txtInvoiceNo");
    const auto leave = [&](const char* typed) {
        number->setText(typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(number, &out);
        QCoreApplication::processEvents();
        // The fourth line tells the two invoices apart.
        return screen.Rules().LastLineRow() >= 4 ? screen.Rules().Lines().Text(svcol::kParticulars, 4)
                                                 : std::string();
    };
    EXPECT_EQ(leave("0001"), "First");
    EXPECT_EQ(leave("0002"), "Second");
    Child<QPushButton>(screen, "cmdCancel")->setFocus();
    EXPECT_EQ(leave("0009"), "");
    EXPECT_EQ(prompt.LastMessage(), "Invoice No. Not Present");
    EXPECT_EQ(screen.focusWidget(), number);

    Click(screen, "cmdNew");
    const struct {
        const char* box;
        bool offersText;
    } boxes[] = {{"txtInvoiceNo", true}, {"txtaccount", true}, {"txtCredit", true}, {"txtTransporterCode", true},
                 {"txtBrokerCode", false}};
    auto* tabs = Child<QTabWidget>(screen, "tabSales");
    for (const auto& k : boxes) {
        SCOPED_TRACE(k.box);
        auto* box = Child(screen, k.box);
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->widget(t)->isAncestorOf(box)) tabs->setCurrentIndex(t);
        Child<QPushButton>(screen, "cmdCancel")->setFocus();  // whatever the tab change focused is left first
        box->setText("12");
        box->setFocus(Qt::MouseFocusReason);  // a click: the box itself selects nothing
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText() == "12", k.offersText);
    }
}

// Tab in New goes through the head as a clerk fills it, from the party into
// the lines, past their row buttons to the tax head's list button on the
// Charges page and its charges, and on to OK; the page tabs and the head's
// list buttons (Insert or F4 from their boxes) are no stops, so Tab never
// leads back into the lines before the screen's buttons.
TEST_P(ServicesScreenTest, TabLeadsFromThePartyIntoTheLinesAndOnToOk) {
    InstallKeyboardEntry();
    frmServices screen(g, "45");
    screen.show();
    QApplication::setActiveWindow(&screen);
    Click(screen, "cmdNew");
    Child(screen, "txtInvoiceNo")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    std::vector<std::string> stops;
    for (int i = 0; i < 60 && (stops.empty() || stops.back() != "cmdOK"); ++i) {
        QWidget* w = QApplication::focusWidget();
        for (; w && w->objectName().isEmpty(); w = w->parentWidget()) {}
        ASSERT_NE(w, nullptr);
        const std::string name = w->objectName().toStdString();
        // A box that only shows a figure hands Tab on; a grid is one stop
        // however many cells.
        auto* shown = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        const bool passes = shown && shown->isReadOnly() && w == shown;
        if (!passes && (stops.empty() || stops.back() != name)) stops.push_back(name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"txtInvoiceNo", "txtInvoiceDate", "cmbSalesAccount", "txtaccount",
                                               "ssServices", "cmdAddRow", "cmdDeleteRow", "cmdlkupcode", "ssTotal",
                                               "cmdOK"}));
    EXPECT_EQ(Child<QTabWidget>(screen, "tabSales")->currentIndex(), 1);
}

TEST_P(ServicesScreenTest, WithoutATaxHeadOkOpensTheChargesTab) {
    frmServices screen(g, "45");
    Click(screen, "cmdNew");
    ServicesRules& rules = screen.Rules();
    rules.SetSalesAccountCode("SALES");
    TypeLines(rules, {{"Design", "1", "Hrs", "250"}});
    Child(screen, "txtaccount")->setText("CU1");
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.Entries().back().text, "Please select a valid Sales / Service Tax");
    EXPECT_EQ(Child<QTabWidget>(screen, "tabSales")->currentIndex(), 1);
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
}

// The head picked on the Charges tab says where its tax goes when it posts
// none of its own: the sales account, which the tax shown would not tell.
TEST_P(ServicesScreenTest, AHeadThatPostsNoTaxSaysOnTheChargesThatTheTaxGoesIntoTheSalesAccount) {
    frmServices screen(g, "45");
    Click(screen, "cmdNew");
    QPushButton* taxLookup = nullptr;
    for (QPushButton* b : screen.findChildren<QPushButton*>("cmdlkupcode"))
        if (b->property("index").toInt() == 2) taxLookup = b;
    ASSERT_NE(taxLookup, nullptr);
    auto* notice = screen.findChild<QLabel*>("lblTaxBooking");
    ASSERT_NE(notice, nullptr);
    for (const auto& [taxId, said] :
         {std::pair<std::string, std::string>{"TXN", "The tax head posts no tax of its own: its tax goes into the sales "
                                                     "account."},
          std::pair<std::string, std::string>{"TXY", ""}}) {
        ModalSteps steps;
        steps.On("frmExtLookup", [&, id = taxId](QDialog& d) {
            auto& lookup = static_cast<frmExtLookup&>(d);
            for (int r = 1; r <= lookup.Rules().Sheet().MaxRows(); ++r)
                if (lookup.Rules().Sheet().Text(6, r) == id) lookup.PickRow(r);
        });
        taxLookup->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.Rules().CurrentTaxID(), taxId);
        EXPECT_EQ(notice->text().toStdString(), said) << taxId;
    }
}

TEST_P(ServicesScreenTest, TheLookupsListTheirOwnColumns) {
    frmServices screen(g, "45");
    const struct {
        ExtLookupRequest request;
        std::vector<std::string> columns;
    } cases[] = {
        {screen.InvoiceLookup(), {"Invoice No", "Invoice Date", "Account Title", "Sales Account"}},
        // The party's credit days are no column here: a pick does not take them.
        {screen.PartyLookup(), {"Account Code", "Account Title", "Closing Balance"}},
        {screen.TaxHeadLookup(), {"Sales Tax", "Rate", "Form", "Surcharge", "Turnover Tax", "Tax ID"}},
    };
    for (const auto& c : cases) {
        ExtLookup list(c.request, Db());
        list.Load();
        EXPECT_EQ(list.ColumnNames(), c.columns);
    }
    ExtLookup parties(screen.PartyLookup(), Db());
    parties.Load();
    ASSERT_EQ(parties.RowCount(), 1);
    std::array<std::string, kExtLookupSlots> picked;
    ASSERT_TRUE(parties.Pick(1, picked));
    EXPECT_EQ(picked[0], "CU1");
}

TEST_P(ServicesScreenTest, TheToolbarReachesTaxExclusiveRatesByName) {
    frmServices screen(g, "45");
    Click(screen, "cmdNew");
    TypeLines(screen.Rules(), {{"Hire", "1", "Nos", "112.50"}});
    screen.Rules().Totals().SetText(sitot::kPercent, sitot::kSalesTax, "12.5");
    ASSERT_GE(screen.metaObject()->indexOfMethod("ReduceByPercent()"), 0);
    QMetaObject::invokeMethod(&screen, "ReduceByPercent");
    EXPECT_EQ(screen.Rules().Lines().Text(svcol::kRate, 1), "100.00");
    EXPECT_EQ(Child(screen, "txtTotalAmt")->text(), "113.00");  // 100.00, 12.50 tax, rounded to rupees
}

TEST_P(ServicesScreenTest, PrintRunsTheStoredInvoiceToPdfOnItsOwnStationery) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    g.gYearCode = 708;
    for (int year : {708, 607})
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", "0012"}, {"Year", year}, {"SInvID", "46070600" + std::to_string(year % 10)},
                {"InvoiceType", "46"}, {"InvoiceDate", SqlDate::Ymd(2007, 6, 1)}, {"PartyCode", "CU1"},
                {"Total", 1180.0}, {"SubTotal", 1000.0}, {"SalesTaxRate", 180.0}});
    Insert(*Company(), "InvoiceServices", {{"InvoiceNo", "0012"}, {"Year", 708}, {"ServicesID", "460706008-02001"},
                                           {"Particulars", "Erection"}, {"Quantity", 2.0}, {"Rate", 500.0},
                                           {"DiscPercent", 0.0}, {"UOM", "Nos"}});
    frmServices screen(g, "46");
    std::vector<std::string> offered;
    screen.chooseStationery = [&](const std::vector<DocNoScheme::StationeryLayout>& layouts) -> std::optional<std::size_t> {
        for (const auto& l : layouts) offered.push_back(l.fileName);
        return 0;
    };
    screen.preview = [] { return false; };
    std::string title, selection, bytes;
    std::size_t pages = 0;
    screen.runReport = [&](ReportRequest& report) {
        title = report.WindowTitle();
        selection = report.SelectionFormula();
        bytes = ReportPdfBytes(report, "services");
        pages = report.Document().pages.size();
    };
    Child(screen, "txtInvoiceNo")->setText("0012");
    screen.PrintInvoice();
    EXPECT_EQ(offered, std::vector<std::string>{"servinv.rpt"});
    EXPECT_EQ(title, "Services Invoice No. : 0012");
    EXPECT_EQ(selection,
              "{@DiscardDuplicateRecords} = True AND {InvoiceHeader.InvoiceNo} = '0012' AND {InvoiceHeader.Year} = 708");
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_EQ(pages, 1u);  // the other year's 0012 stays out

    Child(screen, "txtInvoiceNo")->setText("  ");
    title.clear();
    screen.PrintInvoice();
    EXPECT_EQ(prompt.Entries().back().text, "Please select a valid document to print");
    EXPECT_EQ(title, "");
}

DA_ON_BOTH_ENGINES(ServicesScreenTest);

}  // namespace
}  // namespace veltrano::test
