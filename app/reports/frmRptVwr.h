// The report viewer window: one for the whole program, an MDI child of the
// main window (a window of its own without one), holding platform/report's
// viewer over its whole inner area and the printer set-up button "..."
// (cmdPrinterSetUp). A report shown from any criteria screen replaces the one
// shown; RptSource keeps the report object, which the printer set-up acts on
// before the report is drawn again for the printer chosen. Print, Export
// and the printer set-up follow the report object's PrintAllowed, which the
// criteria screen sets from the user's "P" right.
// Read next: platform/report/ReportViewer.h, ReportCriteria.h (ShowInViewer).
#pragma once

#include <QWidget>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRequest.h"

class QPushButton;

namespace veltrano {

class ReportLayout;
class ReportViewer;

class frmRptVwr : public QWidget {
    Q_OBJECT
public:
    // The program's viewer window, created under the main window of `near`
    // on first use; nullptr until a report was shown or after it was closed.
    static frmRptVwr* Instance();
    static frmRptVwr* Open(QWidget* near);

    // Shows a document already built from `source` (the criteria screen's path).
    void Present(const ReportRequest& source, std::shared_ptr<ReportLayout> layout, const QString& title,
                 bool groupTree);
    // Builds the report object and shows it; failures reach the caller.
    void ShowReport(const ReportRequest& reportObject);

    ReportRequest RptSource;
    ReportViewer* Viewer() const { return CRViewerControl_; }

public slots:
    void PrinterSetUp();

private:
    explicit frmRptVwr(QWidget* parent = nullptr);
    void ShowWindow();
    // Print, Export and the printer set-up by RptSource's print right.
    void ApplyPrintRight();

    ReportViewer* CRViewerControl_;
    QPushButton* cmdPrinterSetUp_;
};

}  // namespace veltrano
