// The "Bank Information" dialog: the bank particulars of a Bank-type ledger
// account, shown and edited on the session's bank record (gBankInfo). It
// never writes the database: opened in a mode other than New it reads the
// BankMaster row into the record once (until the ledger account screen
// resets it), and OK copies the fields back in New and Modify only.
// Read next: zraccountmaster.h (which saves the record with the account).
#pragma once

#include <QDialog>

class QLineEdit;

namespace veltrano {

class ZRGBL;

class zrbank : public QDialog {
    Q_OBJECT
public:
    // `loaded` is the record's "row read" flag kept by the ledger account
    // screen; the mode comes from g.gScreenMode.
    zrbank(ZRGBL& g, const QString& accountTitle, bool& loaded, QWidget* parent = nullptr);

    // The activation: reads the row when due and shows the record.
    void Activate();
    void Ok();
    // True once OK copied the fields into the record (New and Modify).
    bool edited = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* Add(const char* name, const char* label, int maxLength, const char* tag);

    ZRGBL& g_;
    bool& loaded_;
    int mode_;
    QLineEdit* txttitle_;
    QLineEdit *txtaccno_, *txtbankcode_, *txtbankname_, *txtmanager_;
    QLineEdit *txtaddress1_, *txtaddress2_, *txtaddress3_, *txtaddress4_;
    QLineEdit *txttelephone_, *txtfax_, *txttelex_, *txtnotes_;
};

}  // namespace veltrano
