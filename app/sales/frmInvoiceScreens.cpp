/*
 * Gives the invoice screens shared helpers for dates, sales account entries, printing, saving and
 * rights. The account helpers depend on one text layout, on which filling, reading and choosing
 * must agree. No state is kept here: the busy and print-allowed flags belong to the calling
 * screen.
 */
#include "app/sales/frmInvoiceScreens.h"

#include <QComboBox>
#include <QPushButton>

#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/clsFormControl.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/sales/SalesInvoicePrinting.h"
#include "app/shell/MainWindow.h"
#include "app/shell/ScreenWidgets.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

// No date becomes an invalid QDateTime, which FromQDateTime turns back into no date.
QDateTime ToQDateTime(const std::optional<Date>& d) {
    if (!d) return {};
    return QDateTime(QDate(d->Year(), d->Month(), d->Day()), QTime(d->Hour(), d->Minute(), d->Second()));
}

std::optional<Date> FromQDateTime(const QDateTime& d) {
    if (!d.isValid()) return std::nullopt;
    return Date::FromParts(d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(),
                           d.time().second());
}

// A title "Sales" padded with 45 blanks and followed by "S01" gives "S01"; an entry of 50
// characters or fewer gives an empty code.
std::string SalesAccountOfEntry(const QString& entry) {
    return entry.size() > 50 ? entry.mid(50).toStdString() : std::string();
}

// With duplicate codes the first entry wins.
void SelectSalesAccountEntry(QComboBox& box, std::string_view code) {
    for (int i = 0; i < box.count(); ++i) {
        if (SalesAccountOfEntry(box.itemText(i)) == code) {
            box.setCurrentIndex(i);
            return;
        }
    }
}

// Entries are appended without clearing the box, so a second call would list them twice.
void FillSalesAccountBox(const ZRGBL& g, QComboBox& box) {
    ComboList accounts;
    FillSalesAccounts(g, accounts);
    for (const ComboEntry& e : accounts.entries) box.addItem(QString::fromStdString(e.text));
    // Qt selects the first item added to an empty box; this undoes it.
    box.setCurrentIndex(-1);
}

void PrintInvoiceDocument(const ZRGBL& g, std::string_view invoiceKind, const std::string& invoiceNo,
                          const Date& invoiceDate, bool preview, const StationeryPick& pick,
                          const std::function<void(ReportRequest&)>& run) {
    // A failure anywhere in the print ends it with the print's own message.
    try {
        ReportRequest report;
        if (!PrepareSalesInvoicePrint(g, invoiceKind, invoiceNo, invoiceDate, GetInvoiceParameters(g), preview,
                                      pick, report))
            return;
        SetMachinePrinter(report);
        run(report);
    } catch (const Error& e) {
        ShowPrintFailure(e.Number(), FailureText(e));
    }
}

bool RunInvoiceOk(ScreenFrame& screen, bool& busy, QAbstractButton& ok, const std::function<bool()>& save) {
    // Stops a second save from starting if OK is triggered again while one is running.
    if (busy) return false;
    // A number typed and refused in a grid is named before anything is saved.
    if (RefuseTypedNumbers(screen))
        return false;
    busy = true;
    ok.setEnabled(false);
    bool committed = false;
    {
        // The inner block ends the wait cursor as soon as the save returns.
        WaitCursor wait;
        committed = save();
    }
    busy = false;
    if (committed) screen.MarkSaved();
    // The OK button is still off here, so the caller has to set it for the current mode.
    return committed;
}

void ApplyInvoiceScreenRights(ZRGBL& g, ScreenFrame& screen, const std::string& programId, QWidget* printButton,
                              bool& printAllowed, QWidget* invoiceNo, QWidget* invoiceLookup) {
    std::vector<ScreenControl> controls = ModeButtonRights(screen);
    // The flag is held by reference and must stay alive as long as this entry can be called.
    controls.push_back({ScreenControl::Kind::CommandButton, "P", [&printAllowed, printButton](bool on) {
                            printAllowed = on;
                            printButton->setEnabled(on);
                        }});
    g.ApplyScreenRights(controls, programId, SystemDatabasePassword());
    // Read only after the rights are applied, since they decide this button's state.
    const bool inquiry = screen.ModeButton(FormMode::Inquiry)->isEnabled();
    invoiceLookup->setEnabled(inquiry);
    invoiceNo->setEnabled(inquiry);
}

}  // namespace veltrano
