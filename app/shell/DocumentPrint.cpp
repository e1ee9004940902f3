/*
 * Lets the user pick a stationery layout, and runs document reports with their failures told in a
 * message. StationeryDialog returns a function that builds a modal dialog at each call and answers
 * with an index into the list it was given. The report runners share RunReportTelling, which may
 * turn a print into a window view before running, and differ in the function that words the
 * failure. The remaining functions read the main window's print buttons and the printer set up in
 * the registry.
 */
#include "app/shell/DocumentPrint.h"

#include <algorithm>

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"

namespace veltrano {

namespace {

// Enter in "Find What" filters, where the dialog would take it for OK.
class EnterRuns : public QObject {
public:
    // As a child of the given parent, the filter object is deleted together with it.
    EnterRuns(QObject* parent, std::function<void()> run) : QObject(parent), run_(std::move(run)) {}

protected:
    // Returning true consumes the key press, so it never reaches the dialog, whose default button
    // would accept it. The action runs through RunGuarded because it is called from inside Qt's
    // event handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                RunGuarded(run_);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> run_;
};

// Compares the four columns the grid shows, so two layouts that look the same there count as the
// same one.
bool SameLayout(const DocNoScheme::StationeryLayout& a, const DocNoScheme::StationeryLayout& b) {
    return a.docName == b.docName && a.paperType == b.paperType && a.fileName == b.fileName &&
           a.dbFileNumber == b.dbFileNumber;
}

}  // namespace

// Only the parent pointer is captured, so the parent must still exist when the returned function
// is called. The function gives nullopt on Cancel and when no row is chosen.
StationeryPick StationeryDialog(QWidget* parent) {
    return [parent](const DocNoScheme::StationeryList& layouts) -> std::optional<std::size_t> {
        QDialog dialog(parent);
        dialog.setObjectName("frmStationeryLookup");
        dialog.setWindowTitle("Lookup");
        auto* lookIn = new QComboBox(&dialog);
        lookIn->setObjectName("cmbFindWhat");
        for (const char* column : DocNoScheme::kStationeryColumns) lookIn->addItem(column);
        lookIn->setCurrentIndex(0);
        auto* findWhat = new QLineEdit(&dialog);
        findWhat->setObjectName("txtFindWhat");
        auto* filter = new QPushButton("Filter", &dialog);
        filter->setObjectName("cmdFilter");
        // Buttons in a dialog are auto-default by default; left so, Filter would take over from OK
        // as the Enter button while it has the focus.
        filter->setAutoDefault(false);
        // Without a refilter function there is nothing to search with, so the button and the text
        // box are disabled; applyFilter checks for the same case.
        filter->setEnabled(static_cast<bool>(layouts.refilter));
        findWhat->setEnabled(static_cast<bool>(layouts.refilter));
        auto* grid = new QTableWidget(0, 4, &dialog);
        grid->setObjectName("ssExtLookup");
        grid->setHorizontalHeaderLabels({"DocName", "PaperType", "FileName", "DBFileNumber"});
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The rows on show: all the layouts, or those the filter kept.
        std::vector<DocNoScheme::StationeryLayout> shown = layouts;
        // Holds shown by reference, so assigning a new list to shown and calling fill again is
        // enough to refresh the grid.
        auto fill = [grid, &shown] {
            grid->setRowCount(static_cast<int>(shown.size()));
            for (int row = 0; row < static_cast<int>(shown.size()); ++row) {
                const DocNoScheme::StationeryLayout& l = shown[static_cast<std::size_t>(row)];
                const std::string texts[] = {l.docName, l.paperType, l.fileName, l.dbFileNumber};
                for (int column = 0; column < 4; ++column)
                    grid->setItem(row, column, new QTableWidgetItem(QString::fromStdString(texts[column])));
            }
            // With a first row selected, OK works at once without a click.
            if (!shown.empty()) grid->selectRow(0);
        };
        fill();
        auto applyFilter = [&] {
            if (!layouts.refilter) return;
            // currentIndex is -1 when nothing is selected; this falls back to the first column.
            const int column = std::max(0, lookIn->currentIndex());
            std::string text = findWhat->text().toStdString();
            shown = layouts.refilter({column, text});
            // The number of data files is compared as the number read.
            if (column == 3 && !TrimBlanks(text).empty()) findWhat->setText(QString::fromStdString(NumberText(Val(text))));
            fill();
        };
        // The lambda refers to local variables, which is sound because exec() below runs the
        // dialog to its end before this function returns.
        findWhat->installEventFilter(new EnterRuns(&dialog, applyFilter));
        LetSearchBoxMoveList(findWhat, grid);
        QObject::connect(filter, &QPushButton::clicked, &dialog, [&] { RunGuarded(applyFilter); });
        auto* ok = new QPushButton("OK", &dialog);
        ok->setObjectName("cmdOK");
        ok->setDefault(true);
        auto* cancel = new QPushButton("Cancel", &dialog);
        cancel->setObjectName("cmdCancel");
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
        auto* search = new QGridLayout;
        search->addWidget(new QLabel("Look in", &dialog), 0, 0);
        search->addWidget(lookIn, 0, 1);
        search->addWidget(new QLabel("Find What", &dialog), 1, 0);
        search->addWidget(findWhat, 1, 1);
        search->addWidget(filter, 1, 2);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        auto* all = new QVBoxLayout(&dialog);
        all->addLayout(search);
        all->addWidget(grid);
        all->addLayout(buttons);
        grid->setFocus();
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const int row = grid->currentRow();
        // An empty grid has current row -1, so OK after a filter that kept nothing counts as no
        // choice.
        if (row < 0 || row >= static_cast<int>(shown.size())) return std::nullopt;
        // The index in the list handed in: a filtered row is one of its rows.
        for (std::size_t i = 0; i < layouts.size(); ++i)
            if (SameLayout(layouts[i], shown[static_cast<std::size_t>(row)])) return i;
        // Reached when the chosen row equals none of the layouts handed in. Where several are
        // equal, the loop has already returned the first one's index.
        return std::nullopt;
    };
}

// A screen outside a main window has no Preview button to ask, and then counts as previewing;
// SaveAndPrintPressedFor answers false in the same case.
bool PreviewPressedFor(const QWidget* screen) {
    const zrmdi* w = zrmdi::Of(screen);
    return !w || w->PreviewPressed();
}

bool SaveAndPrintPressedFor(const QWidget* screen) {
    const zrmdi* w = zrmdi::Of(screen);
    return w && w->SaveAndPrintPressed();
}

// If the key cannot be opened, the report keeps the printer it had. The three values are read
// before the key is closed, and SetPrinter takes them in another order: driver, name, port.
void SetMachinePrinter(ReportRequest& report) {
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\DEFAULT");
    if (key == 0) return;
    const std::string port = RegModule::ReadRegistryString(key, "PrinterPort");
    const std::string driver = RegModule::ReadRegistryString(key, "PrinterDriver");
    const std::string name = RegModule::ReadRegistryString(key, "PrinterName");
    RegModule::CloseRegistryKey(key);
    report.SetPrinter(driver, name, port);
}

void RunInvoiceReport(ReportRequest& report) { RunReportTelling(report, ShowPrintFailure); }

void RunPlainReport(ReportRequest& report) { RunReportTelling(report, ShowPlainPrintFailure); }

void RunReportTelling(ReportRequest& report, void (*showFailure)(long number, const std::string& text)) {
    // A document has one Print: where no printer can take it, it is shown
    // in the viewer, whose Export writes it to PDF, instead of being lost
    // behind "No printer is available.".
    if (report.Destination() == ReportDestination::Printer) {
        // With no report output set, availability cannot be asked and the destination stays the
        // printer. A switch to the window is made on the caller's report object and remains after
        // the run.
        const ReportOutput* output = CurrentReportOutput();
        if (output && !output->PrinterAvailable(report)) report.SetDestination(ReportDestination::Window);
    }
    const ReportOutcome outcome = report.Run();
    if (!outcome) showFailure(outcome.number, outcome.message);
}

namespace {

// The caller formats the number, so both wordings share the rule for broken-off prints. Number 0
// shows the text alone; 5 with number text "5" gives "5 - " and the text.
void TellPrintFailure(long number, const std::string& numberText, const std::string& text) {
    // 20 and 20000 are a print the clerk broke off.
    if (number == 20 || number == 20000) return;
    ShowMessage(number != 0 ? numberText + " - " + text : text, Icon::Information);
}

}  // namespace

void ShowPrintFailure(long number, const std::string& text) {
    TellPrintFailure(number, SignedNumberText(number), text);
}

void ShowPlainPrintFailure(long number, const std::string& text) {
    TellPrintFailure(number, std::to_string(number), text);
}

// Unlike TellPrintFailure, this still reports 20000, and it puts the number in the message title
// instead of before the text.
void ShowTitledPrintFailure(long number, const std::string& text) {
    // 20 is a print the clerk broke off. A refusal without a number (no
    // printer, no file name) is still told: silence would read as printed.
    if (number == 20) return;
    if (number == 0)
        ShowMessage(text, Icon::Information);
    else
        ShowMessage(text, Icon::None, "Error Number = " + SignedNumberText(number));
}

}  // namespace veltrano
