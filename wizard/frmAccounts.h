// The wizard's capital accounts step, "Accounts Creation": the capital of the
// new company in the form its type needs - the owner's capital alone, or the
// partners' capital with their shares, loans and current accounts, or share
// capital with directors' loans and current accounts. Next checks
// (CapitalRules) and makes every account in one transaction; a refusal rolls
// the step back and leaves the window open.
// Read next: CapitalRules.h, WizardGrid.h.
#pragma once

#include <QDialog>

#include "wizard/CapitalRules.h"
#include "wizard/COMPGBL.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace veltrano::wizard {

class WizardGrid;

class frmAccounts : public QDialog {
    Q_OBJECT
public:
    explicit frmAccounts(COMPGBL& context, QWidget* parent = nullptr);

    // The help text for a company type code; empty for an unknown one.
    static std::string HelpText(std::string_view typeCode);

private:
    void PartnerCellLeft(int col, int row);
    CapitalEntries Entries() const;
    void Next();

    COMPGBL& context_;
    CapitalLayout layout_;
    QLineEdit* TxtBalance_;
    QGroupBox* FramPartner_;
    QGroupBox* FramLoan_;
    QGroupBox* FramCurrent_;
    WizardGrid* ssPartner_;
    WizardGrid* ssLoan_;
    WizardGrid* ssCurrent_;
};

}  // namespace veltrano::wizard
