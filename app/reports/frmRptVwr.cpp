/*
 * Keeps one viewer window alive through gViewer and draws reports into it by two paths: Present
 * takes a layout already built, ShowReport builds the document from the request. Both store the
 * request in RptSource and apply its print right before anything is drawn. PrinterSetUp puts
 * another printer into RptSource and goes through ShowReport again.
 */
#include "app/reports/frmRptVwr.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/MainWindow.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FileListing.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {
namespace {
// Turns null by itself when Qt deletes the window, so Instance then gives nullptr and Open builds
// a new viewer.
QPointer<frmRptVwr> gViewer;
}  // namespace

frmRptVwr* frmRptVwr::Instance() { return gViewer; }

frmRptVwr* frmRptVwr::Open(QWidget* near) {
    if (gViewer) return gViewer;
    auto* viewer = new frmRptVwr;
    gViewer = viewer;
    zrmdi* main = zrmdi::Of(near);
    if (main) {
        main->OpenScreen(viewer);
    } else {
        // No main window takes the viewer over here, so closing must delete it; that also clears
        // gViewer.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    return viewer;
}

frmRptVwr::frmRptVwr(QWidget* parent) : QWidget(parent) {
    setObjectName("frmRptVwr");
    CRViewerControl_ = new ReportViewer(this);
    CRViewerControl_->setObjectName("CRViewerControl");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewerControl_);
    // Over the viewer, at its designed place (left 7920, top 120 twips).
    cmdPrinterSetUp_ = new QPushButton("...", this);
    cmdPrinterSetUp_->setObjectName("cmdPrinterSetUp");
    cmdPrinterSetUp_->setGeometry(528, 8, 25, 17);
    cmdPrinterSetUp_->raise();
    connect(cmdPrinterSetUp_, &QPushButton::clicked, this, Guard([this] { PrinterSetUp(); }));
}

void frmRptVwr::ShowWindow() {
    // Inside the MDI area the subwindow frame has to be maximised, not the widget it holds.
    QWidget* frame = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    frame->showMaximized();
    cmdPrinterSetUp_->raise();
}

void frmRptVwr::Present(const ReportRequest& source, std::shared_ptr<ReportLayout> layout, const QString& title,
                        bool groupTree) {
    RptSource = source;
    ApplyPrintRight();
    CRViewerControl_->SetShowGroupTree(groupTree);
    CRViewerControl_->ShowLayout(std::move(layout), title);
    setWindowTitle(title);
    ShowWindow();
}

// Keeps the window's present title and state. PrinterSetUp passes RptSource itself, so the
// assignment below must stand self-assignment.
void frmRptVwr::ShowReport(const ReportRequest& reportObject) {
    WaitCursor wait;
    RptSource = reportObject;
    ApplyPrintRight();
    ReportDocument document = ReportEngine::Build(RptSource);
    CRViewerControl_->ShowReport(std::move(document), windowTitle());
}

void frmRptVwr::ApplyPrintRight() {
    // The printer set-up serves printing alone: it goes with Print.
    CRViewerControl_->SetPrintAllowed(RptSource.PrintAllowed());
    cmdPrinterSetUp_->setEnabled(RptSource.PrintAllowed());
}

void frmRptVwr::PrinterSetUp() {
    // The slot is public, so the disabled button alone does not keep a call out.
    if (!RptSource.PrintAllowed()) return;
    QPrinter printer;
    if (!RptSource.PrinterName().empty()) printer.setPrinterName(QString::fromStdString(RptSource.PrinterName()));
    QPrintDialog dialog(&printer, nullptr);
    ListFilesByNameOnly(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    RptSource.SetPrinter(RptSource.PrinterDriver(), printer.printerName().toStdString(), RptSource.PrinterPort());
    // Drawn again, so the pages follow the printer now chosen.
    ShowReport(RptSource);
}

}  // namespace veltrano
