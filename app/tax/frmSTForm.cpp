/*
 * Builds the tax form register screen and passes its actions to a TaxFormRegister. A typical
 * action runs Collect to copy the fields into register_.entry, calls the register, then runs
 * ShowEntry to bring the register's answer back. The invoice grid needs no such copying, because
 * the view is built directly on the register's own grid. Tax head and invoice lookups return their
 * choice through g_.gExtLookupResult, which the other screens holding the same g_ share, while
 * party and form number lookups return a LookupChoice. Reports picks a kind from a menu, prepares
 * report_ from the entry and hands it to runReport.
 */
#include "app/tax/frmSTForm.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/shell/MainWindow.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/zrlookup.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

// A maxLength of 0 keeps Qt's own limit. A locked box is read-only, not disabled, so its text can
// still be selected and copied.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength = 0, bool locked = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setReadOnly(locked);
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// A QDateEdit holds some date at all times, which suits the two ends of the range; the form date
// may be absent and so uses NullableDateEdit instead.
QDateEdit* DateBox(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    return d;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }
QDate ToQDate(const Date& d) { return QDate(d.Year(), d.Month(), d.Day()); }
// An invalid QDate, which is how an empty form date arrives from NullableDateEdit, becomes
// nullopt.
std::optional<Date> FromQDate(const QDate& d) {
    return d.isValid() ? Date::FromParts(d.year(), d.month(), d.day()) : std::nullopt;
}

// The Insert key (code 45) in a code box presses its lookup button.
bool IsInsertKey(QEvent* event) {
    // The type test must come first: the cast to QKeyEvent holds only for key events.
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert;
}

}  // namespace

// register_ is declared before the widgets and built in the initialiser list, so its grid exists
// by the time the view is made on it.
frmSTForm::frmSTForm(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g), register_(g) {
    setObjectName("frmSTForm");
    fraSTForm_ = new QGroupBox("Sales Tax", this);
    fraSTForm_->setObjectName("fraSTForm");
    txtSalesTaxID_ = Box(fraSTForm_, "txtSalesTaxID", 20);
    txtSalesTaxDesc_ = Box(fraSTForm_, "txtSalesTaxDesc", 0, true);
    txtTaxPercent_ = Box(fraSTForm_, "txtTaxPercent", 0, true);
    txtForm_ = Box(fraSTForm_, "txtForm", 0, true);
    cmdlkupCode2_ = Button(fraSTForm_, "cmdlkupCode(2)", "...");
    cmbSelect_ = new QComboBox(this);
    cmbSelect_->setObjectName("cmbSelect");
    txtFromDate_ = DateBox(this, "txtFromDate");
    txtToDate_ = DateBox(this, "txtToDate");
    txtAccount_ = Box(this, "txtAccount", 20);
    cmdlkupCode1_ = Button(this, "cmdlkupCode(1)", "...");
    txtaccountname_ = Box(this, "txtaccountname", 0, true);
    txtFormNo_ = Box(this, "txtFormNo", 30);
    cmdlkupCode0_ = Button(this, "cmdlkupCode(0)", "...");
    txtDated_ = new NullableDateEdit(this);
    txtDated_->setObjectName("txtDated");
    ssInvoices_ = new GridView(register_.Grid(), this);
    ssInvoices_->setObjectName("ssInvoices");
    cmdInsertAll_ = Button(this, "cmdInsertAll", "Insert All");
    cmdDeleteRow_ = Button(this, "cmdDeleteRow", "Delete Row");
    cmdSave_ = Button(this, "cmdSave", "&Save");
    cmdDelete_ = Button(this, "cmdDelete", "&Delete");
    cmdReports_ = Button(this, "cmdReports", "&Reports");
    cmdClose_ = Button(this, "cmdClose", "Cl&ose");

    auto* head = new QHBoxLayout(fraSTForm_);
    head->addWidget(txtSalesTaxID_);
    head->addWidget(cmdlkupCode2_);
    head->addWidget(txtSalesTaxDesc_, 2);
    head->addWidget(txtTaxPercent_);
    head->addWidget(txtForm_);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("S&elect", this), 0, 0);
    fields->addWidget(cmbSelect_, 0, 1);
    fields->addWidget(new QLabel("Invoice Date From", this), 1, 0);
    fields->addWidget(txtFromDate_, 1, 1);
    fields->addWidget(new QLabel("To", this), 1, 2);
    fields->addWidget(txtToDate_, 1, 3);
    fields->addWidget(new QLabel("&Party", this), 2, 0);
    fields->addWidget(txtAccount_, 2, 1);
    fields->addWidget(cmdlkupCode1_, 2, 2);
    fields->addWidget(txtaccountname_, 2, 3, 1, 2);
    fields->addWidget(new QLabel("&Form No", this), 3, 0);
    fields->addWidget(txtFormNo_, 3, 1);
    fields->addWidget(cmdlkupCode0_, 3, 2);
    fields->addWidget(new QLabel("D&ated", this), 3, 3);
    fields->addWidget(txtDated_, 3, 4);
    auto* side = new QVBoxLayout;
    side->addWidget(cmdInsertAll_);
    side->addWidget(cmdDeleteRow_);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(ssInvoices_, 1);
    middle->addLayout(side);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSave_, cmdDelete_, cmdReports_, cmdClose_}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraSTForm_);
    all->addLayout(fields);
    all->addLayout(middle, 1);
    all->addLayout(buttons);
    // At 15 twips to a pixel this is 513 by 388 pixels.
    resize(TwipsToPixels(7695), TwipsToPixels(5820));

    // The modal steps go through replaceable functions, so each handler calls the member and not
    // exec() itself. These defaults must be in place before a control can fire, as calling an
    // empty std::function throws.
    showLookup = [](zrlookup& d) { d.exec(); };
    showExtLookup = [](frmExtLookup& d) { d.exec(); };
    chooseReport = [this](const std::vector<TaxFormReportItem>& items) { return PopUpReportMenu(items); };
    runReport = [](ReportRequest& r) {
        const ReportOutcome outcome = r.Run();
        if (!outcome) ShowMessage(outcome.message, Icon::Information);
    };
    // The register calls back here when a grid row wants an invoice lookup. Capturing this is
    // sound because register_ is a member and ends with the screen.
    register_.invoiceLookup = [this](int row) { LookupInvoice(row); };

    // activated fires on the user's choice and not on setCurrentIndex, which is why the
    // constructor calls SelectSide(0) itself further down.
    connect(cmbSelect_, &QComboBox::activated, this, Guard([this](int index) { SelectSide(index); }));
    // editingFinished comes on Return as well as on loss of focus, so these handlers can run more
    // than once for the same text.
    connect(txtSalesTaxID_, &QLineEdit::editingFinished, this, Guard([this] { TaxHeadLeft(); }));
    connect(txtAccount_, &QLineEdit::editingFinished, this, Guard([this] { PartyLeft(); }));
    connect(txtFormNo_, &QLineEdit::editingFinished, this, Guard([this] { FormNoLeft(); }));
    connect(cmdlkupCode2_, &QPushButton::clicked, this, Guard([this] { LookupTaxHead(); }));
    connect(cmdlkupCode1_, &QPushButton::clicked, this, Guard([this] { LookupParty(); }));
    connect(cmdlkupCode0_, &QPushButton::clicked, this, Guard([this] { LookupFormNo(); }));
    connect(cmdInsertAll_, &QPushButton::clicked, this, Guard([this] { InsertAll(); }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] { DeleteRow(); }));
    connect(cmdSave_, &QPushButton::clicked, this, Guard([this] { Save(); }));
    connect(cmdDelete_, &QPushButton::clicked, this, Guard([this] { Delete(); }));
    connect(cmdReports_, &QPushButton::clicked, this, Guard([this] { Reports(); }));
    connect(cmdClose_, &QPushButton::clicked, this, Guard([this] { close(); }));
    for (QLineEdit* e : {txtSalesTaxID_, txtAccount_, txtFormNo_}) e->installEventFilter(this);
    for (QLineEdit* e : {txtSalesTaxID_, txtAccount_, txtFormNo_}) SetInsertLookupHint(e, kInsertListsHint);

    // Opening: sales side, the financial year as range, no form date.
    cmbSelect_->addItems({"Sales", "Purchase"});
    cmbSelect_->setCurrentIndex(0);
    SelectSide(0);
    // Set after SelectSide has already collected, so the financial year reaches the register's
    // entry with the next Collect, which the handlers run before they use the entry.
    txtFromDate_->setDate(ToQDate(g_.gFYFrom));
    txtToDate_->setDate(ToQDate(g_.gFYTo));
    txtDated_->Clear();
    // Save is listed under both N and M since one button adds and changes. The print right is
    // entered twice: once for the Reports button and once, as PV, for the printAllowed_ flag,
    // which Reports later passes to the report.
    if (g_.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"N", cmdSave_}, "N");
            controls.Add({"M", cmdSave_}, "M");
            controls.Add({"D", cmdDelete_}, "D");
            controls.Add({"I", cmdInsertAll_}, "I");
            controls.Add({"P", cmdReports_}, "P");
            controls.Add({"P", &printAllowed_}, "PV");
            ApplyFormControls(g_, controls, kTaxFormProgramId, SystemDatabasePassword());
        });
    }
}

frmSTForm::~frmSTForm() {
    // The view observes the register's grid: it goes first.
    delete ssInvoices_;
}

void frmSTForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The parent is a QMdiSubWindow when the screen sits in the MDI area; otherwise the cast gives
    // null and the window flags stay as they are.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
}

// An invalid range date leaves the entry's earlier value standing, while an invalid form date
// clears the entry's, since a form may have no date.
void frmSTForm::Collect() {
    TaxFormEntry& e = register_.entry;
    e.taxId = S(txtSalesTaxID_);
    e.taxDesc = S(txtSalesTaxDesc_);
    e.taxPercent = S(txtTaxPercent_);
    e.taxForm = S(txtForm_);
    e.party = S(txtAccount_);
    e.partyName = S(txtaccountname_);
    e.formNo = S(txtFormNo_);
    e.formDate = FromQDate(txtDated_->Value());
    if (auto from = FromQDate(txtFromDate_->date())) e.from = *from;
    if (auto to = FromQDate(txtToDate_->date())) e.to = *to;
}

// The range dates and the side are not written back, so a register call that changed them would
// not show. setText does not emit editingFinished, so filling the boxes does not set off the Left
// handlers again.
void frmSTForm::ShowEntry() {
    const TaxFormEntry& e = register_.entry;
    txtSalesTaxID_->setText(Q(e.taxId));
    txtSalesTaxDesc_->setText(Q(e.taxDesc));
    txtTaxPercent_->setText(Q(e.taxPercent));
    txtForm_->setText(Q(e.taxForm));
    txtAccount_->setText(Q(e.party));
    txtaccountname_->setText(Q(e.partyName));
    txtFormNo_->setText(Q(e.formNo));
    txtDated_->SetValue(e.formDate ? ToQDate(*e.formDate) : QDate());
}

void frmSTForm::FocusOn(TaxFormFocus focus) {
    switch (focus) {
        case TaxFormFocus::TaxHead: txtSalesTaxID_->setFocus(); break;
        case TaxFormFocus::Party: txtAccount_->setFocus(); break;
        case TaxFormFocus::FormNo: txtFormNo_->setFocus(); break;
        case TaxFormFocus::FormDate: txtDated_->setFocus(); break;
        case TaxFormFocus::Grid: ssInvoices_->setFocus(); break;
        case TaxFormFocus::None: break;
    }
}

// Index 1 is Purchase; any other index, including the -1 of an empty combo box, counts as Sales.
void frmSTForm::SelectSide(int index) {
    Collect();
    register_.SetSide(index == 1 ? TaxFormSide::Purchase : TaxFormSide::Sales);
    setWindowTitle(register_.Caption());
    ShowEntry();
}

void frmSTForm::TaxHeadLeft() {
    Collect();
    register_.TaxHeadLeft();
    ShowEntry();
}

void frmSTForm::PartyLeft() {
    Collect();
    register_.PartyLeft();
    ShowEntry();
}

void frmSTForm::FormNoLeft() {
    Collect();
    register_.FormNoLeft();
    ShowEntry();
}

void frmSTForm::LookupTaxHead() {
    Collect();
    // Emptied before the lookup so that a dismissed dialog cannot pass off an earlier choice as
    // its own, and again afterwards so that no later lookup finds this one.
    g_.gExtLookupResult = {};
    g_.gExtLookupFindIndex = TaxFormRegister::kTaxHeadLookInColumn;
    frmExtLookup lookup(g_, register_.TaxHeadLookup(), CompanyDbOf(g_), this);
    showExtLookup(lookup);
    if (!g_.gExtLookupResult[0].empty()) register_.TaxHeadChosen(g_.gExtLookupResult);
    g_.gExtLookupResult = {};
    ShowEntry();
}

void frmSTForm::LookupParty() {
    Collect();
    const LookupChoice chosen =
        RunCodeNameLookup(g_, register_.PartyLookup(), SystemDatabasePassword(), this, showLookup);
    // On a dismissed lookup the boxes keep what they had. A choice goes into the boxes alone and
    // reaches the entry with the next Collect.
    if (chosen.code.empty()) return;
    txtAccount_->setText(Q(chosen.code));
    txtaccountname_->setText(Q(chosen.name));
    txtFormNo_->setFocus();
}

void frmSTForm::LookupFormNo() {
    Collect();
    const LookupChoice chosen =
        RunCodeNameLookup(g_, register_.FormNoLookup(), SystemDatabasePassword(), this, showLookup);
    if (!chosen.code.empty()) {
        // The form number is taken from the choice's name, not its code; the code only tells
        // whether something was chosen.
        txtFormNo_->setText(Q(chosen.name));
        ssInvoices_->setFocus();
    }
    // Runs even when the lookup was dismissed. It collects again, so the number just put in the
    // box is the one the register sees.
    FormNoLeft();
}

void frmSTForm::LookupInvoice(int row) {
    Collect();
    g_.gExtLookupResult = {};
    g_.gExtLookupFindIndex = 0;
    frmExtLookup lookup(g_, register_.InvoiceLookup(), CompanyDbOf(g_), this);
    showExtLookup(lookup);
    // Without a choice the row stays untouched. No ShowEntry follows, because the result belongs
    // to the grid and not to the fields.
    if (!g_.gExtLookupResult[0].empty())
        register_.InvoiceChosen(row, g_.gExtLookupResult[0], g_.gExtLookupResult[1]);
    g_.gExtLookupResult = {};
}

void frmSTForm::InsertAll() {
    Collect();
    WaitCursor wait;
    register_.InsertAll();
}

void frmSTForm::DeleteRow() {
    // Read before the deletion, which can change both numbers. With MaxRows 4, active row 4 counts
    // as the entry row and the focus stays put; active row 2 sends it back to the grid.
    const bool entryRow = register_.Grid().ActiveRow() >= register_.Grid().MaxRows();
    register_.DeleteRow();
    if (!entryRow) ssInvoices_->setFocus();
}

void frmSTForm::Save() {
    Collect();
    TaxFormFocus focus;
    {
        // The inner block ends the wait cursor before the fields are refilled and the focus moves.
        // If the register throws, both steps are skipped and the typed fields remain.
        WaitCursor wait;
        focus = register_.Save();
    }
    ShowEntry();
    FocusOn(focus);
}

void frmSTForm::Delete() {
    Collect();
    const TaxFormFocus focus = register_.Delete();
    ShowEntry();
    FocusOn(focus);
}

// With the main window's menu the choice is read from check marks; without it, from the action
// that exec returns.
TaxFormReportKind frmSTForm::PopUpReportMenu(const std::vector<TaxFormReportItem>& items) {
    const QPoint below = cmdReports_->mapToGlobal(QPoint(0, cmdReports_->height()));
    zrmdi* window = zrmdi::Of(this);
    QMenu* menu = window ? window->Menu("mnuTSTFReports") : nullptr;
    if (!menu) {
        // Without the main window's menu (a screen opened on its own): the
        // same items on a menu of the screen's own.
        QMenu own(this);
        std::vector<std::pair<QAction*, TaxFormReportKind>> actions;
        for (const TaxFormReportItem& item : items) {
            if (!item.visible) continue;
            // An item without a caption shows its kind's tag.
            actions.emplace_back(own.addAction(Q(item.caption.empty() ? TaxFormReportTag(item.kind) : item.caption)),
                                 item.kind);
        }
        // A dismissed menu returns null, which matches no action, so the result is None.
        QAction* chosen = own.exec(below);
        for (const auto& [action, kind] : actions) {
            if (action == chosen) return kind;
        }
        return TaxFormReportKind::None;
    }
    for (const TaxFormReportItem& item : items) {
        if (QAction* a = window->MenuItem(item.menuItem)) {
            a->setVisible(item.visible);
            if (!item.caption.empty()) a->setText(Q(item.caption));
            // Old check marks must go before the menu opens, or an earlier choice would be read as
            // the new one.
            a->setChecked(false);
        }
    }
    menu->exec(below);
    TaxFormReportKind chosen = TaxFormReportKind::None;
    // The loop does not stop at the first checked item, because it must also clear the marks of
    // the others; the first one found wins.
    for (const TaxFormReportItem& item : items) {
        QAction* a = window->MenuItem(item.menuItem);
        if (!a || !a->isChecked()) continue;
        a->setChecked(false);
        if (chosen == TaxFormReportKind::None) chosen = item.kind;
    }
    return chosen;
}

void frmSTForm::Reports() {
    // One report_ object serves every run, so it is reset before the next kind is chosen.
    report_.Reset();
    cmdReports_->setProperty("Tag", QString());
    const TaxFormReportKind kind = chooseReport(TaxFormReportMenu(register_.Side()));
    cmdReports_->setProperty("Tag", QString(TaxFormReportTag(kind)));
    if (kind == TaxFormReportKind::None) return;
    WaitCursor wait;
    double threshold = 0;
    // PendingS alone asks for a threshold, with 0 offered as the answer; the other kinds pass 0.
    if (kind == TaxFormReportKind::PendingS)
        threshold = ThresholdFromAnswer(CurrentPrompt().Input(kThresholdPrompt, kThresholdTitle, "0"));
    Collect();
    const TaxFormEntry& e = register_.entry;
    const TaxFormReportInputs inputs{register_.Side(), e.from, e.to, e.taxId, e.taxDesc, e.party};
    try {
        PrepareTaxFormReport(g_, kind, inputs, threshold, report_);
        // The print right must be set after the preparation and before runReport, which may open
        // the viewer.
        report_.SetPrintAllowed(printAllowed_);
        runReport(report_);
    } catch (const Error& err) {
        // Error 20 ends the run without a message. Exceptions of other types pass through to the
        // caller, which for the button is its Guard wrapper.
        if (err.Number() != 20) ShowMessage(FailureText(err), Icon::Information);
    }
}

bool frmSTForm::eventFilter(QObject* watched, QEvent* event) {
    if (IsInsertKey(event)) {
        QPushButton* button = watched == txtSalesTaxID_ ? cmdlkupCode2_
                              : watched == txtAccount_  ? cmdlkupCode1_
                              : watched == txtFormNo_   ? cmdlkupCode0_
                                                        : nullptr;
        if (button) {
            // click() runs the lookup before it returns and does nothing on a disabled button.
            // Either way the key is consumed, so the box never handles Insert itself.
            button->click();
            return true;
        }
    }
    if (watched == txtAccount_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // As the box does not see Return, it emits no editingFinished for it, and PartyLeft waits
        // until the focus leaves.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;  // swallowed
    }
    if ((watched == txtAccount_ || watched == txtFormNo_) && event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Delayed until the current events are done, since the mouse press that gave the focus
        // would otherwise place the cursor and drop the selection. With the box as context, the
        // call is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, Guard([box] { box->selectAll(); }));
    }
    return QWidget::eventFilter(watched, event);
}

void frmSTForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace veltrano
