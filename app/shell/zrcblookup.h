// The bill adjustment dialog ("Bill Adjustment"): the open bills of one party
// for a voucher line, with the tick column, "Adjust Now", the automatic
// adjustment, the cheque fields and the bank list. The caller sets the
// session's gBillLookup* arguments, `lookupType` and (except the account
// master) `ssSheet`, then calls exec(); the rules live in BillAdjustment.
// Read next: BillAdjustment.h.
#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "app/shell/BillAdjustment.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ZRGBL;

class zrcblookup : public QDialog {
    Q_OBJECT
public:
    explicit zrcblookup(ZRGBL& g, QWidget* parent = nullptr);
    ~zrcblookup() override;

    BillLookupType lookupType = BillLookupType::CashBank;
    // The calling screen's grid; its active row receives the first bill.
    GridModel* ssSheet = nullptr;
    // The right the settlement needs, asked of the session while security is
    // on; replaceable by tests.
    std::function<bool()> modifyRight;

    // The form load (layout, listing, balances); runs once, at the latest
    // when the dialog is shown.
    void LoadForm();
    BillAdjustment& Rules() { return rules_; }

    // The buttons' handlers, for callers that drive the dialog from code.
    void AutoAdjust();
    void Ok();
    void OpenBankList();

    // The cheque fields. Touching them loads the form first, so a caller
    // that fills them before showing the dialog keeps what it wrote (the
    // load empties the date).
    QLineEdit* ChequeNumber();
    NullableDateEdit* ChequeDate();
    QLineEdit* BankName();
    QLineEdit* BranchName();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshTotals();
    bool HasModifyRight() const;

    ZRGBL& g_;
    BillAdjustment rules_;
    bool loaded_ = false;
    QLineEdit* txtCriteria_;
    QLineEdit* txtAccountBalance_;
    GridView* SSCBLookup_;
    QLineEdit* txtBalAmt_;
    QLineEdit* txtAdjNow_;
    QPushButton* cmdAutoAdjust_;
    QWidget* picChqDtls_;
    QLineEdit* txtChqNo_;
    NullableDateEdit* txtChqDate_;
    QLineEdit* txtBankName_;
    QPushButton* cmdlkupcode_;
    QLineEdit* txtBranchName_;
    QCheckBox* chkMultiSelect_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace veltrano
