// What the invoice screens share on the widget side: the date boxes'
// conversions, the sales account entries (title padded to 50 characters,
// then the code) and the run of an invoice print on the registry's printer
// (the stationery pick and the main window's switches are every document
// screen's, in app/shell/DocumentPrint.h; their buttons and pages too, in
// app/shell/ScreenWidgets.h). One place, so the item and services screens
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
#include "app/shell/ScreenWidgets.h"
#include "common/Date.h"
#include "common/FormMode.h"

class QComboBox;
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
