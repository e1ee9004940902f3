// The purchase order screen (menu "&Order" under purchase, program "T0055"):
// the shared order frame plus the order type, the order-level sales tax and
// PO value, drafting (contact, signatory, header and footer texts), dispatch
// and billing, and the commission voucher. "Pick Using..." fills a new
// order from the reorder list, a sales order (kept as its reference, shown
// beside "Ref SO") or a quotation; "Clear Ref." drops the reference.
// Read next: frmOrder.h, PurchaseOrderRules.h, frmReorderPO.h.
#pragma once

#include "app/orders/PurchaseOrderRules.h"
#include "app/orders/frmOrder.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QMenu;
class QPlainTextEdit;

namespace veltrano {

class zrmdi;

class frmPurchaseOrder : public frmOrder {
    Q_OBJECT
public:
    explicit frmPurchaseOrder(ZRGBL& g, QWidget* parent = nullptr);

    PurchaseOrderRules& Rules() { return po_; }
    void PickReorder();
    void PickSalesOrder();
    void PickQuotation();
    // The "Sales Tax" button: a head's sentence into the commercial terms.
    void SelectSalesTax();

protected:
    void ReadHeader() override;
    void ShowHeader() override;
    void ShowTotals() override;
    void SetHeaderEditable(bool editable) override;
    void PartyLeft() override;
    std::vector<std::string> PartyTypes() const override { return {"MF", "IM", "SP"}; }
    void PartyChosen(const std::string& code) override;
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* FirstControlOfTab(int index) const override;
    // A stock order, as its type is shown, brings the items page forward.
    void OrderShown() override;

private:
    void PartyListLookup(QLineEdit* code, PoParty which);
    void CommJVLookup();
    // The bill-to party and the commission belong to a direct dispatch with
    // billing only; the commission also needs the company's switch.
    void ShowDispatchBilling(bool visible);

    PurchaseOrderRules& po_;
    QComboBox* cmbOrderType_;
    QWidget* lblBillTo_ = nullptr;
    QWidget* lblExDuty_ = nullptr;
    // The commission amount and voucher with their labels.
    std::vector<QWidget*> commissionWidgets_;
    QPushButton* cmdEDGPLookup_;
    QPushButton* cmdBillToLookup_;
    QPushButton* cmdCommJVLookup_;
    QPushButton* cmdTransporterLookup_;
    QLineEdit* txtTotalQty_;
    QLineEdit* txtDiscountedAmt_;
    QLineEdit* txtTotalAmt_;
    QLineEdit* txtPOValue_;
    QPushButton* cmdSelectSalesTax_;
    QLineEdit* txtContactPerson_;
    QLineEdit* txtDesignation_;
    QLineEdit* txtEnclosure_;
    QComboBox* cmbSignatory_;
    QPlainTextEdit* txtPrintHeader_;
    QPlainTextEdit* txtPrintFooter_;
    QLineEdit* txtEDGPPartyCode_;
    QLineEdit* txtTransporterCode_;
    QLineEdit* txtBillToCode_;
    QLineEdit* txtEDGPPartyName_;
    QLineEdit* txtTransporterName_;
    QLineEdit* txtBillToName_;
    QPlainTextEdit* txtDeliveryAt_;
    QLineEdit* txtCustomerPONo_;
    NullableDateEdit* txtCustomerPODate_;
    QLineEdit* txtExDutyPercent_;
    QCheckBox* chkEDGPReqd_;
    QLineEdit* txtCommAmt_;
    QLineEdit* txtCommJVNo_;
    NullableDateEdit* txtCommJVDate_;
    QLineEdit* txtCommJVAmt_;
    QLineEdit* txtSODtls_;
    QPushButton* cmdPick_;
    QPushButton* cmdClearRef_;
    QMenu* mnuPO_;
};

// The menu item "&Order" of purchase (mnuTPOrder) shows the single screen.
void RegisterPurchaseOrderScreen(zrmdi& window);

}  // namespace veltrano
