// What the invoice screens share on the widget side: their buttons and
// items page, the date boxes' conversions, the sales account entries
// (title padded to 50 characters, then the code) and the run of an invoice
// print on the registry's printer (the stationery pick and the main
// window's switches are every document screen's, in
// app/shell/DocumentPrint.h). One place, so the item and services screens
// look, print and pick alike.
// Read next: SalesInvoicePrinting.h, frmSales.h, frmServices.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractButton>
#include <QDateTime>
#include <QPointer>
#include <QString>

#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/core/DocNoScheme_Stationery.h"
#include "app/shell/DocumentPrint.h"
#include "app/shell/MainWindow.h"
#include "common/Date.h"
#include "common/FormMode.h"

class QComboBox;
class QGridLayout;
class QPushButton;
class QWidget;

namespace veltrano {

class ReportRequest;
class ScreenFrame;
class ZRGBL;

QDateTime ToQDateTime(const std::optional<Date>& d);
std::optional<Date> FromQDateTime(const QDateTime& d);

// The code of a sales account entry (from its 51st character on).
std::string SalesAccountOfEntry(const QString& entry);
// Chooses the entry carrying `code` exactly; none matching leaves the box.
void SelectSalesAccountEntry(QComboBox& box, std::string_view code);
// Fills the box with the company's sales accounts, none chosen.
void FillSalesAccountBox(const ZRGBL& g, QComboBox& box);

// Prepares the print of invoice `invoiceNo` of `invoiceKind` and runs it on
// the printer the registry names; nothing when there is nothing to print.
void PrintInvoiceDocument(const ZRGBL& g, std::string_view invoiceKind, const std::string& invoiceNo,
                          const Date& invoiceDate, bool preview, const StationeryPick& pick,
                          const std::function<void(ReportRequest&)>& run);
// The rights of an invoice screen under `programId`: the four mode buttons
// and Print ("P", whose outcome `printAllowed` keeps for the modes to
// respect); without the Inquiry right the invoice number can neither be
// typed nor picked.
void ApplyInvoiceScreenRights(ZRGBL& g, ScreenFrame& screen, const std::string& programId, QWidget* printButton,
                              bool& printAllowed, QWidget* invoiceNo, QWidget* invoiceLookup);

// The buttons of a receivable invoice screen, named as its tests find them:
// OK, Cancel (Escape's too), Print, Options, Add Row, Delete Row and the
// received money's "Show Details..."; the screen's closing question follows
// the company's setting.
void MakeInvoiceButtons(ScreenFrame& screen, const ZRGBL& g, QPushButton*& ok, QPushButton*& cancel,
                        QPushButton*& print, QPushButton*& options, QPushButton*& addRow,
                        QPushButton*& deleteRow, QPushButton*& showReceiptDetails);

// The "&1 Items" page of an item invoice: the lines grid, and under it Add
// Row, Delete Row and the "Display Complete Specification" box, then the
// total quantity and the invoice amount at the right.
struct ItemsBoxes {
    QWidget* lines;
    QWidget* addRow;
    QWidget* deleteRow;
    QWidget* displaySpecs;
    QWidget* totalQty;
    QWidget* totalAmount;
};
QWidget* ItemsPage(QWidget* screen, const ItemsBoxes& boxes);

// The "&3 Receivable" page of an invoice screen: the credit days and the due
// date, then what was received with its details button where the screen
// has them.
struct ReceivableBoxes {
    QWidget* credit;
    QWidget* dueDate;
    QWidget* received = nullptr;
    QWidget* details = nullptr;
};
QWidget* ReceivablePage(QWidget* screen, const ReceivableBoxes& boxes);

// The "&4 General" page: the order's number and date, the broker and the
// sales man each with their list button and name, the remarks over
// `remarksSpan` columns. The page's layout is handed back for the rows a
// screen adds of its own.
struct GeneralBoxes {
    QWidget* orderNo;
    QWidget* orderDate;
    QWidget* brokerCode;
    QWidget* brokerList;
    QWidget* brokerName;
    QWidget* salesManCode;
    QWidget* salesManList;
    QWidget* salesManName;
    QWidget* remarks;
    int remarksSpan = 3;
};
QWidget* GeneralPage(QWidget* screen, const GeneralBoxes& boxes, QGridLayout** layout = nullptr);

// OK on an invoice screen, one press at a time: a number refused in a grid is
// named and nothing saved; otherwise OK is off while `save` (the
// fields read into the rules, the rules' OK, the fields shown again) runs,
// and what a save stored is marked saved, so that closing the screen then
// asks nothing. True when the rules committed.
bool RunInvoiceOk(ScreenFrame& screen, bool& busy, QAbstractButton& ok, const std::function<bool()>& save);

// The screen the voucher drill-down keeps for a kind: made hidden inside
// the main window, so that its rights are known before it shows, and shown
// through `display` with the voucher number.
template <typename Screen>
class KeptInvoiceScreen final : public DocNoScheme::VoucherScreenInstance {
public:
    using Display = void (Screen::*)(const QString&);
    KeptInvoiceScreen(zrmdi& window, Screen* screen, Display display)
        : screen_(screen), window_(&window), display_(display) {
        screen_->hide();
    }
    bool IsOpen() const override { return !screen_.isNull(); }
    bool InquiryEnabled() override { return screen_ && screen_->ModeButton(FormMode::Inquiry)->isEnabled(); }
    void ShowDocument(const DocNoScheme::VoucherTarget& target) override {
        if (!screen_) return;
        if (window_) window_->ShowKeptScreen(screen_);
        ((*screen_).*display_)(QString::fromStdString(target.argument));
    }

private:
    QPointer<Screen> screen_;
    QPointer<zrmdi> window_;
    Display display_;
};

}  // namespace veltrano
