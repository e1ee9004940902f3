// A party's further information ("More Information"): addresses, contact,
// credit terms and income-tax particulars of a loan, party or agent account,
// on four tab pages. The ledger account master loads it hidden with itself,
// fills it when it shows an account, shows it modally from its "More" button
// and reads it back when it saves; the dialog itself reads only the five
// attribute lists and writes nothing. Only the program unloads it: the close
// box does nothing, "&Close" hides it with its values kept.
// Read next: CustomerInfoRules.h (number boxes and enabling).
#pragma once

#include <vector>

#include <QDialog>

#include "app/shell/CustomerInfoRules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace veltrano {

class ZRGBL;

class CustomerInfo : public QDialog {
    Q_OBJECT
public:
    // Fills the attribute lists from g.gCompanyDb (a failure is shown by the
    // filler and leaves that list as far as it got).
    explicit CustomerInfo(ZRGBL& g, QWidget* parent = nullptr);

    int LocalMode = 0;            // the master's mode: 0 inquiry ... 4 report
    int CreditLockLevelReqd = 0;  // kept until the master sets it again

    // Empties the fields for a new account; e-mail and URL stay as typed.
    void ClearAllFields();
    PartyMoreInfo Values() const;
    void SetValues(const PartyMoreInfo& values);
    // The stored lock: checks the box, shows the level caption and takes the
    // level as CreditLockLevelReqd; unlocked hides the caption.
    void DisplayCreditLock(bool locked, int level);
    // The program's unload: the only close that goes through.
    void Unload();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyMode();
    QLineEdit* Text(const char* name);
    QComboBox* List(const char* name, const char* attributeType);

    ZRGBL& g_;
    bool unloading_ = false;
    std::vector<QWidget*> general_;
    std::vector<QWidget*> credit_;
    QLineEdit *txtaddress_[4], *txtcaddress_[4];
    QLineEdit *txttelephone_, *txtfax_, *txtEMail_, *txtURL_, *txtContact_, *txtContactPhone_, *txtMobile_;
    QLineEdit *txtInterestRate_, *txtReference_, *txtCreditLimit_, *txtCreditDays_, *txtGIR_, *txtPAN_;
    QComboBox *cmbCity_, *cmbRegion_, *cmbGroup_, *cmbSegment_, *cmbNatureOfPayment_;
    QCheckBox* chkCreditLock_;
    QLabel* lblCreditLockLevel_;
};

}  // namespace veltrano
