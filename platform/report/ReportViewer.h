// The report viewer window: one page at a time, zoom, first/previous/next/
// last, print (through the printer dialog) and export (PDF and the text
// formats) where the user holds the print right (SetPrintAllowed: the
// program passes it in, the viewer knows no rights), and beside the pages, when asked for, the group tree ("trvGroups":
// the report's groups by value, nested by level; a click shows the page the
// group starts on). The program keeps one viewer: a later report replaces the
// one shown. Controls carry object names for tests ("cmdPrevious", "cmdNext",
// "cmdZoomIn", "cmdZoomOut", "cmdPrint", "cmdExport", "lblPage").
//
// A long report is shown from its first page on: ShowLayout takes it laid
// out that far and lays out the rest a slice at a time between the user's
// events (reading the rows still to come, where the report reads them so), with a progress bar ("layoutProgress") and the page count given
// as "so far" until the last page is laid out. Paging past the pages laid
// out lays them out at once; Last, Print and Export finish the layout
// first, so they always act on the whole report.
// Read next: ReportPainter.h, QtReportOutput.h.
#pragma once

#include <QWidget>

#include <memory>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRequest.h"

class QKeyEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;
class QTreeWidget;

namespace veltrano {

class ReportLayout;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    void ShowReport(ReportDocument document, const QString& title);
    void ShowLayout(std::shared_ptr<ReportLayout> layout, const QString& title);
    int PageIndex() const { return page_; }
    // The pages laid out so far; all of them once LayoutFinished.
    int PageCount() const;
    bool LayoutFinished() const;
    double Zoom() const { return zoom_; }
    // The report as laid out so far (its last page may still be filling).
    const ReportDocument& Document() const;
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
    void LastPage();
    void NextPage() { GoToPage(page_ + 1); }
    void PreviousPage() { GoToPage(page_ - 1); }
    void ZoomIn() { SetZoom(zoom_ * 1.25); }
    void ZoomOut() { SetZoom(zoom_ / 1.25); }
    void SetZoom(double zoom);
    void PrintWithDialog();
    void ExportWithDialog();

protected:
    // Escape closes the viewer where it is a window of its own: a report
    // shown in front had no way out but the mouse.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Render();
    void FillGroupTree();
    // Lays out a slice of the report (as much as fits in a moment).
    void LayOutSlice();
    // Lays out until page `count` is complete (all pages for INT_MAX).
    void LayOutTo(int count);
    // One step of the layout; true once it is finished. A fault clears the
    // viewer and travels on.
    bool Advance(int pages);
    void LayoutDone();

    ReportDocument document_;
    std::shared_ptr<ReportLayout> layout_;  // the report shown while it is laid out
    QTimer* layoutTimer_ = nullptr;
    QProgressBar* progress_ = nullptr;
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
