/*
 * Checks how the chart of accounts' reports are prepared from the session and from stored printer
 * settings. One test carries a category through the report engine to PDF bytes, and the other
 * prepares the same request again as printer values are added one at a time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <stdlib.h>

#include "app/accounts/AccountReports.h"
#include "app/shell/RegModule.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/accounts/AccountsFixture.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {
namespace {

using AccountReportsTest = AccountsTest;

TEST_P(AccountReportsTest, ChartOfAccountsRunsToPdfThroughTheReportEngine) {
    MakeCategory("CP", "PC", 0, 2, "01", "00", 0, false, "Capital");
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    g.gCompanyNameSpaced = "O' Neil";
    ReportRequest report;
    PrepareCategoryReport(g, report);
    // The apostrophe inside the quoted formula text is doubled, so O' Neil becomes 'O'' Neil'.
    EXPECT_EQ(report.Formulas().at(0), "header='O'' Neil'");
    // rfind with position 0 looks at the start alone, so 0 means that the bytes begin with the PDF
    // signature.
    EXPECT_EQ(ReportPdfBytes(report, "chart").rfind("%PDF", 0), 0u);
}

// The category report prints where the machine's default printer settings
// say; each value lands in its own field, and a missing one stays empty.
TEST_P(AccountReportsTest, CategoryReportTakesTheDefaultPrinterFromTheRegistry) {
    ScopedHome home;

    ReportRequest report;
    PrepareCategoryReport(g, report);
    // The joined text is empty only if driver, name and port are all empty.
    EXPECT_EQ(report.PrinterDriver() + report.PrinterName() + report.PrinterPort(), "");

    const std::string key = std::string(kRegistryRoot) + "\\Default";
    RegModule::SaveRegistryValue(key, "PrinterDriver", "winspool");
    RegModule::SaveRegistryValue(key, "PrinterName", "Accounts Laser");
    PrepareCategoryReport(g, report);
    EXPECT_EQ(report.PrinterDriver(), "winspool");
    EXPECT_EQ(report.PrinterName(), "Accounts Laser");
    EXPECT_EQ(report.PrinterPort(), "");
    RegModule::SaveRegistryValue(key, "PrinterPort", "LPT1:");
    PrepareCategoryReport(g, report);
    EXPECT_EQ(report.PrinterPort(), "LPT1:");

    // The account list is prepared while the printer values are still stored, and yet takes no
    // printer name from them.
    ReportRequest list;
    PrepareAccountListReport(g, list);
    EXPECT_EQ(list.PrinterName(), "");
}

DA_ON_BOTH_ENGINES(AccountReportsTest);

}  // namespace
}  // namespace veltrano::test
