// The bank reconciliation screen ("Bank Reconciliation", program "T0086"):
// the criteria tab (bank account with its lookup, period, the two lists,
// Display and the book balance), the book tab (the 13-column grid of book
// lines with the Clr and Clr Date cells, Show More Details, the clearing
// date, Save and Report) and the statement tab (load a tab-separated bank
// statement, choose its columns, Run, Search and Update Bank Book). The
// rules live in BankRecoRules and BankStatement; this class copies the
// boxes in and the rows out around each of their calls.
// Read next: BankRecoRules.h, BankStatement.h.
#pragma once

#include <functional>
#include <memory>

#include "app/accounts/BankRecoRules.h"
#include "app/accounts/BankStatement.h"
#include "platform/grid/GridModel.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {

class GridView;
class ReportRequest;
class ZRGBL;

// Book grid columns.
namespace bcol {
enum : int {
    kDate = 1, kVoucherNo, kYear, kEntryNo, kAccountNo, kParticulars, kCheque, kTxn, kCrAmount, kDrAmount, kTotal,
    kCleared, kClearDate, kMarked, kMarkDate
};
}

class frmBankReconciliation : public ScreenFrame {
    Q_OBJECT
public:
    // `today` sets the default period (the month before it).
    explicit frmBankReconciliation(ZRGBL& g, QWidget* parent = nullptr);
    frmBankReconciliation(ZRGBL& g, const Date& today, QWidget* parent);
    ~frmBankReconciliation() override;

    BankRecoRules& Rules() { return rules_; }
    GridModel& BookGrid() { return book_; }
    GridModel& StatementGrid() { return statementGrid_; }
    GridModel& ColumnSettings() { return columns_; }

    // How a prepared report is run; tests replace it.
    std::function<void(ReportRequest&)> runReport;

    // The button handlers, as the buttons call them.
    void Display();
    void Save();
    void Report();
    void LoadStatement();
    void RunMatching();
    void Search();
    void UpdateBook();

private:
    // The print right, which the viewer's Print and Export follow; every
    // right is held while security is off.
    bool printAllowed_ = true;
    void Build();
    void ReadBoxes();
    void PeriodChanged();
    void ShowRows();
    void ShowRow(int row);
    void ShowMoreDetails(bool on);
    void AccountLeft();
    void AccountLookup();
    void BookCellChanged(int col, int row);
    void ShowStatement();
    StatementColumns ReadColumns() const;

    ZRGBL& g_;
    BankRecoRules rules_;
    BankStatement statement_;
    GridModel book_{13, 0};
    GridModel statementGrid_{0, 0};
    GridModel columns_{2, 5};
    bool filling_ = false;

    QTabWidget* tabs_ = nullptr;
    QLineEdit* txtaccount_ = nullptr;
    QLineEdit* txtaccountname_ = nullptr;
    QLineEdit* txtBalance_ = nullptr;
    QDateEdit* txtFrom_ = nullptr;
    QDateEdit* txtTo_ = nullptr;
    QDateEdit* txtClearingDate_ = nullptr;
    QComboBox* cmbDW_ = nullptr;
    QComboBox* cmbClrType_ = nullptr;
    QCheckBox* chkShowMoreDetails_ = nullptr;
    QCheckBox* chkPrintDate_ = nullptr;
    QCheckBox* chkPrintPage_ = nullptr;
    QPushButton* cmdDisplay_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdReport_ = nullptr;
    QPushButton* cmdRunAutoReco_ = nullptr;
    GridView* ssTransactions_ = nullptr;
    GridView* ssBankStmt_ = nullptr;
    GridView* ssColSettings_ = nullptr;
};

}  // namespace veltrano
