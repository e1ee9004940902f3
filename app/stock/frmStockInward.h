// The stock receipt screen: one window class for the six receipt kinds, the
// kind chosen by the caption the menu sets (mDocType). The rules live in
// StockInwardRules; this class copies the fields in and out around each of
// its calls, opens the lot, manufacturer's document and lookup dialogs, and
// places the controls: the number and date with the MTN outward reference
// and, for the kinds that are a bill, its account, supplier's invoice and
// voucher number; six pages (party, items, transporter, charges, payable,
// remarks - the last three only for a bill), the four modes and OK.
// Read next: StockInwardRules.h.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/DocumentPrint.h"
#include "app/stock/StockInwardRules.h"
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
class ReportRequest;
class NullableDateEdit;
class ZRGBL;
class frmLot;
class frmMfgDoc;
class zrmdi;

// The six receipt kinds' menu items (mDocType set first) and the screen the
// voucher search opens for a purchase invoice cum challan or a sales return
// with value.
void RegisterStockInwardScreens(zrmdi& window);

class frmStockInward : public ScreenFrame {
    Q_OBJECT
public:
    // `docType`: the kind's caption ("GRN (Fresh)" ...).
    frmStockInward(ZRGBL& g, const std::string& docType, QWidget* parent = nullptr);
    ~frmStockInward() override;

    StockInwardRules& Rules() { return rules_; }

    // Shows the receipt with this StockID (the voucher search calls it).
    void DisplayRecordThruQL(const QString& stockId);
    void Ok();

    // Runs a lookup with "Look in" on column `lookIn`; tests replace it.
    using PickedRow = std::array<std::string, 11>;
    std::function<PickedRow(ExtLookupRequest, int lookIn)> pick;
    // Show the line grid's dialogs modally (true: the line changed); tests
    // replace them.
    std::function<bool(frmLot&)> showLot;
    std::function<bool(frmMfgDoc&)> showMfgDoc;
    // Prints the receipt shown, or the one just saved when the main
    // window's Save & Print is down. Tests replace the run, the stationery
    // pick and the two switches.
    void Print();
    std::function<void(ReportRequest&)> runReport;
    StationeryPick chooseStationery;
    std::function<bool()> preview;
    std::function<bool()> saveAndPrint;

protected:
    void EnterMode(FormMode mode) override;
    // The accounts made since on the account screen.
    void RefreshLists() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mastersTold_ = false;
    void ReadFields();
    void ShowFields();
    void SetEditable(bool editable);
    void FocusAfterRefusal();
    bool OpenLineDialog(int col, int row, clsStockItem& line);
    void Lookup(int which);
    void ApplyRights();

    ZRGBL& g_;
    StockInwardRules rules_;
    bool filling_ = false;
    bool printRight_ = true;
    std::unique_ptr<frmLot> lotDialog_;
    std::unique_ptr<frmMfgDoc> mfgDocDialog_;

    QLineEdit* txtDocNo_;
    QDateTimeEdit* txtDocDate_;
    QLabel* lblOutwardRefNo_;
    QLineEdit* txtOutwardRefNo_;
    QPushButton* cmdLookup_[5];
    QPushButton* cmdlkupcode_[4];
    QComboBox* cmbPurchaseAccount_;
    QLabel* lblPurchaseAccount_;
    QLineEdit* txtInvoiceNo_;
    NullableDateEdit* txtInvoiceDate_;
    QLineEdit* txtNumber_;
    QTabWidget* tabSR_;
    QComboBox* cmbConsignee_;
    QLineEdit* txtConsigneeCode_;
    QLineEdit* txtConsigneeName_;
    QComboBox* cmbConsignor_;
    QLineEdit* txtConsignorCode_;
    QLineEdit* txtConsignorName_;
    QLabel* lblConsignorDocNo_;
    QLineEdit* txtChallanNo_;
    NullableDateEdit* txtChallanDate_;
    QCheckBox* chkRG23D_;
    QLineEdit* txtRG23DEntryNo_;
    QLabel* lblRG23DEntryNo_;
    // The captions of the duty totals, shown with their boxes.
    std::vector<QLabel*> dutyLabels_;
    QLineEdit* txtaccount_;
    QLineEdit* txtaccountname_;
    GridView* ssStkRcpt_;
    QPushButton* cmdAddRow_;
    QPushButton* cmdDeleteRow_;
    QCheckBox* chkDisplaySpecs_;
    QLineEdit* txtTotalQty_;
    QLineEdit* txtTotalGAV_;
    QLineEdit* txtTotalDuty_;
    QLineEdit* txtEduCess_;
    QLineEdit* txtSHEduCess_;
    QLineEdit* txtAddlDuty1_;
    QLineEdit* txtTransporterCode_;
    QLineEdit* txtTransporterName_;
    QLineEdit* txtLRNo_;
    NullableDateEdit* txtLRDate_;
    QLineEdit* txtFreight_;
    GridView* ssTotal_;
    GridView* ssDiscount_;
    QLineEdit* txtSTForm_;
    QLineEdit* txtSalesTax_;
    // Where the chosen head's tax is booked when it posts none of its own.
    QLabel* lblTaxBooking_ = nullptr;
    QLineEdit* txtAmtToPay_;
    QLineEdit* txtCredit_;
    QLineEdit* txtDueDate_;
    QLineEdit* txtAmtPaid_;
    QPushButton* cmdShowPaymentDetails_;
    QPlainTextEdit* txtRemarks_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdPrint_;
    QPushButton* cmdOptions_;
    QPushButton* cmdShowDetails_;
    QPushButton* cmdGotoItems_;
};

}  // namespace veltrano
