// The cash and bank voucher screen ("Cash/Bank Receipt" T0003, "Cash/Bank
// Payment" T0004): the header fields, the 17-column grid of rows with its
// entry row, the three header lookups and the grid's Insert-key lookups, the
// bill adjustment dialog for a row of kind "S", "P", "C" or "D", the four
// modes, OK's saves, and the voucher print and covering letter. The rules
// live in CashBankRules; this class copies fields in and out around each of
// its calls.
// Read next: CashBankRules.h, CashBankPrinting.h.
#pragma once

#include <functional>
#include <memory>

#include "app/accounts/CashBankRules.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ReportRequest;
class ZRGBL;
class zrcblookup;

class zrcashbank : public ScreenFrame {
    Q_OBJECT
public:
    // `txnType` 1 receipt, 2 payment: the kind is fixed when the screen is
    // made, as the opener sets it before the first show.
    zrcashbank(ZRGBL& g, int txnType, QWidget* parent = nullptr);
    ~zrcashbank() override;

    CashBankRules& Rules() { return rules_; }
    int TxnType() const { return rules_.TxnType(); }

    // Shows the stored voucher (the voucher search calls it too).
    void DisplayHeader(const QString& voucherNo);
    void Ok();
    void PrintVoucher();
    void PrintLetter();

    // The bill adjustment dialog for the grid's row `row` (leaving a kind cell).
    void PickPendingBill(int row);

    // How the modal dialogs are shown and the reports run; tests replace them.
    std::function<void(zrcblookup&)> showBillLookup;
    std::function<void(ReportRequest&)> runReport;
    // The main window's switches (off without a main window).
    std::function<bool()> saveAndPrint;
    std::function<bool()> preview;

signals:
    // For the main window's help panel: the tag of a control that got the
    // focus, "Ready" when the screen closes.
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadFields();
    void ShowFields();
    void ShowTotals();
    void EnableFields(bool enable);
    void VoucherLookup();
    void AccountLookup();
    void NarrationLookup();
    void GridKeyDown(int& keyCode, int shift);
    void GridLeaveCell(int col, int row, bool& cancel);
    void ApplyRights();

    ZRGBL& g_;
    CashBankRules rules_;
    bool billLookupOpen_ = false;
    int currentRow_ = 0;
    bool printRight_ = true;
    std::string companyName_;
    std::string companyAddress_;

    QLineEdit* txtvoucherno_;
    QPushButton* cmdlkupcode_[3];
    NullableDateEdit* TxtDate_;
    QComboBox* cmbClearingNo_;
    QPushButton* cmdOK_;
    QLineEdit* txtaccount_;
    QLineEdit* txtaccountname_;
    QLineEdit* txtBalance_;
    QPushButton* cmdCancel_;
    QLineEdit* txtAmount_;
    QComboBox* cmbCrDr_;
    QLabel* lblNature_;
    QLineEdit* txtNarration_;
    GridView* sscashbank_;
    QPushButton* cmdAddRow_;
    QPushButton* cmdDeleteRow_;
    QCheckBox* chkNarration_;
    QLineEdit* txtBal_;
    QLabel* lblBalanceCrDr_;
    QLineEdit* TxtTotal_;
    QLabel* lblTotalCrDr_;
    QPushButton* cmdLetter_;
    QPushButton* cmdPrint_;
    QPushButton* CmdChequePrint_;
};

}  // namespace veltrano
