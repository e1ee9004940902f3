#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <stdlib.h>
#include <unistd.h>

#include "app/accounts/AccountReports.h"
#include "app/shell/RegModule.h"
#include "platform/report/QtReportOutput.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

using AccountReportsTest = AccountsTest;

TEST_P(AccountReportsTest, ChartOfAccountsRunsToPdfThroughTheReportEngine) {
    MakeCategory("CP", "PC", 0, 2, "01", "00", 0, false, "Capital");
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    g.gCompanyNameSpaced = "O' Neil";
    ReportOutput* previous = InstallReportOutput(&QtReportOutput::Instance());
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("chart-" + std::to_string(::getpid()) + ".pdf")).string();
    ReportRequest report;
    PrepareCategoryReport(g, report);
    EXPECT_EQ(report.Formulas().at(0), "header='O'' Neil'");
    report.SetDestination(ReportDestination::File);
    report.SetExportFormat(ExportFormat::Pdf);
    report.SetPrintFileName(pdf);
    const ReportOutcome outcome = report.Run();
    InstallReportOutput(previous);
    ASSERT_TRUE(outcome.ok);
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    std::filesystem::remove(pdf);
}

// The category report prints where the machine's default printer settings
// say; each value lands in its own field, and a missing one stays empty.
TEST_P(AccountReportsTest, CategoryReportTakesTheDefaultPrinterFromTheRegistry) {
    char pattern[] = "/tmp/veltrano-accreg-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const char* old = getenv("VELTRANO_HOME");
    const std::string oldHome = old ? old : "";
    setenv("VELTRANO_HOME", pattern, 1);

    ReportRequest report;
    PrepareCategoryReport(g, report);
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

    ReportRequest list;
    PrepareAccountListReport(g, list);
    EXPECT_EQ(list.PrinterName(), "");

    if (old) {
        setenv("VELTRANO_HOME", oldHome.c_str(), 1);
    } else {
        unsetenv("VELTRANO_HOME");
    }
    std::filesystem::remove_all(pattern);
}

DA_ON_BOTH_ENGINES(AccountReportsTest);

}  // namespace
}  // namespace veltrano::test
