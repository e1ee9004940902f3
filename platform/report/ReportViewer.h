// The report viewer window: one page at a time, zoom, first/previous/next/
// last, print (through the printer dialog) and export (PDF and the text
// formats) where the user holds the print right (SetPrintAllowed: the
// program passes it in, the viewer knows no rights), and beside the pages, when asked for, the group tree ("trvGroups":
// the report's groups by value, nested by level; a click shows the page the
// group starts on). The program keeps one viewer: a later report replaces the
// one shown. Controls carry object names for tests ("cmdPrevious", "cmdNext",
// "cmdZoomIn", "cmdZoomOut", "cmdPrint", "cmdExport", "lblPage").
// Read next: ReportPainter.h, QtReportOutput.h.
#pragma once

#include <QWidget>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRequest.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTreeWidget;

namespace veltrano {

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    void ShowReport(ReportDocument document, const QString& title);
    int PageIndex() const { return page_; }
    int PageCount() const { return static_cast<int>(document_.pages.size()); }
    double Zoom() const { return zoom_; }
    const ReportDocument& Document() const { return document_; }
    // Shows or hides the group tree; it lists the groups of the report shown.
    void SetShowGroupTree(bool on);
    bool GroupTreeShown() const { return showGroupTree_; }
    // Print and Export on or off; off, their buttons are disabled and the
    // slots do nothing. A report shown later keeps the setting until the
    // next call.
    void SetPrintAllowed(bool on);
    bool PrintAllowed() const { return printAllowed_; }
    // Writes the report shown to `file` as PDF or a text format, mode 0600.
    // A failed write is shown to the user (the file named) and returned.
    ReportOutcome ExportTo(const std::string& file, ExportFormat format);

public slots:
    void GoToPage(int index);
    void NextPage() { GoToPage(page_ + 1); }
    void PreviousPage() { GoToPage(page_ - 1); }
    void ZoomIn() { SetZoom(zoom_ * 1.25); }
    void ZoomOut() { SetZoom(zoom_ / 1.25); }
    void SetZoom(double zoom);
    void PrintWithDialog();
    void ExportWithDialog();

private:
    void Render();
    void FillGroupTree();

    ReportDocument document_;
    int page_ = 0;
    double zoom_ = 1.0;
    QLabel* pageLabel_ = nullptr;
    QLabel* canvas_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QTreeWidget* groupTree_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* export_ = nullptr;
    bool showGroupTree_ = false;
    bool printAllowed_ = true;
};

}  // namespace veltrano
