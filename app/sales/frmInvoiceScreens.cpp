#include "app/sales/frmInvoiceScreens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>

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

QDateTime ToQDateTime(const std::optional<Date>& d) {
    if (!d) return {};
    return QDateTime(QDate(d->Year(), d->Month(), d->Day()), QTime(d->Hour(), d->Minute(), d->Second()));
}

std::optional<Date> FromQDateTime(const QDateTime& d) {
    if (!d.isValid()) return std::nullopt;
    return Date::FromParts(d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(),
                           d.time().second());
}

std::string SalesAccountOfEntry(const QString& entry) {
    return entry.size() > 50 ? entry.mid(50).toStdString() : std::string();
}

void SelectSalesAccountEntry(QComboBox& box, std::string_view code) {
    for (int i = 0; i < box.count(); ++i) {
        if (SalesAccountOfEntry(box.itemText(i)) == code) {
            box.setCurrentIndex(i);
            return;
        }
    }
}

void FillSalesAccountBox(const ZRGBL& g, QComboBox& box) {
    ComboList accounts;
    FillSalesAccounts(g, accounts);
    for (const ComboEntry& e : accounts.entries) box.addItem(QString::fromStdString(e.text));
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

void MakeInvoiceButtons(ScreenFrame& screen, const ZRGBL& g, QPushButton*& ok, QPushButton*& cancel,
                        QPushButton*& print, QPushButton*& options, QPushButton*& addRow,
                        QPushButton*& deleteRow, QPushButton*& showReceiptDetails) {
    ok = NamedButton(&screen, "cmdOK", "O&K");
    cancel = NamedButton(&screen, "cmdCancel", "&Cancel");
    print = NamedButton(&screen, "cmdPrint", "&Print");
    options = NamedButton(&screen, "cmdOptions", "Options");
    addRow = NamedButton(&screen, "cmdAddRow", "Add Row");
    deleteRow = NamedButton(&screen, "cmdDeleteRow", "Delete Row");
    showReceiptDetails = NamedButton(&screen, "cmdShowReceiptDetails", "Show Details...");
    screen.SetCancelButton(cancel);
    screen.SetCloseSetting([&g] { return g.gFormCloseCnf; });
}

QWidget* ItemsPage(QWidget* screen, const ItemsBoxes& boxes) {
    auto* items = new QWidget(screen);
    auto* itemsLayout = new QVBoxLayout(items);
    itemsLayout->addWidget(boxes.lines, 1);
    auto* itemsFoot = new QHBoxLayout;
    itemsFoot->addWidget(boxes.addRow);
    itemsFoot->addWidget(boxes.deleteRow);
    itemsFoot->addWidget(boxes.displaySpecs);
    itemsFoot->addStretch();
    itemsFoot->addWidget(new QLabel("Total Qty.", screen));
    itemsFoot->addWidget(boxes.totalQty);
    itemsFoot->addWidget(new QLabel("Inv.  Amount", screen));
    itemsFoot->addWidget(boxes.totalAmount);
    itemsLayout->addLayout(itemsFoot);
    return items;
}

QWidget* ReceivablePage(QWidget* screen, const ReceivableBoxes& boxes) {
    auto* page = new QWidget(screen);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel("Credi&t Days", screen), 0, 0);
    layout->addWidget(boxes.credit, 0, 1);
    layout->addWidget(new QLabel("Due Date", screen), 1, 0);
    layout->addWidget(boxes.dueDate, 1, 1);
    if (boxes.received) {
        layout->addWidget(new QLabel("Amt Received", screen), 2, 0);
        layout->addWidget(boxes.received, 2, 1);
        if (boxes.details) layout->addWidget(boxes.details, 2, 2);
    } else {
        layout->setRowStretch(2, 1);
    }
    return page;
}

QWidget* GeneralPage(QWidget* screen, const GeneralBoxes& b, QGridLayout** layoutOut) {
    auto* page = new QWidget(screen);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel("Order No.", screen), 0, 0);
    layout->addWidget(b.orderNo, 0, 1);
    layout->addWidget(new QLabel("Date", screen), 0, 2);
    layout->addWidget(b.orderDate, 0, 3);
    layout->addWidget(new QLabel("&Broker", screen), 1, 0);
    layout->addWidget(b.brokerCode, 1, 1);
    layout->addWidget(b.brokerList, 1, 2);
    layout->addWidget(b.brokerName, 1, 3);
    layout->addWidget(new QLabel("Sales Man", screen), 2, 0);
    layout->addWidget(b.salesManCode, 2, 1);
    layout->addWidget(b.salesManList, 2, 2);
    layout->addWidget(b.salesManName, 2, 3);
    layout->addWidget(new QLabel("Remarks", screen), 3, 0);
    layout->addWidget(b.remarks, 3, 1, 1, b.remarksSpan);
    if (layoutOut) *layoutOut = layout;
    return page;
}

bool RunInvoiceOk(ScreenFrame& screen, bool& busy, QAbstractButton& ok, const std::function<bool()>& save) {
    if (busy) return false;
    // A number typed and refused in a grid is named before anything is saved.
    if (RefuseTypedNumbers(screen))
        return false;
    busy = true;
    ok.setEnabled(false);
    bool committed = false;
    {
        WaitCursor wait;
        committed = save();
    }
    busy = false;
    if (committed) screen.MarkSaved();
    return committed;
}

void ApplyInvoiceScreenRights(ZRGBL& g, ScreenFrame& screen, const std::string& programId, QWidget* printButton,
                              bool& printAllowed, QWidget* invoiceNo, QWidget* invoiceLookup) {
    std::vector<ScreenControl> controls = ModeButtonRights(screen);
    controls.push_back({ScreenControl::Kind::CommandButton, "P", [&printAllowed, printButton](bool on) {
                            printAllowed = on;
                            printButton->setEnabled(on);
                        }});
    g.ApplyScreenRights(controls, programId, SystemDatabasePassword());
    const bool inquiry = screen.ModeButton(FormMode::Inquiry)->isEnabled();
    invoiceLookup->setEnabled(inquiry);
    invoiceNo->setEnabled(inquiry);
}

}  // namespace veltrano
