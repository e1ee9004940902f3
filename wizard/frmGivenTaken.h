// The wizard's loans and advances steps, one window each: "Loan Accounts"
// (frmLoans: loans given and taken, each with its rate of interest) and
// "Advance Accounts" (frmAdvance: advances given and taken). Two grids each,
// the given above the taken; Next checks (GivenTakenRules) and makes every
// row's account in one transaction; a refusal rolls the step back and leaves
// the window open with its entries.
// Read next: GivenTakenRules.h, WizardGrid.h.
#pragma once

#include <QDialog>

#include "wizard/COMPGBL.h"
#include "wizard/GivenTakenRules.h"

namespace veltrano::wizard {

class WizardGrid;

class frmGivenTaken : public QDialog {
    Q_OBJECT
public:
    frmGivenTaken(GivenTaken kind, COMPGBL& context, QWidget* parent = nullptr);

    static std::string HelpText(GivenTaken kind);

private:
    std::vector<GivenTakenRow> RowsOf(WizardGrid& grid) const;
    void Next();

    GivenTaken kind_;
    COMPGBL& context_;
    WizardGrid* given_;
    WizardGrid* taken_;
};

}  // namespace veltrano::wizard
