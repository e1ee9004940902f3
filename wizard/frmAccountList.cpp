/*
 * Shows a list of account titles read from a template and turns the ticked rows into accounts, in
 * one of two variants picked by kind_. The constructor builds the grid, hooks CellChanged to it
 * and then calls Fill, which puts the titles in. Next takes a snapshot through Rows, has it
 * checked, and hands the same snapshot to SaveStep. The variants share columns 1 to 3; column 4 is
 * a balance for assets and a tax tick for expenses, so code touching it must look at kind_ first.
 */
#include "wizard/frmAccountList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"
#include "wizard/CapitalRules.h"
#include "wizard/StepButtons.h"
#include "wizard/WizardAccounts.h"
#include "wizard/WizardGrid.h"

namespace veltrano::wizard {

namespace {

// Grid columns, counted from 1. Column 1 is the hidden sub-category, so the first one the user
// sees is 2. These must follow the order of the columns vector in the constructor.
constexpr int kSelect = 2;
constexpr int kName = 3;
constexpr int kLast = 4;  // Balance, or Tax/NonTax

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A check box cell is read as a number: 0 is clear, anything else is ticked.
bool Ticked(const GridModel& m, int col, int row) { return m.Value(col, row) != 0; }

}  // namespace

std::string frmAccountList::HelpText(AccountList kind) {
    if (kind == AccountList::FixedAssets) {
        return HelpParagraphs({"Fixed Assets.",
                               "This window will create the Fixed Assets Accounts with there opening balances.",
                               "1. Select The Accounts from the list and give the opening balance.",
                               "2. User can add other types of fixed assets. ",
                               "3. Type in the last row and give it's opening balance.",
                               "4. User can add more than one accounts in the same format."});
    }
    return HelpParagraphs({"Expence Accounts", "This window will create Expence Accounts with Taxable or Non Taxable.",
                           "1. Select the accounts in the given list.", "2. Mark it as taxable or non taxable account.",
                           "3. If user want to add other accounts then type in last row."});
}

frmAccountList::frmAccountList(AccountList kind, COMPGBL& context, QWidget* parent)
    : QDialog(parent), kind_(kind), context_(context) {
    const bool assets = kind == AccountList::FixedAssets;
    setObjectName(assets ? "frmFixedAsset" : "frmExpense");
    setWindowTitle(QString(kWizardTitle) + (assets ? " - Fixed Assets" : " - Expence Accounts"));
    auto* lblStart = new QLabel(assets ? "Select Fixed Assets Account from given list or add your own Fixed Assets "
                                         "Account with Opening Balance."
                                       : "Select Expence Account from given list or add your own Expence Account.",
                                this);
    lblStart->setObjectName("lblStart");
    lblStart->setWordWrap(true);

    auto* frame = new QFrame(this);
    frame->setObjectName(assets ? "FramFAStd" : "FramExpenseStd");
    const std::vector<WizardColumn> columns = {
        {"Sub Category", GridCellKind::Text(2), 0, true},
        {"Select ", GridCellKind::CheckBox(), 6},
        {assets ? "Name" : "A/C Name", GridCellKind::Text(50), 30},
        assets ? WizardColumn{"Balance", GridCellKind::Number(2, -99999999.99, 99999999.99), 14}
               : WizardColumn{"Tax/NonTax", GridCellKind::CheckBox(), 10},
    };
    // kName is the column that must be filled before the grid grows; the text after it is what the
    // user is told when it is blank.
    grid_ = assets ? new WizardGrid({"ssFAStd", "cmdAddRowFAStd", "cmdDeleteRowFAStd"}, columns, kName,
                                    "Please enter Fixed asset(Account Title)", frame)
                   : new WizardGrid({"ssExpenseStd", "cmdAddRowExpenseStd", "CmdDeleteRowExpenseStd"}, columns, kName,
                                    "Please enter Expenses(Account Title).", frame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grid_);
    // Set before Fill runs, which is why Fill writes its cells with Notify::No.
    grid_->onChange = [this](int col, int row) { CellChanged(col, row); };

    QLabel* LblNote = nullptr;
    if (assets) {
        // Expense accounts start at nil: that step has no balance to date.
        LblNote = new QLabel(Q(BalanceNote(context_.company.from)), this);
        LblNote->setObjectName("LblNote");
        LblNote->setStyleSheet("color: red; font-size: 9.75pt");
    }
    const StepButtonRow buttons = AddStepButtons(*this, LblNote, HelpText(kind_), [this] { Next(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStart);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons.row);
    // Needs grid_ in place, since it writes straight into its model.
    Fill();
    ResizeToDesigned(*this, {TwipsToPixels(8500), TwipsToPixels(5820)});
}

// Puts one title on each row from row 1 and leaves a free row below them for the user's own
// account. With three titles the grid grows from one row to four, the titles take rows 1 to 3, and
// row ends at 4, the number given to KeepRows.
void frmAccountList::Fill() {
    GridModel& m = grid_->Model();
    m.SetText(kSelect, 1, "0", GridModel::Notify::No);
    if (kind_ == AccountList::FixedAssets) m.SetValue(kLast, 1, 0, GridModel::Notify::No);
    const bool assets = kind_ == AccountList::FixedAssets;
    const TemplateTitles read =
        ReadTitles(context_.templatesFolder / (assets ? "FixedAssets.csv" : "Expenses.csv"));
    int row = 1;
    for (const std::string& title : read.titles) {
        m.SetMaxRows(m.MaxRows() + 1);
        // Written without notice: in the expense list a reported name change would make
        // CellChanged tick every title of the template.
        m.SetText(kName, row, title, GridModel::Notify::No);
        // Only the name cells of template rows become static; the free row's name stays open for
        // typing.
        m.SetCellKind(kName, row, GridCellKind::StaticText());
        ++row;
    }
    // With no titles the grid keeps the single entry row it was built with, and KeepRows is not
    // called.
    if (!read.titles.empty()) grid_->Rows().KeepRows(row);
    // Tested apart from the titles, so titles that were read before a failure stay in the grid.
    // Only the expense message carries the reason of the failure.
    if (read.failure) {
        ShowMessage(assets ? std::string(kFixedAssetFillText) : kExpenseFillText + *read.failure, Icon::Information,
                    kWizardTitle);
    }
}

// Ticks a row for the user but never clears a tick, so blanking a name or setting a balance back
// to zero leaves the row selected. The tick is itself a cell change, but column 2 matches neither
// branch, so it cannot set off another one.
void frmAccountList::CellChanged(int col, int row) {
    GridModel& m = grid_->Model();
    if (kind_ == AccountList::FixedAssets) {
        if (col == kLast && BalanceTicks(m.Value(kLast, row))) m.SetText(kSelect, row, "1");
    } else if (col == kName && !TrimBlanks(m.Text(kName, row)).empty()) {
        m.SetText(kSelect, row, "1");
    }
}

// Takes every data row, ticked or not, so that entry n of the result is always grid row n + 1.
// Leaving out unticked rows here would break that match, and Next uses a row number to place the
// cursor.
std::vector<ListedAccount> frmAccountList::Rows() const {
    std::vector<ListedAccount> rows;
    const GridModel& m = grid_->Model();
    for (int row = 1; row <= grid_->Rows().DataRows(); ++row) {
        ListedAccount r;
        r.selected = Ticked(m, kSelect, row);
        // Trimmed, so a name of blanks alone reaches the checks as an empty one.
        r.name = std::string(TrimBlanks(m.Text(kName, row)));
        if (kind_ == AccountList::FixedAssets) {
            r.balance = m.Value(kLast, row);
        } else {
            r.taxable = Ticked(m, kLast, row);
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

void frmAccountList::Next() {
    const std::vector<ListedAccount> rows = Rows();
    const bool assets = kind_ == AccountList::FixedAssets;
    if (const auto problem = assets ? ValidateFixedAssets(rows) : ValidateExpenses(rows)) {
        ShowMessage(problem->message, Icon::Information, kWizardTitle);
        // The cursor goes to the name cell whichever cell of the row caused the message.
        grid_->FocusCell(kName, problem->row);
        return;
    }
    // Set only after the checks, so their message box is not shown under the wait cursor.
    WaitCursor wait;
    const auto& company = context_.gCompanyCommon;
    // The lambda holds rows by reference, which is enough because SaveStep's result is awaited
    // here. The window closes only on true; otherwise the grid keeps its entries.
    if (SaveStep(company, [&] { return assets ? CreateFixedAssets(company, rows) : CreateExpenses(company, rows); })) {
        accept();
    }
}

}  // namespace veltrano::wizard
