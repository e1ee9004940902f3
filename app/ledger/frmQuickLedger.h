// The quick ledger screen: one account's lines of a period on a grid with
// the opening, totals and closing, a narration filter, a double click that
// opens the voucher, and Print to a preview window. Rules are in
// QuickLedgerRules.
// Read next: QuickLedgerRules.h.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/ledger/QuickLedgerRules.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace veltrano {

class GridModel;
class GridView;
class zrlookup;

class frmQuickLedger : public QWidget {
    Q_OBJECT
public:
    explicit frmQuickLedger(ZRGBL& g, QWidget* parent = nullptr);
    ~frmQuickLedger() override;

    QuickLedgerRules& Rules() { return rules_; }
    GridModel& Grid() { return *grid_; }
    // Hooks for tests: how the lookup is shown, what Print does with its
    // request and how a voucher is opened (its number, and the type of the
    // row's posting: a typed number may be two kinds' in one year).
    std::function<void(zrlookup&)> showLookup;
    std::function<void(ReportRequest&)> runReport;
    std::function<void(const std::string& number, const std::string& type)> openVoucher;

    void AccountLeft();
    void Lookup();
    void Refresh();
    void Print();
    void OpenRow(int row);

protected:
    // Insert in the account box opens the lookup.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ZRGBL& g_;
    QuickLedgerRules rules_;
    std::unique_ptr<GridModel> grid_;
    GridView* ssQuickLedger_ = nullptr;
    QDateEdit* txtFromDate_ = nullptr;
    QDateEdit* txtToDate_ = nullptr;
    QCheckBox* chkConsolidated_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdDisplayQL_ = nullptr;
    QPushButton* cmdLkupCode_ = nullptr;
    QLineEdit* txtaccount_ = nullptr;
    QLineEdit* txtaccountname_ = nullptr;
    QComboBox* cmbOpr_ = nullptr;
    QLineEdit* txtCriteria_ = nullptr;
    QLineEdit* txtOpening_ = nullptr;
    QLineEdit* txtDrTotal_ = nullptr;
    QLineEdit* txtCrTotal_ = nullptr;
    QLineEdit* txtClosing_ = nullptr;
    QCheckBox* chkprintdate_ = nullptr;
    QCheckBox* chkprintpage_ = nullptr;
    QCheckBox* chkTFormat_ = nullptr;
    QCheckBox* chkSummary_ = nullptr;
    std::string remembered_;
    std::vector<std::string> rowTypes_;  // the voucher type of each row shown
    bool placed_ = false;
    bool mayPrint_ = true;
};

}  // namespace veltrano
