// Where a report goes when it is not a text file: the viewer window, the
// printer and PDF files. The core engine does not draw; the program installs
// an output (the Qt one in QtReportOutput.h) as it installs the prompt.
// Without one, those destinations fail with a message.
// Read next: ReportRequest.h, QtReportOutput.h.
#pragma once

#include <memory>
#include <string>

#include "platform/report/ReportDocument.h"

namespace veltrano {

class ReportLayout;
class ReportRequest;
struct ReportOutcome;

class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    virtual ReportOutcome ShowWindow(const ReportDocument& document, const ReportRequest& request) = 0;
    // A report whose first page is laid out: a window that can shows it now
    // and lays out the rest itself; this one lays it all out and shows it.
    virtual ReportOutcome ShowLayout(const std::shared_ptr<ReportLayout>& layout, const ReportRequest& request);
    virtual ReportOutcome Print(const ReportDocument& document, const ReportRequest& request) = 0;
    virtual ReportOutcome WritePdf(const ReportDocument& document, const std::string& path) = 0;
    // A report to PDF from its layout on: an output that can writes the
    // first pages while later ones are laid out; this one lays it all out and
    // writes it. Raises what laying out raises; the layout is finished when
    // it returns a success.
    virtual ReportOutcome WritePdfLayout(ReportLayout& layout, const std::string& path);
    // Whether Print could reach a printer for `request` (the one it names,
    // else the machine's default). An output that does not know says yes.
    virtual bool PrinterAvailable(const ReportRequest& request) const;
};

// Installs the output (not owned; nullptr removes it) and returns the previous one.
ReportOutput* InstallReportOutput(ReportOutput* output);
ReportOutput* CurrentReportOutput();

}  // namespace veltrano
