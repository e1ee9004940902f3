// The invoice print: the request the Print command runs for a stored
// invoice (stationery of its kind from the layouts a new company ships
// with, title, letterhead formulas with quotes doubled, the selection of the
// one invoice by number and year) runs to a PDF; a blank number prints
// nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/sales/SalesInvoicePrinting.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/sales/SalesInvoiceFixture.h"
#include "tests/support/ReportPdf.h"

namespace veltrano::test {
namespace {

class SalesInvoicePrintingTest : public SalesInvoiceTest {};

TEST_P(SalesInvoicePrintingTest, AStoredInvoiceRunsToPdfForItsNumberAndYear) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    g.gYearCode = 708;
    for (int year : {708, 607})
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", "0012"}, {"Year", year}, {"SInvID", "44070600" + std::to_string(year % 10)},
                {"InvoiceType", "44"}, {"InvoiceDate", SqlDate::Ymd(2007, 6, 1)}, {"PartyCode", "CU1"},
                {"Total", 1180.0}, {"SubTotal", 1000.0}, {"SalesTaxRate", 180.0}});
    Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "0012"}, {"Year", 708}, {"StockItemId", "310805001-01001"},
                                         {"SInvItemID", "440706008-01001"}, {"EntryNo", 1}, {"Quantity", 10.0},
                                         {"Rate", 100.0}, {"PerUnitOfMeasure", 1.0}, {"DiscPercent", 0.0}});
    InvoiceLetterhead letterhead = GetInvoiceParameters(g);
    letterhead.companyName = "O'Neil & Sons";
    std::vector<std::string> offered;
    auto first = [&](const std::vector<DocNoScheme::StationeryLayout>& l) -> std::optional<std::size_t> {
        for (const auto& x : l) offered.push_back(x.fileName);
        return 0;
    };

    ReportRequest report;
    ASSERT_TRUE(PrepareSalesInvoicePrint(g, "44", "0012", *Date::FromParts(2007, 6, 1), letterhead, false, first,
                                         report));
    EXPECT_EQ(offered, std::vector<std::string>{"salesinv.rpt"});
    EXPECT_EQ(report.WindowTitle(), "Invoice No. : 0012");
    EXPECT_EQ(report.Formulas().at(3), "For='For O''Neil & Sons'");
    EXPECT_EQ(report.Formulas().at(4), "CompanyName='O''Neil & Sons'");
    EXPECT_EQ(report.SelectionFormula(),
              "{@DiscardDuplicateRecords} = True AND {InvoiceHeader.InvoiceNo} = '0012' AND {InvoiceHeader.Year} = 708");
    EXPECT_EQ(report.Destination(), ReportDestination::Printer);

    EXPECT_EQ(ReportPdfBytes(report, "invoice").rfind("%PDF", 0), 0u);
    EXPECT_EQ(report.Document().pages.size(), 1u);  // the other year's 0012 stays out

    ReportRequest memo;
    ASSERT_TRUE(PrepareSalesInvoicePrint(g, "41", "M'1", *Date::FromParts(2007, 6, 1), letterhead, true, first, memo));
    EXPECT_EQ(memo.WindowTitle(), "Cash Memo No. : M'1");
    EXPECT_EQ(memo.Destination(), ReportDestination::Window);

    ReportRequest blank;
    EXPECT_FALSE(PrepareSalesInvoicePrint(g, "44", "  ", *Date::FromParts(2007, 6, 1), letterhead, true, first, blank));
    EXPECT_EQ(prompt.Entries().back().text, "Please select a valid document to print");
}

DA_ON_BOTH_ENGINES(SalesInvoicePrintingTest);

}  // namespace
}  // namespace veltrano::test
