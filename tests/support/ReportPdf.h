// A report request run to a PDF through the Qt output, read back as text
// (pdftotext -layout): what a printed document shows. The test program links
// the Qt report output.
// Read next: PdfText.h.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/report/QtReportOutput.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRequest.h"
#include "tests/support/PdfText.h"

namespace veltrano::test {

// The text of `report` run to a PDF; a failed run is a test failure.
inline std::string ReportPdfText(ReportRequest& report) {
    ReportOutput* previous = InstallReportOutput(&QtReportOutput::Instance());
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("report-" + std::to_string(::getpid()) + ".pdf")).string();
    report.SetDestination(ReportDestination::File);
    report.SetExportFormat(ExportFormat::Pdf);
    report.SetPrintFileName(pdf);
    const ReportOutcome outcome = report.Run();
    InstallReportOutput(previous);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    const std::string text = PdfText(pdf);
    std::filesystem::remove(pdf);
    return text;
}

}  // namespace veltrano::test
