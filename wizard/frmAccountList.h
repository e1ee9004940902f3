// The wizard's two list steps, one window each: "Fixed Assets"
// (frmFixedAsset: tick the assets the company has and give each its opening
// balance; a balance above zero ticks the row) and "Expence Accounts"
// (frmExpense: tick the expenses the company needs and mark each taxable or
// not; typing a name ticks the row). Both list the titles of their template
// read-only, take rows the user adds in the entry row, and on Next make one
// account per ticked row in one transaction (AccountListRules); a refusal
// rolls the step back and leaves the window open.
// Read next: AccountListRules.h, WizardGrid.h.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "wizard/AccountListRules.h"
#include "wizard/COMPGBL.h"

namespace veltrano::wizard {

class WizardGrid;

enum class AccountList { FixedAssets, Expenses };

class frmAccountList : public QDialog {
    Q_OBJECT
public:
    frmAccountList(AccountList kind, COMPGBL& context, QWidget* parent = nullptr);

    static std::string HelpText(AccountList kind);

private:
    void Fill();
    void CellChanged(int col, int row);
    std::vector<ListedAccount> Rows() const;
    void Next();

    AccountList kind_;
    COMPGBL& context_;
    WizardGrid* grid_;
};

}  // namespace veltrano::wizard
