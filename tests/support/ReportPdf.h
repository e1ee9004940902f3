// A prepared print run to a PDF file (through the Qt output) and read back
// as text, the file removed: what a document print test checks the printed
// words against.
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
inline std::string ReportPdfText(ReportRequest& report, const std::string& stem = "report") {
    ReportOutput* previous = InstallReportOutput(&QtReportOutput::Instance());
    const std::string pdf =
        (std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + ".pdf")).string();
    report.SetDestination(ReportDestination::File);
    report.SetExportFormat(ExportFormat::Pdf);
    report.SetPrintFileName(pdf);
    const ReportOutcome outcome = report.Run();
    InstallReportOutput(previous);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    std::string text = PdfText(pdf);
    std::filesystem::remove(pdf);
    return text;
}

}  // namespace veltrano::test
