// The customer profile screen ("Customer Profile", program "R0243"), one
// instance shown by the MIS menu's "Customer Profile": a debtor chosen by
// lookup or typed code, a tree of profile topics, and one of three panels
// (empty, ledger account with the ageing figures, or the grid ssCustProfile
// with the chosen list). With screen security on, the lookup button follows
// the user's "I" right and the code box follows the button. The rules live
// in CustomerProfile; the screen reads nothing itself.
// Read next: CustomerProfile.h.
#pragma once

#include <functional>

#include <QWidget>

#include "app/receivables/CustomerProfile.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrano {

class GridView;
class ZRGBL;
class frmExtLookup;

class frmCustProfile : public QWidget {
    Q_OBJECT
public:
    // `clock` ages the invoices (the system clock unless given).
    explicit frmCustProfile(ZRGBL& g, CustomerProfile::Clock clock = &Date::Now, QWidget* parent = nullptr);
    ~frmCustProfile() override;

    CustomerProfile& Rules() { return profile_; }
    // 0 empty, 1 ledger account, 2 grid.
    int VisiblePanel() const { return visiblePanel_; }

    // The handlers, as the controls call them.
    void LookupAccount();
    void PartyCodeLeft();
    void ShowParty();
    void NodeClicked(const QString& key);
    void SizeControls();

    // How the lookup is shown; tests replace it.
    std::function<void(frmExtLookup&)> showExtLookup;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    void ShowPanel(int index);
    void ClearPartyDetails();
    void BuildProfileTree();

    ZRGBL& g_;
    CustomerProfile profile_;
    int visiblePanel_ = 1;
    QLineEdit *txtPartyCode_, *txtPartyName_;
    QPushButton* cmdLookup_;
    QTreeWidget* tvwCustProf_;
    QWidget* panels_[3];
    GridView* ssCustProfile_;
    QPlainTextEdit* txtAddress_;
    QLineEdit *txtContact_, *txtTelephone_;
    QLineEdit *txtCrLimitAmt_, *txtCrLimitDays_, *txtLedgerBal_;
    QLineEdit *txtOverdue_, *txtDue_, *txtTotalOS_, *txtShortPymt_, *txtAdvances_;
};

}  // namespace veltrano
