#include "app/shell/DocumentPrint.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "common/Prompt.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

StationeryPick StationeryDialog(QWidget* parent) {
    return [parent](const std::vector<DocNoScheme::StationeryLayout>& layouts) -> std::optional<std::size_t> {
        QDialog dialog(parent);
        dialog.setObjectName("frmStationeryLookup");
        dialog.setWindowTitle("Lookup");
        auto* grid = new QTableWidget(static_cast<int>(layouts.size()), 4, &dialog);
        grid->setObjectName("ssExtLookup");
        grid->setHorizontalHeaderLabels({"DocName", "PaperType", "FileName", "DBFileNumber"});
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int row = 0; row < static_cast<int>(layouts.size()); ++row) {
            const DocNoScheme::StationeryLayout& l = layouts[static_cast<std::size_t>(row)];
            const std::string texts[] = {l.docName, l.paperType, l.fileName, l.dbFileNumber};
            for (int column = 0; column < 4; ++column)
                grid->setItem(row, column, new QTableWidgetItem(QString::fromStdString(texts[column])));
        }
        if (!layouts.empty()) grid->selectRow(0);
        auto* ok = new QPushButton("OK", &dialog);
        ok->setObjectName("cmdOK");
        ok->setDefault(true);
        auto* cancel = new QPushButton("Cancel", &dialog);
        cancel->setObjectName("cmdCancel");
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        auto* all = new QVBoxLayout(&dialog);
        all->addWidget(grid);
        all->addLayout(buttons);
        grid->setFocus();
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const int row = grid->currentRow();
        if (row < 0 || row >= static_cast<int>(layouts.size())) return std::nullopt;
        return static_cast<std::size_t>(row);
    };
}

bool PreviewPressedFor(const QWidget* screen) {
    const zrmdi* w = zrmdi::Of(screen);
    return !w || w->PreviewPressed();
}

bool SaveAndPrintPressedFor(const QWidget* screen) {
    const zrmdi* w = zrmdi::Of(screen);
    return w && w->SaveAndPrintPressed();
}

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

void RunReportTelling(ReportRequest& report, void (*showFailure)(long number, const std::string& text)) {
    // A document has one Print: where no printer can take it, it is shown
    // in the viewer, whose Export writes it to PDF, instead of being lost
    // behind "No printer is available.".
    if (report.Destination() == ReportDestination::Printer) {
        const ReportOutput* output = CurrentReportOutput();
        if (output && !output->PrinterAvailable(report)) report.SetDestination(ReportDestination::Window);
    }
    const ReportOutcome outcome = report.Run();
    if (!outcome) showFailure(outcome.number, outcome.message);
}

void ShowPrintFailure(long number, const std::string& text) {
    // 20 and 20000 are a print the clerk broke off.
    if (number == 20 || number == 20000) return;
    ShowMessage(number != 0 ? SignedNumberText(number) + " - " + text : text, Icon::Information);
}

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
