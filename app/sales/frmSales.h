// The sales invoice screen ("Sales Invoice", T0044): the invoice number and
// date with time, the sales account, the party, and four tabs: the lines
// grid over challan lines, the charges and discount grids with the tax head,
// the receivable figures, and the general fields. The rules live in
// SalesInvoiceRules; this class copies fields in and out around each of its
// calls, opens the lookups (Insert in a code box, or its "..." button) and
// runs the print. With security on, the user's rights decide the mode and
// print buttons; Options opens the invoice series' company settings.
// Read next: SalesInvoiceRules.h, SalesInvoicePrinting.h.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/DocumentPrint.h"
#include "app/sales/SalesInvoiceRules.h"
#include "app/shell/ExtLookup.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ReportRequest;
class ZRGBL;

class frmSales : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmSales(ZRGBL& g, QWidget* parent = nullptr);
    ~frmSales() override;

    SalesInvoiceRules& Rules() { return rules_; }

    // Shows the stored invoice (the voucher drill-down calls it).
    void DisplayRecordThruQL(const QString& voucherNo);
    void Ok();
    void PrintInvoice();
    // The challan pick for `row` (Insert in "Challan No.", Add Row).
    void SelectChallan(int row);

    // How reports run; tests replace it.
    std::function<void(ReportRequest&)> runReport;
    // The main window's preview switch (on without a main window).
    std::function<bool()> preview;
    // The stationery chooser of the print; tests replace it.
    StationeryPick chooseStationery;
    // Shows a typed lookup with "Look in" on `lookIn` and hands back the
    // chosen row's texts (all empty on Cancel); tests replace it.
    std::function<std::array<std::string, kExtLookupSlots>(ExtLookupRequest, int lookIn)> pick;
    // The main window's Save & Print switch; tests replace it.
    std::function<bool()> saveAndPrint;

signals:
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    // The sales accounts made since on the account screen.
    void RefreshLists() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool mastersTold_ = false;
    void ReadFields();
    void ShowFields();
    void EnableEntry(bool enabled);
    void ShowLock();
    void ApplyRights();
    // Shows the stored invoice of this number; a refused number sends the
    // focus back to the number box. True when it is shown.
    bool ShowInvoice(const std::string& invoiceNo);
    void LookupInvoice();
    void LookupParty();
    void LookupTaxHead();
    void LookupBrokerOrSalesMan(bool broker);
    void LookupRemarks();
    void GridKeyDown(int& keyCode, int shift);
    // A tab chosen while entering moves the focus into it.
    void TabClicked(int index);

    ZRGBL& g_;
    SalesInvoiceRules rules_;

    QLineEdit* txtInvoiceNo_;
    QDateTimeEdit* txtInvoiceDate_;
    QComboBox* cmbSalesAccount_;
    // Where the chosen head's tax is booked when it posts none of its own.
    QLabel* lblTaxBooking_ = nullptr;
    QLineEdit* txtaccount_;
    QLineEdit* txtaccountname_;
    QLineEdit* txtaccountbalance_;
    QTabWidget* tabSales_;
    GridView* ssSales_;
    GridView* ssTotal_;
    GridView* ssDiscount_;
    QLineEdit* txtTotalQty_;
    QLineEdit* txtTotalAmt_;
    QCheckBox* chkDisplaySpecs_;
    QLineEdit* txtSTForm_;
    QLineEdit* txtCredit_;
    QLineEdit* txtDueDate_;
    QLineEdit* txtAmtRcd_;
    QLineEdit* txtOrderNo_;
    NullableDateEdit* txtOrderDate_;
    QLineEdit* txtBrokerCode_;
    QLineEdit* txtBrokerName_;
    QLineEdit* txtSalesManCode_;
    QLineEdit* txtSalesManName_;
    QLineEdit* txtRemarks_;
    QComboBox* cmbStatus_;
    QPushButton* cmdlkupcode_[6];
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdPrint_;
    QPushButton* cmdOptions_;
    QPushButton* cmdAddRow_;
    QPushButton* cmdDeleteRow_;
    QPushButton* cmdShowReceiptDetails_;
    bool printAllowed_ = true;
    bool busy_ = false;
};

}  // namespace veltrano
