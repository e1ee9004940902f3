// The wizard's cash and bank step, "Cash & Bank Balance": the cash in hand
// and the company's bank accounts with their openings as on the day before
// the year begins. Next checks (CashBankRules, the question for a bank
// without a balance included) and writes the cash account and each bank's
// account and BankMaster record in one transaction; a refusal rolls the
// step back and leaves the window open with its entries.
// Read next: CashBankRules.h, WizardGrid.h.
#pragma once

#include <QDialog>

#include "wizard/CashBankRules.h"
#include "wizard/COMPGBL.h"

class QLineEdit;

namespace veltrano::wizard {

class WizardGrid;

class frmAssets : public QDialog {
    Q_OBJECT
public:
    explicit frmAssets(COMPGBL& context, QWidget* parent = nullptr);

    static std::string HelpText();

private:
    CashBankEntries Entries() const;
    void Next();

    COMPGBL& context_;
    QLineEdit* TxtCash_;
    WizardGrid* ssBank_;
};

}  // namespace veltrano::wizard
