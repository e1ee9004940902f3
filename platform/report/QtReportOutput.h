// The Qt output of reports: the one viewer window of the program, the
// printer (named by the request, else the default one) and PDF files.
// The program installs it once: InstallReportOutput(&QtReportOutput::Instance()).
// Read next: ReportOutput.h, ReportViewer.h.
#pragma once

#include <QPointer>

#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRequest.h"
#include "platform/report/ReportViewer.h"

namespace veltrano {

class QtReportOutput : public ReportOutput {
public:
    static QtReportOutput& Instance();

    ReportOutcome ShowWindow(const ReportDocument& document, const ReportRequest& request) override;
    // The viewer goes on laying the report out while its first page is shown.
    ReportOutcome ShowLayout(const std::shared_ptr<ReportLayout>& layout, const ReportRequest& request) override;
    ReportOutcome Print(const ReportDocument& document, const ReportRequest& request) override;
    ReportOutcome WritePdf(const ReportDocument& document, const std::string& path) override;
    // Draws the first pages while later ones are laid out.
    ReportOutcome WritePdfLayout(ReportLayout& layout, const std::string& path) override;
    bool PrinterAvailable(const ReportRequest& request) const override;

    // The viewer, or nullptr before the first report or after it was closed.
    ReportViewer* Viewer() const { return viewer_; }
    // The parent a new viewer is created under (the main window's area).
    void SetViewerParent(QWidget* parent) { parent_ = parent; }

private:
    // The viewer, made on first use, set for the request; then shown in
    // front, so that a viewer left behind the main window is seen again.
    void Prepare(const ReportRequest& request);
    void Present(const ReportRequest& request);

    QPointer<ReportViewer> viewer_;
    QPointer<QWidget> parent_;
};

}  // namespace veltrano
