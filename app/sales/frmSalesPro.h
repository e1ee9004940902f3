// The pro forma invoice screen ("Proforma Sales Invoice", T0070): the number,
// date and party, and five tabs: the item grid, the charges grid with the
// tax head, the credit days, the general fields and an unregistered party's
// name and address. The rules live in SalesProRules; this class copies the
// fields in and out around each of its calls, opens the lookups (Insert in a
// code box, or its "..." button), imports a quotation and runs the print.
// With security on, the user's rights decide the mode and print buttons, and
// Import follows New. cmdOptions stays hidden.
// Read next: SalesProRules.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/DocumentPrint.h"
#include "app/sales/SalesProRules.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ReportRequest;
class ZRGBL;
struct PickedItem;
class zrmdi;

class frmSalesPro : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmSalesPro(ZRGBL& g, QWidget* parent = nullptr);
    ~frmSalesPro() override;

    SalesProRules& Rules() { return rules_; }

    void Ok();
    void PrintProforma();
    void ImportFromQuotation();

    // How reports run; tests replace it.
    std::function<void(ReportRequest&)> runReport;
    // The main window's preview switch (on without a main window).
    std::function<bool()> preview;
    // The stationery chooser of the print; tests replace it.
    StationeryPick chooseStationery;
    // The quotation picked for an import (its QuotationID), or empty; the
    // lookup by default, tests replace it.
    std::function<std::string()> chooseQuotation;

signals:
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadFields();
    void ShowFields();
    void EnableFields(bool enabled);
    void ApplyRights();
    void LookupNumber();
    void LookupParty();
    void LookupTaxHead();
    void LookupBrokerOrSalesMan(bool broker);
    std::string LookupQuotation();
    void ItemPicked(int row, const PickedItem& item);
    void MoveFocus();

    ZRGBL& g_;
    SalesProRules rules_;

    QLineEdit* txtInvoiceNo_;
    QDateEdit* txtInvoiceDate_;
    QLineEdit* txtaccount_;
    QLineEdit* txtaccountname_;
    QTabWidget* tabSales_;
    GridView* ssSalesPro_;
    GridView* ssTotal_;
    QCheckBox* chkDisplaySpecs_;
    QLineEdit* txtTotalQty_;
    QLineEdit* txtTotalAmt_;
    QLineEdit* txtSTForm_;
    QLineEdit* txtCredit_;
    QLineEdit* txtDueDate_;
    QLineEdit* txtOrderNo_;
    NullableDateEdit* txtOrderDate_;
    QLineEdit* txtBrokerCode_;
    QLineEdit* txtBrokerName_;
    QLineEdit* txtSalesManCode_;
    QLineEdit* txtSalesManName_;
    QPlainTextEdit* txtRemarks_;
    QLineEdit* txtUnRegPartyName_;
    QPlainTextEdit* txtUnRegPartyAddr_;
    QPushButton* cmdlkupcode_[5];
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdPrint_;
    QPushButton* cmdImport_;
    QPushButton* cmdOptions_;
    QPushButton* cmdAddRow_;
    QPushButton* cmdDeleteRow_;
    bool printAllowed_ = true;
    bool busy_ = false;
};

// The Proforma Sales Invoice menu item (one screen kept for the run).
void RegisterSalesProScreen(zrmdi& window);

}  // namespace veltrano
