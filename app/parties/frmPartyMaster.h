// The party master (program "M0009"): one PartyMaster row with its ledger
// account's credit terms, on eight tabs, in mode 0 (add), 1 (edit) or 3
// (view). The saves, the numbering and the display's reads are PartyRules';
// this window holds the widgets, the lookups, the checks of typed codes, the
// duplicate-name question, the validation and the contact summary.
// Read next: PartyRules.h, data/parties/PartyCodes.h.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <QDialog>

#include "app/parties/PartyRules.h"
#include "data/parties/PartyTaxTypes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {

class ZRGBL;
class frmExtLookup;
class ucCmd;
class zrlookup;

// Beside the credit limit while the company's parameter leaves credit
// unchecked: the limit and the lock stop nothing until it is Required.
inline constexpr const char* kCreditLockNotRequired =
    "The credit limit and Credit Lock stop no sale while Options > Parameters > Sales > Credit Lock is "
    "\"Not Required\"; choose \"Required\" there to have them checked.";

class frmPartyMaster : public QDialog {
    Q_OBJECT
public:
    // Loads the screen for `mode` and, in modes 1 and 3, shows the party.
    frmPartyMaster(ZRGBL& g, int mode, const std::string& partyType, const std::string& partyCode,
                   const std::string& caption, QWidget* parent = nullptr);
    ~frmPartyMaster() override;

    void EnableFields(bool enabled);
    void ShowBrokerTab();
    void RefreshContactSummary();
    void DisplayParty();
    void Validation(bool& vError);
    void AddRecord();
    void EditRecord();
    void Lookup(int index);
    void AccountCodeLeft();
    void PartyCodeLeft(int index);
    void PartyNameLeft();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // True once a party was saved.
    bool Saved() const { return saved_; }
    const std::string& PartyCode() const { return partyCode_; }
    ucCmd* CommandBar() const { return ucOKCanc_; }

    // How the lookups are shown; tests replace them to answer without waiting.
    std::function<void(zrlookup&)> showLookup;
    std::function<void(frmExtLookup&)> showExtLookup;

private:
    QLineEdit* Box(const char* name, int maxLength);
    QComboBox* Combo(const char* name);
    void FillAttributes();
    // A new party starts in the company's state, with the tax type of a
    // party of its state (data/parties/PartyTaxTypes.h), as the wizard's do.
    void StartInCompanyState();
    void StateChanged();
    // Refills one attribute combo from the stored values; the value whose
    // number was not listed before is selected (a value just added).
    void RefillAttributeCombo(const char* combo, const char* type);
    // A new-value button: the value dialog for its attribute, then its
    // combo refilled when the dialog saved.
    void NewAttributeValue(int button);
    // A typed text that names no entry of its list: told, its page shown and
    // the keyboard on it; true then, and the save must not run.
    bool RefuseUnlistedValue();
    PartyEntry Entry() const;
    void Save(bool add);
    void PutCode(QLineEdit* code, QLineEdit* name, const std::string& codeText, const std::string& nameText);

    ZRGBL& g_;
    int mode_;
    std::string partyType_;
    std::string partyCode_;
    PartyNumbering numbering_;
    int creditLockLevel_ = 0;
    std::int64_t changeCount_ = 0;
    bool saved_ = false;
    CompanyTaxHome home_;
    bool taxTypeChosen_ = false;

    QLineEdit* txtPartyCode_;
    QLineEdit* txtPartyName_;
    QTabWidget* ssCustInfo_;
    std::map<std::string, QLineEdit*> boxes_;
    std::map<std::string, QComboBox*> combos_;
    QCheckBox* chkAddAccount_;
    QCheckBox* chkCreditLock_;
    QLabel* lblCreditLockLevel_;
    QPlainTextEdit* txtContactDisplay_;
    QPlainTextEdit* txtRemarks_;
    QComboBox* cmbTaxType_;
    QPushButton* cmdlkupcode_[6];
    QPushButton* cmdNewMaster_[4];
    ucCmd* ucOKCanc_;
};

}  // namespace veltrano
