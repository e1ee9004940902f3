// The cash and bank voucher screen ("Cash/Bank Receipt" T0003, "Cash/Bank
// Payment" T0004): the header fields, the 17-column grid of rows with its
// entry row, the three header lookups and the grid's Insert-key lookups, the
// bill adjustment dialog for a row of kind "S", "P", "C" or "D", the four
// modes, OK's saves, and the voucher print and covering letter. The rules
// live in CashBankRules; this class copies fields in and out around each of
// its calls. What every voucher window does is VoucherForm's.
// Read next: CashBankRules.h, VoucherDialogs.h, CashBankPrinting.h.
#pragma once

#include <functional>
#include <memory>

#include "app/accounts/CashBankPrinting.h"
#include "app/accounts/CashBankRules.h"
#include "app/accounts/VoucherDialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class ReportRequest;
class ZRGBL;

class zrcashbank : public VoucherForm {
    Q_OBJECT
public:
    // `txnType` 1 receipt, 2 payment: the kind is fixed when the screen is
    // made, as the opener sets it before the first show.
    zrcashbank(ZRGBL& g, int txnType, QWidget* parent = nullptr);
    ~zrcashbank() override;

    CashBankRules& Rules() override { return rules_; }
    int TxnType() const { return rules_.TxnType(); }

    void PrintVoucher();
    void PrintLetter();
    // Hands the shown bank payment's cheques to the cheque screen.
    void PrintCheques();
    // Where the cheques go (the main window opens the cheque screen); the
    // Cheque Print button stays disabled until one is set.
    using ChequeHandOff = std::function<void(const std::string& bankAccount, const std::vector<ChequeLine>& cheques)>;
    void SetChequeHandOff(ChequeHandOff handOff);

    // How the reports run; tests replace it.
    std::function<void(ReportRequest&)> runReport;
    // The main window's switches (off without a main window).
    std::function<bool()> saveAndPrint;
    std::function<bool()> preview;

protected:
    void ReadFields() override;
    void ShowFields() override;
    void ShowTotals() override;
    void EnableFields(bool enable) override;
    void AccountLookup() override;
    void ModeEntered(FormMode mode) override;
    void FieldLeft(QObject* watched) override;
    bool FieldKey(QObject* watched, const QKeyEvent& key) override;
    BillLookupType BillType() const override;
    voucher::GridLookupCaptions GridCaptions() const override { return {"Remarks", "Bank Name"}; }

private:
    void NarrationLookup();
    void ApplyRights();

    CashBankRules rules_;
    ChequeHandOff chequeHandOff_;
    bool printRight_ = true;
    std::string companyName_;
    std::string companyAddress_;

    QComboBox* cmbClearingNo_;
    QLineEdit* txtAmount_;
    QComboBox* cmbCrDr_;
    QLabel* lblNature_;
    QLineEdit* txtNarration_;
    QCheckBox* chkNarration_;
    QLineEdit* txtBal_;
    QLabel* lblBalanceCrDr_;
    QPushButton* cmdLetter_;
    QPushButton* cmdPrint_;
    QPushButton* CmdChequePrint_;
};

}  // namespace veltrano
