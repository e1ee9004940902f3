/*
 * Builds the delivery note window and moves data between its widgets and the rules object, which
 * holds the header and the item grid. The box handlers copy the boxes into the header, call one
 * rule and copy the header back, so the rules can change what was typed and the boxes follow. Grid
 * edits skip that copying and reach the rules through the model's change event. Rights found at
 * start-up are kept in two flags, which later mode changes combine with the mode. Printing and the
 * hand-over to the despatch screen both work from the rules, not from the widgets.
 */
#include "app/sales/frmDN.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/sales/frmInvoiceScreens.h"
#include "app/shell/MainWindow.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "app/stock/frmStockOutward.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "common/Date.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HelpText.h"

namespace veltrano {

namespace {

// The header keeps the date as text in this one format: ReadFields writes it and ShowFields parses
// it, so both must use the same string. Seconds do not survive the trip: 14:07:30 comes back as
// 14:07:00.
constexpr const char* kDateTimeFormat = "dd/MM/yyyy HH:mm";

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// A locked field can still be filled from code, but takes no typing and no focus. The length limit
// also cuts text set from code.
QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool locked = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (locked) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With auto-default on, Enter in a dialog could press one of these buttons while the user is
    // typing in a box.
    b->setAutoDefault(false);
    return b;
}

// An empty alias stays empty in the third value while the fourth falls back to the field name. The
// alias must not be null, because its first character is read.
LookupColumn Column(const char* table, const char* field, const char* alias = "") {
    return LookupColumn{table, field, alias, alias[0] ? alias : field, 0, false};
}

// Drops the time of day. For a year ending on 31 March, NoteSearch adds one day and gets 1 April
// as its exclusive bound, so a note of 31 March 18:30 is still found.
SqlDate DayOf(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

}  // namespace

// The order matters: widgets first, then hooks and connections, and last the start-up calls,
// because ShowFields and ApplyRights use widgets that must already exist.
frmDN::frmDN(ZRGBL& g, QWidget* parent) : ScreenFrame(DeliveryNoteRules::kDocName, parent), g_(g), rules_(g) {
    setObjectName("frmDN");
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    txtDocNo_ = Field(this, "txtDocNo", 20);
    for (int i = 0; i < 3; ++i) cmdLookup_[i] = Button(this, QString("cmdLookup%1").arg(i).toLatin1(), "...");
    txtDocDate_ = new QDateTimeEdit(this);
    txtDocDate_->setObjectName("txtDocDate");
    txtDocDate_->setDisplayFormat(kDateTimeFormat);
    txtDocDate_->setCalendarPopup(true);
    cmbConsignee_ = new QComboBox(this);
    cmbConsignee_->setObjectName("cmbConsignee");
    // The type travels as item data, not as the list position, so entries can be reordered without
    // changing what ReadFields stores.
    cmbConsignee_->addItem("Buyer", kDNBuyer);
    cmbConsignee_->addItem("Consignee", kDNConsignee);
    cmbConsignee_->setCurrentIndex(0);
    txtConsigneeCode_ = Field(this, "txtConsigneeCode", 10);
    txtConsigneeName_ = Field(this, "txtConsigneeName", 32767, true);
    cmdOK_ = Button(this, "cmdOK", "O&K");
    cmdCancel_ = Button(this, "cmdCancel", "&Cancel");

    tabSD_ = new QTabWidget(this);
    tabSD_->setObjectName("tabSD");
    auto* items = new QWidget(tabSD_);
    ssDN_ = new GridView(rules_.Items(), items);
    ssDN_->setObjectName("ssDN");
    chkDisplaySpecs_ = new QCheckBox("Display Complete Specification", items);
    chkDisplaySpecs_->setObjectName("chkDisplaySpecs");
    cmdAddRow_ = Button(items, "cmdAddRow", "+");
    cmdDeleteRow_ = Button(items, "cmdDeleteRow", "-");
    txtTotalQty_ = Field(items, "txtTotalQty", 30, true);
    txtTotalQty_->setAlignment(Qt::AlignRight);
    {
        auto* l = new QGridLayout(items);
        l->addWidget(ssDN_, 0, 0, 3, 3);
        l->addWidget(cmdAddRow_, 0, 3);
        l->addWidget(cmdDeleteRow_, 1, 3);
        l->addWidget(chkDisplaySpecs_, 3, 0);
        l->addWidget(new QLabel("Total Qty.", items), 3, 1);
        l->addWidget(txtTotalQty_, 3, 2);
    }
    tabSD_->addTab(items, "&1 Item");
    cmdMakeInv_ = Button(this, "cmdMakeInv", "Make Invoice");
    cmdPrint_ = Button(this, "cmdPrint", "&Print");
    SetCancelButton(cmdCancel_);
    // Handed over as a lambda, so the setting is read when it is asked for, not frozen at
    // construction.
    SetCloseSetting([&g] { return g.gFormCloseCnf; });
    SetAskOnOtherSettings(true);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel("DN No.", this), 0, 0);
    head->addWidget(txtDocNo_, 0, 1);
    head->addWidget(cmdLookup_[0], 0, 2);
    head->addWidget(new QLabel("Date && Time", this), 0, 3);
    head->addWidget(txtDocDate_, 0, 4);
    head->addWidget(cmdOK_, 0, 5);
    head->addWidget(new QLabel("Party", this), 1, 0);
    head->addWidget(cmbConsignee_, 1, 1);
    head->addWidget(txtConsigneeCode_, 1, 2);
    head->addWidget(cmdLookup_[2], 1, 3);
    head->addWidget(cmdCancel_, 1, 5);
    head->addWidget(txtConsigneeName_, 2, 0, 1, 5);
    // Index 1 gets no layout cell and no click handler. Left visible, it would appear in the
    // window's top left corner.
    cmdLookup_[1]->hide();
    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    buttons->addStretch();
    buttons->addWidget(cmdMakeInv_);
    buttons->addWidget(cmdPrint_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(tabSD_, 1);
    all->addLayout(buttons);
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and this size is 640 by
    // 388.
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    runReport = RunPlainReport;
    chooseLayout = StationeryDialog(this);
    preview = [this] { return PreviewPressedFor(this); };
    saveAndPrint = [this] { return SaveAndPrintPressedFor(this); };
    // The saveAndPrint hook is read at each call, so a replacement set after construction takes
    // effect. True means that the print was attempted: PrintShown reports no outcome.
    rules_.printAfterSave = [this] {
        if (!saveAndPrint()) return false;
        // The stored number and id, not the preview the number box holds.
        PrintShown();
        return true;
    };

    GridModel& m = rules_.Items();
    // FocusAfterRefusal runs after each change and moves nothing while the rules name no field
    // (DNFocus::None).
    m.Events().change = [this](int col, int row) {
        RunGuarded([&] {
            rules_.ItemChanged(col, row);
            FocusAfterRefusal();
        });
    };
    OfferItemLookup(
        m,
        {dncol::kItemCode, [this] { return Mode() == FormMode::New || Mode() == FormMode::Modify; },
         [this](int row, const PickedItem& item) {
             rules_.ItemPicked(row, item.code, item.name);
             ssDN_->setFocus();
         }},
        g_, this);
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(cmdMakeInv_, &QPushButton::clicked, this, Guard([this] { MakeInvoice(); }));
    for (int i : {0, 2}) connect(cmdLookup_[i], &QPushButton::clicked, this, Guard([this, i] { Lookup(i); }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.AddRowAt(rules_.Items().ActiveRow());
                ssDN_->setFocus();
            }));
    // Only the total is refreshed. ShowFields would also overwrite text in the other boxes that
    // ReadFields has not yet copied into the header.
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteRowAt(rules_.Items().ActiveRow());
                txtTotalQty_->setText(Q(rules_.header.totalQty));
                ssDN_->setFocus();
            }));
    connect(chkDisplaySpecs_, &QCheckBox::toggled, this, Guard([this](bool on) { rules_.ShowCompleteSpecs(on); }));
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocNo_, txtDocDate_, txtConsigneeCode_})
        w->installEventFilter(this);
    SetInsertLookupHint(txtConsigneeCode_, kInsertListsHint);

    // The rules enter Inquiry directly instead of through EnterMode, so no box takes the focus
    // during construction; the enabling that EnterMode would do follows by hand.
    RunGuarded([&] {
        rules_.GetDNParameters();
        rules_.ClearScreen();
        rules_.SetUpGrid();
        rules_.SetMode(FormMode::Inquiry);
        ShowFields();
    });
    EnableControls(false);
    // Overrides EnableControls(false) for the date alone, until the next EnterMode decides again.
    txtDocDate_->setEnabled(true);
    cmdOK_->setEnabled(false);
    // Has to follow EnableControls, which sets the Print button by mode and flags. Without active
    // security both flags keep their default of true.
    if (g_.gSecurityActive) RunGuarded([this] { ApplyRights(); });
}

// Members are destroyed before the base class deletes child widgets, so a view left to its parent
// would outlive rules_. Deleting a child early also removes it from its parent, so it is not
// deleted twice.
frmDN::~frmDN() {
    // The view observes the rules' grid: it goes before the grid does.
    delete ssDN_;
}

void frmDN::ApplyRights() {
    FormControls controls;
    const std::pair<const char*, FormMode> modes[] = {
        {"N", FormMode::New}, {"M", FormMode::Modify}, {"D", FormMode::Delete}, {"I", FormMode::Inquiry}};
    for (const auto& [letter, mode] : modes) controls.Add({letter, ModeButton(mode)}, letter);
    controls.Add({"P", cmdPrint_}, "P");
    ApplyFormControls(g_, controls, DeliveryNoteRules::kProgramId, SystemDatabasePassword());
    // The rights are read back from the buttons now, because EnableControls later switches Print
    // by mode and its state then no longer shows the right.
    mayPrint_ = cmdPrint_->isEnabled();
    mayInquire_ = ModeButton(FormMode::Inquiry)->isEnabled();
    // EnableControls honours the flag for the search and Make Invoice buttons but does not touch
    // the number box, which stays as set here.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocNo_, cmdLookup_[0], cmdMakeInv_}) w->setEnabled(mayInquire_);
}

// ---- fields in and out ---------------------------------------------------------------

void frmDN::ReadFields() {
    // The total quantity is left out on purpose of the copy: it flows only from the rules to its
    // box.
    DNHeaderFields& h = rules_.header;
    h.docNo = S(txtDocNo_);
    h.docDate = txtDocDate_->dateTime().toString(kDateTimeFormat).toStdString();
    // No selection is stored as type 0, since there is no item data to read.
    h.consigneeType = cmbConsignee_->currentIndex() < 0 ? 0 : cmbConsignee_->currentData().toInt();
    h.consigneeCode = S(txtConsigneeCode_);
    h.consigneeName = S(txtConsigneeName_);
}

void frmDN::ShowFields() {
    const DNHeaderFields& h = rules_.header;
    txtDocNo_->setText(Q(h.docNo));
    // Text that does not parse gives an invalid QDateTime, which setDateTime ignores, so the box
    // keeps its previous date.
    txtDocDate_->setDateTime(QDateTime::fromString(Q(h.docDate), kDateTimeFormat));
    const int index = cmbConsignee_->findData(h.consigneeType);
    // A type without an entry leaves the current choice, which the next ReadFields then stores in
    // the header.
    if (index >= 0) cmbConsignee_->setCurrentIndex(index);
    txtConsigneeCode_->setText(Q(h.consigneeCode));
    txtConsigneeName_->setText(Q(h.consigneeName));
    txtTotalQty_->setText(Q(h.totalQty));
}

// Mode() must already return the mode being entered when this runs. With both rights, Modify gives
// the note search and Print but no Make Invoice; New gives none of the three.
void frmDN::EnableControls(bool editable) {
    const FormMode mode = Mode();
    cmdLookup_[0]->setEnabled(mode != FormMode::New && mayInquire_);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocDate_, cmbConsignee_, txtConsigneeCode_, cmdLookup_[2],
                                                      cmdAddRow_, cmdDeleteRow_})
        w->setEnabled(editable);
    cmdPrint_->setEnabled(mode != FormMode::New && mayPrint_);
    cmdMakeInv_->setEnabled(mode == FormMode::Inquiry && mayInquire_);
}

void frmDN::EnterMode(FormMode mode) {
    rules_.SetMode(mode);
    EnableControls(mode == FormMode::New || mode == FormMode::Modify);
    // Delete is confirmed through OK too, so only Inquiry turns it off.
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    ShowFields();
    // In New the number box holds just a preview, so entry starts at the date.
    if (mode == FormMode::New)
        txtDocDate_->setFocus();
    else
        txtDocNo_->setFocus();
}

void frmDN::FocusAfterRefusal() {
    switch (rules_.LastFocus()) {
    case DNFocus::Number: txtDocNo_->setFocus(); break;
    case DNFocus::Date: txtDocDate_->setFocus(); break;
    case DNFocus::Consignee: tabSD_->setCurrentIndex(0); txtConsigneeCode_->setFocus(); break;
    case DNFocus::ConsigneeType: cmbConsignee_->setFocus(); break;
    case DNFocus::Grid:
        tabSD_->setCurrentIndex(0);
        // Row 0 means that no particular cell was named; the active cell then stays where it is.
        if (rules_.FocusRow() > 0) rules_.Items().SetActiveCell(rules_.FocusCol(), rules_.FocusRow());
        ssDN_->setFocus();
        break;
    case DNFocus::None: break;
    }
}

// ---- events --------------------------------------------------------------------------

bool frmDN::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        // In New the key falls through to the box, because there is no stored note to pick.
        if (watched == txtDocNo_ && Mode() != FormMode::New) {
            RunGuarded([this] { Lookup(0); });
            return true;
        }
        // Needs no mode test: outside New and Modify the box is disabled and receives no keys.
        if (watched == txtConsigneeCode_) {
            RunGuarded([this] { Lookup(2); });
            return true;
        }
    }
    // Leaving is not consumed; after the check the event still goes on to the base class.
    if (LeavesTheBox(*event)) {
        if (watched == txtDocNo_) RunGuarded([this] { NumberLeft(); });
        if (watched == txtDocDate_) RunGuarded([this] { DateLeft(); });
        if (watched == txtConsigneeCode_) RunGuarded([this] { ConsigneeLeft(); });
    }
    return ScreenFrame::eventFilter(watched, event);
}

// All boxes are read, not just the one left, because ShowFields rewrites them all and would
// otherwise bring back old header values. If the rule throws, ShowFields is not reached and the
// typed text stays. DateLeft and ConsigneeLeft work the same way.
void frmDN::NumberLeft() {
    ReadFields();
    rules_.NumberLeft();
    ShowFields();
}

void frmDN::DateLeft() {
    ReadFields();
    rules_.DateLeft();
    ShowFields();
}

void frmDN::ConsigneeLeft() {
    ReadFields();
    rules_.ConsigneeLeft();
    ShowFields();
}

ExtLookupRequest frmDN::NoteSearch() const {
    ExtLookupRequest r;
    r.query.table = "DeliveryNote";
    r.query.distinct = true;
    LookupJoin consignee{"PartyMaster", "PartyCode", "DeliveryNote", "ConsigneeCode"};
    consignee.alias = "ConsigneeMaster";
    r.query.joins = {consignee};
    // Lookup relies on this order: it tests position 0, the number, and opens the note by position
    // 3, the id.
    r.query.columns = {Column("DeliveryNote", "DNNo"), Column("DeliveryNote", "DNDate"),
                       Column("ConsigneeMaster", "PartyName", "Consignee Name"), Column("DeliveryNote", "DNID")};
    // The whole of the year's last day counts: notes carry a time.
    r.query.where = {LookupCondition{"DeliveryNote", "DNDate", LookupOp::Ge, Value(DayOf(g_.gFYFrom))},
                     LookupCondition{"DeliveryNote", "DNDate", LookupOp::Lt, Value(DayOf(g_.gFYTo.AddDays(1)))}};
    r.query.sortBy = {LookupField{"DeliveryNote", g_.gDocSortOn ? "DNDate" : "DNNo"}};
    // One kind per column, in the same order; a new column needs its kind at the same position.
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

ExtLookupRequest frmDN::ConsigneeSearch() const {
    ExtLookupRequest r;
    r.query.table = "PartyMaster";
    r.query.columns = {Column("PartyMaster", "PartyCode"), Column("PartyMaster", "PartyName")};
    r.query.where = {
        LookupCondition{"PartyMaster", "PartyType", LookupOp::Eq, Value(rules_.ConsigneePartyType())}};
    return r;
}

void frmDN::Lookup(int index) {
    // The type combo has no handler of its own, so its choice reaches the rules only through a
    // ReadFields such as this one, which the party type test below needs.
    ReadFields();
    if (index == 0) {
        const auto chosen = RunExtLookup(g_, NoteSearch(), 0, this);
        // Nothing chosen: the rules and the boxes stay untouched.
        if (chosen[0].empty()) return;
        cmdLookup_[0]->setFocus();
        rules_.DisplayById(chosen[3]);
        ShowFields();
    } else if (index == 2) {
        if (rules_.ConsigneePartyType().empty()) {
            ShowMessage("Please select type of consignee", Icon::Information);
            cmbConsignee_->setFocus();
            return;
        }
        const auto chosen = RunExtLookup(g_, ConsigneeSearch(), 1, this);
        if (chosen[1].empty()) return;
        rules_.ConsigneeChosen(chosen[0], chosen[1]);
        ShowFields();
    }
}

// ---- OK, Print and Make Invoice -----------------------------------------------------------

void frmDN::Ok() {
    // A number typed and refused in a grid is named before anything is saved.
    if (RefuseTypedNumbers(*this)) return;
    // Off while the save runs, so a second click cannot start it again.
    cmdOK_->setEnabled(false);
    ReadFields();
    const bool saved = rules_.Ok();
    ShowFields();
    if (saved) MarkSaved();
    // A refusal moves to the field at fault. After a save in New the focus is left alone.
    if (!saved) FocusAfterRefusal();
    else if (Mode() != FormMode::New) txtDocNo_->setFocus();
    cmdOK_->setEnabled(Mode() != FormMode::Inquiry);
}

// Separate from PrintShown because the print after a save must not run ReadFields, which would put
// the preview number back over the stored one.
void frmDN::Print() {
    ReadFields();
    PrintShown();
}

void frmDN::PrintShown() {
    ReportRequest report;
    if (!rules_.PreparePrint(report, chooseLayout, preview())) return;
    SetMachinePrinter(report);
    // The print after a save does not pass through the Print button, so the right has to travel
    // with the report.
    report.SetPrintAllowed(mayPrint_);
    runReport(report);
}

// Restoring does not turn everything on: with gServicesInvoice on and gFreeDescInvoice off,
// mnuTSServicesInvoice and mnuTSLine2 return but mnuTSInvoiceFD stays hidden.
void frmDN::ShowSalesMenus(bool visible) {
    zrmdi* w = zrmdi::Of(this);
    if (!w) return;
    auto set = [w](const char* name, bool on) {
        if (QAction* a = w->MenuItem(name)) a->setVisible(on);
    };
    for (const char* name : {"mnuTSQuotation", "mnuTSOrder", "mnuTSSalesPro", "mnuTSLine1", "mnuTSInvoice",
                             "mnuTSLine3", "mnuTSReturn"})
        set(name, visible);
    set("mnuTSServicesInvoice", visible && g_.gServicesInvoice);
    set("mnuTSInvoiceFD", visible && g_.gFreeDescInvoice);
    set("mnuTSLine2", visible && (g_.gServicesInvoice || g_.gFreeDescInvoice));
}

void frmDN::MakeInvoice() {
    zrmdi* w = zrmdi::Of(this);
    if (!w) return;
    if (QMenu* sales = w->Menu("mnu_Sales")) {
        ShowSalesMenus(false);
        // Blocks until the menu closes, so the hidden entries return only after the choice.
        sales->exec(QCursor::pos());
        ShowSalesMenus(true);
    }
    // The active window is the only sign of what was chosen. If the menu was dismissed, the cast
    // normally yields null and nothing is handed over.
    QMdiSubWindow* active = w->MdiArea()->activeSubWindow();
    auto* despatch = active ? qobject_cast<frmStockOutward*>(active->widget()) : nullptr;
    if (!despatch) return;
    QAbstractButton* cmdNew = despatch->ModeButton(FormMode::New);
    // Clicking a disabled button does nothing, yet the hand-over below would still run, so it
    // stops here.
    if (g_.gSecurityActive && !cmdNew->isEnabled()) return;
    cmdNew->click();
    // Brings the rules up to date with the boxes before the despatch screen takes them.
    ReadFields();
    despatch->TakeDeliveryNote(rules_);
}

// ---- registration --------------------------------------------------------------------

void RegisterDeliveryNoteScreen(zrmdi& window) {
    // The screen is created without a parent, so the caller of this factory has to take ownership.
    window.RegisterScreen("mnuTStkDN", [](zrmdi& w) -> QWidget* { return new frmDN(w.Context()); });
}

}  // namespace veltrano
