/*
 * Collects the opening capital of a new company from one amount box and up to three grids. The
 * company type gives layout_, and layout_ decides which grids are shown, which are read and what
 * is checked and created. Entries gathers the input, Next has it checked and saved, and
 * PartnerCellLeft fills a partner's amount from the balance box while the user types. The partner
 * and loan grids have a rate in column 3 and the amount in column 4; the current accounts grid has
 * no rate and its amount is in column 3.
 */
#include "wizard/frmAccounts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"
#include "wizard/StepButtons.h"
#include "wizard/WizardAccounts.h"
#include "wizard/WizardGrid.h"

namespace veltrano::wizard {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A hidden column of width 0 for a two-character code.
WizardColumn Code(const char* heading) { return {heading, GridCellKind::Text(2), 0, true}; }
WizardColumn Name() { return {"Name", GridCellKind::Text(50), 24}; }
WizardColumn Percent(const char* heading) { return {heading, GridCellKind::Number(2, 0, 100), 12}; }
// The limit holds both ways, so Amount(99999999.99) also takes negative amounts down to
// -99999999.99.
WizardColumn Amount(double limit) { return {"Amount", GridCellKind::Number(2, -limit, limit), 14}; }

// Adding content to the layout makes the frame its parent, whatever parent it was built with.
// Hiding the frame therefore hides the grid too.
QGroupBox* Frame(const char* name, const QString& caption, QWidget* content, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(content);
    return frame;
}

// The data rows of a grid: name (trimmed), rate (column 3 where the grid
// has one) and amount.
std::vector<CapitalRow> RowsOf(WizardGrid& grid, bool hasRate) {
    // Only DataRows() rows are read, not every row the grid shows. Column numbers here must follow
    // the column lists in the constructor.
    std::vector<CapitalRow> rows;
    GridModel& m = grid.Model();
    for (int row = 1; row <= grid.Rows().DataRows(); ++row) {
        CapitalRow r;
        r.name = std::string(TrimBlanks(m.Text(2, row)));
        // Without a rate column everything after the name moves one to the left: the amount is
        // read from column 4 with a rate and from column 3 without, and the rate is set to 0.
        r.rate = hasRate ? m.Value(3, row) : 0;
        r.amount = m.Value(hasRate ? 4 : 3, row);
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

// Codes are compared exactly, so "pro" is as unknown as any other text. The owner's two types
// share one text apart from its first sentence, as do the two limited company types.
std::string frmAccounts::HelpText(std::string_view typeCode) {
    if (typeCode == "PRO" || typeCode == "IND") {
        const char* first =
            typeCode == "PRO" ? "This window creates Proprietory Company with Owner's Capital Account with Opening Balance."
                              : "This window creates Individual Company with Owner's Capital Account with Opening Balance.";
        return std::string(first) + "\r\n\r\n1. Enter the Opening Balance amount in given field.\r\n";
    }
    if (typeCode == "PAR") {
        return HelpParagraphs({"This window creates Partner`s Accounts with Opening Balance.",
                               "1. Enter Partner`s Capital Opening Balance amount in given field.",
                               "2. Enter Partner`s share Accounts with Opening Balance amount and Percentage Rate.",
                               "3. Enter Partner`s Loan Accounts with Opening Balance amount and Rate Of Interest.",
                               "4. Enter Partner`s Current Accounts with Opening Balance amount in given field."});
    }
    if (typeCode == "PRL" || typeCode == "PUL") {
        const std::string first = std::string("This window creates ") + (typeCode == "PRL" ? "Private" : "Public") +
                                  " Ltd. Company with Share Capital & Director`s Accounts with Opening Balance.";
        return HelpParagraphs({first, "1. Enter Share Capital Opening Balance amount in given field.",
                               "2. Enter Director`s Loan Accounts with Opening Balance amount and Rate Of Interest.",
                               "3. Enter Director`s Current Accounts with Opening Balance amount in given field."});
    }
    return {};
}

// Builds all three grids whatever the company type and then hides the frames that layout_ does not
// need. The pointers are thus valid for every type, and the rest of the class tests layout_ rather
// than the pointers.
frmAccounts::frmAccounts(COMPGBL& context, QWidget* parent)
    : QDialog(parent), context_(context), layout_(CapitalLayoutOf(context.company.CompanyType)) {
    setObjectName("frmAccounts");
    setWindowTitle(QString(kWizardTitle) + " - Accounts Creation");
    auto* lblStart = new QLabel("Enter Capital Accounts with Opening Balance For Company.", this);
    lblStart->setObjectName("lblStart");

    auto* FramCapital = new QGroupBox(this);
    FramCapital->setObjectName("FramCapital");
    TxtBalance_ = AddAmountRow(*FramCapital, "LblName", Q(layout_.capitalTitle), "TxtBalance").box;

    // The share amount is limited to 99,999,999.99, while loans and current accounts go up to
    // 9,999,999,999.
    ssPartner_ = new WizardGrid({"ssPartner", "cmdAddRowPartner", "cmdDeleteRowPartner"},
                                {Code("Sub Category code"), Name(), Percent("Percentage (%)"), Amount(99999999.99)}, 2,
                                "Please enter Partner name(Account Title)", this);
    ssLoan_ = new WizardGrid({"ssLoan", "cmdAddRowLoan", "CmdDeleteRowLoan"},
                             {Code("Sub Category Code"), Name(), Percent("Interest Rate (%)"), Amount(9999999999)}, 2,
                             "Please enter Partner`s Loan(Account Title)", this);
    ssCurrent_ = new WizardGrid({"ssCurrent", "cmdAddRowCurrent", "CmddeleteRowCurrent"},
                                {Code("Sub Category code"), Name(), Amount(9999999999)}, 2,
                                "Please enter Current Account(Account Title)", this);
    // The first row's numbers start at 0 instead of empty. Notify::No keeps this from being
    // handled as typing, which would bring in the entry row's name rule before the user has done
    // anything.
    for (WizardGrid* grid : {ssPartner_, ssLoan_}) {
        grid->Model().SetValue(3, 1, 0, GridModel::Notify::No);
        grid->Model().SetValue(4, 1, 0, GridModel::Notify::No);
    }
    // Column 3 is the amount here, so there is no column 4 to set.
    ssCurrent_->Model().SetValue(3, 1, 0, GridModel::Notify::No);
    FramPartner_ = Frame("FramPartner", "Partner`s share ", ssPartner_, this);
    FramLoan_ = Frame("FramLoan", Q(layout_.loanCaption), ssLoan_, this);
    FramCurrent_ = Frame("FramCurrent", Q(layout_.currentCaption), ssCurrent_, this);
    FramPartner_->setVisible(layout_.partners);
    FramLoan_->setVisible(layout_.loans);
    FramCurrent_->setVisible(layout_.currents);
    // The hidden code of row 1 is written only for the grids in use: CP for partners, CU for
    // current accounts, CL for loans.
    if (layout_.partners) ssPartner_->Model().SetText(1, 1, "CP", GridModel::Notify::No);
    if (layout_.currents) ssCurrent_->Model().SetText(1, 1, "CU", GridModel::Notify::No);
    if (layout_.loans) ssLoan_->Model().SetText(1, 1, "CL", GridModel::Notify::No);
    // Only the partner grid reacts to a left cell, since its amount alone is worked out from the
    // balance box.
    ssPartner_->onLeaveCell = [this](int col, int row, int, int) { PartnerCellLeft(col, row); };

    auto* LblNote = new QLabel(Q(BalanceNote(context_.company.from)), this);
    LblNote->setObjectName("LblNote");
    LblNote->setStyleSheet("color: red");
    const StepButtonRow buttons =
        AddStepButtons(*this, LblNote, HelpText(context_.company.CompanyType), [this] { Next(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStart);
    layout->addWidget(FramCapital);
    layout->addWidget(FramPartner_, 1);
    layout->addWidget(FramLoan_, 1);
    layout->addWidget(FramCurrent_, 1);
    layout->addStretch(0);
    layout->addLayout(buttons.row);
    FormatWhenLeft(*this, TxtBalance_);
    ResizeToDesigned(*this, {TwipsToPixels(8500), TwipsToPixels(5820)});
}

// Reacts to the percentage column alone. With 100000 in the balance box and 25 in column 3 of row
// 2, it puts ShareAmount(100000, 25) in column 4 of row 2. It runs whenever the cell is left,
// changed or not, so passing through the percentage replaces an amount typed by hand.
void frmAccounts::PartnerCellLeft(int col, int row) {
    if (col != 3) return;
    GridModel& m = ssPartner_->Model();
    m.SetValue(4, row, ShareAmount(Val(TxtBalance_->text().toStdString()), m.Value(3, row)));
}

// Grids the layout does not use are left out, so their lists stay empty and the zeros set in the
// constructor never count as input. The balance travels as text and is not converted here.
CapitalEntries frmAccounts::Entries() const {
    CapitalEntries entries;
    entries.balanceText = TxtBalance_->text().toStdString();
    if (layout_.partners) entries.partners = RowsOf(*ssPartner_, true);
    if (layout_.loans) entries.loans = RowsOf(*ssLoan_, true);
    if (layout_.currents) entries.currents = RowsOf(*ssCurrent_, false);
    return entries;
}

void frmAccounts::Next() {
    CapitalEntries entries = Entries();
    const auto problem = ValidateCapital(layout_, entries);
    // Set from entries after the check, problem or not, so the box shows the very text that
    // CreateCapitalAccounts will receive.
    TxtBalance_->setText(Q(entries.balanceText));
    if (problem) {
        ShowMessage(problem->message, Icon::Information, kWizardTitle);
        // Finds the grid the problem belongs to; nullptr stands for every other field and sends
        // the focus to the balance box.
        WizardGrid* grid = problem->field == CapitalField::Partners ? ssPartner_
                           : problem->field == CapitalField::Loans  ? ssLoan_
                           : problem->field == CapitalField::Currents ? ssCurrent_
                                                                      : nullptr;
        if (!grid) {
            TxtBalance_->setFocus();
        } else if (problem->row > 0) {
            grid->FocusCell(problem->column, problem->row);
        } else {
            grid->View().setFocus();
        }
        return;
    }
    WaitCursor wait;
    // entries is the checked object itself, not a second reading of the controls, so what was
    // checked is what is written.
    if (SaveStep(context_.gCompanyCommon, [&] { return CreateCapitalAccounts(context_.gCompanyCommon, layout_, entries); })) {
        accept();
    }
}

}  // namespace veltrano::wizard
