/*
 * Sends a report to a viewer window, a printer or a PDF file. The two window calls take the same
 * three steps in order: Prepare makes sure there is a viewer and sets it for the request, the
 * viewer is given the report, and Present titles, sizes and raises it. Printing and PDF writing
 * need no viewer and leave the drawing to PrintReport and WriteReportPdf.
 */
#include "platform/report/QtReportOutput.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPainter.h"

namespace veltrano {

QtReportOutput& QtReportOutput::Instance() {
    static QtReportOutput output;
    return output;
}

ReportOutcome QtReportOutput::ShowWindow(const ReportDocument& document, const ReportRequest& request) {
    Prepare(request);
    viewer_->ShowReport(document, QString::fromStdString(document.title));
    Present(request);
    return {};
}

ReportOutcome QtReportOutput::ShowLayout(const std::shared_ptr<ReportLayout>& layout, const ReportRequest& request) {
    Prepare(request);
    viewer_->ShowLayout(layout, QString::fromStdString(layout->Document().title));
    Present(request);
    return {};
}

void QtReportOutput::Prepare(const ReportRequest& request) {
    // The viewer deletes itself when closed, which turns this QPointer null, so the next report
    // gets a new window.
    if (!viewer_) {
        viewer_ = new ReportViewer(parent_);
        viewer_->setAttribute(Qt::WA_DeleteOnClose);
    }
    viewer_->SetShowGroupTree(request.ShowGroupTree());
    viewer_->SetPrintAllowed(request.PrintAllowed());
}

void QtReportOutput::Present(const ReportRequest& request) {
    // Set after the viewer was given the report with the document's title, so a title in the
    // request has the last word.
    if (!request.WindowTitle().empty()) viewer_->setWindowTitle(QString::fromStdString(request.WindowTitle()));
    if (request.WindowMaximized()) {
        viewer_->showMaximized();
    } else {
        // A viewer opened at the size of its bare controls showed a strip of
        // a page: the first time, it takes most of the screen it opens on.
        if (!viewer_->isVisible() && !viewer_->testAttribute(Qt::WA_Resized)) {
            const QScreen* screen = parent_ ? parent_->screen() : QGuiApplication::primaryScreen();
            if (screen) {
                const QRect room = screen->availableGeometry();
                // A twentieth stays free on each side: a room of 1920 by 1080 gives a window of
                // 1728 by 972.
                viewer_->setGeometry(room.adjusted(room.width() / 20, room.height() / 20, -room.width() / 20,
                                                   -room.height() / 20));
            }
        }
        viewer_->show();
    }
    viewer_->raise();
    viewer_->activateWindow();
}

ReportOutcome QtReportOutput::Print(const ReportDocument& document, const ReportRequest& request) {
    QPrinter printer(QPrinter::HighResolution);
    if (!request.PrinterName().empty()) {
        QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(request.PrinterName()));
        // A printer asked for by name is not replaced by the default one; when it is missing,
        // nothing is printed.
        if (info.isNull()) return {false, "The printer \"" + request.PrinterName() + "\" is not available."};
        printer.setPrinterName(info.printerName());
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        return {false, "No printer is available."};
    }
    return PrintReport(document, printer);
}

// Chooses between named and default printer as Print does, so the two must change together.
bool QtReportOutput::PrinterAvailable(const ReportRequest& request) const {
    if (!request.PrinterName().empty())
        return !QPrinterInfo::printerInfo(QString::fromStdString(request.PrinterName())).isNull();
    return !QPrinterInfo::defaultPrinter().isNull();
}

ReportOutcome QtReportOutput::WritePdf(const ReportDocument& document, const std::string& path) {
    return WriteReportPdf(document, path);
}

ReportOutcome QtReportOutput::WritePdfLayout(ReportLayout& layout, const std::string& path) {
    return WriteReportPdf(layout, path);
}

}  // namespace veltrano
