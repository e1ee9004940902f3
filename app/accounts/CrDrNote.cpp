/*
 * Binds the note screen's widgets to rules_, which holds the header, the tax fields and the grid
 * model. An edit usually goes one way round: ReadFields copies the boxes into rules_, a rules
 * method works on them, and ShowFields or ShowTax writes the result back, so leaving out the read
 * would overwrite what was typed. EnterMode clears the form and sets what can be edited; Ok saves
 * and, after a refusal, puts the cursor where the rules point. The flags billLookupOpen_ and
 * saving_ keep the grid's own events from opening a bill dialog while code moves the cell or a
 * save runs.
 */
#include "app/accounts/CrDrNote.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include "app/accounts/HelpTags.h"
#include "app/accounts/VoucherDialogs.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/BillTables.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/DocumentPrint.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/zrcblookup.h"
#include "app/tax/TaxEditors.h"
#include "app/tax/TaxHeadRules.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

constexpr int kKeyD = 68;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// Any screen mode other than 0 counts as true. A free function, because the constructor needs the
// title for its base class before rules_ exists.
NoteKind KindOf(const ZRGBL& g, bool inward) { return NoteKind{g.gScreenMode != 0, inward}; }

}  // namespace

// Builds and lays out the widgets, then hooks up the handlers. The screen opens locked, with OK
// off and the fields disabled, until EnterMode runs for a chosen mode.
CrDrNote::CrDrNote(ZRGBL& g, bool inward, QWidget* parent)
    : ScreenFrame(KindOf(g, inward).Title(), parent), g_(g), rules_(g, KindOf(g, inward)) {
    setObjectName("CrDrNote");
    txtvoucherno_ = voucher::Field(this, "txtvoucherno", 20);
    // The index has a fixed meaning used throughout: 0 lists notes, 1 finds the party, 2 the
    // against account and 3 the tax head.
    for (int i = 0; i < 4; ++i) {
        cmdlkupcode_[i] = voucher::Button(this, "cmdlkupcode", "...");
        cmdlkupcode_[i]->setObjectName(QString("cmdlkupcode%1").arg(i));
    }
    TxtDate_ = new NullableDateEdit(this);
    TxtDate_->setObjectName("TxtDate");
    cmdOK_ = voucher::Button(this, "cmdOK", "O&K");
    txtaccount_ = voucher::Field(this, "txtaccount", 7);
    txtaccountname_ = voucher::Field(this, "txtaccountname", 100, false, true);
    cmdCancel_ = voucher::Button(this, "cmdCancel", "&Cancel");
    txtAgainst_ = voucher::Field(this, "txtAgainst", 7);
    txtAgainstName_ = voucher::Field(this, "txtAgainstName", 100, false, true);
    txtRefNo_ = voucher::Field(this, "txtRefNo", 50);
    txtRefDate_ = new NullableDateEdit(this);
    txtRefDate_->setObjectName("txtRefDate");
    cmdNarration_ = voucher::Button(this, "cmdNarration", "Narration...");
    ssCrDrNote_ = new GridView(rules_.Model(), this);
    ssCrDrNote_->setObjectName("ssCrDrNote");
    txtNarration_ = new QPlainTextEdit(this);
    txtNarration_->setObjectName("txtNarration");
    txtNarration_->setFont(QFont("Courier New"));
    txtNarration_->hide();
    cmdAddRow_ = voucher::Button(this, "cmdAddRow", "+");
    cmdDeleteRow_ = voucher::Button(this, "cmdDeleteRow", "-");
    txtSalesTaxID_ = voucher::Field(this, "txtSalesTaxID", 10);
    // The tax code is not typed: the lookup fills it and the Delete key removes it (see FieldKey).
    txtSalesTaxID_->setReadOnly(true);
    txtSalesTaxDesc_ = voucher::Field(this, "txtSalesTaxDesc", 100, false, true);
    txtSalesTaxPercent_ = voucher::Field(this, "txtSalesTaxPercent", 20, true, true);
    txtSalesTaxForm_ = voucher::Field(this, "txtSalesTaxForm", 50, false, true);
    txtSalesTax_ = voucher::Field(this, "txtSalesTax", 20, true);
    txtSalesTax_->setReadOnly(true);
    txtSurchargePercent_ = voucher::Field(this, "txtSurchargePercent", 7, true);
    txtSurchargeValue_ = voucher::Field(this, "txtSurchargeValue", 20, true);
    txtTOTaxPercent_ = voucher::Field(this, "txtTOTaxPercent", 7, true);
    txtTOTaxValue_ = voucher::Field(this, "txtTOTaxValue", 20, true);
    TxtTotal_ = voucher::Field(this, "TxtTotal", 20, true, true);
    TxtTotal_->setStyleSheet("color: blue; background-color: #FFFFE0;");
    cmdPrint_ = voucher::Button(this, "cmdPrint", "&Print");
    SetCancelButton(cmdCancel_);
    // Handed over as a lambda, so the setting is read when it is asked for and a change made while
    // the screen is open counts.
    SetCloseSetting([&g] { return g.gFormCloseCnf; });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("&Voucher No.", this), 0, 0);
    fields->addWidget(txtvoucherno_, 0, 1);
    fields->addWidget(cmdlkupcode_[0], 0, 2);
    fields->addWidget(new QLabel("Da&te", this), 0, 3);
    fields->addWidget(TxtDate_, 0, 4);
    fields->addWidget(cmdOK_, 0, 5);
    fields->addWidget(new QLabel("Party Code", this), 1, 0);
    fields->addWidget(txtaccount_, 1, 1);
    fields->addWidget(cmdlkupcode_[1], 1, 2);
    fields->addWidget(txtaccountname_, 1, 3, 1, 2);
    fields->addWidget(cmdCancel_, 1, 5);
    fields->addWidget(new QLabel("&Against", this), 2, 0);
    fields->addWidget(txtAgainst_, 2, 1);
    fields->addWidget(cmdlkupcode_[2], 2, 2);
    fields->addWidget(txtAgainstName_, 2, 3, 1, 2);
    fields->addWidget(new QLabel("Ref No.", this), 3, 0);
    fields->addWidget(txtRefNo_, 3, 1, 1, 2);
    fields->addWidget(new QLabel("Da&te", this), 3, 3);
    fields->addWidget(txtRefDate_, 3, 4);
    fields->addWidget(cmdNarration_, 3, 5);
    auto* grid = new QGridLayout;
    grid->addWidget(ssCrDrNote_, 0, 0, 2, 1);
    // Narration and grid share the same layout cells. Showing the narration covers the grid, which
    // is why its button also raises it.
    grid->addWidget(txtNarration_, 0, 0, 2, 1);
    grid->addWidget(cmdAddRow_, 0, 1);
    grid->addWidget(cmdDeleteRow_, 1, 1);
    auto* taxes = new QGridLayout;
    taxes->addWidget(new QLabel("Sales Tax", this), 0, 0);
    taxes->addWidget(txtSalesTaxID_, 0, 1);
    taxes->addWidget(cmdlkupcode_[3], 0, 2);
    taxes->addWidget(txtSalesTaxDesc_, 0, 3);
    taxes->addWidget(txtSalesTaxPercent_, 0, 4);
    taxes->addWidget(txtSalesTaxForm_, 0, 5);
    taxes->addWidget(txtSalesTax_, 0, 6);
    taxes->addWidget(new QLabel("Surcharge", this), 1, 0);
    taxes->addWidget(txtSurchargePercent_, 1, 1);
    taxes->addWidget(txtSurchargeValue_, 1, 2, 1, 2);
    taxes->addWidget(new QLabel("Turnover Tax", this), 1, 3);
    taxes->addWidget(txtTOTaxPercent_, 1, 4);
    taxes->addWidget(txtTOTaxValue_, 1, 5);
    taxes->addWidget(new QLabel("Total", this), 2, 5);
    taxes->addWidget(TxtTotal_, 2, 6);
    lblTaxBooking_ = TaxBookingLabel(this);
    taxes->addWidget(lblTaxBooking_, 2, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    buttons->addStretch();
    buttons->addWidget(cmdPrint_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addLayout(grid, 1);
    all->addLayout(taxes);
    all->addLayout(buttons);
    // There are 1440 twips to the inch, so at 96 dots per inch this is 640 by 388 pixels.
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    runReport = [](ReportRequest& r) { RunReportTelling(r, ShowTitledPrintFailure); };
    // When no main window is found the answer is to preview, while saveAndPrint below answers no,
    // so nothing is printed after a save unasked.
    preview = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return !w || w->PreviewPressed();
    };
    saveAndPrint = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return w && w->SaveAndPrintPressed();
    };
    showBillLookup = [](zrcblookup& d) { d.exec(); };
    // Receives the number of the note just saved. A changed note that is not to be printed passes
    // without a message; only a new one has its number announced.
    rules_.afterSave = [this](const std::string& number) {
        // A deleted note has nothing left to print.
        if (rules_.mode != FormMode::Delete && saveAndPrint()) {
            QCoreApplication::processEvents();
            // PrintNote takes its number from the box, so the saved number has to be there first.
            txtvoucherno_->setText(Q(number));
            PrintNote();
        } else if (rules_.mode == FormMode::New) {
            ShowMessage("The Voucher No. Is : " + number, Icon::Information);
        }
    };

    GridModel& m = rules_.Model();
    // A cell's change can move the tax and the total. The boxes are read first so that ShowTax
    // does not put old figures over typed ones.
    m.Events().change = [this](int col, int row) {
        RunGuarded([&] {
            ReadFields();
            rules_.CellChanged(col, row);
            ShowTax();
        });
    };
    m.Events().leaveCell = [this](int col, int row, int, int, bool& cancel) {
        RunGuarded([&] { GridLeaveCell(col, row, cancel); });
    };
    m.Events().keyDown = [this](int& keyCode, int shift) { RunGuarded([&] { GridKeyDown(keyCode, shift); }); };
    // A click on + or - takes the focus from the grid before the button's handler runs, so the row
    // is remembered here for both. The move to cell 1,1 ends a cell edit still open; with the flag
    // set, GridLeaveCell ignores it. A bill dialog taking the focus must change neither, hence the
    // first test.
    connect(ssCrDrNote_, &GridView::focusLeft, this, Guard([this] {
                if (billLookupOpen_) return;
                rememberedRow_ = rules_.Model().ActiveRow();
                billLookupOpen_ = true;
                rules_.Model().SetActiveCell(1, 1);
                billLookupOpen_ = false;
            }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                rules_.InsertRowAt(rememberedRow_);
                ShowTax();
                ssCrDrNote_->setFocus();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                GridModel& grid = rules_.Model();
                // The remembered row may be none at all or lie below the last note row. Nothing is
                // deleted then, and the cursor goes to the grid's last row.
                const bool noteRow = rememberedRow_ >= 1 && rememberedRow_ <= rules_.LastNoteRow();
                if (noteRow) rules_.DeleteRowAt(rememberedRow_);
                ShowTax();
                billLookupOpen_ = true;
                // The grid may be shorter after the delete: if row 5 went and 4 rows are left, the
                // cursor lands on row 4.
                grid.SetActiveCell(ncol::kType, noteRow ? std::min(rememberedRow_, grid.MaxRows()) : grid.MaxRows());
                billLookupOpen_ = false;
                ssCrDrNote_->setFocus();
            }));
    // An emptied code names no account: its name goes at once.
    for (const auto& pair : {std::pair{txtaccount_, txtaccountname_}, std::pair{txtAgainst_, txtAgainstName_}}) {
        // The pair belongs to the loop's temporary list, so the handler captures the pointer
        // itself; a reference to the pair would dangle.
        QLineEdit* name = pair.second;
        connect(pair.first, &QLineEdit::textChanged, this, Guard([name](const QString& text) {
                    if (text.isEmpty()) name->clear();
                }));
    }
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { PrintNote(); }));
    // A toggle: the second press hides the narration again and uncovers the grid. The text stays
    // in the box and is still read by ReadFields.
    connect(cmdNarration_, &QPushButton::clicked, this, Guard([this] {
                txtNarration_->setVisible(!txtNarration_->isVisible());
                if (txtNarration_->isVisible()) {
                    txtNarration_->raise();
                    txtNarration_->setFocus();
                }
            }));
    connect(cmdlkupcode_[0], &QPushButton::clicked, this, Guard([this] { NoteList(); }));
    connect(cmdlkupcode_[1], &QPushButton::clicked, this, Guard([this] { PartyLookup(); }));
    connect(cmdlkupcode_[2], &QPushButton::clicked, this, Guard([this] { AgainstLookup(); }));
    connect(cmdlkupcode_[3], &QPushButton::clicked, this, Guard([this] { TaxHeadLookup(); }));
    // Leaving one of these boxes is dealt with in eventFilter, so a new box with a check of its
    // own must be added here as well as there.
    for (QWidget* w : std::initializer_list<QWidget*>{txtvoucherno_, TxtDate_, txtaccount_, txtAgainst_,
                                                      txtSalesTaxID_, txtSalesTax_, ssCrDrNote_})
        w->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtaccount_, txtAgainst_, txtSalesTaxID_})
        SetInsertLookupHint(w, kInsertListsHint);
    SetHelpTags({
        {txtvoucherno_, "Voucher Number.", true},
        {txtaccount_, "Account Number.", true},
        {txtAgainst_, "Account Number.", true},
        {txtSalesTax_, "", true},
        {TxtTotal_, "", true},
        {ssCrDrNote_, "", true},
        {cmdOK_, "", true},
        {cmdCancel_, "", true},
        {cmdlkupcode_[0], "", true},
        {cmdlkupcode_[1], "", true},
        {cmdlkupcode_[2], "", true},
        {cmdlkupcode_[3], "", true},
        {ModeButton(FormMode::New), "", true},
        {ModeButton(FormMode::Modify), "", true},
        {ModeButton(FormMode::Delete), "", true},
        {ModeButton(FormMode::Inquiry), "", true},
    }, this);

    SetTag(rules_.Kind().Title());
    // Read once at opening and handed to each print by PrintNote.
    RunGuarded([&] { company_ = ReadNoteCompany(CompanyDbOf(g_)); });
    cmdOK_->setEnabled(false);
    SetEditable(false);
    ShowFields();
    // Comes after SetEditable because it sets the buttons directly and fills listRight_ and
    // printRight_, which SetEditable consults at later mode changes.
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights(); });
}

// rules_ is a member and is destroyed before QWidget's destructor deletes the child widgets. Left
// to that, the view would outlive its model. Deleting it here also takes it off its parent's list,
// so it is not deleted twice.
CrDrNote::~CrDrNote() {
    // The view observes the model: it goes before the model does.
    delete ssCrDrNote_;
}

// Copies the boxes that can hold typed text into rules_. Tax code, tax percent and total are left
// out: the rules own them and the screen only shows them.
void CrDrNote::ReadFields() {
    NoteHeaderFields& h = rules_.header;
    h.voucherNo = S(txtvoucherno_);
    h.date = voucher::FromQDate(TxtDate_->Value());
    h.party = S(txtaccount_);
    h.partyName = S(txtaccountname_);
    h.against = S(txtAgainst_);
    h.againstName = S(txtAgainstName_);
    h.refNo = S(txtRefNo_);
    h.refDate = voucher::FromQDate(txtRefDate_->Value());
    h.narration = txtNarration_->toPlainText().toStdString();
    NoteTaxFields& t = rules_.tax;
    t.salesTax = S(txtSalesTax_);
    t.surchargePercent = S(txtSurchargePercent_);
    t.surcharge = S(txtSurchargeValue_);
    t.turnoverPercent = S(txtTOTaxPercent_);
    t.turnoverTax = S(txtTOTaxValue_);
}

void CrDrNote::ShowFields() {
    const NoteHeaderFields& h = rules_.header;
    txtvoucherno_->setText(Q(h.voucherNo));
    TxtDate_->SetValue(voucher::ToQDate(h.date));
    // The code goes in before its name. Setting an empty code clears the name box through
    // textChanged, so in the other order a name without a code would be lost.
    txtaccount_->setText(Q(h.party));
    txtaccountname_->setText(Q(h.partyName));
    txtAgainst_->setText(Q(h.against));
    txtAgainstName_->setText(Q(h.againstName));
    txtRefNo_->setText(Q(h.refNo));
    txtRefDate_->SetValue(voucher::ToQDate(h.refDate));
    // Written only when it differs, since setPlainText sends the cursor to the start and drops the
    // undo history.
    if (txtNarration_->toPlainText().toStdString() != h.narration) txtNarration_->setPlainText(Q(h.narration));
    // No number and no narration means a cleared form, so the narration gives the grid's place
    // back.
    if (h.narration.empty() && h.voucherNo.empty()) txtNarration_->hide();
    ShowTax();
}

// Kept apart from ShowFields so that an edit in the grid refreshes the figures without rewriting
// the header boxes. It shows what rules_ holds, so typed figures not yet read are replaced.
void CrDrNote::ShowTax() {
    const NoteTaxFields& t = rules_.tax;
    txtSalesTaxID_->setText(Q(t.taxCode));
    txtSalesTaxDesc_->setText(Q(rules_.taxHead.description));
    txtSalesTaxPercent_->setText(Q(t.taxPercent));
    txtSalesTaxForm_->setText(Q(rules_.taxHead.form));
    txtSalesTax_->setText(Q(t.salesTax));
    txtSurchargePercent_->setText(Q(t.surchargePercent));
    txtSurchargeValue_->setText(Q(t.surcharge));
    txtTOTaxPercent_->setText(Q(t.turnoverPercent));
    txtTOTaxValue_->setText(Q(t.turnoverTax));
    TxtTotal_->setText(Q(t.total));
    lblTaxBooking_->setText(Q(TaxBookingNotice(rules_.TaxHead(), TaxBookingSide::Note)));
}

void CrDrNote::SetEditable(bool editable) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             TxtDate_, txtaccount_, txtAgainst_, txtRefNo_, txtRefDate_, txtSalesTax_, txtSurchargePercent_,
             txtSurchargeValue_, txtTOTaxPercent_, txtTOTaxValue_, txtSalesTaxID_, cmdAddRow_, cmdDeleteRow_,
             cmdlkupcode_[1], cmdlkupcode_[2], cmdlkupcode_[3]})
        w->setEnabled(editable);
    // List and Print follow the mode and the rights, not `editable`: Delete and Inquiry lock the
    // fields but still need to pick and print a note. In New both are off.
    cmdlkupcode_[0]->setEnabled(Mode() != FormMode::New && listRight_);
    cmdPrint_->setEnabled(Mode() != FormMode::New && printRight_);
    rules_.Model().SetMode(editable ? GridMode::Normal : GridMode::ReadOnlyRowSelect);
    // Read-only rather than disabled, so a long narration can still be scrolled on a locked form.
    txtNarration_->setReadOnly(!editable);
}

// Throws away whatever the form holds and starts the mode empty. OK is off in Inquiry alone; the
// fields open in New and Modify, so Delete shows a note locked but can confirm it.
void CrDrNote::EnterMode(FormMode mode) {
    WaitCursor wait;
    rules_.mode = mode;
    rules_.ClearForm();
    ShowFields();
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    SetEditable(mode == FormMode::New || mode == FormMode::Modify);
    txtvoucherno_->setFocus();
}

void CrDrNote::DisplayHeader(const QString& voucherNo) {
    // An empty number leaves the form as it is, so passing through the empty box does no harm to
    // what is shown.
    if (voucherNo.isEmpty()) return;
    rules_.DisplayHeader(voucherNo.toStdString());
    ShowFields();
    // In these two modes OK depends on the note just looked up. New keeps the OK that EnterMode
    // gave it.
    if (Mode() == FormMode::Modify || Mode() == FormMode::Delete) cmdOK_->setEnabled(rules_.OkEnabled());
    // The rules can hand the number back empty; the cursor then returns to the box for another
    // one.
    if (Mode() == FormMode::New && rules_.header.voucherNo.empty()) txtvoucherno_->setFocus();
}

void CrDrNote::Ok() {
    WaitCursor wait;
    // The save's message and its refusals are modal: a bill dialog queued
    // from here would open over them, listing the bill just paid as pending.
    const QScopedValueRollback<bool> saving(saving_, true);
    billLookupOpen_ = true;  // ends the cell edit without the cell's own events
    rules_.Model().SetActiveCell(1, 1);
    billLookupOpen_ = false;
    // Comes after the cell edit has ended, so that a number typed last is in place, and before the
    // button is turned off, so this return leaves OK usable.
    if (RefuseTypedNumbers(*this)) return;
    // The save can show messages and, through afterSave, process waiting events. With the button
    // off, a second press in that time cannot start another save.
    cmdOK_->setEnabled(false);
    ReadFields();
    const bool saved = rules_.Ok();
    // Shown after a refusal as well as a success, since the rules may have changed the fields
    // either way.
    ShowFields();
    cmdOK_->setEnabled(true);
    if (saved) {
        MarkSaved();
        txtvoucherno_->setFocus();
        return;
    }
    // A refused save stays on the form with its entries, and the cursor goes to the field the
    // failed check named.
    switch (rules_.LastFocus()) {
        case CheckFocus::VoucherNo: txtvoucherno_->setFocus(); break;
        case CheckFocus::Date: TxtDate_->setFocus(); break;
        case CheckFocus::Party: txtaccount_->setFocus(); break;
        case CheckFocus::Against: txtAgainst_->setFocus(); break;
        case CheckFocus::Grid: ssCrDrNote_->setFocus(); break;
        case CheckFocus::None: break;
    }
}

void CrDrNote::PrintNote() {
    const std::string number = S(txtvoucherno_);
    if (!CheckPrintable(number)) return;
    ReportRequest report;
    PrepareNotePrint(g_, report, rules_.Kind().Title(), number, company_, preview());
    // The Print button is not the only way here, as a save can print too. The right therefore
    // travels with the report instead of resting on the button being disabled.
    report.SetPrintAllowed(printRight_);
    runReport(report);
}

void CrDrNote::ApplyRights() {
    // The "P" entry's callback keeps the print right in printRight_, and the returned value
    // becomes the right to list notes.
    listRight_ = voucher::ApplyModeRights(g_, *this,
                                          {{ScreenControl::Kind::CommandButton, "P",
                                            [this](bool on) {
                                                printRight_ = on;
                                                cmdPrint_->setEnabled(on);
                                            }}},
                                          rules_.Kind().ProgramId());
    // Without the list right the number box is closed along with its button. SetEditable does not
    // touch this box, so the setting lasts through mode changes.
    txtvoucherno_->setEnabled(listRight_);
    cmdlkupcode_[0]->setEnabled(listRight_);
}

// Leaving a cell is not refused here: `cancel` stays as it came. Moves made by the code itself are
// skipped through billLookupOpen_.
void CrDrNote::GridLeaveCell(int col, int row, bool& /*cancel*/) {
    if (billLookupOpen_) return;
    ReadFields();
    // The rules decide from the cell just left whether a bill is to be picked. Its row is passed
    // along because the active cell will be another by the time the dialog opens.
    const CellLeaveOutcome out = rules_.CellLeft(col, row);
    ShowTax();
    // The dialog opens once the grid has settled on its new cell.
    if (out.pickBill && !saving_) QTimer::singleShot(0, this, Guard([this, row] { PickBill(row); }));
}

void CrDrNote::PickBill(int row) {
    GridModel& m = rules_.Model();
    // This runs later, from the event loop, so everything is tested again: a dialog or a save may
    // have begun and the row may be gone.
    if (billLookupOpen_ || saving_ || row < 1 || row > m.MaxRows()) return;
    ReadFields();
    // The rules can decline a row before the dialog is opened.
    if (!rules_.PrepareBillPick(row)) return;
    // While billLookupOpen_ is set, leaving a cell or the grid starts nothing, so moving the
    // active cell cannot queue a second dialog.
    voucher::RunBillDialog(g_, m, row, ncol::kType, BillLookupType::Note, this, billLookupOpen_, showBillLookup, {},
                           [&] {
                               // On at the reference once the row holds its bill, picked
                               // or written by the several-bill selection, as on the
                               // cash and bank screen: not back on the type.
                               if (!rules_.TakeBillPick(row) && m.Text(ncol::kBillNo, row).empty()) return;
                               m.SetActiveCell(ncol::kRefNo, row);
                               ssCrDrNote_->setFocus();
                           });
    // Runs whether or not a bill was taken, as the pick may have changed the amounts.
    ShowTax();
}

void CrDrNote::GridKeyDown(int& keyCode, int shift) {
    // Ctrl must be the only modifier, so Ctrl+Shift+D does nothing. A locked grid ignores both
    // keys.
    if (rules_.Model().Mode() != GridMode::Normal || shift != kGridCtrlMask) return;
    const int row = rules_.Model().ActiveRow();
    // Ctrl+D deletes and Ctrl+Insert inserts at the active row; the + and - buttons use the
    // remembered row, since the grid has lost the focus by then.
    if (keyCode == kKeyD) {
        ReadFields();
        rules_.DeleteRowAt(row);
    } else if (keyCode == kGridKeyInsert) {
        ReadFields();
        rules_.InsertRowAt(row);
    } else {
        return;
    }
    // The code goes back as 0 once the key is used; other keys returned above with theirs
    // unchanged.
    keyCode = 0;
    ShowTax();
}

void CrDrNote::NoteList() {
    // An empty answer means nothing was chosen, and the form stays as it was.
    const std::string chosen = voucher::PickFromList(g_, rules_.NoteLookup(), this);
    if (chosen.empty()) return;
    DisplayHeader(Q(chosen));
    // Modify continues at the first field that can be changed; the other modes go to the grid to
    // look the note over.
    if (Mode() == FormMode::Modify)
        TxtDate_->setFocus();
    else
        ssCrDrNote_->setFocus();
}

void CrDrNote::PartyLookup() {
    std::string code, name;
    if (!voucher::PickCode(g_, rules_.PartyLookup(), this, code, name)) return;
    // Read only after a choice was made, so ShowFields below puts back the other boxes as typed.
    ReadFields();
    rules_.PartyChosen(code, name);
    ShowFields();
}

void CrDrNote::AgainstLookup() {
    std::string code, name;
    if (!voucher::PickCode(g_, rules_.AgainstLookup(), this, code, name)) return;
    ReadFields();
    // The against account is simply stored in the header, while a party goes through PartyChosen,
    // where the rules can act on it.
    rules_.header.against = code;
    rules_.header.againstName = name;
    ShowFields();
}

void CrDrNote::TaxHeadLookup() {
    const std::string taxId = voucher::PickFromList(g_, rules_.TaxHeadLookup(), this, 1, 5);
    if (taxId.empty()) return;
    ReadFields();
    // Only tax fields change, so ShowTax is enough. The cursor then goes to the tax amount, and
    // leaving that box runs SalesTaxLeft.
    rules_.ChooseTaxHead(taxId);
    ShowTax();
    txtSalesTax_->setFocus();
}

// Returns true when the key was used, and eventFilter then keeps it from the box. False lets the
// box handle it as usual.
bool CrDrNote::FieldKey(QObject* watched, int key) {
    if (key == Qt::Key_Insert) {
        if (watched == txtvoucherno_) {
            if (Mode() == FormMode::New || !cmdlkupcode_[0]->isEnabled()) return false;
            // The box is emptied while the list is open: should that count as leaving it,
            // DisplayHeader returns at once instead of looking up a half-typed number. The text
            // comes back if no note was picked.
            const QString setAside = txtvoucherno_->text();
            txtvoucherno_->clear();
            NoteList();
            if (txtvoucherno_->text().isEmpty()) txtvoucherno_->setText(setAside);
            return true;
        }
        // Insert in a code box presses the lookup button beside it.
        for (int i = 1; i <= 3; ++i) {
            QWidget* box = i == 1 ? static_cast<QWidget*>(txtaccount_) : i == 2 ? txtAgainst_ : txtSalesTaxID_;
            if (watched != box) continue;
            // With the button disabled nothing opens, but the key still counts as used.
            if (cmdlkupcode_[i]->isEnabled()) cmdlkupcode_[i]->click();
            return true;
        }
    }
    // Delete removes the whole tax head, since its code cannot be edited letter by letter. On a
    // locked form the box is disabled and the note keeps its tax.
    if (key == Qt::Key_Delete && watched == txtSalesTaxID_ && txtSalesTaxID_->isEnabled()) {
        ReadFields();
        rules_.RemoveTaxHead();
        ShowTax();
        return true;
    }
    return false;
}

// Handles focus, keys and leaving for the watched widgets. Only a used key is held back; other
// events go on to the base class, so the boxes keep their normal behaviour.
bool CrDrNote::eventFilter(QObject* watched, QEvent* event) {
    if (auto tag = HelpTagOnFocus(watched, event)) emit helpText(*tag);
    if (event->type() == QEvent::FocusIn &&
        (watched == txtvoucherno_ || watched == txtaccount_ || watched == txtAgainst_ || watched == txtSalesTax_))
        static_cast<QLineEdit*>(watched)->selectAll();
    bool used = false;
    if (event->type() == QEvent::KeyPress) {
        RunGuarded([&] { used = FieldKey(watched, static_cast<QKeyEvent*>(event)->key()); });
        if (used) return true;
    }
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            // The grid is watched for its help text; its own leaving is handled by the focusLeft
            // connection.
            if (watched == ssCrDrNote_) return;
            ReadFields();
            if (watched == txtvoucherno_) {
                // Looks the typed number up and shows what the rules make of it.
                DisplayHeader(txtvoucherno_->text());
            } else if (watched == TxtDate_) {
                rules_.DateLeft();
                // The date can change the voucher number, so that box alone is refreshed.
                txtvoucherno_->setText(Q(rules_.header.voucherNo));
            } else if (watched == txtaccount_) {
                rules_.PartyLeft();
                ShowFields();
            } else if (watched == txtAgainst_) {
                rules_.AgainstLeft();
                ShowFields();
            } else if (watched == txtSalesTax_ && txtSalesTax_->isEnabled()) {
                // Skipped while the box is disabled, so a note that is only being shown does not
                // have its tax worked on.
                rules_.SalesTaxLeft();
                ShowTax();
            }
        });
    }
    return ScreenFrame::eventFilter(watched, event);
}

void CrDrNote::closeEvent(QCloseEvent* event) {
    ScreenFrame::closeEvent(event);
    // The base class may refuse the close; the status text is reset only when the screen really
    // goes.
    if (event->isAccepted()) emit helpText("Ready");
}

}  // namespace veltrano
