// The sales order screen (menu "&Order" under sales, program "T0065"): the
// shared order frame plus the customer's order reference, the order type,
// the order-level sales tax, dispatch and transporter, the vendor, and the
// channel with its commission. "Pick Using..." fills a new order from a
// quotation.
// Read next: frmOrder.h, SalesOrderRules.h.
#pragma once

#include "app/orders/SalesOrderRules.h"
#include "app/orders/frmOrder.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

namespace veltrano {

class zrmdi;

class frmSalesOrder : public frmOrder {
    Q_OBJECT
public:
    explicit frmSalesOrder(ZRGBL& g, QWidget* parent = nullptr);

    SalesOrderRules& Rules() { return so_; }
    void PickQuotation();

protected:
    void ReadHeader() override;
    void ShowHeader() override;
    void ShowTotals() override;
    void SetHeaderEditable(bool editable) override;
    void PartyLeft() override;
    std::vector<std::string> PartyTypes() const override { return {"BY"}; }
    void PartyChosen(const std::string& code) override;
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* FirstControlOfTab(int index) const override;

private:
    // The list lookup of a party field, the chosen code shown as if typed.
    void OtherPartyLookup(int field);

    SalesOrderRules& so_;
    QComboBox* cmbOrderType_;
    QLineEdit* txtPartyPONo_;
    NullableDateEdit* txtPartyPODate_;
    NullableDateEdit* txtDeliveryDate_;
    QCheckBox* chkEDGPReqd_;
    QLineEdit* txtTotalQty_;
    QLineEdit* txtTotalAmt_;
    QLineEdit* codes_[6];
    QPushButton* partyButtons_[6];
    QLineEdit* names_[6];
    QPlainTextEdit* txtDeliveryAt_;
    QWidget* lblCommRate_ = nullptr;
    QWidget* lblCommAmt_ = nullptr;
    QWidget* lblRateDiff_ = nullptr;
    QComboBox* cmbCommBasis_;
    QLineEdit* txtCommRate_;
    QLineEdit* txtCommAmt_;
    QLineEdit* txtRateDiff_;
    QPushButton* cmdPick_;
};

// The menu item "&Order" of sales (mnuTSOrder) shows the single screen.
void RegisterSalesOrderScreen(zrmdi& window);

}  // namespace veltrano
