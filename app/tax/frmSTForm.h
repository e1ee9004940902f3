// The tax form register screen ("Sales Tax Form", program "T0087"), one
// instance shown by the main window's "Sales Ta&x Forms": the declaration
// forms received against sales invoices and issued against purchase invoices,
// recorded by party, tax head, form number and date over the invoice grid
// ssInvoices. Save (rights "N" then "M"), Delete ("D"), Insert All ("I") and
// Reports ("P") follow the user's rights when screen security is on. The
// rules live in TaxFormRegister; the screen copies its fields into the
// register's entry before each action and shows the entry after it.
// Close and Escape discard what is on screen without a question.
// Read next: TaxFormRegister.h, TaxFormReports.h.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QWidget>

#include "app/tax/TaxFormRegister.h"
#include "app/tax/TaxFormReports.h"
#include "platform/report/ReportRequest.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ZRGBL;
class frmExtLookup;
class zrlookup;

class frmSTForm : public QWidget {
    Q_OBJECT
public:
    explicit frmSTForm(ZRGBL& g, QWidget* parent = nullptr);
    ~frmSTForm() override;

    TaxFormRegister& Register() { return register_; }

    // Fields into the register's entry, and back.
    void Collect();
    void ShowEntry();

    // The handlers, as the controls call them.
    void SelectSide(int index);
    void TaxHeadLeft();
    void PartyLeft();
    void FormNoLeft();
    void LookupTaxHead();
    void LookupParty();
    void LookupFormNo();
    void LookupInvoice(int row);
    void InsertAll();
    void DeleteRow();
    void Save();
    void Delete();
    void Reports();

    // How the modal parts are shown; tests replace them.
    std::function<void(zrlookup&)> showLookup;
    std::function<void(frmExtLookup&)> showExtLookup;
    // Pops the choice menu up for the side's items; the chosen kind, None
    // when dismissed.
    std::function<TaxFormReportKind(const std::vector<TaxFormReportItem>&)> chooseReport;
    // Where the prepared report goes (the viewer unless replaced).
    std::function<void(ReportRequest&)> runReport;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The print right, which the viewer's Print and Export follow; every
    // right is held while security is off.
    bool printAllowed_ = true;
    TaxFormReportKind PopUpReportMenu(const std::vector<TaxFormReportItem>& items);
    void FocusOn(TaxFormFocus focus);

    ZRGBL& g_;
    TaxFormRegister register_;
    ReportRequest report_;
    QGroupBox* fraSTForm_;
    QLineEdit *txtSalesTaxID_, *txtSalesTaxDesc_, *txtTaxPercent_, *txtForm_;
    QComboBox* cmbSelect_;
    QDateEdit *txtFromDate_, *txtToDate_;
    QLineEdit *txtAccount_, *txtaccountname_, *txtFormNo_;
    NullableDateEdit* txtDated_;
    GridView* ssInvoices_;
    QPushButton *cmdlkupCode0_, *cmdlkupCode1_, *cmdlkupCode2_;
    QPushButton *cmdInsertAll_, *cmdDeleteRow_, *cmdSave_, *cmdDelete_, *cmdReports_, *cmdClose_;
};

}  // namespace veltrano
