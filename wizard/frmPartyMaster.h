// The wizard step "Creating Parties": one party at a time with its address,
// contacts, tax and excise numbers, optionally a ledger account with an
// opening balance and the party's opening bills (PartyStepRules). Add Party
// saves the party on the screen and clears it for the next; Next makes sure
// the company has a supplier and a godown for the opening stock step.
// Read next: PartyStepRules.h.
#pragma once

#include <QDialog>

#include <map>
#include <string>

#include "wizard/COMPGBL.h"
#include "wizard/PartyStepRules.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {
class GridView;
}

namespace veltrano::wizard {

class frmPartyMaster : public QDialog {
    Q_OBJECT
public:
    explicit frmPartyMaster(COMPGBL& context, QWidget* parent = nullptr);
    ~frmPartyMaster() override;

    PartyBills& Bills() { return bills_; }
    bool GodownCreated() const { return godownCreated_; }
    static std::string HelpText();

    // The kind chosen in the list (its item data), 0 for none.
    int Kind() const;
    void ClearData();

private:
    QLineEdit* Edit(QWidget* parent, const char* name, int maxLength);
    QComboBox* AttributeCombo(QWidget* parent, const char* name, const char* type);
    void KindChanged();
    void AddAccountClicked();
    void BalanceLeft();
    void GridKey(int& keyCode);
    PartyEntries Entries() const;
    void Save();
    void Next();
    void Focus(const PartyProblem& problem);

    COMPGBL& context_;
    PartyBills bills_;
    bool godownCreated_ = false;
    std::map<std::string, QLineEdit*> edits_;
    QComboBox* cmbPartyType_;
    QComboBox* cmbCity_;
    QComboBox* cmbState_;
    QComboBox* cmbCountry_;
    QComboBox* cmbRegion_;
    QComboBox* cmbTaxType_;
    // The clerk chose the tax type himself: a state chosen after leaves it.
    bool taxTypeChosen_ = false;
    int DefaultTaxTypeShown() const;
    QComboBox* cmbcrdr_;
    QCheckBox* chkAddAccount_;
    QLabel* lblOpeningBalance_;
    QTabWidget* ssCustInfo_;
    QGroupBox* framOpBill_;
    GridView* ssPartyMaster_;
    QPushButton* cmdOpnInvoices_;
};

}  // namespace veltrano::wizard
