/*
 * Checks the tax form lists at three depths: which lists the menu offers for a side, which
 * selection and heading formulas a prepared request carries, and which documents the finished
 * report shows. PrepareTaxFormReport turns a kind, the screen's inputs and a threshold into a
 * ReportRequest, and most tests inspect that request without running it. The last test seeds
 * invoices and purchases, makes a PDF from each list and reads the laid-out bands back. Apart from
 * the menu test, everything runs on both engines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/tax/TaxFormReports.h"
#include "common/Numbers.h"
#include "platform/report/Formula.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/tax/TaxFixture.h"
#include "tests/support/ReportPdf.h"

namespace veltrano::test {
namespace {

class TaxFormReportsTest : public TaxTest {
protected:
    // The first quarter of 2007-08 under head CST01. The party is not set here, and a test that
    // wants any head clears taxId.
    TaxFormReportInputs Inputs(TaxFormSide side = TaxFormSide::Sales) {
        TaxFormReportInputs in;
        in.side = side;
        in.from = *Date::FromParts(2007, 4, 1);
        in.to = *Date::FromParts(2007, 6, 30);
        in.taxId = "CST01";
        in.taxDesc = "Central 2";
        return in;
    }
};

TEST(TaxFormReportMenu, TheSideDecidesTheListsOffered) {
    // Joins the visible items in menu order and adds "=caption" only where the menu supplies a
    // caption. The same mnuTSReceipt item thus reads "Receipt" for sales and "Issued" for
    // purchases.
    auto offered = [](TaxFormSide side) {
        std::string out;
        for (const TaxFormReportItem& i : TaxFormReportMenu(side)) {
            if (i.visible) out += std::string(i.menuItem) + (i.caption.empty() ? "" : "=" + i.caption) + ",";
        }
        return out;
    };
    EXPECT_EQ(offered(TaxFormSide::Sales), "mnuTSFollowup,mnuTSSubmission,mnuTSAllInvoices,mnuTSReceipt=Receipt,mnuTSPartywise,");
    EXPECT_EQ(offered(TaxFormSide::Purchase), "mnuTSPending,mnuTSReceipt=Issued,");
    EXPECT_STREQ(TaxFormReportTag(TaxFormReportKind::AllInvoices), "All Invoices");
    EXPECT_STREQ(TaxFormReportTag(TaxFormReportKind::None), "");
}

// The submission list's threshold: the answer's leading number; it always
// enters the selection, and the criteria line names it only above 0.
TEST_P(TaxFormReportsTest, TheSubmissionThresholdSelectsTotalAndNamesItInTheCriteria) {
    // In " 1500.50abc" the leading space is skipped, 1500.50 is read and the rest dropped, which
    // prints as 1500.5. Empty text, text without a number and an answer whose flag is true all
    // give 0. A negative number still enters the selection, but the criteria line leaves it out.
    const struct {
        InputAnswer answer;
        const char* compared;
        const char* criteriaEnd;
    } cases[] = {
        {{false, "1500"}, "{InvoiceHeader.Total} > 1500", " To 30/06/2007 AND Invoice Amount Greater Than 1500'"},
        {{false, " 1500.50abc"}, "{InvoiceHeader.Total} > 1500.5", "Greater Than 1500.5'"},
        {{false, ""}, "{InvoiceHeader.Total} > 0 ", " To 30/06/2007'"},
        {{true, "900"}, "{InvoiceHeader.Total} > 0 ", " To 30/06/2007'"},
        {{false, "abc"}, "{InvoiceHeader.Total} > 0 ", " To 30/06/2007'"},
        {{false, "-5"}, "{InvoiceHeader.Total} > -5 ", " To 30/06/2007'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.text);
        ReportRequest report;
        PrepareTaxFormReport(g, TaxFormReportKind::PendingS, Inputs(), ThresholdFromAnswer(c.answer), report);
        EXPECT_NE(report.SelectionFormula().find(c.compared), std::string::npos) << report.SelectionFormula();
        // Slot 3 holds the criteria line and slot 0 the title. Only the end of the criteria is
        // compared, since that is where the threshold is named.
        const std::string& criteria = report.Formulas().at(3);
        EXPECT_EQ(criteria.substr(criteria.size() - std::string(c.criteriaEnd).size()), c.criteriaEnd) << criteria;
    }
    ReportRequest report;
    PrepareTaxFormReport(g, TaxFormReportKind::PendingS, Inputs(), 1500, report);
    // The whole selection is compared here, so a change in the order, spacing or letter case of
    // its conditions fails the test.
    EXPECT_EQ(report.SelectionFormula(),
              "(IsNull({InvoiceHeader.STFormNo}) or Trim({InvoiceHeader.STFormNo}) = '') AND "
              "{invoiceheader.invoicedate} >= Date(2007,4,1) and {invoiceheader.invoicedate} <= Date(2007,6,30) AND "
              "{InvoiceHeader.Total} > 1500 AND {InvoiceHeader.SalesTaxID} = 'CST01'");
    EXPECT_EQ(report.Formulas().at(0), "title='Pending Sales Tax Forms - Central 2'");
    EXPECT_EQ(report.WindowTitle(), "Pending Sales Tax Forms (Submission List)");
    EXPECT_TRUE(report.WindowMaximized());
}

TEST_P(TaxFormReportsTest, QuotesInCodesAndNamesKeepEveryFormulaWellFormed) {
    g.gCompanyName = "O'Neil & Co";
    g.gCompanyNameSpaced = "O ' N e i l";
    TaxFormReportInputs in = Inputs();
    in.party = "O'NEIL";
    in.taxId = "C'1";
    in.taxDesc = "Cst 'C'";
    // Each kind is prepared for both sides, whatever the menu offers, because a quote left single
    // in any one of them would end its string literal early.
    for (TaxFormSide side : {TaxFormSide::Sales, TaxFormSide::Purchase}) {
        for (TaxFormReportKind kind : {TaxFormReportKind::PendingF, TaxFormReportKind::PendingS,
                                       TaxFormReportKind::AllInvoices, TaxFormReportKind::Receipt,
                                       TaxFormReportKind::Reminder, TaxFormReportKind::Pending}) {
            SCOPED_TRACE(TaxFormReportTag(kind));
            in.side = side;
            ReportRequest report;
            PrepareTaxFormReport(g, kind, in, 0, report);
            EXPECT_NO_THROW(ParseFormula(report.SelectionFormula())) << report.SelectionFormula();
            for (const auto& [slot, text] : report.Formulas()) {
                // A formula is stored as name=expression and only the expression can be parsed.
                // Cutting at the first '=' keeps later ones inside it.
                EXPECT_NO_THROW(ParseFormula(text.substr(text.find('=') + 1))) << text;
            }
        }
    }
    // The loop has left the side at Purchase, yet the reminder still selects from InvoiceHeader:
    // this list does not follow the side.
    ReportRequest reminder;
    PrepareTaxFormReport(g, TaxFormReportKind::Reminder, in, 0, reminder);
    EXPECT_NE(reminder.SelectionFormula().find("{InvoiceHeader.PartyCode} = 'O''NEIL'"), std::string::npos);
    EXPECT_EQ(reminder.Formulas().at(0), "Company='For O''Neil & Co'");
}

// The received list covers the open year whatever range the screen shows;
// the criteria line still shows the screen's range. A purchase list always
// tests the head, even an empty one.
TEST_P(TaxFormReportsTest, ReceiptCoversTheWholeYearAndPurchaseListsAlwaysTestTheHead) {
    ReportRequest report;
    TaxFormReportInputs in = Inputs();
    // Without a head the sales list has no SalesTaxID condition at all, as the full text below
    // shows; the purchase list further down compares with an empty one instead.
    in.taxId.clear();
    PrepareTaxFormReport(g, TaxFormReportKind::Receipt, in, 0, report);
    EXPECT_EQ(report.SelectionFormula(),
              "(Not IsNull({InvoiceHeader.STFormNo}) and Trim({InvoiceHeader.STFormNo}) <> '') AND "
              "{invoiceheader.invoicedate} >= Date(2007,4,1) and {invoiceheader.invoicedate} <= Date(2008,3,31)");
    EXPECT_EQ(report.Formulas().at(3), "criteria='From 01/04/2007 To 30/06/2007'");
    in.side = TaxFormSide::Purchase;
    PrepareTaxFormReport(g, TaxFormReportKind::Pending, in, 0, report);
    EXPECT_NE(report.SelectionFormula().find("And {PurchaseHeader.SalesTaxID} = ''"), std::string::npos);
    EXPECT_EQ(report.ReportFileName(), "ptfpensl.rpt");
}

// The first text of each detail line: the document numbers a list shows.
std::string Listed(const ReportDocument& document) {
    // Bands of other sections and empty detail bands are skipped. The result depends on the
    // layouts placing the document number first in a detail line.
    std::string out;
    for (const ReportBand& band : document.bands) {
        if (band.kind == SectionKind::Details && !band.items.empty()) out += band.items.front().text + ",";
    }
    return out;
}

// The amount in the tax column of the detail line of document `no`.
bool PrintsTax(const ReportDocument& document, const std::string& no, const std::string& tax) {
    // The amount must match an item's text exactly, as in "40.00", and must stand in the line of
    // that document; the same amount in another line does not count.
    for (const ReportBand& band : document.bands) {
        if (band.kind != SectionKind::Details || band.items.empty() || band.items.front().text != no) continue;
        for (const PlacedItem& item : band.items)
            if (item.text == tax) return true;
    }
    return false;
}

// Every list runs through the report engine to a PDF, on both engines, and
// lists what its selection asks for, each document with its tax amount.
TEST_P(TaxFormReportsTest, EachListRunsToPdf) {
    MakeLedger("P", "Party P", "SU", "SD");
    MakeHead({"CST01", "Central 2", 2, -1, "C"});
    MakeHead({"VAT01", "Vat 4", 4, 1});
    MakeInvoice("S1", "P", "CST01", SqlDate::Ymd(2007, 5, 2), 1000);
    MakeInvoice("S2", "P", "CST01", SqlDate::Ymd(2007, 5, 3), 2000, Value("C/1"), Value(true));
    // Late on the last day of the range, and with a blank form number: the lists of pending forms
    // must still show it.
    MakeInvoice("S3", "P", "CST01", SqlDate::YmdHms(2007, 6, 30, 18, 0, 0), 3000, Value(" "));
    // In range and without a form number, yet absent even from the lists run for any head. What
    // sets it apart is its head VAT01, which was made without a form.
    MakeInvoice("S4", "P", "VAT01", SqlDate::Ymd(2007, 5, 4), 4000);
    // One day past the range, so the lists bound to the screen's dates leave it out; the received
    // list covers the year but wants a form number, which S5 lacks.
    MakeInvoice("S5", "P", "CST01", SqlDate::Ymd(2007, 7, 1), 5000);
    MakePurchase("B1", "V-1", "P", "CST01", SqlDate::Ymd(2007, 5, 4), 700);
    MakePurchase("B2", "V-2", "P", "CST01", SqlDate::Ymd(2007, 5, 5), 800, Value("F1"));
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    g.gCompanyNameSpaced = "A C M E";
    const struct {
        TaxFormReportKind kind;
        TaxFormSide side;
        const char* file;
        bool anyHead;
        double threshold;
        const char* listed;
    } cases[] = {
        {TaxFormReportKind::PendingF, TaxFormSide::Sales, "stfpensl.rpt", false, 0, "S1,S3,"},
        {TaxFormReportKind::PendingS, TaxFormSide::Sales, "stfpensl4sub.rpt", false, 0, "S1,S3,"},
        {TaxFormReportKind::PendingS, TaxFormSide::Sales, "stfpensl4sub.rpt", false, 1500, "S3,"},
        {TaxFormReportKind::AllInvoices, TaxFormSide::Sales, "stfpensl.rpt", true, 0, "S1,S2,S3,"},
        {TaxFormReportKind::Receipt, TaxFormSide::Sales, "stfrptsl.rpt", false, 0, "S2,"},
        {TaxFormReportKind::Reminder, TaxFormSide::Sales, "stfremsl.rpt", true, 0, "S1,S3,"},
        {TaxFormReportKind::Pending, TaxFormSide::Purchase, "ptfpensl.rpt", false, 0, "B1,"},
        {TaxFormReportKind::Receipt, TaxFormSide::Purchase, "ptfrptsl.rpt", false, 0, "B2,"},
    };
    // The threshold of 1500 is what separates the two submission runs: S1 with 1000 drops out and
    // S3 with 3000 stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.threshold));
        ReportRequest report;
        TaxFormReportInputs in = Inputs(c.side);
        if (c.anyHead) in.taxId.clear();
        PrepareTaxFormReport(g, c.kind, in, c.threshold, report);
        EXPECT_EQ(report.ReportFileName(), c.file);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // bytes begin with the PDF signature.
        EXPECT_EQ(ReportPdfBytes(report, "taxforms").rfind("%PDF", 0), 0u);
        EXPECT_EQ(Listed(report.Document()), c.listed);
        if (c.kind == TaxFormReportKind::Reminder) continue;  // a letter, without amounts
        const std::map<std::string, double> totals{{"S1", 1000}, {"S2", 2000}, {"S3", 3000}, {"B1", 700}, {"B2", 800}};
        for (const auto& [no, total] : totals) {
            // Documents the case does not list are skipped. The comma closes the number, so that
            // one which merely begins another would not match.
            if (std::string(c.listed).find(no + ",") == std::string::npos) continue;
            // The fixture stores the tax as total / 25, that is 4 %: S3 with 3000 must print
            // "120.00" and B1 with 700 "28.00".
            EXPECT_TRUE(PrintsTax(report.Document(), no, FormatNumber(total / 25, "#0.00"))) << no;
        }
    }
}

// Runs the TEST_P cases once per engine; the menu test is a plain TEST that needs no company and
// runs once.
DA_ON_BOTH_ENGINES(TaxFormReportsTest);

}  // namespace
}  // namespace veltrano::test
