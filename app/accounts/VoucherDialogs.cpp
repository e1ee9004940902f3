/*
 * Provides what the voucher entry screens share: field and button makers, list and bill dialogs,
 * and the form base that joins widgets to a rules object. Handlers mostly follow one path: the
 * fields are read into the rules, the rules act, and the fields or totals are shown again. Three
 * flags keep nested events apart: billLookupOpen_ while a dialog is up or the code moves the
 * cursor itself, saving_ during OK, and leavingGrid_ while the grid loses the focus. The widgets
 * have to be made before they are laid out or connected.
 */
#include "app/accounts/VoucherDialogs.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include "app/accounts/HelpTags.h"
#include "app/accounts/VoucherGrid.h"
#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/zrlookup.h"
#include "app/shell/zrcblookup.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {
namespace voucher {

QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool right, bool locked) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (right) e->setAlignment(Qt::AlignRight);
    // Locked fields are read-only but not disabled, so their text can still be selected and
    // copied.
    if (locked) {
        e->setReadOnly(true);
        e->setStyleSheet("background-color: #c0c0c0");
    }
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog, an auto-default button can be pressed by Enter typed in another field.
    b->setAutoDefault(false);
    return b;
}


// A missing date becomes an invalid QDate, and FromQDate turns that back into no date, so an empty
// date box survives the round trip.
QDate ToQDate(const std::optional<Date>& d) { return d ? QDate(d->Year(), d->Month(), d->Day()) : QDate(); }

std::optional<Date> FromQDate(const QDate& d) {
    if (!d.isValid()) return std::nullopt;
    return Date::FromParts(d.year(), d.month(), d.day());
}

std::string PickFromList(ZRGBL& g, ExtLookupRequest request, QWidget* parent, int lookIn, int resultColumn) {
    // The choice comes back through the globals in g. They are emptied before the dialog, so that
    // an earlier choice is not taken for this one, and cleared again once the result has been
    // copied out.
    g.gExtLookupResult = {};
    g.gExtLookupFindIndex = lookIn;
    {
        frmExtLookup lookup(g, std::move(request), CompanyDbOf(g), parent);
        lookup.exec();
    }
    std::string chosen = g.gExtLookupResult.at(static_cast<std::size_t>(resultColumn));
    ClearExtLookupGlobals(g);
    return chosen;
}

// Code and name are overwritten even when nothing was chosen, so a caller that wants to keep its
// old values passes fresh strings and copies them only on true, as GridKeyDown does.
bool PickCode(ZRGBL& g, CodeNameRequest request, QWidget* parent, std::string& code, std::string& name) {
    LookupChoice chosen = RunCodeNameLookup(g, std::move(request), SystemDatabasePassword(), parent);
    code = std::move(chosen.code);
    name = std::move(chosen.name);
    return !code.empty();
}

void ToggleNarration(VoucherGrid& grid) {
    GridModel& m = grid.Model();
    if (m.IsColumnHidden(vcol::kNarration)) {
        m.SetColumnHidden(vcol::kNarration, false);
        // Showing the column sets its standard width again; a width it had before is not restored.
        m.SetColumnWidth(vcol::kNarration, kNarrationWidth);
    } else {
        m.SetColumnHidden(vcol::kNarration, true);
    }
}

// A key used here is set to zero, which tells the caller it is spent; other keys keep their code.
// Column and row are read once at the start, so what is chosen goes to the cell where the key was
// pressed, wherever the cursor stands later.
void GridKeyDown(ZRGBL& g, VoucherRules& rules, int& keyCode, int shift, QWidget* parent, bool& lookupOpen,
                 const std::function<CodeNameRequest()>& rowAccounts, GridLookupCaptions captions) {
    VoucherGrid& grid = rules.Grid();
    GridModel& m = grid.Model();
    const int col = m.ActiveCol();
    const int row = m.ActiveRow();
    if (keyCode == kGridKeyInsert && shift == 0) {
        // While this flag is set, GridLeaveCell returns at once and the form's focusLeft handler
        // does nothing, so neither the dialog taking the focus nor the move to the kind column
        // sets off the checks of leaving a cell.
        lookupOpen = true;
        if (col == vcol::kAccount) {
            std::string code, name;
            if (PickCode(g, rowAccounts(), parent, code, name)) {
                grid.Write(vcol::kAccount, row, code);
                grid.Write(vcol::kName, row, name);
                m.SetActiveCell(vcol::kKind, row);
            }
            // Both calls run even when the list was closed without a choice.
            grid.EntryRowChanged(m.ActiveRow());
            rules.RowAccountChanged(row);
        } else if (col == vcol::kNarration || col == vcol::kBank) {
            const std::string chosen =
                PickFromList(g,
                             col == vcol::kNarration ? AttributeLookup("CB", captions.narration)
                                                     : AttributeLookup("BK", captions.bank),
                             parent);
            if (!chosen.empty()) grid.Write(col, row, chosen);
        }
        lookupOpen = false;
        keyCode = 0;
        return;
    }
    // Insert is taken with no modifier and N only with Ctrl alone, so a plain N typed into an
    // account or narration remains text.
    if (keyCode == 'N' && shift == kGridCtrlMask && (col == vcol::kAccount || col == vcol::kNarration)) {
        ToggleNarration(grid);
        keyCode = 0;
    }
}

}  // namespace voucher

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

VoucherForm::VoucherForm(ZRGBL& g, const QString& tag, QWidget* parent) : ScreenFrame(tag, parent), g_(g) {
    // The way the bill dialog is shown is held as a function, so it can be replaced without
    // changing PickPendingBill. By default it is modal and returns when the dialog closes.
    showBillLookup = [](zrcblookup& d) { d.exec(); };
}

// Button 0 lists vouchers and button 1 accounts. HeaderLayout and ConnectCommon use both, so a
// form that calls them has to ask for at least two.
void VoucherForm::MakeNumberFields(int lookups) {
    txtvoucherno_ = voucher::Field(this, "txtvoucherno", 20);
    for (int i = 0; i < lookups; ++i)
        cmdlkupcode_[i] = voucher::Button(this, ("cmdlkupcode(" + std::to_string(i) + ")").c_str(), "...");
    TxtDate_ = new NullableDateEdit(this);
    TxtDate_->setObjectName("TxtDate");
}

void VoucherForm::MakeAccountFields(const char* balanceName) {
    cmdOK_ = voucher::Button(this, "cmdOK", "O&K");
    txtaccount_ = voucher::Field(this, "txtaccount", 7);
    txtaccountname_ = voucher::Field(this, "txtaccountname", 100, false, true);
    txtBalance_ = voucher::Field(this, balanceName, 20, true, true);
    cmdCancel_ = voucher::Button(this, "cmdCancel", "&Cancel");
    SetCancelButton(cmdCancel_);
    ZRGBL& g = g_;
    // The setting is read from g whenever it is asked for, not copied here, so a later change
    // takes effect; g therefore has to outlive the form.
    SetCloseSetting([&g] { return g.gFormCloseCnf; });
}

void VoucherForm::MakeGrid(const char* gridName) {
    // The view shows the model inside the rules, so the rules have to exist by now. ConnectCommon
    // hooks its events to that same model.
    gridView_ = new GridView(Rules().Grid().Model(), this);
    gridView_->setObjectName(gridName);
    cmdAddRow_ = voucher::Button(this, "cmdAddRow", "+");
    cmdDeleteRow_ = voucher::Button(this, "cmdDeleteRow", "-");
    // OK and Cancel are made with the account, before the fields below it;
    // Tab reaches them after the lines, where they stand.
    if (cmdOK_ && cmdCancel_) {
        setTabOrder(cmdDeleteRow_, cmdOK_);
        setTabOrder(cmdOK_, cmdCancel_);
    }
}

void VoucherForm::MakeTotal() {
    TxtTotal_ = voucher::Field(this, "TxtTotal", 20, true);
    TxtTotal_->setReadOnly(true);
    TxtTotal_->setStyleSheet("color: blue; background-color: #ffffe0");
    lblTotalCrDr_ = new QLabel("Cr.", this);
    lblTotalCrDr_->setObjectName("lblTotalCrDr");
}

// Covers just the part of the voucher common to the forms. A date box left empty gives a header
// without a date.
void VoucherForm::ReadHeader(VoucherHeader& h) const {
    h.voucherNo = S(txtvoucherno_);
    h.date = voucher::FromQDate(TxtDate_->Value());
    h.account = S(txtaccount_);
    h.accountName = S(txtaccountname_);
    h.balance = S(txtBalance_);
}

void VoucherForm::ShowHeader(const VoucherHeader& h) {
    txtvoucherno_->setText(Q(h.voucherNo));
    TxtDate_->SetValue(voucher::ToQDate(h.date));
    {
        // An account shown is not one typed: the title and balance stay.
        const QSignalBlocker blockAccount(txtaccount_);
        txtaccount_->setText(Q(h.account));
    }
    txtaccountname_->setText(Q(h.accountName));
    txtBalance_->setText(Q(h.balance));
}

// Places widgets that MakeNumberFields and MakeAccountFields have made, so both come first. The
// caller supplies the one box that differs, with its label.
QGridLayout* VoucherForm::HeaderLayout(const char* boxLabel, QWidget* box) {
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("&Voucher No.", this), 0, 0);
    fields->addWidget(txtvoucherno_, 0, 1);
    fields->addWidget(cmdlkupcode_[0], 0, 2);
    fields->addWidget(new QLabel("Da&te", this), 0, 3);
    fields->addWidget(TxtDate_, 0, 4);
    fields->addWidget(new QLabel(boxLabel, this), 0, 5);
    fields->addWidget(box, 0, 6);
    fields->addWidget(cmdOK_, 0, 7);
    fields->addWidget(new QLabel("&Account", this), 1, 0);
    fields->addWidget(txtaccount_, 1, 1);
    fields->addWidget(cmdlkupcode_[1], 1, 2);
    fields->addWidget(txtaccountname_, 1, 3, 1, 2);
    fields->addWidget(txtBalance_, 1, 5, 1, 2);
    fields->addWidget(cmdCancel_, 1, 7);
    return fields;
}

QLayout* VoucherForm::GridLayout() {
    auto* rowButtons = new QVBoxLayout;
    rowButtons->addWidget(cmdAddRow_);
    rowButtons->addWidget(cmdDeleteRow_);
    rowButtons->addStretch();
    auto* grid = new QHBoxLayout;
    // The stretch factor gives the spare width to the grid, leaving the row buttons at their own
    // size.
    grid->addWidget(gridView_, 1);
    grid->addLayout(rowButtons);
    return grid;
}

QHBoxLayout* VoucherForm::ModeButtons() {
    auto* buttons = new QHBoxLayout;
    // The mode buttons are created here, not just arranged. ApplyRights and SetCommonHelpTags look
    // them up afterwards, so this has to run before them.
    for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(m));
    buttons->addStretch();
    return buttons;
}

// Joins the events to the rules and needs the account fields, the grid and two lookup buttons to
// be there already. The filter acts just on the widgets in the list, so one left out gets no
// leaving checks and no Insert key.
void VoucherForm::ConnectCommon(std::initializer_list<QWidget*> watched) {
    GridEvents& events = Rules().Grid().Model().Events();
    events.change = [this](int col, int row) {
        RunGuarded([&] {
            // The rules work on their own copy of the fields, so what was typed outside the grid
            // is read in before they judge the changed cell.
            ReadFields();
            Rules().CellChanged(col, row);
            ShowTotals();
        });
    };
    events.leaveCell = [this](int col, int row, int, int, bool& cancel) {
        RunGuarded([&] { GridLeaveCell(col, row, cancel); });
    };
    events.keyDown = [this](int& keyCode, int shift) { RunGuarded([&] { GridKeyDown(keyCode, shift); }); };

    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));

    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdlkupcode_[0], &QPushButton::clicked, this, Guard([this] { VoucherLookup(); }));
    connect(cmdlkupcode_[1], &QPushButton::clicked, this, Guard([this] { AccountLookup(); }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                // By the time the button acts, losing the focus has put the grid's cursor back on
                // row 1; currentRow_ still holds the row the clerk was on.
                Rules().AddRowAt(currentRow_);
                GridModel& m = Rules().Grid().Model();
                // A remembered row that is below 1 or not above the last row leads to the first:
                // with 10 rows, 4 stays 4, while 0 and 10 become 1.
                const int row = currentRow_ >= 1 && currentRow_ < m.MaxRows() ? currentRow_ : 1;
                // The flag makes this move a silent one: no account check and no bill dialog for
                // the cell being left.
                billLookupOpen_ = true;
                m.SetActiveCell(vcol::kAccount, row);
                billLookupOpen_ = false;
                gridView_->setFocus();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                Rules().DeleteRowAt(currentRow_);
                ShowTotals();
                GridModel& m = Rules().Grid().Model();
                // The remembered row may have vanished with the deletion: if 10 was the last and 9
                // rows remain, the cursor goes to 9.
                const int row = std::clamp(currentRow_, 1, m.MaxRows());
                billLookupOpen_ = true;
                m.SetActiveCell(vcol::kAccount, row);
                billLookupOpen_ = false;
                gridView_->setFocus();
            }));
    // Just an emptied account acts at once. A code being typed waits until the field is left, when
    // the event filter calls AccountLeft.
    connect(txtaccount_, &QLineEdit::textChanged, this, Guard([this](const QString& text) {
                if (!text.isEmpty()) return;
                txtaccountname_->clear();
                txtBalance_->setText("0.00");
            }));
    // Leaving the grid remembers the row for the row buttons and puts the
    // cursor back on the first cell, so the next visit starts at the top.
    connect(gridView_, &GridView::focusLeft, this, Guard([this] {
                // A dialog or the save also takes the focus from the grid; acting on that would
                // move the cursor under it and overwrite the remembered row.
                if (billLookupOpen_ || saving_) return;
                GridModel& m = Rules().Grid().Model();
                currentRow_ = m.ActiveRow();
                ReadFields();
                // The move to the first cell still runs the checks of the cell left, but with this
                // flag GridLeaveCell queues no bill dialog.
                const QScopedValueRollback<bool> leaving(leavingGrid_, true);
                // An account refused on the way out keeps the clerk on it.
                if (!m.SetActiveCell(vcol::kAccount, 1)) gridView_->setFocus();
            }));
    for (QWidget* w : watched) w->installEventFilter(this);
    SetInsertLookupHint(txtaccount_, kInsertListsHint);
}

void VoucherForm::SetCommonHelpTags() {
    SetHelpTags({
        {txtvoucherno_, "Voucher Number.", true},
        {txtaccount_, "Account Number.", true},
        {txtBalance_, "Voucher Date.", true},
        {TxtTotal_, "Voucher Date.", true},
        {gridView_, "Detailed Entries Of Transactions.", true},
        {cmdOK_, "", true},
        {cmdCancel_, "", true},
        {cmdlkupcode_[0], "", true},
        {cmdlkupcode_[1], "", true},
        {ModeButton(FormMode::New), "", true},
        {ModeButton(FormMode::Modify), "", true},
        {ModeButton(FormMode::Delete), "", true},
        {ModeButton(FormMode::Inquiry), "", true},
    }, this);
}

void voucher::RunBillDialog(ZRGBL& g, GridModel& grid, int row, int kindCol, BillLookupType type, QWidget* parent,
                            bool& lookupOpen, const std::function<void(zrcblookup&)>& show,
                            const std::function<void(zrcblookup&)>& prepare,
                            const std::function<void()>& afterDialog) {
    // Set before the first cell move and cleared after afterDialog, so none of the moves in
    // between runs the leaving checks or asks for a second dialog.
    lookupOpen = true;
    // The cell the clerk moved to when he left the kind: the grid goes back
    // there, below the rows the dialog inserted. Left on the kind cell, his
    // next move would ask for the bills again, listing those just written
    // as still pending.
    int backCol = grid.ActiveCol();
    int backRow = grid.ActiveRow();
    const int rowsBefore = grid.MaxRows();
    // The dialog writes into the grid's current row.
    grid.SetActiveCell(kindCol, row);
    {
        zrcblookup dialog(g, parent);
        dialog.lookupType = type;
        // The dialog gets the grid itself, so its choices are in the cells before it closes and
        // can add rows.
        dialog.ssSheet = &grid;
        if (prepare) prepare(dialog);
        show(dialog);
    }
    // Rows below the bill's row shift with those inserted: from row 3 the clerk went to 4, the
    // dialog added 2, so he returns to 6. A cursor on or above row 3 stays.
    if (backRow > row) backRow += grid.MaxRows() - rowsBefore;
    if (backCol >= 1 && backRow >= 1 && backRow <= grid.MaxRows()) grid.SetActiveCell(backCol, backRow);
    afterDialog();
    lookupOpen = false;
}

bool voucher::ApplyModeRights(ZRGBL& g, ScreenFrame& screen, std::vector<ScreenControl> extra,
                              const char* programId) {
    std::vector<ScreenControl> controls = ModeButtonRights(screen);
    for (ScreenControl& c : extra) controls.push_back(std::move(c));
    // The rights are applied to the mode buttons and the extra controls together. The result is
    // then read off the Inquiry button, so that button has to exist.
    g.ApplyScreenRights(controls, programId, SystemDatabasePassword());
    return screen.ModeButton(FormMode::Inquiry)->isEnabled();
}

void VoucherForm::ApplyRights(std::vector<ScreenControl> extra, const char* programId) {
    const bool inquiry = voucher::ApplyModeRights(g_, *this, std::move(extra), programId);
    // Without the inquiry right a voucher can be called up neither by typing its number nor from
    // the list.
    txtvoucherno_->setEnabled(inquiry);
    cmdlkupcode_[0]->setEnabled(inquiry);
}

void VoucherForm::EnterMode(FormMode mode) {
    WaitCursor wait;
    // The mode is set before the form is cleared, so ClearForm already runs under the new one, and
    // the cleared values are shown before fields are enabled.
    Rules().mode = mode;
    ReadFields();
    Rules().ClearForm();
    ShowFields();
    const bool entering = mode == FormMode::New || mode == FormMode::Modify;
    // Delete keeps OK although its fields are locked, since OK carries the deletion out; Inquiry
    // has nothing to confirm.
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    cmdlkupcode_[0]->setVisible(mode != FormMode::New);
    cmdlkupcode_[1]->setVisible(entering);
    EnableFields(entering);
    ModeEntered(mode);
}

// Called last by EnterMode, when the fields have their final state.
void VoucherForm::ModeEntered(FormMode) { txtvoucherno_->setFocus(); }

void VoucherForm::VoucherLookup() {
    ReadFields();
    const std::string chosen = voucher::PickFromList(g_, Rules().VoucherLookup(), this);
    // Closing the list without a choice leaves the voucher on the screen as it was.
    if (!chosen.empty()) DisplayHeader(Q(chosen));
}

void VoucherForm::DisplayHeader(const QString& voucherNo) {
    if (voucherNo.isEmpty()) return;
    ReadFields();
    Rules().DisplayHeader(voucherNo.toStdString());
    ShowFields();
}

void VoucherForm::GridLeaveCell(int col, int row, bool& cancel) {
    // Moves made by the code itself, or while a dialog is open, are not the clerk leaving a cell.
    if (billLookupOpen_) return;
    ReadFields();
    billLookupOpen_ = true;  // a message from the account check takes the focus
    const CellLeaveOutcome out = Rules().CellLeft(col, row);
    billLookupOpen_ = false;
    cancel = out.cancel;
    ShowTotals();
    // The dialog opens once the grid has settled on its new cell.
    if (out.pickBill && !saving_ && !leavingGrid_) QTimer::singleShot(0, this, Guard([this, row] { PickPendingBill(row); }));
}

void VoucherForm::PickPendingBill(int row) {
    VoucherRules& rules = Rules();
    // This runs from a timer, after the grid has settled. Meanwhile a save or another dialog may
    // have begun or the row may have been deleted, so all of it is tested again.
    if (billLookupOpen_ || saving_ || row < 1 || row > rules.Grid().Model().MaxRows()) return;
    ReadFields();
    // The rules have the last word on whether the row can take a bill; on false no dialog opens.
    if (!rules.PrepareBillPick(row)) return;
    GridModel& m = rules.Grid().Model();
    voucher::RunBillDialog(
        g_, m, row, vcol::kKind, BillType(), this, billLookupOpen_, showBillLookup,
        [this, row](zrcblookup& dialog) { PrepareBillDialog(dialog, row); },
        [&] {
            // A row that holds its bill now (picked, or written by the
            // dialog's several-bill selection) goes on at its amount: the
            // cursor left on the kind would bring the dialog back as soon
            // as the clerk moved on, inviting the same bill again.
            rules.TakeBillPick(row);
            // billLookupOpen_ is still set here, so this move runs no checks. A row without a bill
            // keeps the cursor where RunBillDialog put it back.
            if (!m.Text(vcol::kBillNo, row).empty()) m.SetActiveCell(vcol::kAmount, row);
        });
    // The dialog may have written several rows, so the totals are worked out over the whole grid.
    rules.ComputeTotals();
    ShowTotals();
}

void VoucherForm::GridKeyDown(int& keyCode, int shift) {
    voucher::GridKeyDown(
        g_, Rules(), keyCode, shift, this, billLookupOpen_,
        [this] {
            // The account list depends on the rules' state, so the fields are read just before the
            // request is built, which happens when Insert is pressed in the account column.
            ReadFields();
            return Rules().RowAccountLookup();
        },
        GridCaptions());
}

void VoucherForm::Ok() {
    WaitCursor wait;
    // The save's message and its refusals are modal: a bill dialog queued
    // from here would open over them, listing the bill just paid as pending.
    const QScopedValueRollback<bool> saving(saving_, true);
    // Leaving the cell being edited runs its checks first.
    Rules().Grid().Model().SetActiveCell(1, 1);
    // Typed numbers are checked before the fields are read, so a refused one ends the attempt
    // before the rules see it.
    if (RefuseTypedNumbers(*this)) return;
    ReadFields();
    const bool saved = Rules().Ok();
    // The fields are shown again after a refusal as well, so the screen matches what the rules now
    // hold.
    ShowFields();
    if (saved) {
        MarkSaved();
        if (Mode() == FormMode::New)
            TxtDate_->setFocus();
        else
            txtvoucherno_->setFocus();
        return;
    }
    // After a refusal the cursor goes to the field at fault. The last three cases have no field in
    // this form, so the focus stays put.
    switch (Rules().LastFocus()) {
        case CheckFocus::VoucherNo: txtvoucherno_->setFocus(); break;
        case CheckFocus::Date: TxtDate_->setFocus(); break;
        case CheckFocus::Grid: gridView_->setFocus(); break;
        case CheckFocus::Party:
        case CheckFocus::Against:
        case CheckFocus::None: break;
    }
}

// Focus events are passed on to ScreenFrame after being handled. Only a key used here returns
// true, which keeps it from the widget.
bool VoucherForm::eventFilter(QObject* watched, QEvent* event) {
    if (auto tag = HelpTagOnFocus(watched, event)) emit helpText(*tag);
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut) {
        RunGuarded([&] {
            // The grid's leaving is its focusLeft: it loses the focus to each
            // of its cell editors too.
            if (watched == gridView_) return;
            if (!LeavesTheBox(*event)) return;
            ReadFields();
            // In New mode the number does not refer to a stored voucher, so leaving the field
            // reads nothing.
            if (watched == txtvoucherno_ && Mode() != FormMode::New) {
                DisplayHeader(txtvoucherno_->text());
            } else if (watched == txtaccount_) {
                // AccountLeft works on the rules' copy, so ShowFields is needed to bring its
                // result to the screen.
                Rules().AccountLeft();
                ShowFields();
            } else {
                FieldLeft(watched);
            }
        });
    } else if (type == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->selectAll();
    } else if (type == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Insert && key.modifiers() == Qt::NoModifier) {
            if (watched == txtvoucherno_) {
                RunGuarded([&] {
                    // The field is emptied first, so VoucherLookup reads a blank number into the
                    // rules. If it is still empty afterwards, nothing was chosen and the old
                    // number is put back.
                    const QString remembered = txtvoucherno_->text();
                    txtvoucherno_->clear();
                    VoucherLookup();
                    if (txtvoucherno_->text().isEmpty()) txtvoucherno_->setText(remembered);
                });
                return true;
            }
            if (watched == txtaccount_) {
                RunGuarded([&] { AccountLookup(); });
                return true;
            }
        }
        // Keys not used above are offered to FieldKey, and go on to the widget when it declines
        // them.
        if (FieldKey(watched, key)) return true;
    }
    return ScreenFrame::eventFilter(watched, event);
}

void VoucherForm::closeEvent(QCloseEvent* event) {
    // The base class decides first whether the form may close; if it refuses, the help line keeps
    // its text.
    ScreenFrame::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

}  // namespace veltrano
