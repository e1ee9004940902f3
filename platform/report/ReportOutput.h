// Where a report goes when it is not a text file: the viewer window, the
// printer and PDF files. The core engine does not draw; the program installs
// an output (the Qt one in QtReportOutput.h) as it installs the prompt.
// Without one, those destinations fail with a message.
// Read next: ReportRequest.h, QtReportOutput.h.
#pragma once

#include <string>

#include "platform/report/ReportDocument.h"

namespace veltrano {

class ReportRequest;
struct ReportOutcome;

class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    virtual ReportOutcome ShowWindow(const ReportDocument& document, const ReportRequest& request) = 0;
    virtual ReportOutcome Print(const ReportDocument& document, const ReportRequest& request) = 0;
    virtual ReportOutcome WritePdf(const ReportDocument& document, const std::string& path) = 0;
};

// Installs the output (not owned; nullptr removes it) and returns the previous one.
ReportOutput* InstallReportOutput(ReportOutput* output);
ReportOutput* CurrentReportOutput();

}  // namespace veltrano
