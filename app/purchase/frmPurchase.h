// The purchase voucher screens: frmPurchase, the goods voucher ("21", over
// the lines of received challans, with the discount grid), and frmPServices
// for the services ("22") and free-description ("23") vouchers. One window
// class serves the three kinds; the rules live in PurchaseRules and this
// class copies fields in and out around each of its calls.
// The voucher number with the voucher list, the voucher date (open in
// Modify too: a corrected date moves the bill's postings), the party with its name and
// balance, the supplier's invoice number and dates, the purchase account,
// the four pages (lines, charges with the tax head, payable, remarks), the
// four modes and OK. Insert in the grid's challan or item column opens the
// challan or line list; with security on, the user's rights decide the mode
// buttons and the voucher list.
// Read next: PurchaseRules.h, PurchaseGrids.h.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/purchase/PurchaseRules.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ZRGBL;

// The chosen row of a lookup, one text per column (all empty when nothing
// was chosen).
using PickedRow = std::array<std::string, 11>;

class frmPurchase : public ScreenFrame {
    Q_OBJECT
public:
    frmPurchase(ZRGBL& g, QWidget* parent = nullptr);
    ~frmPurchase() override;

    PurchaseRules& Rules() { return rules_; }

    // Shows the stored voucher (the voucher list and the opener call it).
    void DisplayRecord(const QString& voucherNo);
    void Ok();

    // Runs a lookup with "Look in" on column `lookIn`; tests replace it.
    std::function<PickedRow(ExtLookupRequest, int lookIn)> pick;

signals:
    // Texts for the main window's help panel ("Ready" once the screen closes).
    void helpText(const QString& text);

protected:
    frmPurchase(ZRGBL& g, const std::string& kind, QWidget* parent);
    void EnterMode(FormMode mode) override;
    // The purchase accounts made since on the account screen.
    void RefreshLists() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool mastersTold_ = false;
    void ReadFields();
    void ShowFields();
    void SetEditable(bool editable);
    void GridKeyDown(int& keyCode);
    void SelectChallan(int row);
    void SelectChallanItem(int row, const std::string& stockId);
    void VoucherList();
    void PartyLookup();
    void TaxHeadLookup();
    void RemarksLookup();
    void ApplyRights();

    ZRGBL& g_;
    PurchaseRules rules_;

    QLineEdit* txtNumber_;
    QPushButton* cmdlkupcode_[4];
    NullableDateEdit* txtNumberDate_;
    QLineEdit* txtaccount_;
    QLineEdit* txtaccountname_;
    QLineEdit* txtaccountbalance_;
    QLineEdit* txtInvoiceNo_;
    NullableDateEdit* txtInvoiceDate_;
    QDateTimeEdit* txtInvRDate_;
    QComboBox* cmbPurchaseAccount_;
    QTabWidget* tabPurchase_;
    GridView* ssLines_;
    GridView* ssTotal_;
    GridView* ssDiscount_ = nullptr;
    QCheckBox* chkDisplaySpecs_ = nullptr;
    QPushButton* cmdAddRow_;
    QPushButton* cmdDeleteRow_;
    QLineEdit* txtTotalQty_;
    QLineEdit* txtTotalAmt_;
    QLineEdit* txtSTForm_;
    QLineEdit* txtSalesTax_;
    // Where the chosen head's tax is booked when it posts none of its own.
    QLabel* lblTaxBooking_ = nullptr;
    QLineEdit* txtCredit_;
    QLineEdit* txtAmtToPay_;
    QLineEdit* txtDueDate_;
    QLineEdit* txtAmtPaid_;
    QPushButton* cmdShowPaymentDetails_;
    QPlainTextEdit* txtRemarks_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    bool filling_ = false;
};

// The services and free-description voucher: `kind` "22" or "23".
class frmPServices : public frmPurchase {
    Q_OBJECT
public:
    frmPServices(ZRGBL& g, const std::string& kind, QWidget* parent = nullptr);
};

}  // namespace veltrano
