#include "app/shell/DocumentPrint.h"

#include <QInputDialog>
#include <QStringList>

#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "common/Prompt.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

StationeryPick StationeryDialog(QWidget* parent) {
    return [parent](const std::vector<std::string>& files) -> std::optional<std::size_t> {
        if (files.empty()) return std::nullopt;
        if (files.size() == 1) return 0;
        QStringList list;
        for (const auto& f : files) list << QString::fromStdString(f);
        bool ok = false;
        const QString chosen = QInputDialog::getItem(parent, "Print", "Stationery", list, 0, false, &ok);
        if (!ok) return std::nullopt;
        return static_cast<std::size_t>(list.indexOf(chosen));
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

DocNoScheme::StationeryChooser ChooserOver(const StationeryPick& pick) {
    return [pick](const std::vector<DocNoScheme::StationeryLayout>& layouts) -> std::optional<std::size_t> {
        std::vector<std::string> files;
        for (const auto& l : layouts) files.push_back(l.fileName);
        return pick(files);
    };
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

void RunInvoiceReport(ReportRequest& report) {
    // A document has one Print: where no printer can take it, it is shown
    // in the viewer, whose Export writes it to PDF, instead of being lost
    // behind "No printer is available.".
    if (report.Destination() == ReportDestination::Printer) {
        const ReportOutput* output = CurrentReportOutput();
        if (output && !output->PrinterAvailable(report)) report.SetDestination(ReportDestination::Window);
    }
    const ReportOutcome outcome = report.Run();
    if (!outcome) ShowMessage(outcome.message, Icon::Information);
}

}  // namespace veltrano
