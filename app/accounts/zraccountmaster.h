// The "Ledger Account" screen (program "M0003"): the category tree, the
// fields of one AccountMaster row, the five modes, OK's add, modify and
// delete (rules in AccountRules), the customer particulars (CustomerInfo) and
// bank particulars (zrbank) saved with the account, "Bill Settlement" for
// Sundry accounts, the list report, and the opening-balances panel
// (panOpeningBal, rules in OpeningBalances) on its second face.
// Read next: AccountRules.h, OpeningBalances.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/accounts/OpeningBalances.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class CategoryTreeView;
class CustomerInfo;
class GridModel;
class GridView;
class ZRGBL;
class zrbank;
class zrcblookup;
struct AccountFields;
struct AccountNode;

class zraccountmaster : public ScreenFrame {
    Q_OBJECT
public:
    explicit zraccountmaster(ZRGBL& g, QWidget* parent = nullptr);
    ~zraccountmaster() override;

    void DisplayCategoryTree();
    void ClearFields();
    void EnableFields(bool enable);
    void NodeClick();
    void DisplayAccount();
    void Ok();
    void More();
    void BillSettlement();
    void ViewGroup();
    void OpeningBalanceLeft();
    void PreviewClosing();
    // The entry from the chart of accounts screen: path, node position, New.
    void CreateAccountAt(const QString& path, int nodeIndex);
    // Reads the user's letters on the screen afresh (security on only): a
    // screen brought forward holds to those he holds now, not to those it
    // read when it opened.
    void RecheckRights();

    // The opening-balances panel.
    void OpenBalancePanel(BalanceChoice choice);
    void FillBalanceGrid();
    void SaveBalances();
    void UndoAllBalances();
    void CloseBalancePanel();
    void BalanceReport();
    void SearchBalances(const QString& text);
    GridModel& BalanceGrid() { return *grid_; }
    const std::vector<BalanceRow>& BalanceRows() const { return rows_; }

    CategoryTreeView* Tree() const { return tree_; }
    CustomerInfo* Customer() const { return customer_; }
    int AccountType() const { return mAccountType; }

    // How the modal dialogs are shown; tests replace them to drive the
    // dialog instead of waiting on it.
    std::function<void(zrbank&)> showBank;
    std::function<void(zrcblookup&)> showBillLookup;
    std::function<void(CustomerInfo&)> showCustomer;
    // The destination of the reports (the viewer unless replaced).
    std::function<void(class ReportRequest&)> runReport;

signals:
    // For the main window's help panel: the tag of a control that got the
    // focus (empty for most buttons), "Ready" when the screen closes.
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Reads the user's letters on the ledger account afresh and enables the
    // controls by them.
    void ApplyRights();
    void PlaceAtTopLeft();
    // The print right, which the viewer's Print and Export follow; every
    // right is held while security is off.
    bool printAllowed_ = true;
    AccountNode Node() const;
    AccountFields FieldValues() const;
    int GetAccountType() const;
    void ProposeCode();
    void OkDelete();
    void ShowBalanceRow(int index);
    void ShowTotals();
    // The opening tally check into lblOpeningBalSum.
    void ShowOpeningTally();
    void BalanceCellChanged(int col, int row);

    ZRGBL& g_;
    int mAccountType = 0;
    int mCategoryCrDr = 0;
    double mClosingBal = 0;
    double mOpeningBal = 0;
    bool mOBCrDr = false;
    std::int64_t shownChangeCount_ = 0;  // the account's change counter when displayed
    bool bankLoaded_ = false;  // gBankInfo holds the stored row of the account
    bool bankOpened_ = false;  // the bank dialog was opened for the account shown

    CategoryTreeView* tree_;
    QCheckBox* chkShowCategoryOrder_;
    QLabel* lblAccountCategory_;
    QLineEdit *txtCode_, *txtMap_, *txtAccountTitle_, *txtDescription_, *txtopeningbalance_, *txtClosingBalance_,
        *txtdepreciation_;
    QComboBox* cmbCrDr_;
    QLabel* lblClsBalCrDr_;
    QLabel* lblOpeningBalSum_;
    QCheckBox* ChkClosed_;
    QPushButton *cmdOK_, *cmdCancel_, *cmdmore_, *cmdOpeningBal_, *cmdBillSettlement_, *cmdRefresh_, *cmdMap_,
        *cmdlkupcode_;
    CustomerInfo* customer_;

    QWidget* panOpeningBal_;
    std::unique_ptr<GridModel> grid_;
    GridView* ssOBalance_;
    QComboBox* cmbSort_;
    QLineEdit *txtCriteria_, *txtObDr_, *txtObCr_, *txtCbDr_, *txtCbCr_;
    QPushButton *cmdSave_, *cmdUndoAll_, *cmdClose_, *cmdNewReport_;
    BalanceChoice balanceChoice_ = BalanceChoice::All;
    std::vector<BalanceRow> rows_;
    bool filling_ = false;
};

}  // namespace veltrano
