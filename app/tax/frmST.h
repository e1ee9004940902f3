// The sales-tax head dialog: modal, it adds (LocalMode 0), changes (1) or
// shows (3) one tax head, xclsTax, which the caller owns: for an add a new
// head whose TaxGroup is written, for a change or a view a head read by
// clsTaxs::ReadAll. The fields a group has no use for are hidden (a hidden
// field is saved like a shown one). OK on the ucOKCanc bar checks the fields
// and writes the head through clsTax::Add or Edit; a save that fails keeps
// the dialog open with the entries, one that succeeds closes it with
// Saved() true. Cancel closes without a question. Other screens open it
// through TaxEditors.h.
// Read next: TaxHeadRules.h (the rules), TaxEditors.h.
#pragma once

#include <functional>

#include <QDialog>
#include <QString>

#include "app/tax/TaxHeadRules.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class ZRGBL;
class clsTax;
class ucCmd;
class zrlookup;

class frmST : public QDialog {
    Q_OBJECT
public:
    frmST(ZRGBL& g, int LocalMode, const QString& FormCaption, clsTax* xclsTax, QWidget* parent = nullptr);

    const int LocalMode;
    const QString FormCaption;
    clsTax* const xclsTax;

    // True once Add or Edit saved the head.
    bool Saved() const { return saved_; }

    // The fields as the rules see them, and back.
    TaxHeadFields Fields() const;
    void ShowFields(const TaxHeadFields& fields);

    // The handlers, as the controls call them.
    void PostTxnChanged(int index);
    void AccountCodeLeft();
    void LookupAccount();
    void Validation(bool& vError);
    void AddRecord();
    void EditRecord();

    ucCmd* Bar() const { return ucOKCanc_; }
    // How the account lookup is shown; tests replace it to pick a line.
    std::function<void(zrlookup&)> showLookup;

private:
    void EnableTaxFields(bool enable);
    void ArrangeForTaxGroup();
    void Save(bool add);

    ZRGBL& g_;
    bool saved_ = false;
    QLineEdit *txtTaxCode_, *txtTaxDesc_, *txtTaxPercent_, *txtSetoffFactor_, *txtForm_;
    QLabel *lblForm_, *lblAccCode_, *lblSurcharge_, *lblTurnoverTax_;
    // Where the tax goes while Post Txn is No (TaxBookingNotice).
    QLabel* lblTaxBooking_ = nullptr;
    QComboBox *cmbStatus_, *cmbPostTxn_;
    QLineEdit *txtPostTxnAccCode_, *txtPostTxnAccName_, *txtSurcharge_, *txtTurnoverTax_;
    QPushButton* cmdlkupcode_;
    ucCmd* ucOKCanc_;
};

}  // namespace veltrano
