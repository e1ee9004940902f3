/*
 * Builds either of two similar entry windows from one kind value, which picks the captions,
 * control names, columns, number limits and help text. The constructor fills two grids from a
 * table of two sides and keeps a pointer to each; Next later copies both grids into plain rows,
 * has them checked and hands the same copy on to be saved. The kind must stay fixed for the
 * window's life, because the column numbers depend on it. The context is held by reference and
 * must outlive the window.
 */
#include "wizard/frmGivenTaken.h"

#include <QGroupBox>
#include <QLabel>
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

// What differs between the upper and lower half of a window. The pointers refer to string
// literals, so nothing here needs freeing.
struct GridSide {
    WizardGridNames names;
    const char* frame;
    const char* heading;
    const char* headingName;
    const char* emptyName;
};

}  // namespace

std::string frmGivenTaken::HelpText(GivenTaken kind) {
    if (kind == GivenTaken::Loans) {
        return HelpLines({"Loans Accounts.", "",
                          "This window will create the loans account with given opening balance and Rate of Interest.",
                          "Depending on the type of Loans Taken or Given.", "",
                          "1. Enter the account Details with opening balance and Rate Of Interest."});
    }
    return HelpLines({"Advance Accounts", "", "This window will create the Advance given or Taken type of account",
                      "   with given opening balance.", "", "1. Enter the account Details with opening balance.",
                      "   In advances given or advances taken Accounts.", ""});
}

frmGivenTaken::frmGivenTaken(GivenTaken kind, COMPGBL& context, QWidget* parent)
    : QDialog(parent), kind_(kind), context_(context) {
    const bool loans = kind == GivenTaken::Loans;
    setObjectName(loans ? "frmLoans" : "frmAdvance");
    setWindowTitle(QString(kWizardTitle) + (loans ? " - Loan Accounts" : " - Advance Accounts"));

    const GridSide sides[2] = {
        loans ? GridSide{{"ssLoanGiven", "cmdAddRowLoanGiven", "cmdDeleteRowLoanGiven"}, "FramLoanGiven",
                         "Specify the Loan(s) Given Accounts with Opening Balance and the Rate of Interest.", "lblStart",
                         "Please enter Loan Given(Account Title)"}
              : GridSide{{"ssAdvanceGiven", "cmdAddRowAdvanceGiven", "CmdDeleteRowAdvanceGiven"}, "FramAdvanceGiven",
                         "Specify Advance(s) Given Accounts with their opening balances.", "lblStart",
                         "Please enter Advance given(Account Title)"},
        loans ? GridSide{{"ssLoanTaken", "cmdAddRowLoanTaken", "CmdDeleteRowLoanTaken"}, "FramLoanTaken",
                         "Specify the Loan(s) Taken Accounts with Opening Balance and the Rate of Interest.", "Label1",
                         "Please enter Loan Taken(Account Title)"}
              : GridSide{{"ssAdvanceTaken", "cmdAddRowAdvanceTaken", "CmdDeleteRowAdvanceTaken"}, "FramAdvanceTaken",
                         "Specify Advance(s) Taken Accounts with their opening balances.", "Label1",
                         "Please enter Advance taken(Account Title)"},
    };
    // The order here fixes the column numbers: the code comes first at width 0, so the name is
    // column 2, the number RowsOf reads. The name is narrower for loans to make room for the rate.
    std::vector<WizardColumn> columns = {{"Sub Category code", GridCellKind::Text(2), 0, true},
                                         {"Name", GridCellKind::Text(50), loans ? 35.5 : 45.75}};
    if (loans) {
        // The rate goes in before the amount, so the amount sits one column further right for
        // loans than for advances. Other code therefore asks RateColumn and AmountColumn for the
        // number, and this order must agree with them.
        columns.push_back({"Interest Rate (%)", GridCellKind::Number(2, 0, 100), 11});
        columns.push_back({"Amount", GridCellKind::Number(2, -99999999, 99999999), 12});
    } else {
        // Advances take amounts two digits longer than loans, up to 9,999,999,999 against
        // 99,999,999. Both accept negative amounts.
        columns.push_back({"Amount", GridCellKind::Number(2, -9999999999, 9999999999), 13.88});
    }
    auto* layout = new QVBoxLayout(this);
    WizardGrid* grids[2] = {};
    for (int side = 0; side < 2; ++side) {
        const GridSide& s = sides[side];
        auto* heading = new QLabel(s.heading, this);
        heading->setObjectName(s.headingName);
        auto* frame = new QGroupBox(this);
        frame->setObjectName(s.frame);
        grids[side] = new WizardGrid(s.names, columns, 2, s.emptyName, frame);
        // A name of blanks is a name here, as the step's check takes it.
        grids[side]->Rows().SetNameRule(EntryRows::NameRule::Empty);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget(grids[side]);
        // The first entry row shows its figures at nil; rows added later
        // start empty.
        GridModel& m = grids[side]->Model();
        // Advances have no rate column, so the rate may be set for loans alone.
        if (loans) m.SetValue(RateColumn(kind), 1, 0, GridModel::Notify::No);
        m.SetValue(AmountColumn(kind), 1, 0, GridModel::Notify::No);
        layout->addWidget(heading);
        layout->addWidget(frame, 1);
    }
    // Side 0 of the table is the given side and side 1 the taken. Swapping them would save loans
    // given as loans taken.
    given_ = grids[0];
    taken_ = grids[1];
    if (loans) {
        taken_->Model().SetColumnWidth(RateColumn(kind), 11.25);
        taken_->Model().SetColumnWidth(AmountColumn(kind), 11.87);
    }

    auto* LblNote = new QLabel(Q(BalanceNote(context_.company.from, loans ? "Balance As on '" : "Advance As on '")), this);
    LblNote->setObjectName("LblNote");
    LblNote->setStyleSheet(loans ? "color: red; font-size: 9.75pt" : "color: red");
    const StepButtonRow buttons = AddStepButtons(*this, LblNote, HelpText(kind_), [this] { Next(); });
    layout->addLayout(buttons.row);
    ResizeToDesigned(*this, {TwipsToPixels(8500), TwipsToPixels(5820)});
}

// Copies the rows 1 to DataRows of one grid, so grid row n becomes element n - 1; a grid with no
// data rows gives an empty list. For advances the rate is a plain 0 and no rate column is read.
std::vector<GivenTakenRow> frmGivenTaken::RowsOf(WizardGrid& grid) const {
    std::vector<GivenTakenRow> rows;
    GridModel& m = grid.Model();
    for (int row = 1; row <= grid.Rows().DataRows(); ++row) {
        rows.push_back({m.Text(2, row), kind_ == GivenTaken::Loans ? m.Value(RateColumn(kind_), row) : 0,
                        m.Value(AmountColumn(kind_), row)});
    }
    return rows;
}

void frmGivenTaken::Next() {
    // Both grids are read once, before the check, so what is saved is exactly what was checked.
    const GivenTakenEntries entries{RowsOf(*given_), RowsOf(*taken_)};
    // The problem carries its side, column and row, which lets the cursor land on the cell to
    // correct once the message is closed.
    if (const auto problem = ValidateGivenTaken(kind_, entries)) {
        ShowMessage(problem->message, Icon::Information, kWizardTitle);
        (problem->taken ? taken_ : given_)->FocusCell(problem->column, problem->row);
        return;
    }
    // Set after the check so that the message above appears under the normal cursor; it lasts
    // until the function returns.
    WaitCursor wait;
    const auto& company = context_.gCompanyCommon;
    // The window closes only when SaveStep reports success.
    if (SaveStep(company, [&] { return CreateGivenTaken(company, kind_, entries); })) accept();
}

}  // namespace veltrano::wizard
