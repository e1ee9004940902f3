#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/accounts/AccountReports.h"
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

DA_ON_BOTH_ENGINES(AccountReportsTest);

}  // namespace
}  // namespace veltrano::test
