// The services invoice screen, one class for the services invoice ("45",
// T0045) and the free-description invoice ("46", T0046, with its challan
// fields and the transporter tab): the invoice number and date with time,
// the sales account, the party, and tabs for the free-text lines, the
// charges grid with the tax head, the receivable figures, the general
// fields and the transport. The rules live in ServicesRules; this class
// copies fields in and out around each of its calls, opens the six lookups
// (Insert in a code box, or its "..." button), runs the print, and offers
// the main window's "Apply Tax Exclusive Rate" button while it is active.
// With security on, the user's rights decide the mode and print buttons.
// Read next: ServicesRules.h, frmInvoiceScreens.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/DocumentPrint.h"
#include "app/sales/ServicesRules.h"
#include "app/shell/ExtLookup.h"
#include "platform/ui/ScreenFrame.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ReportRequest;
class ZRGBL;
struct CodeNameRequest;

class frmServices : public ScreenFrame {
    Q_OBJECT
public:
    // `invoiceKind` is "45" or "46".
    frmServices(ZRGBL& g, std::string invoiceKind, QWidget* parent = nullptr);
    ~frmServices() override;

    ServicesRules& Rules() { return rules_; }

    // Shows the stored invoice (the invoice number's box, the lookup and the
    // voucher drill-down call it).
    void DisplayRecord(const QString& voucherNo);
    void Ok();
    void PrintInvoice();

    // The typed requests of the lookups behind buttons 0 to 5.
    ExtLookupRequest InvoiceLookup() const;
    ExtLookupRequest PartyLookup() const;
    ExtLookupRequest TaxHeadLookup() const;

    // How reports run, the preview switch and the stationery pick; tests
    // replace them.
    std::function<void(ReportRequest&)> runReport;
    std::function<bool()> preview;
    StationeryPick chooseStationery;

public slots:
    // The main window's toolbar button 5 calls it on the active screen.
    void ReduceByPercent();

signals:
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    // The sales accounts made since on the account screen.
    void RefreshLists() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadFields();
    void ShowFields();
    void EnableEntry(bool enabled);
    void ShowLock();
    void RegisterRights();
    void FocusAfterRefusal();
    void LookupInvoice();
    void LookupParty();
    void LookupTaxHead();
    void LookupPartyOfType(int index);
    void SetReduceButton(bool visible);

    ZRGBL& g_;
    ServicesRules rules_;

    QLineEdit* txtInvoiceNo_;
    QDateTimeEdit* txtInvoiceDate_;
    QLabel* lblChallanNo_;
    // Where the chosen head's tax is booked when it posts none of its own.
    QLabel* lblTaxBooking_ = nullptr;
    QLineEdit* txtChallanNo_;
    QLabel* lblChallanDate_;
    NullableDateEdit* txtChallanDate_;
    QComboBox* cmbSalesAccount_;
    QLineEdit* txtaccount_;
    QLineEdit* txtaccountname_;
    QLineEdit* txtaccountbalance_;
    QTabWidget* tabSales_;
    QWidget* transporterTab_;
    GridView* ssServices_;
    GridView* ssTotal_;
    QLineEdit* txtTotalQty_;
    QLineEdit* txtTotalAmt_;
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
    QLineEdit* txtTransporterCode_;
    QLineEdit* txtTransporterName_;
    QLineEdit* txtLRNo_;
    NullableDateEdit* txtLRDate_;
    QLineEdit* txtFreight_;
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
    bool watchingActivation_ = false;
};

}  // namespace veltrano
