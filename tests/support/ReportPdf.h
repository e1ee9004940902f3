// A prepared print run to a PDF file (through the Qt output) and read back,
// the file removed: as text, what a document print test checks the printed
// words against, or as bytes, for a test that only asks whether a PDF came
// out.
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
#include "tests/support/TestHelpers.h"

namespace veltrano::test {

// What `read` makes of the PDF `report` ran to; a failed run is a test
// failure.
template <class Read>
std::string ReportPdfRead(ReportRequest& report, const std::string& stem, Read read) {
    ReportOutput* previous = InstallReportOutput(&QtReportOutput::Instance());
    const std::string pdf =
        (std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + ".pdf")).string();
    report.SetDestination(ReportDestination::File);
    report.SetExportFormat(ExportFormat::Pdf);
    report.SetPrintFileName(pdf);
    const ReportOutcome outcome = report.Run();
    InstallReportOutput(previous);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    std::string readBack = read(pdf);
    std::filesystem::remove(pdf);
    return readBack;
}

// The text of `report` run to a PDF.
inline std::string ReportPdfText(ReportRequest& report, const std::string& stem = "report") {
    return ReportPdfRead(report, stem, [](const std::string& pdf) { return PdfText(pdf); });
}

// The bytes of `report` run to a PDF.
inline std::string ReportPdfBytes(ReportRequest& report, const std::string& stem = "report") {
    return ReportPdfRead(report, stem, [](const std::string& pdf) { return ReadText(pdf); });
}

}  // namespace veltrano::test
