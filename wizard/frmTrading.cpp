/*
 * Runs the closing stock and trading account dialog as a small state machine: one Next handler
 * advances stage_, checks the visible frame and swaps it for the following one. A stage that
 * refuses its input leaves stage_ where the same check runs again on the next click. The accepted
 * stock value waits in closingStock_, and the account names stay in their grids, hidden or not,
 * until the purchase stage gathers them for one save. Only a successful save fills
 * context_.openingStock and accepts the dialog.
 */
#include "wizard/frmTrading.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Numbers.h"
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

// Grid column of the account name, counted from 1: the second of the columns NamesGrid passes to
// WizardGrid.
constexpr int kName = 2;
constexpr const char* kStockRefused = "Please enter correct Balance";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Adding the content to the layout makes the frame its parent, whatever parent it was built with,
// so hiding or showing the frame takes the grid along.
QGroupBox* Frame(const char* name, QWidget* content, QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(content);
    return frame;
}

WizardGrid* NamesGrid(WizardGridNames names, QWidget* parent) {
    // Any edit of the entry row's name grows the grid; the stage's check
    // names a row left empty.
    auto* grid = new WizardGrid(names, {{"Sub Category code", GridCellKind::Text(2), 0, true},
                                        {"Name", GridCellKind::Text(50), 45}},
                                kName, std::string(), parent);
    grid->Rows().SetNameRule(EntryRows::NameRule::None);
    return grid;
}

}  // namespace

std::string frmTrading::HelpText() {
    return HelpLines({"Closing stock.", "", "This window will create opening and closing stock accounts.",
                      "1. Enter the closing stock value.", "", "", "Sales Accounts.", "",
                      "This window will create different Trading Account Of Sales Type.", "",
                      "1. Enter the Sales Accounts you want to create.", "", "", "Purchase Accounts.", "",
                      "This window will create different Trading Account Of Purchase Type.", "",
                      "1. Enter the Purchase Accounts you want to create."});
}

frmTrading::frmTrading(COMPGBL& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName("frmTrading");
    setWindowTitle(QString(kWizardTitle) + " - Closing Stock & Trading Account");
    lblStart_ = new QLabel("Enter Trading Account details Closing Stock Value.", this);
    lblStart_->setObjectName("lblStart");

    FramClosingStock_ = new QGroupBox(this);
    FramClosingStock_->setObjectName("FramClosingStock");
    const AmountRow stock = AddAmountRow(*FramClosingStock_, "LblClosingStock", kClosingStockTitle, "TxtClosingStock");
    LblClosingStock_ = stock.caption;
    TxtClosingStock_ = stock.box;

    ssSales_ = NamesGrid({"ssSales", "cmdAddRowSales", "CmdDeleteRowSales"}, this);
    ssPurchase_ = NamesGrid({"ssPurchase", "cmdAddRowPurchase", "CmdDeleteRowPurchase"}, this);
    FramSalesAccount_ = Frame("FramSalesAccount", ssSales_, this);
    FramPurchaseAccount_ = Frame("FramPurchaseAccount", ssPurchase_, this);
    // Both account frames start hidden; each is shown by the stage before it, once that stage's
    // check has passed.
    FramSalesAccount_->hide();
    FramPurchaseAccount_->hide();
    // These grids never fall below two rows and may lose their fixed row.
    for (WizardGrid* grid : {ssSales_, ssPurchase_}) grid->deleteRow = [grid] { DeleteTradingRow(grid->Model()); };

    auto* LblNote = new QLabel(Q(BalanceNote(context_.company.from, "Closing Stock As on '")), this);
    LblNote->setObjectName("LblNote");
    LblNote->setStyleSheet("color: red; font-size: 9.75pt");
    const StepButtonRow buttons = AddStepButtons(*this, LblNote, HelpText(), [this] { Next(); });
    buttons.next->setToolTip("Click  To Proceed Further");
    if (auto* cancel = findChild<QPushButton*>("cmdCancel")) cancel->setToolTip("Click to Exit Wizard");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStart_);
    layout->addWidget(FramClosingStock_);
    layout->addWidget(FramSalesAccount_, 1);
    layout->addWidget(FramPurchaseAccount_, 1);
    layout->addStretch(0);
    layout->addLayout(buttons.row);
    // editingFinished comes on Enter or when the box loses focus, so a value can be checked here
    // before Next checks it again through ClosingStockAtNext.
    connect(TxtClosingStock_, &QLineEdit::editingFinished, this, Guard([this] { ClosingStockLeft(); }));
    ResizeToDesigned(*this, {TwipsToPixels(8500), TwipsToPixels(5820)});
}

// Rewrites an accepted value with two decimals, so 1234.5 becomes 1234.50. A refused one is wiped,
// whereas ClosingStockStage leaves the typed text in the box.
void frmTrading::ClosingStockLeft() {
    if (const auto value = ClosingStockValue(TxtClosingStock_->text().toStdString())) {
        TxtClosingStock_->setText(Q(FormatNumber(*value, "#0.00")));
        return;
    }
    ShowMessage(kStockRefused, Icon::Information, kWizardTitle);
    TxtClosingStock_->clear();
    TxtClosingStock_->setFocus();
}

void frmTrading::FixedRow(WizardGrid& grid, const char* title) {
    GridModel& m = grid.Model();
    m.SetText(kName, 1, title, GridModel::Notify::No);
    m.SetCellKind(kName, 1, GridCellKind::StaticText());
    m.SetMaxRows(2);
}

// Empty rows are kept, so the name at index 0 is grid row 1 and positions match rows. The fixed
// title comes first, as in "Sales A/C", "Export Sales".
std::vector<std::string> frmTrading::NamesOf(WizardGrid& grid) {
    std::vector<std::string> names;
    for (int row = 1; row <= grid.Rows().DataRows(); ++row) names.push_back(grid.Model().Text(kName, row));
    return names;
}

void frmTrading::Next() {
    // Counted up before the work, so stage_ names the stage now running: the first click makes it
    // 1.
    ++stage_;
    const auto more = [](const char* question) {
        return Ask(question, Buttons::YesNo, Answer::Yes, Icon::Information, kWizardTitle) == Answer::Yes;
    };
    // No to a stage's question runs the next stage at once.
    if (stage_ == 1) {
        // A refused stage returns before the question is asked. Yes also returns, leaving the
        // sales frame open for more names; No moves stage_ to 2 and falls into the next block.
        if (!ClosingStockStage() || more("Do you want to create more than one Sales A/C ?")) return;
        ++stage_;
    }
    if (stage_ == 2) {
        if (!SalesStage() || more("Do you want to create more than one Purchase A/C ?")) return;
        ++stage_;
    }
    PurchaseStage();
}

bool frmTrading::ClosingStockStage() {
    const auto value = ClosingStockAtNext(TxtClosingStock_->text().toStdString());
    if (!value) {
        ShowMessage(kStockRefused, Icon::Information, kWizardTitle);
        TxtClosingStock_->setFocus();
        // Takes back the increment made in Next, 1 to 0, so the next click checks the closing
        // stock again.
        --stage_;
        return false;
    }
    closingStock_ = *value;
    TxtClosingStock_->setText(Q(FormatNumber(*value, "#0.00")));
    FramClosingStock_->hide();
    FramSalesAccount_->show();
    lblStart_->setText("Enter Sales Account details for Trading account.");
    // Done only after the check has passed, so a refused closing stock never resets the sales
    // grid.
    FixedRow(*ssSales_, kSalesTitle);
    return true;
}

bool frmTrading::SalesStage() {
    if (const auto problem = ValidateSales(NamesOf(*ssSales_))) {
        ShowMessage(problem->message, Icon::Information, kWizardTitle);
        ssSales_->FocusCell(kName, problem->row);
        // Goes from 2 back to 1, also when a No led here within the same click; the next click
        // repeats this stage and not the closing stock.
        --stage_;
        return false;
    }
    FramSalesAccount_->hide();
    lblStart_->setText("Enter Purchase Account details for Trading account.");
    FramPurchaseAccount_->show();
    FixedRow(*ssPurchase_, kPurchaseTitle);
    return true;
}

void frmTrading::PurchaseStage() {
    // A failed check or save leaves the purchase frame for another Next.
    stage_ = 2;
    // With stage_ at 2, the next click raises it to 3, which skips both blocks in Next and comes
    // straight back here.
    if (const auto problem = validatePurchase(NamesOf(*ssPurchase_))) {
        ShowMessage(problem->message, Icon::Information, kWizardTitle);
        ssPurchase_->FocusCell(kName, problem->row);
        return;
    }
    TradingEntries entries;
    entries.closingStock = closingStock_;
    entries.closingStockTitle = LblClosingStock_->text().toStdString();
    // Read again from the hidden sales grid, which still holds the names SalesStage accepted.
    entries.sales = NamesOf(*ssSales_);
    entries.purchases = NamesOf(*ssPurchase_);
    WaitCursor wait;
    const auto& company = context_.gCompanyCommon;
    OpeningStockEntry made;
    // The lambda fills made by reference while SaveStep runs it. On false the context keeps its
    // earlier opening stock and the dialog stays open.
    if (SaveStep(company, [&] { return CreateTrading(company, context_.company, entries, made); })) {
        context_.openingStock = std::move(made);
        stage_ = 3;
        // Ends exec() with Accepted, on which OpenQVInstallKit goes on to the following step.
        accept();
    }
}

}  // namespace veltrano::wizard
