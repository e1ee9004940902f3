/*
 * Takes the opening cash in hand from one amount box and the bank accounts from a grid with one
 * row per account. Entries copies both into a plain structure, and Next has it checked, puts the
 * cash text back in its box and passes the same structure to SaveStep. The kBank column numbers
 * tie the grid to the checks: the grid is read by them, and a problem comes back with a column and
 * row that place the cursor.
 */
#include "wizard/frmAssets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/WaitCursor.h"
#include "wizard/CapitalRules.h"
#include "wizard/StepButtons.h"
#include "wizard/WizardAccounts.h"
#include "wizard/WizardGrid.h"

namespace veltrano::wizard {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::string frmAssets::HelpText() {
    return HelpLines({"Cash Bank Account Balance", "", "In this window enter the Cash Opening Balance,",
                      "   And Bank details with their Balance information.", "", "1. Enter the Cash opening balance.",
                      "", "2. Enter the Bank Account information with name ,address, accountno, and balance.",
                      "   User can add more than one Bank Accounts information."});
}

// Lays the step out from top to bottom and hooks up Next. The order of the column list for ssBank_
// must agree with the kBank constants, because Entries finds each cell by them and kBankName is
// also the column that decides whether the grid may grow. The balance column takes negative
// amounts, so an overdrawn account can be entered.
frmAssets::frmAssets(COMPGBL& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName("frmAssets");
    setWindowTitle(QString(kWizardTitle) + " - Cash & Bank Balance");
    auto* lblStart = new QLabel("Enter the Opening Balance for Cash In Hand Account.", this);
    lblStart->setObjectName("lblStart");
    auto* FramCash = new QGroupBox(this);
    FramCash->setObjectName("FramCash");
    TxtCash_ = AddAmountRow(*FramCash, "LblCash", kCashTitle, "TxtCash").box;

    auto* Label1 = new QLabel("Enter the Bank Account details with Opening Balance.", this);
    Label1->setObjectName("Label1");
    auto* FramBank = new QGroupBox(this);
    FramBank->setObjectName("FramBank");
    // A bank's name is its account's title: a blank one grows no row.
    ssBank_ = new WizardGrid({"ssBank", "cmdAddRowBank", "cmdDeleteRowBank"},
                             {{"Sub Category Code", GridCellKind::Text(2), 0, true},
                              {"Bank Name", GridCellKind::Text(49), 18.75},
                              {"Branch", GridCellKind::Text(29), 9.62},
                              {"A/C Number", GridCellKind::Text(19), 11.5},
                              {"Address", GridCellKind::Text(30), 16.5},
                              {"City", GridCellKind::Text(25), 10.12},
                              {"State", GridCellKind::Text(25), 9.37},
                              {"Balance", GridCellKind::Number(2, -99999999.99, 99999999.99), 10.62}},
                             kBankName, std::string(), FramBank);
    auto* bankLayout = new QVBoxLayout(FramBank);
    bankLayout->addWidget(ssBank_);

    // The second argument replaces the note's usual opening words with ones for this step.
    auto* LblNote = new QLabel(Q(BalanceNote(context_.company.from, "Cash & Bank Balance As on '")), this);
    LblNote->setObjectName("LblNote");
    LblNote->setStyleSheet("color: red; font-size: 9.75pt");
    const StepButtonRow buttons = AddStepButtons(*this, LblNote, HelpText(), [this] { Next(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStart);
    layout->addWidget(FramCash);
    layout->addWidget(Label1);
    layout->addWidget(FramBank, 1);
    layout->addLayout(buttons.row);
    // TxtCash_ must exist by now; it is made by AddAmountRow above.
    FormatWhenLeft(*this, TxtCash_);
    ResizeToDesigned(*this, {TwipsToPixels(8500), TwipsToPixels(5820)});
}

// Cells are copied as they stand, without trimming, so a name of blanks reaches ValidateCashBank
// as blanks. Every data row is passed on, which keeps bank n of the list on grid row n + 1.
CashBankEntries frmAssets::Entries() const {
    CashBankEntries entries;
    entries.cashText = TxtCash_->text().toStdString();
    GridModel& m = ssBank_->Model();
    for (int row = 1; row <= ssBank_->Rows().DataRows(); ++row) {
        // The values are matched by position: name, branch, account number, address, city, state,
        // balance. The first six are all text, so swapping two of them would still compile and
        // would store them in the wrong place.
        entries.banks.push_back({m.Text(kBankName, row), m.Text(kBankBranch, row), m.Text(kBankAccountNo, row),
                                 m.Text(kBankAddress, row), m.Text(kBankCity, row), m.Text(kBankState, row),
                                 m.Value(kBankBalance, row)});
    }
    return entries;
}

void frmAssets::Next() {
    CashBankEntries entries = Entries();
    const auto problem = ValidateCashBank(entries);
    // Done before the problem is looked at, so the box shows the checked text even when the step
    // stops here.
    TxtCash_->setText(Q(entries.cashText));
    if (problem) {
        // A problem may come without a message. The step still stops and the cursor still moves,
        // but no box is shown.
        if (!problem->message.empty()) ShowMessage(problem->message, Icon::Information, kWizardTitle);
        // Row 0 means the cash box, as grid rows begin at 1; any other row is a bank.
        if (problem->row == 0) {
            TxtCash_->setFocus();
        } else {
            ssBank_->FocusCell(problem->column, problem->row);
        }
        return;
    }
    WaitCursor wait;
    const auto& company = context_.gCompanyCommon;
    // entries is used by reference while SaveStep runs. On false the window stays open with the
    // grid untouched.
    if (SaveStep(company, [&] { return CreateCashBank(company, entries); })) accept();
}

}  // namespace veltrano::wizard
