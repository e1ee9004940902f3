/*
 * Runs the dialog's buttons, lookups and boxes over rules_, which holds the data and does the
 * checks. The lookups, row deletion, Clear and OK change rules_ first and then call ShowBoxes,
 * which copies its texts into the read-only boxes. The grid view works directly on the model
 * inside rules_, so a wrapped change event refreshes the boxes after an edit. The godown and item
 * lookups hand their results over through shared fields of g_, which are emptied before and after
 * use so that no choice leaks into the next lookup.
 */
#include "app/stock/frmBreakLot.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ScreenButtons.h"

namespace veltrano {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

frmBreakLot::frmBreakLot(ZRGBL& g, QWidget* parent) : QDialog(parent), g_(g), rules_(g) {
    setObjectName("frmBreakLot");
    setWindowTitle("Break Lot");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Every box is read-only: values enter through the lookups or the grid, and only ShowBoxes
    // writes the texts.
    auto box = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    txtGodown_ = box();
    txtGodown_->setObjectName("txtGodown");
    txtItem_ = box();
    txtItem_->setObjectName("txtItem");
    txtLotNo_ = box();
    txtLotNo_->setObjectName("txtLotNo");
    txtLotQty_ = box();
    txtLotQty_->setObjectName("txtLotQty");
    txtLotBalQty_ = box();
    txtLotBalQty_->setObjectName("txtLotBalQty");
    txtBreakupQty_ = box();
    txtBreakupQty_->setObjectName("txtBreakupQty");
    QFont bold = txtLotBalQty_->font();
    bold.setBold(true);
    txtLotBalQty_->setFont(bold);
    cmdGodown_ = new QPushButton("...", this);
    cmdGodown_->setObjectName("cmdGodown");
    cmdItem_ = new QPushButton("...", this);
    cmdItem_->setObjectName("cmdItem");
    cmdLot_ = new QPushButton("...", this);
    cmdLot_->setObjectName("cmdLot");
    cmdAddRow_ = new QPushButton("+", this);
    cmdAddRow_->setObjectName("cmdAddRow");
    cmdDeleteRow_ = new QPushButton("-", this);
    cmdDeleteRow_->setObjectName("cmdDeleteRow");
    cmdClear_ = new QPushButton("Clear", this);
    cmdClear_->setObjectName("cmdClear");
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    // Escape clears for the next break; only Cancel and the close box leave.
    SetScreenButtons(*this, nullptr, cmdClear_);
    ssBreakLot_ = new GridView(rules_.Grid(), this);
    ssBreakLot_->setObjectName("ssBreakLot");

    auto* fields = new QFormLayout;
    // The row layout is made without a parent because addRow takes ownership of it. A null button
    // would give a row with the box alone.
    auto withButton = [this](QLineEdit* e, QPushButton* b) {
        auto* row = new QHBoxLayout;
        row->addWidget(e);
        if (b) row->addWidget(b);
        return row;
    };
    fields->addRow("Godown", withButton(txtGodown_, cmdGodown_));
    fields->addRow("Item", withButton(txtItem_, cmdItem_));
    fields->addRow("Lot", withButton(txtLotNo_, cmdLot_));
    fields->addRow("Quantity", txtLotQty_);
    fields->addRow("Balance", txtLotBalQty_);
    fields->addRow("Breakup Qty", txtBreakupQty_);
    auto* rowButtons = new QVBoxLayout;
    rowButtons->addWidget(cmdAddRow_);
    rowButtons->addWidget(cmdDeleteRow_);
    rowButtons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(ssBreakLot_);
    top->addLayout(rowButtons);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClear_);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);

    // exec blocks until the dialog closes, and the callers read the result fields straight
    // afterwards. A replacement must likewise return only when the choice is in place.
    showExtLookup = [](frmExtLookup& d) { d.exec(); };
    showItemLookup = [](frmItemLkUp& d) { d.exec(); };
    pickLot = [this](ExtLookupRequest request) { return RunExtLookup(g_, std::move(request), 0, this); };
    connect(cmdGodown_, &QPushButton::clicked, this, Guard([this] { LookupGodown(); }));
    connect(cmdItem_, &QPushButton::clicked, this, Guard([this] { LookupItem(); }));
    connect(cmdLot_, &QPushButton::clicked, this, Guard([this] { LookupLot(); }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.AddRow();
                ssBreakLot_->setFocus();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteRow();
                ShowBoxes();
                ssBreakLot_->setFocus();
            }));
    connect(cmdClear_, &QPushButton::clicked, this, Guard([this] { ClearScreen(); }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { reject(); }));
    // The rules keep the grid's rows on its change events; Breakup Qty
    // follows after each.
    GridEvents& events = rules_.Grid().Events();
    // The handler already on the event is copied into inner before the assignment replaces it. It
    // runs first, so the breakup total is up to date when ShowBoxes reads it. It is called without
    // a test for empty, so rules_ must have installed its handler before this point.
    events.change = [this, inner = events.change](int col, int row) {
        inner(col, row);
        ShowBoxes();
    };

    // With security active, only OK and the godown button are registered for access control. The
    // item and lot buttons then copy the godown button's state, so this must follow
    // ApplyFormControls: if that call disables cmdGodown_, all three lookups end up disabled.
    if (g_.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"M", cmdOK_}, "M");
            controls.Add({"I", cmdGodown_}, "I");
            ApplyFormControls(g_, controls, kBreakLotProgramId, SystemDatabasePassword());
            cmdItem_->setEnabled(cmdGodown_->isEnabled());
            cmdLot_->setEnabled(cmdGodown_->isEnabled());
        });
    }
    // Runs with or without security, so the boxes start with the rules' own initial texts.
    ShowBoxes();
}

// Members such as rules_ are destroyed before the Qt base class deletes child widgets, so a view
// left to Qt would outlive its grid. Deleting the child here also takes it off the parent's list,
// so it is not deleted twice.
frmBreakLot::~frmBreakLot() {
    // The view observes the rules' grid: it goes first.
    delete ssBreakLot_;
}

// Centres on the first showing only; if the dialog is hidden and shown again, it stays where the
// user moved it.
void frmBreakLot::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (centred_) return;
    centred_ = true;
    CentreOnScreen(*this);
}

// Offers the PartyMaster rows whose PartyType is GD and passes the chosen code and name to the
// rules. Slot 0 of the result is read as the code and slot 1 as the name, the same order as the
// two query columns.
void frmBreakLot::LookupGodown() {
    ExtLookupRequest request;
    request.query.table = "PartyMaster";
    request.query.columns = {LookupColumn{"PartyMaster", "PartyCode", "", "", 0, false},
                             LookupColumn{"PartyMaster", "PartyName", "", "", 0, false}};
    request.query.where = {LookupCondition{"PartyMaster", "PartyType", LookupOp::Eq, Value("GD")}};
    // Emptied first so that closing the lookup without a choice leaves slot 0 empty, which is the
    // test for no choice below.
    g_.gExtLookupResult = {};
    g_.gExtLookupFindIndex = 1;
    {
        // The inner block destroys the lookup before its result is read; the result survives
        // because it sits in g_, not in the dialog.
        frmExtLookup lookup(g_, std::move(request), CompanyDbOf(g_), this);
        lookup.Rules().findIndex = 1;
        showExtLookup(lookup);
    }
    // These must be copies, because the next call clears the shared slots. Clearing before the
    // empty test leaves the slots clean on both paths.
    const std::string code = g_.gExtLookupResult[0], name = g_.gExtLookupResult[1];
    ClearExtLookupGlobals(g_);
    if (code.empty()) return;
    rules_.ChooseGodown(code, name);
    ShowBoxes();
}

// The two shared strings are cleared before the lookup so that an old code is not taken for a new
// choice, and again afterwards for the next user. An empty code leaves the rules' item as it was.
void frmBreakLot::LookupItem() {
    g_.gItemLookupCode.clear();
    g_.gItemLookupName.clear();
    {
        frmItemLkUp lookup(g_, this);
        showItemLookup(lookup);
    }
    if (!g_.gItemLookupCode.empty()) rules_.ChooseItem(g_.gItemLookupCode, g_.gItemLookupName);
    g_.gItemLookupCode.clear();
    g_.gItemLookupName.clear();
    ShowBoxes();
}

// Unlike the godown and item lookups, the picked row goes to the rules even when it is all empty,
// so ChooseLot has to deal with no choice itself.
void frmBreakLot::LookupLot() {
    rules_.ChooseLot(pickLot(rules_.LotLookup()));
    ShowBoxes();
}

// Copies one way, from rules_ to the screen. Any new code that changes the rules outside the
// grid's change event must call this, or the boxes keep their old texts.
void frmBreakLot::ShowBoxes() {
    txtGodown_->setText(Q(rules_.txtGodown));
    txtItem_->setText(Q(rules_.txtItem));
    txtLotNo_->setText(Q(rules_.txtLotNo));
    txtLotQty_->setText(Q(rules_.LotQtyText()));
    txtLotBalQty_->setText(Q(rules_.BalanceText()));
    txtBreakupQty_->setText(Q(rules_.BreakupQtyText()));
}

// Leaves the dialog open whatever the outcome; the boxes then show the state in which the rules
// ended.
void frmBreakLot::Ok() {
    // Taking the focus back commits a cell still being typed in, through the
    // grid's change events, before the checks read the rows.
    ssBreakLot_->setFocus();
    rules_.OK();
    ShowBoxes();
}

// Clears the rules and redraws from them, rather than emptying the boxes, which would leave the
// old data in place behind a blank screen.
void frmBreakLot::ClearScreen() {
    rules_.Clear();
    ShowBoxes();
}

}  // namespace veltrano
