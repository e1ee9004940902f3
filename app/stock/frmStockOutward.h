// The stock despatch screen, one instance per despatch kind (challan, with
// or without commercial details, excise invoice, return to vendor, cash
// memo, challan cum invoice, MTN outward, discrepancy memo, purchase
// return): the number and date, the parties and the buyer's account, and
// six tabs - parties, the item grid with its stock buttons, transport, the
// charges and discount grids with the tax head, the receivable terms and
// the general fields. The rules live in StockOutwardRules; this class copies
// fields in and out around each call, opens the lookups (Insert in a code
// box, or its "..." button) and the lot dialog. The consignor and consignee
// type lists decide which parties their codes and lists accept; the
// consignor type also shows the receipt, Mixed Godown and delivery-order
// fields that fit it. "Pick Using..." takes a
// sales order over, the inward number a receipt; the cash memo and the
// challan cum invoice remember their entries in the registry through their
// defaults button. The challan cum invoice answers the main window's "Apply
// Tax Exclusive Rate". Print (and Save & Print after a save) prints the
// despatch on its kind's stationery; Print DO prints a godown's delivery
// order. Options are not available yet.
// Read next: StockOutwardRules.h.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/DocumentPrint.h"
#include "app/stock/StockOutwardRules.h"
#include "controls/LookupRequest.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {

class DeliveryNoteRules;
class ReportRequest;
class GridView;
class ZRGBL;
struct PickedItem;
class zrmdi;

class frmStockOutward : public ScreenFrame {
    Q_OBJECT
public:
    frmStockOutward(ZRGBL& g, const std::string& kind, bool withComDtls = false, QWidget* parent = nullptr);
    ~frmStockOutward() override;

    StockOutwardRules& Rules() { return rules_; }
    void DisplayRecordThruQL(const QString& stockId);
    // Make Invoice of the delivery note screen: its consignee and the lines
    // it carries, on a document just put in New.
    void TakeDeliveryNote(DeliveryNoteRules& note);
    void Ok();
    void Print();
    void PrintDO();

    // How reports run; tests replace it.
    std::function<void(ReportRequest&)> runReport;
    // The main window's preview and Save & Print switches; tests replace them.
    std::function<bool()> preview;
    std::function<bool()> saveAndPrint;
    // The stationery chooser of the print; tests replace it.
    StationeryPick chooseStationery;

public slots:
    // Called by name from the main window's toolbar.
    void ReduceByPercent();

protected:
    void EnterMode(FormMode mode) override;
    // The sales (or purchase) accounts made since on the account screen.
    void RefreshLists() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddAccounts(QComboBox& box);
    bool mastersTold_ = false;
    void ApplyRights();
    void ReadFields();
    void ShowFields();
    void ShowDisplayed();
    void EnableEntry(bool enabled);
    // The code chosen in the code lookup over `table`; empty for none.
    std::string PickCode(const char* table, const char* code, const char* name,
                         std::vector<LookupCondition> criteria);
    // Each says whether a party was chosen.
    bool LookupParty(QLineEdit* code, const char* partyType);
    void LookupAccount();
    void LookupTaxHead();
    void ItemPicked(int row, const PickedItem& item);
    void CodeLeft(QLineEdit* box);
    void TabShown(int tab);
    // The typed lookups: the despatch, a party of one type into its boxes,
    // the receipt to take over, the sales order to pick.
    void LookupDocument();
    bool LookupTypedParty(QLineEdit* code, const char* partyType);
    void LookupInward();
    void PickSalesOrder();
    // The consignor and consignee lists of the chosen party types; the
    // excise invoice by its commercial invoice number; the sales remarks.
    void LookupConsignor();
    void LookupConsignee();
    void LookupComInv();
    void LookupRemarks();
    // The fields a consignor type governs: the receipt taken over, the
    // Mixed Godown box, the delivery order.
    void ConsignorTypeChosen();
    // Saves the entries as this kind's defaults, or forgets them.
    void SaveDefaults();
    // The kind's remembered entries and sales account, and the default tax
    // head, as the registry holds them now.
    void ReadDefaults();
    void ShowDefaultsCaption();
    // The despatch shown, or the one just saved when `saved`.
    void PrintDocument(bool saved, const std::string& docDate);

    ZRGBL& g_;
    StockOutwardRules rules_;
    QLineEdit* txtDocNo_;
    QLineEdit* txtDocDate_;
    QLineEdit* txtConsignorCode_;
    QLineEdit* txtConsignorName_;
    QLineEdit* txtConsigneeCode_;
    QLineEdit* txtConsigneeName_;
    QLineEdit* txtaccount_;
    QLineEdit* txtaccountname_;
    QComboBox* cmbSalesAccount_;
    QComboBox* cmbStatus_;
    QLabel* lblInwardDocNo_ = nullptr;
    QLabel* lblDONo_ = nullptr;
    QComboBox* cmbConsignee_;
    QComboBox* cmbConsignor_;
    QCheckBox* chkMixedGodown_;
    QLabel* lblTaxType_;
    QLabel* lblECCNo_;
    QLineEdit* txtaccountbalance_;
    QLineEdit* txtDueDate_;
    QLineEdit* txtAmtRcd_;
    QLineEdit* txtBankName_;
    QPushButton* cmdComInvLookup_;
    QPushButton* cmdBankLookup_;
    QPushButton* cmdRemarksLookup_;
    QLineEdit* txtInwardDocNo_;
    QLineEdit* txtInwardDocDate_;
    QLineEdit* txtTransporterName_;
    QLineEdit* txtBrokerName_;
    QLineEdit* txtSalesManName_;
    QPushButton* cmdDocLookup_;
    QPushButton* cmdInwardLookup_;
    QPushButton* cmdTransporterLookup_;
    QPushButton* cmdBrokerLookup_;
    QPushButton* cmdSalesManLookup_;
    QPushButton* cmdPick_;
    QPushButton* cmdGotoItems_;
    QPushButton* cmdSaveDefault_;
    QPushButton* cmdShowReceiptDetails_;
    QCheckBox* chkDisplaySpecs_;
    QLineEdit* txtTransporterCode_;
    QLineEdit* txtLRNo_;
    QLineEdit* txtLRDate_;
    QLineEdit* txtFreight_;
    QLineEdit* txtDONo_;
    QLineEdit* txtDODate_;
    QLineEdit* txtDelivery_;
    QLineEdit* txtNoOfPkgs_;
    QLineEdit* txtComInvNo_;
    QLineEdit* txtComInvDate_;
    QLineEdit* txtChallanNo_;
    QLineEdit* txtChallanDate_;
    QLineEdit* txtCredit_;
    QLineEdit* txtBankCode_;
    QLineEdit* txtPymtTerms_;
    QLineEdit* txtOrderNo_;
    QLineEdit* txtOrderDate_;
    QLineEdit* txtBrokerCode_;
    QLineEdit* txtSalesManCode_;
    QLineEdit* txtRemarks_;
    QLineEdit* txtSTForm_;
    // Where the chosen head's tax is booked when it posts none of its own.
    QLabel* lblTaxBooking_ = nullptr;
    QLineEdit* txtTotalQty_;
    QLineEdit* txtTotalAmt_;
    QLineEdit* txtDutyPassedOn_;
    QLineEdit* txtInvoiceDetails_;
    QTabWidget* tabSD_;
    GridView* ssStkDspth_;
    GridView* ssTotal_;
    GridView* ssDiscount_;
    QPushButton* cmdConsignorLookup_;
    QPushButton* cmdConsigneeLookup_;
    QPushButton* cmdAccountLookup_;
    QPushButton* cmdTaxHeadLookup_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdOptions_;
    QPushButton* cmdDeleteRow_;
    QPushButton* cmdAddRow_;
    QPushButton* cmdPrint_;
    QPushButton* cmdPrintDO_;
    QCheckBox* chkExciseInvoice_;
    bool printAllowed_ = true;
    bool displaying_ = false;
    bool clearing_ = false;  // a mode change shows the first tab: no focus moves then
    bool busy_ = false;
};

// The despatch kinds' menu items and the voucher drill-down's opener.
void RegisterStockOutwardScreens(zrmdi& window);

}  // namespace veltrano
