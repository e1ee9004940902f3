/*
 * Shows a report one page at a time, as a pixmap painted into a label inside a scroll area. The
 * report arrives complete through ShowReport or partly laid out through ShowLayout; Document,
 * PageCount and LayoutFinished hide the difference by preferring layout_ to document_ whenever it
 * is set. While a layout is unfinished, a timer drives LayOutSlice, and paging, printing and
 * exporting go through LayOutTo. Both paths meet in Advance, which ends in LayoutDone or, on a
 * fault, empties the viewer. Code that changes the report, the page or the zoom must call Render
 * afterwards, since the label keeps the old picture until then.
 */
#include "platform/report/ReportViewer.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <climits>

#include "common/Prompt.h"
#include "platform/config/ConfigFolders.h"
#include "platform/report/ReportEngine.h"
#include "common/Error.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/FileListing.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/QtPrompt.h"

namespace veltrano {
namespace {
// Screen dots per millimetre at zoom 1 (96 dots an inch).
constexpr double kScreenDotsPerMm = 96.0 / 25.4;
// How long one slice of background layout may hold the window.
constexpr std::chrono::milliseconds kSlice(40);
}  // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    setObjectName("ReportViewer");
    auto* bar = new QHBoxLayout;
    // Makes one button and appends it to the bar, so the order of these calls is the order on
    // screen; the page label is added between two of them for that reason.
    auto button = [&](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, Guard(slot));
        bar->addWidget(b);
        return b;
    };
    button("cmdFirst", "|<", [this] { GoToPage(0); });
    button("cmdPrevious", "<", [this] { PreviousPage(); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName("lblPage");
    bar->addWidget(pageLabel_);
    button("cmdNext", ">", [this] { NextPage(); });
    button("cmdLast", ">|", [this] { LastPage(); });
    button("cmdZoomOut", "-", [this] { ZoomOut(); });
    button("cmdZoomIn", "+", [this] { ZoomIn(); });
    print_ = button("cmdPrint", "&Print", [this] { PrintWithDialog(); });
    export_ = button("cmdExport", "&Export", [this] { ExportWithDialog(); });
    progress_ = new QProgressBar(this);
    progress_->setObjectName("layoutProgress");
    progress_->setRange(0, 100);
    progress_->setVisible(false);
    bar->addWidget(progress_);
    bar->addStretch();
    layoutTimer_ = new QTimer(this);
    // With an interval of 0 the timer fires as soon as the pending events are handled, so layout
    // goes on between clicks. ShowLayout starts it.
    layoutTimer_->setInterval(0);
    connect(layoutTimer_, &QTimer::timeout, this, Guard([this] { LayOutSlice(); }));
    canvas_ = new QLabel(this);
    canvas_->setObjectName("pageCanvas");
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignHCenter);
    groupTree_ = new QTreeWidget(this);
    groupTree_->setObjectName("trvGroups");
    groupTree_->setHeaderHidden(true);
    groupTree_->setVisible(false);
    connect(groupTree_, &QTreeWidget::itemClicked, this, Guard([this](QTreeWidgetItem* item, int) {
        // The item holds a page index counted from 0, put there by FillGroupTree, which is what
        // GoToPage takes.
        if (item) GoToPage(item->data(0, Qt::UserRole).toInt());
    }));
    auto* body = new QHBoxLayout;
    body->addWidget(groupTree_, 1);
    body->addWidget(scroll_, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(body);
}

void ReportViewer::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out, so it does not count as a modifier; Escape with Shift, Ctrl
    // or Alt goes to the base class.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isWindow()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Drops a layout still in progress before taking the new document. layout_ has to be cleared
// before FillGroupTree and Render, because Document would otherwise still return the old layout's
// report.
void ReportViewer::ShowReport(ReportDocument document, const QString& title) {
    layoutTimer_->stop();
    progress_->setVisible(false);
    layout_.reset();
    document_ = std::move(document);
    page_ = 0;
    setWindowTitle(title);
    FillGroupTree();
    Render();
}

// The layout must not be null, as it is used at once. The timer starts last, after the pages
// already laid out are on show.
void ReportViewer::ShowLayout(std::shared_ptr<ReportLayout> layout, const QString& title) {
    layoutTimer_->stop();
    document_ = ReportDocument();
    layout_ = std::move(layout);
    page_ = 0;
    setWindowTitle(title);
    // A layout that is already complete needs no timer; LayoutDone hides a progress bar left by an
    // earlier report, fills the tree and paints.
    if (layout_->Finished()) {
        LayoutDone();
        return;
    }
    progress_->setValue(static_cast<int>(layout_->Progress() * 100));
    progress_->setVisible(true);
    FillGroupTree();
    Render();
    layoutTimer_->start();
}

int ReportViewer::PageCount() const {
    return layout_ ? layout_->PagesReady() : static_cast<int>(document_.pages.size());
}

bool ReportViewer::LayoutFinished() const { return !layout_ || layout_->Finished(); }

const ReportDocument& ReportViewer::Document() const { return layout_ ? layout_->Document() : document_; }

// Runs on each timer tick and asks for one more page at a time until the layout ends or kSlice is
// used up. The clock is read only after a page, so a page slower than 40 ms still gets done and
// each tick moves the layout on.
void ReportViewer::LayOutSlice() {
    if (LayoutFinished()) return;
    const auto until = std::chrono::steady_clock::now() + kSlice;
    while (!Advance(PageCount() + 1) && std::chrono::steady_clock::now() < until) {
    }
    // When the last Advance finished the layout, LayoutDone has already written the final page
    // count; going on would put "so far" back.
    if (LayoutFinished()) return;
    progress_->setValue(static_cast<int>(layout_->Progress() * 100));
    pageLabel_->setText(QString("Page %1 of %2 so far").arg(page_ + 1).arg(PageCount()));
}

void ReportViewer::LayOutTo(int count) {
    if (!LayoutFinished()) Advance(count);
}

// Both the timer and LayOutTo come through here, so finishing and failing are handled in one
// place. layout_ must be set: callers check LayoutFinished first, which is true when there is no
// layout.
bool ReportViewer::Advance(int pages) {
    try {
        if (!layout_->LayOutPages(pages)) return false;
    } catch (...) {
        // A fault found on a later page (a formula that fails on one row)
        // refuses the report, as it does before the first page: no part of
        // it stays on show, to be printed or read as if it were whole.
        layoutTimer_->stop();
        progress_->setVisible(false);
        layout_.reset();
        document_ = ReportDocument();
        page_ = 0;
        FillGroupTree();
        Render();
        throw;
    }
    LayoutDone();
    return true;
}

void ReportViewer::LayoutDone() {
    layoutTimer_->stop();
    progress_->setVisible(false);
    // Groups that begin on pages laid out since ShowLayout are missing from the tree until it is
    // filled again here.
    FillGroupTree();
    Render();  // the page shown gets its final page header and footer
}

void ReportViewer::SetShowGroupTree(bool on) {
    showGroupTree_ = on;
    groupTree_->setVisible(on);
}

void ReportViewer::SetPrintAllowed(bool on) {
    printAllowed_ = on;
    print_->setEnabled(on);
    export_->setEnabled(on);
}

void ReportViewer::FillGroupTree() {
    groupTree_->clear();
    // The open group of each level, so a group lands under the one it is in.
    std::vector<QTreeWidgetItem*> open;
    for (const ReportGroupMark& g : Document().groups) {
        const size_t level = static_cast<size_t>(std::max(1, g.level));
        // Closes the groups at this level and deeper, leaving the parent at the back. For levels
        // 1, 2, 2, 1 the sizes become 0, 1, 1, 0, so both second-level groups hang under the first
        // item and the last starts a new top item. A jump from level 1 to 3 pads with a null, and
        // that item is placed at the top.
        open.resize(level - 1);
        QTreeWidgetItem* item = open.empty() || !open.back() ? new QTreeWidgetItem(groupTree_)
                                                             : new QTreeWidgetItem(open.back());
        item->setText(0, QString::fromStdString(g.value));
        item->setData(0, Qt::UserRole, g.page);
        open.push_back(item);
    }
}

void ReportViewer::GoToPage(int index) {
    // With 3 pages ready, index 3 asks for 4 pages. INT_MAX is passed on unchanged because adding
    // 1 to it would overflow.
    if (index >= PageCount()) LayOutTo(index == INT_MAX ? INT_MAX : index + 1);
    // With no pages the clamp below would have an upper bound of -1, under its lower bound, which
    // std::clamp does not allow.
    if (PageCount() == 0) return;
    // Brings a request past either end to the nearest page: -1 from PreviousPage on the first page
    // gives 0, and INT_MAX from LastPage gives the last.
    page_ = std::clamp(index, 0, PageCount() - 1);
    Render();
}

void ReportViewer::LastPage() { GoToPage(INT_MAX); }

void ReportViewer::SetZoom(double zoom) {
    // ZoomIn multiplies by 1.25, so from 1.0 the sixth step gives about 3.81 and the seventh would
    // give 4.77 but stops at 4.0.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    Render();
}

// Paints the current page afresh from Document at the current zoom. An empty report is labelled
// "Page 0 of 0".
void ReportViewer::Render() {
    pageLabel_->setText(QString(LayoutFinished() ? "Page %1 of %2" : "Page %1 of %2 so far")
                            .arg(PageCount() ? page_ + 1 : 0)
                            .arg(PageCount()));
    const ReportDocument& document = Document();
    const double dots = kScreenDotsPerMm * zoom_;
    // Page sizes are in millimetres: a width of 210 at zoom 1 gives 793 dots. The lower bound of 1
    // keeps a document without a size from making a null pixmap, which cannot be painted on.
    QPixmap pixmap(std::max(1, static_cast<int>(document.pageWidth * dots)),
                   std::max(1, static_cast<int>(document.pageHeight * dots)));
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    PaintReportPage(painter, document, page_, dots);
    painter.end();
    canvas_->setPixmap(pixmap);
    // The scroll area does not resize its widget by default, so the label must be given the new
    // size here for the scroll bars to match the zoom.
    canvas_->resize(pixmap.size());
}

void ReportViewer::PrintWithDialog() {
    // The slot can be called without the button, so disabling the button alone would not be
    // enough.
    if (!printAllowed_) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    ListFilesByNameOnly(dialog);
    if (dialog.exec() != QDialog::Accepted) return;  // a cancelled print ends silently
    // The timer may have laid out more pages while the dialog was open; this does the rest. A
    // fault here leaves the method before anything is printed.
    LayOutTo(INT_MAX);
    ReportOutcome outcome = PrintReport(Document(), printer);
    if (!outcome.ok) ShowError(outcome.message);
}

void ReportViewer::ExportWithDialog() {
    if (!printAllowed_) return;
    // The program's file dialog, which never opens a file it lists.
    auto dialog = BuildFileDialog(
        {"Export Report",
         "PDF (*.pdf);;CSV (*.csv);;Text (*.txt);;Tab separated (*.tab);;HTML (*.html);;Excel workbook (*.xlsx);;"
         "Word document (*.docx);;Lotus 1-2-3 (*.wk1)",
         DataFolder().string()},
        true, this);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    QString path = dialog->selectedFiles().front();
    const QString filter = dialog->selectedNameFilter();
    if (path.isEmpty()) return;
    // Matches the start of each filter text given to the dialog above, so the two lists must
    // change together. HTML has no test of its own and is what remains.
    const ExportFormat chosen = filter.startsWith("PDF")     ? ExportFormat::Pdf
                                 : filter.startsWith("CSV")   ? ExportFormat::Csv
                                 : filter.startsWith("Text")  ? ExportFormat::Text
                                 : filter.startsWith("Tab")   ? ExportFormat::TabSeparated
                                 : filter.startsWith("Excel") ? ExportFormat::Xlsx
                                 : filter.startsWith("Word")  ? ExportFormat::Docx
                                 : filter.startsWith("Lotus") ? ExportFormat::Wk1
                                                              : ExportFormat::Html;
    // A bare name is given the chosen type's extension, so the file says what it holds.
    if (QFileInfo(path).suffix().isEmpty())
        path += "." + QString::fromStdString(ExportFileKindOf(chosen).extension).toLower();
    ExportTo(path.toStdString(), chosen);
}

ReportOutcome ReportViewer::ExportTo(const std::string& file, ExportFormat chosen) {
    // The name typed decides the type; the list's choice serves a bare name.
    const NamedExport named = ExportFormatForName(file, chosen);
    if (named.format == ExportFormat::None) {
        ShowError(named.refusal);
        return {false, named.refusal};
    }
    const ExportFormat format = named.format;
    // Stands outside the try block: a layout fault travels on to the caller with the viewer
    // already emptied, whereas an Error from writing becomes a failed outcome that is shown and
    // returned.
    LayOutTo(INT_MAX);
    const ReportDocument& document = Document();
    ReportOutcome outcome;
    try {
        outcome = format == ExportFormat::Pdf ? WriteReportPdf(document, file)
                                              : WriteReportFile(file, ExportReport(document, format));
    } catch (const Error& e) {
        outcome = {false, e.Description()};
    }
    if (!outcome.ok) ShowError(outcome.message);
    return outcome;
}

}  // namespace veltrano
