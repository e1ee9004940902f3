/*
 * Puts the order screen's widgets around an OrderRules object, for purchase and sales orders
 * alike. Most actions take the same path: ReadFields copies the boxes into the rules, a rule runs,
 * and ShowFields writes the result back. The grids are views on models owned by the rules, so
 * their cells need no copying. EnterMode sets what may be edited and clears the screen, and the
 * event filter runs the lookups and checks tied to a box. FinishLayout must follow construction,
 * since it places the layouts and sets the opening state. loading_ marks times when the screen is
 * filled by code and the focus must stay put.
 */
#include "app/orders/frmOrder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "app/core/ZRGBL.h"
#include "app/orders/OrderPrinting.h"
#include "app/shell/DocumentPrint.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "app/shell/zrlookup.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/core/daRecord.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/TextAreaLimit.h"
#include "platform/ui/HelpText.h"

namespace veltrano {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog, Qt lets Enter press an auto-default button. Switched off, Enter in a box does
    // not set off one of these.
    b->setAutoDefault(false);
    return b;
}

std::string KeyOf(const char* series) { return std::string(kRegistryRoot) + "\\" + series; }

LookupColumn Column(const char* table, const char* field) { return LookupColumn::Of(table, field); }

}  // namespace

// Reads the stored defaults of one kind of order from the registry, under the key of its series.
OrderDefaults ReadOrderDefaults(const OrderKind& kind) {
    const std::string key = KeyOf(kind.series);
    OrderDefaults d;
    d.commercialTerms = RegModule::ReadRegistryRows(key + "\\Commercial Terms", kMaxOrderRows + 1);
    d.paymentTerms = RegModule::ReadRegistryRows(key + "\\Payment Terms", kMaxOrderRows + 1);
    // Each name is paired with the member of d that receives it, so a new default needs one more
    // pair here and one more line in SaveOrderDefaults.
    const std::pair<const char*, std::vector<std::pair<const char*, std::string*>>> values[] = {
        {"", {{"SalesTaxID", &d.salesTaxId}}},
        {"\\Drafting", {{"Header", &d.printHeader}, {"Footer", &d.printFooter}, {"Signatory", &d.signatory}}},
        {"\\DispatchBilling", {{"Vendor", &d.vendor}, {"Godown", &d.godown}}},
    };
    for (const auto& [sub, names] : values) {
        // The empty subkey stands for the series' own key and is read for every kind. The other
        // two are read only for kinds that have drafting defaults.
        if (*sub && !kind.draftingDefaults) continue;
        RegHandle h = RegModule::OpenRegistryKey(kHkeyLocalMachine, key + sub);
        for (const auto& [name, target] : names) *target = RegModule::ReadRegistryString(h, name);
        RegModule::CloseRegistryKey(h);
    }
    return d;
}

// Writes under the same subkeys and value names that ReadOrderDefaults reads, and the same flag of
// the kind decides about the drafting values. A name changed on one side must be changed on the
// other.
void SaveOrderDefaults(const OrderKind& kind, const OrderDefaults& d) {
    const std::string key = KeyOf(kind.series);
    RegModule::WriteRegistryRows(key + "\\Commercial Terms", d.commercialTerms);
    RegModule::WriteRegistryRows(key + "\\Payment Terms", d.paymentTerms);
    if (!kind.draftingDefaults) return;
    RegModule::SaveRegistryValue(key + "\\Drafting", "Header", d.printHeader);
    RegModule::SaveRegistryValue(key + "\\Drafting", "Footer", d.printFooter);
    RegModule::SaveRegistryValue(key + "\\Drafting", "Signatory", d.signatory);
    RegModule::SaveRegistryValue(key + "\\DispatchBilling", "Vendor", d.vendor);
    RegModule::SaveRegistryValue(key + "\\DispatchBilling", "Godown", d.godown);
}

// The title is taken from rules before the pointer is moved into owned_, which holds because a
// base class is initialised ahead of the members. rules_ refers to the object in owned_, so owned_
// must be declared before it in the class.
frmOrder::frmOrder(ZRGBL& g, std::unique_ptr<OrderRules> rules, int settingsPanel, QWidget* parent)
    : ScreenFrame(rules->kind.title, parent),
      g_(g),
      owned_(std::move(rules)),
      rules_(*owned_),
      settingsPanel_(settingsPanel) {
    txtNo_ = new QLineEdit(this);
    // The purchase and the sales order share this screen, yet each is known
    // by its own field names (txtPONo, ssSO), which its series spells.
    const QString series = QString::fromLatin1(rules_.kind.series);
    txtNo_->setObjectName("txt" + series + "No");
    txtNo_->setMaxLength(20);
    cmdNoLookup_ = Button(this, "cmdLookup(0)", "...");
    txtDate_ = new NullableDateEdit(this);
    txtDate_->setObjectName("txt" + series + "Date");
    txtPartyCode_ = new QLineEdit(this);
    txtPartyCode_->setObjectName("txtPartyCode");
    txtPartyCode_->setMaxLength(10);
    cmdPartyLookup_ = Button(this, "cmdLookup(1)", "...");
    txtPartyName_ = new QLineEdit(this);
    txtPartyName_->setObjectName("txtPartyName");
    // Filled by the rules, not typed. Without a focus policy, Tab and the mouse pass it by.
    txtPartyName_->setReadOnly(true);
    txtPartyName_->setFocusPolicy(Qt::NoFocus);
    txtPartyName_->setStyleSheet("background-color: #C0C0C0;");
    cmdOK_ = Button(this, "cmdOK", "O&K");
    cmdCancel_ = Button(this, "cmdCancel", "&Cancel");
    cmdSaveDefault_ = Button(this, "cmdSaveDefault", "S&et Default");
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tab" + series);

    itemsPage_ = new QWidget(tabs_);
    // The view works on the rules' own grid, so a cell typed here is at once what the rules read.
    ssItems_ = new GridView(rules_.Items(), itemsPage_);
    ssItems_->setObjectName("ss" + series);
    cmdAddRow_ = Button(itemsPage_, "cmdAddRow", "+");
    cmdDeleteRow_ = Button(itemsPage_, "cmdDeleteRow", "-");
    chkDisplaySpecs_ = new QCheckBox("Display Complete Specification", itemsPage_);
    chkDisplaySpecs_->setObjectName("chkDisplaySpecs");
    itemsLayout_ = new QGridLayout(itemsPage_);
    itemsLayout_->addWidget(ssItems_, 0, 0, 3, 8);
    itemsLayout_->addWidget(cmdAddRow_, 0, 8);
    itemsLayout_->addWidget(cmdDeleteRow_, 1, 8);
    itemsLayout_->addWidget(chkDisplaySpecs_, 3, 0);

    ctermsPage_ = new QWidget(tabs_);
    ssCTerms_ = new GridView(rules_.Terms(OrderTerms::Commercial), ctermsPage_);
    ssCTerms_->setObjectName("ssCTerms");
    ctermsLayout_ = new QGridLayout(ctermsPage_);
    ctermsLayout_->addWidget(ssCTerms_, 0, 0, 1, 4);
    cmdAddRowCT_ = Button(ctermsPage_, "cmdAddRowCT", "+");
    cmdDeleteRowCT_ = Button(ctermsPage_, "cmdDeleteRowCT", "-");
    auto* ctButtons = new QVBoxLayout;
    ctButtons->addWidget(cmdAddRowCT_);
    ctButtons->addWidget(cmdDeleteRowCT_);
    ctButtons->addStretch();
    ctermsLayout_->addLayout(ctButtons, 0, 4);
    auto* ptermsPage = new QWidget(tabs_);
    ssPTerms_ = new GridView(rules_.Terms(OrderTerms::Payment), ptermsPage);
    ssPTerms_->setObjectName("ssPTerms");
    cmdAddRowPT_ = Button(ptermsPage, "cmdAddRowPT", "+");
    cmdDeleteRowPT_ = Button(ptermsPage, "cmdDeleteRowPT", "-");
    auto* ptLayout = new QGridLayout(ptermsPage);
    ptLayout->addWidget(ssPTerms_, 0, 0, 3, 1);
    ptLayout->addWidget(cmdAddRowPT_, 0, 1);
    ptLayout->addWidget(cmdDeleteRowPT_, 1, 1);
    txtSalesTaxID_ = Box(ctermsPage_, "txtSalesTaxID", 10);
    cmdTaxLookup_ = Button(ctermsPage_, "cmdLookupTax", "...");
    txtSalesTaxDesc_ = Box(ctermsPage_, "txtSalesTaxDesc", 50, true);
    txtSalesTaxPercent_ = Box(ctermsPage_, "txtSalesTaxPercent", 20, true);
    txtSalesTaxForm_ = Box(ctermsPage_, "txtSalesTaxForm", 20, true);
    // Kept as a member because ShowOrderTaxBoxes walks through it to show or hide the boxes.
    taxRow_ = new QHBoxLayout;
    taxRow_->addWidget(new QLabel("Sales Tax", ctermsPage_));
    taxRow_->addWidget(txtSalesTaxID_);
    taxRow_->addWidget(cmdTaxLookup_);
    for (QLineEdit* e : {txtSalesTaxDesc_, txtSalesTaxPercent_, txtSalesTaxForm_}) taxRow_->addWidget(e);
    ctermsLayout_->addLayout(taxRow_, 2, 0, 1, 4);
    tabs_->addTab(itemsPage_, "&1 Items");
    tabs_->addTab(ctermsPage_, "&2 Commercial Terms");
    tabs_->addTab(ptermsPage, "&3 Payment Terms");
    cmdPrint_ = Button(this, "cmdPrint", "&Print");
    cmdOptions_ = Button(this, "cmdOptions", "Options");
    // Empty for now. FinishLayout puts it beside the print button, with whatever has been added
    // until then.
    extraButtons_ = new QHBoxLayout;
    SetCancelButton(cmdCancel_);
    // The setting is asked for when it is needed, not copied now, so a later change counts. The
    // global object must outlive the screen.
    SetCloseSetting([&g] { return g.gFormCloseCnf; });

    head_ = new QGridLayout;
    head_->addWidget(new QLabel("Order No.", this), 0, 0);
    head_->addWidget(txtNo_, 0, 1);
    head_->addWidget(cmdNoLookup_, 0, 2);
    head_->addWidget(new QLabel("Date", this), 0, 3);
    head_->addWidget(txtDate_, 0, 4);
    head_->addWidget(cmdOK_, 0, 7);
    lblParty_ = new QLabel("Party", this);
    head_->addWidget(lblParty_, 1, 0);
    head_->addWidget(txtPartyCode_, 1, 1);
    head_->addWidget(cmdPartyLookup_, 1, 2);
    head_->addWidget(txtPartyName_, 1, 3, 1, 4);
    head_->addWidget(cmdCancel_, 1, 7);
    // The third row of the head holds just this button at its right end, and its other columns are
    // free.
    head_->addWidget(cmdSaveDefault_, 2, 7);

    runReport = RunInvoiceReport;
    chooseLayout = StationeryDialog(this);
    // The two switches differ when there is no main window: a report is then previewed, but saving
    // does not print.
    preview = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return !w || w->PreviewPressed();
    };
    saveAndPrint = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return w && w->SaveAndPrintPressed();
    };
    lookup = [this](ExtLookupRequest r, int lookIn) { return RunExtLookup(g_, std::move(r), lookIn, this); };
    // The callback needs no more than the kind, which belongs to the rules and lives as long as
    // they do.
    const OrderKind* kind = &rules_.kind;
    rules_.readDefaults = [kind] { return ReadOrderDefaults(*kind); };
    rules_.printAfterSave = [this](const std::string& number) { return PrintAfterSave(number); };
    rules_.cleared = [this] {
        // Brought forward by the clearing, the page moves no focus.
        const bool was = loading_;
        loading_ = true;
        tabs_->setCurrentIndex(0);
        // Put back to its earlier value, not to false. EnterMode clears the screen while it holds
        // loading_ true itself, and that must last until it has finished.
        loading_ = was;
    };

    GridModel& m = rules_.Items();
    m.Events().change = [this](int col, int row) {
        RunGuarded([&] {
            // The header boxes are read first, because a rule run for a cell may depend on what
            // was typed there and not yet taken over.
            ReadFields();
            rules_.ItemCellChanged(col, row);
            ShowTotals();
        });
    };
    OfferItemLookup(m, {ocol::kItemCode, {}, [this](int row, const PickedItem& item) { ItemPicked(row, item); }}, g_,
                    this);
    m.Events().buttonClicked = [this](int col, int row) {
        RunGuarded([&] {
            // Buttons in other columns of the grid are ignored.
            if (col == rules_.kind.colTaxButton) LineTaxLookup(row);
        });
    };
    for (OrderTerms kind : {OrderTerms::Commercial, OrderTerms::Payment}) {
        GridModel& t = rules_.Terms(kind);
        // kind is captured by value, since the handler runs long after this loop has ended.
        t.Events().change = [this, kind](int, int row) { RunGuarded([&] { rules_.TermChanged(kind, row); }); };
        // The key code comes by reference so that TermKeyDown can set it to 0 for a key it has
        // dealt with.
        t.Events().keyDown = [this, kind](int& keyCode, int shift) {
            RunGuarded([&] { TermKeyDown(kind, keyCode, shift); });
        };
    }
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdSaveDefault_, &QPushButton::clicked, this, Guard([this] { SaveDefault(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(cmdOptions_, &QPushButton::clicked, this, Guard([this] { Options(); }));
    connect(cmdNoLookup_, &QPushButton::clicked, this, Guard([this] { OrderLookup(); }));
    connect(cmdPartyLookup_, &QPushButton::clicked, this, Guard([this] { PartyLookup(); }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.AddItemRowAt(rules_.Items().ActiveRow());
                ssItems_->setFocus();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteItemRowAt(rules_.Items().ActiveRow());
                // Shown anew because the deleted line no longer counts.
                ShowTotals();
                ssItems_->setFocus();
            }));
    for (auto [kind, add, del, view] :
         {std::tuple{OrderTerms::Commercial, cmdAddRowCT_, cmdDeleteRowCT_, ssCTerms_},
          std::tuple{OrderTerms::Payment, cmdAddRowPT_, cmdDeleteRowPT_, ssPTerms_}}) {
        connect(add, &QPushButton::clicked, this, Guard([this, kind, view] {
                    GridModel& t = rules_.Terms(kind);
                    // With no active row the new term goes in at row 1.
                    rules_.InsertTermAt(kind, std::max(1, t.ActiveRow()), "");
                    view->setFocus();
                }));
        connect(del, &QPushButton::clicked, this, Guard([this, kind, view] {
                    GridModel& t = rules_.Terms(kind);
                    rules_.DeleteTermRowAt(kind, t.ActiveRow());
                    // If row 4 was active and 3 rows remain, row 3 becomes active. The inner max
                    // keeps the upper bound at 1 for an empty grid, as clamp needs bounds in the
                    // right order.
                    t.SetActiveCell(1, std::clamp(t.ActiveRow(), 1, std::max(1, t.MaxRows())));
                    view->setFocus();
                }));
    }
    connect(cmdTaxLookup_, &QPushButton::clicked, this, Guard([this] { OrderTaxLookup(); }));
    // A clerk choosing a page is taken to its first box while the order is
    // being entered.
    connect(tabs_, &QTabWidget::tabBarClicked, this, Guard([this](int index) {
                // The signal comes from clicks on the tab bar, not from setCurrentIndex, so pages
                // changed by code do not get here.
                if (loading_ || (Mode() != FormMode::New && Mode() != FormMode::Modify)) return;
                // The page must be in front first, since Qt gives no focus to a widget that is
                // hidden.
                tabs_->setCurrentIndex(index);
                if (QWidget* first = FirstControlOfTab(index)) first->setFocus();
            }));
    connect(chkDisplaySpecs_, &QCheckBox::toggled, this, Guard([this](bool on) { rules_.ShowCompleteSpecs(on); }));
    // Leaving one of these boxes, or pressing Insert in it, is handled in eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{txtNo_, txtDate_, txtPartyCode_, txtSalesTaxID_})
        w->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtPartyCode_, txtSalesTaxID_})
        SetInsertLookupHint(w, kInsertListsHint);
}

// Left to Qt, the child widgets would be deleted in the base destructor, after owned_ and its
// grids are gone. Deleting a child here also takes it off its parent's list, so it is not deleted
// twice.
frmOrder::~frmOrder() {
    // The views observe the rules' grids: they go before the grids do.
    delete ssItems_;
    delete ssCTerms_;
    delete ssPTerms_;
}

// Places the head and button layouts, so anything to be added to them should be in by now. The
// screen then opens locked, with OK off, until a mode is chosen.
void frmOrder::FinishLayout() {
    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    buttons->addWidget(cmdPrint_);
    buttons->addLayout(extraButtons_);
    buttons->addStretch();
    buttons->addWidget(cmdOptions_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head_);
    all->addWidget(tabs_, 1);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    // Filling the boxes is not the clerk's typing, and loading_ says so while it lasts.
    loading_ = true;
    RunGuarded([&] { ShowFields(); });
    loading_ = false;
    SetEditable(false);
    cmdOK_->setEnabled(false);
    // Comes last, so that the rights are applied to the buttons in their opening state.
    if (g_.gSecurityActive) RunGuarded([this] { ApplyRights(); });
}

// Rights are tied to the mode buttons and the print button by one letter each, and are looked up
// under the program id of the order kind.
void frmOrder::ApplyRights() {
    FormControls controls;
    const std::pair<const char*, FormMode> modes[] = {
        {"N", FormMode::New}, {"M", FormMode::Modify}, {"D", FormMode::Delete}, {"I", FormMode::Inquiry}};
    for (const auto& [letter, mode] : modes) controls.Add({letter, ModeButton(mode)}, letter);
    controls.Add({"P", cmdPrint_}, "P");
    ApplyFormControls(g_, controls, rules_.kind.programId, SystemDatabasePassword());
    // Remembered because SetEditable switches the print button again at each change of mode, and
    // would otherwise give it back to a clerk without the right.
    mayPrint_ = cmdPrint_->isEnabled();
    // Without the inquiry right the opening screen calls up no order.
    const bool inquiry = ModeButton(FormMode::Inquiry)->isEnabled();
    txtNo_->setEnabled(inquiry);
    cmdNoLookup_->setEnabled(inquiry);
}

std::string frmOrder::Text(const QLineEdit* e) const { return e->text().toStdString(); }

// A locked box is grey, read-only and out of the Tab order. The program can still set its text.
QLineEdit* frmOrder::Box(QWidget* parent, const char* name, int maxLength, bool locked) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (locked) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setStyleSheet("background-color: #C0C0C0;");
    }
    return e;
}

QPlainTextEdit* frmOrder::TextArea(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    // Tab moves on to the next box and is not typed into the text.
    e->setTabChangesFocus(true);
    // QPlainTextEdit has no maximum length of its own, unlike QLineEdit.
    LimitTextLength(e, maxLength);
    return e;
}

NullableDateEdit* frmOrder::DateBox(QWidget* parent, const char* name) {
    auto* d = new NullableDateEdit(parent);
    d->setObjectName(name);
    return d;
}

// An empty box becomes no date, and SetDate turns no date back into an empty box, so a missing
// date survives the round trip.
std::optional<Date> frmOrder::DateOf(const NullableDateEdit* e) {
    if (e->IsEmpty()) return std::nullopt;
    const QDate d = e->Value();
    return Date::FromParts(d.year(), d.month(), d.day());
}

void frmOrder::SetDate(NullableDateEdit* e, const std::optional<Date>& d) {
    e->SetValue(d ? QDate(d->Year(), d->Month(), d->Day()) : NullableDateEdit::EmptyDate());
}

std::optional<Date> frmOrder::ReadDate() const { return DateOf(txtDate_); }

void frmOrder::ShowDate(const std::optional<Date>& d) { SetDate(txtDate_, d); }

// Of the tax boxes just the id is read back. Description, percentage and form are locked, and
// their values already stand in the rules.
void frmOrder::ReadFields() {
    ReadHeader();
    rules_.OrderTax().id = Text(txtSalesTaxID_);
}

// Overwrites the boxes with what the rules hold. Anything typed since the last ReadFields is lost,
// so callers read first if they want to keep it.
void frmOrder::ShowFields() {
    ShowHeader();
    const OrderTaxHead& tax = rules_.OrderTax();
    txtSalesTaxID_->setText(Q(tax.id));
    txtSalesTaxDesc_->setText(Q(tax.desc));
    txtSalesTaxPercent_->setText(Q(tax.percent));
    txtSalesTaxForm_->setText(Q(tax.form));
    ShowTotals();
}

// Goes through the row by position, so the label goes with the boxes. Layout items that are not
// widgets are passed over.
void frmOrder::ShowOrderTaxBoxes(bool visible) {
    for (int i = 0; i < taxRow_->count(); ++i)
        if (QWidget* w = taxRow_->itemAt(i)->widget()) w->setVisible(visible);
}

ExtLookupRequest frmOrder::TaxHeadRequest(bool sorted) {
    ExtLookupRequest r;
    r.query.table = "SalesTaxMaster";
    // The order of these columns is the order of the result: description at 0, rate at 1, form at
    // 2 and id at 3. OrderTaxLookup and LineTaxLookup count on it.
    r.query.columns = {Column("SalesTaxMaster", "SalesTax"), Column("SalesTaxMaster", "Rate"),
                       Column("SalesTaxMaster", "Form"), Column("SalesTaxMaster", "TaxID")};
    r.query.where = {LookupCondition{"SalesTaxMaster", "Status", LookupOp::Eq, Value("Y")}};
    if (sorted) r.query.sortBy = {LookupField{"SalesTaxMaster", "SalesTax"}};
    // One filter kind for each column, in the same order.
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Number, ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

void frmOrder::OrderTaxLookup() {
    const auto chosen = lookup(TaxHeadRequest(true), 1);
    // An empty first value means nothing was chosen, and the screen stays as it is.
    if (chosen[0].empty()) return;
    // Takes over what has been typed, or ShowFields below would replace it with older values.
    ReadFields();
    rules_.OrderTax() = OrderTaxHead{chosen[3], chosen[0], chosen[1], chosen[2]};
    ShowFields();
}

// Locks or opens the entry fields, the row buttons and the three grids together. The number box is
// not among them, as it is switched by the mode, the numbering and the rights.
void frmOrder::SetEditable(bool editable) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate_, txtPartyCode_, cmdPartyLookup_, cmdAddRow_,
                                                      cmdDeleteRow_, txtSalesTaxID_, cmdTaxLookup_, cmdAddRowCT_,
                                                      cmdDeleteRowCT_, cmdAddRowPT_, cmdDeleteRowPT_})
        w->setEnabled(editable);
    SetHeaderEditable(editable);
    const GridMode gridMode = editable ? GridMode::Normal : GridMode::ReadOnlyRowSelect;
    rules_.Items().SetMode(gridMode);
    rules_.Terms(OrderTerms::Commercial).SetMode(gridMode);
    rules_.Terms(OrderTerms::Payment).SetMode(gridMode);
    // Independent of editable: printing is off while a new order is entered, and stays off without
    // the right.
    cmdPrint_->setEnabled(Mode() != FormMode::New && mayPrint_);
}

// The rules learn the mode first. The screen is then cleared, so an order shown before does not
// carry over into the new mode.
void frmOrder::EnterMode(FormMode mode) {
    rules_.mode = mode;
    SetEditable(mode == FormMode::New || mode == FormMode::Modify);
    // An inquiry has nothing to confirm.
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    // Goods received or despatched are shown only for stored orders.
    rules_.Items().SetColumnHidden(ocol::kRcdQty, mode == FormMode::New);
    rules_.Items().SetColumnHidden(ocol::kConfirmationNo, mode == FormMode::New);
    // Covers the page change, the clearing and the refill.
    loading_ = true;
    tabs_->setCurrentIndex(0);
    rules_.ClearScreen();
    ShowFields();
    loading_ = false;
    // With automatic numbering a new order's number is not typed, so the box is off and entry
    // starts at the date. With manual numbering, or in another mode, entry starts at the number.
    const bool typed = mode != FormMode::New || !rules_.settings.autoNumbering;
    txtNo_->setEnabled(typed);
    cmdNoLookup_->setEnabled(typed);
    if (typed) {
        txtNo_->setFocus();
    } else {
        txtDate_->setFocus();
    }
}

// Boxes given here have their whole text selected on entry, which the focus branch of eventFilter
// does by searching this list.
void frmOrder::SelectOnEntry(std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* box : boxes) {
        selectOnEntry_.push_back(box);
        box->installEventFilter(this);
    }
}

QWidget* frmOrder::FirstControlOfTab(int index) const {
    switch (index) {
    case 0: return ssItems_;
    case 1: return ssCTerms_;
    case 2: return ssPTerms_;
    // Pages beyond the first three have no known first control, and the caller checks for null.
    default: return nullptr;
    }
}

// Takes the clerk to the field the rules named when they refused the order.
void frmOrder::FocusAfterRefusal() {
    switch (rules_.LastFocus()) {
    case OrderFocus::Number: txtNo_->setFocus(); break;
    case OrderFocus::Date: txtDate_->setFocus(); break;
    case OrderFocus::Party: txtPartyCode_->setFocus(); break;
    case OrderFocus::ItemGrid:
        // The items page comes forward first, because its grid cannot take the focus while another
        // page covers it.
        tabs_->setCurrentIndex(0);
        // Row 0 means no particular cell is at fault, and the active cell is kept.
        if (rules_.FocusRow() > 0) rules_.Items().SetActiveCell(rules_.FocusCol(), rules_.FocusRow());
        ssItems_->setFocus();
        break;
    // This page comes after the three made in the constructor. Qt ignores the call when there is
    // no such page.
    case OrderFocus::Signatory: tabs_->setCurrentIndex(3); break;
    case OrderFocus::None: break;
    }
}

// Reads the boxes, lets the rules carry out the action of the current mode, and shows what they
// left, whether it succeeded or not.
void frmOrder::Ok() {
    // A number typed and refused in a grid is named before anything is saved.
    if (RefuseTypedNumbers(*this)) return;
    ReadFields();
    const bool saved = rules_.Ok();
    ShowFields();
    if (saved) MarkSaved();
    if (saved && Mode() == FormMode::New) {
        // Options may have switched the numbering since New was pressed: the
        // next order's number box follows the setting now in force.
        const bool typed = !rules_.settings.autoNumbering;
        txtNo_->setEnabled(typed);
        cmdNoLookup_->setEnabled(typed);
    }
    // A field named by the rules comes before everything else. After that the focus goes to the
    // date for a new order with automatic numbering, and to the number in the other cases.
    if (rules_.LastFocus() != OrderFocus::None) {
        FocusAfterRefusal();
    } else if (Mode() == FormMode::New && rules_.settings.autoNumbering) {
        // Saved and cleared: the next order starts where a clerk types it.
        txtDate_->setFocus();
    } else {
        txtNo_->setFocus();
    }
}

// Called by the rules through printAfterSave. It returns false if nothing is to be printed,
// because the setting is off or the right is missing.
bool frmOrder::PrintAfterSave(const std::string& number) {
    if (!saveAndPrint() || !mayPrint_) return false;
    // Lets waiting events, such as repaints, through before the report is prepared.
    QCoreApplication::processEvents();
    // Print takes the number from the box, so the saved order's number has to be there first.
    txtNo_->setText(Q(number));
    Print();
    return true;
}

void frmOrder::Print() {
    ReportRequest report;
    const std::optional<Date> date = ReadDate();
    // Stops quietly when no report could be prepared. An empty date box counts as today.
    if (!PrepareOrderPrint(g_, rules_.kind, rules_.orderId, Text(txtNo_), date.value_or(Date::Today()),
                           GetInvoiceParameters(g_), preview(), chooseLayout, report))
        return;
    SetMachinePrinter(report);
    // The report carries the print right with it, since a preview may be opened without that
    // right.
    report.SetPrintAllowed(mayPrint_);
    runReport(report);
}

void frmOrder::SaveDefault() {
    // The defaults are taken from the rules, so the boxes must be copied over first.
    ReadFields();
    OrderDefaults d;
    rules_.FillDefaults(d);
    SaveOrderDefaults(rules_.kind, d);
}

// After the settings panel the parameters are read again and the grid formulas set again, so the
// open order follows the new settings. The number box is not switched here. Ok does that once the
// order is saved.
void frmOrder::Options() {
    zrmdi* w = zrmdi::Of(this);
    if (!w) return;
    w->ShowCompanySettings(settingsPanel_);
    rules_.GetParameters();
    rules_.SetGridFormulas();
    ShowTotals();
}

// Calls up the order whose number was typed. A new order has nothing to call up, and an empty box
// may be left freely.
void frmOrder::NumberLeft() {
    if (Mode() == FormMode::New || txtNo_->text().isEmpty()) return;
    const bool shown = rules_.DisplayOrder("", Text(txtNo_));
    // The fields are refreshed after a failed search as well, so the boxes agree with what the
    // rules now hold.
    ShowFields();
    if (shown)
        OrderShown();
    else
        txtNo_->setFocus();  // the clerk types the number again
}

// With automatic numbering a new order's number is worked out from its date, so it is shown again
// when the date is left. The party's abbreviation is passed along too. Without a date the number
// box stays unchanged.
void frmOrder::DateLeft() {
    if (Mode() != FormMode::New || !rules_.settings.autoNumbering) return;
    ReadFields();
    if (!ReadDate()) return;
    rules_.mode = FormMode::New;
    txtNo_->setText(Q(NextScreenOrderNumber(*g_.gCompanyDb, rules_.kind.series, rules_.kind.noColumn, rules_.settings,
                                      g_.gYearCode, *ReadDate(), rules_.partyAbbr)));
}

// Leaving a box runs its check, and the event still goes on to the base class. Insert opens the
// lookup of the box it is pressed in.
bool frmOrder::eventFilter(QObject* watched, QEvent* event) {
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            if (watched == txtNo_) NumberLeft();
            if (watched == txtDate_) DateLeft();
            if (watched == txtPartyCode_) {
                // Read, check, show: the check works on the rules' copy of the code and may change
                // it, and the last step brings the result to the screen.
                ReadFields();
                PartyLeft();
                ShowFields();
            }
            if (watched == txtSalesTaxID_) {
                ReadFields();
                rules_.OrderTaxLeft();
                ShowFields();
            }
        });
    } else if (event->type() == QEvent::FocusIn) {
        // After the click that brought the focus has placed the cursor.
        for (QLineEdit* box : selectOnEntry_)
            if (watched == box) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        // A new order is not looked up by number, so Insert does nothing there in New mode.
        if (watched == txtNo_ && Mode() != FormMode::New && cmdNoLookup_->isEnabled()) cmdNoLookup_->click();
        if (watched == txtPartyCode_ && cmdPartyLookup_->isEnabled()) cmdPartyLookup_->click();
        if (watched == txtSalesTaxID_ && cmdTaxLookup_->isEnabled()) cmdTaxLookup_->click();
        // The key is used up even when the lookup button is disabled, so it does not reach the
        // line edit.
        if (watched == txtNo_ || watched == txtPartyCode_ || watched == txtSalesTaxID_) return true;
    }
    return ScreenFrame::eventFilter(watched, event);
}

// Puts the picked item into the row and moves on to its quantity, which is what the clerk types
// next. An empty code means nothing was chosen.
void frmOrder::ItemPicked(int row, const PickedItem& item) {
    GridModel& m = rules_.Items();
    const std::string code(TrimBlanks(item.code));
    if (!code.empty()) {
        rules_.DisplayItem(ocol::kItemCode, row, ToUpperAscii(code), rules_.kind.itemResetsQty ? 0 : -1);
        m.SetActiveCell(ocol::kQty, row);
    }
    // The entry row grows even when nothing was chosen.
    if (row == m.MaxRows()) rules_.GrowItems();
    // Needed here because the row was filled by the program, and the totals must take it in before
    // they are shown.
    rules_.CalculateTotals();
    ShowTotals();
    ssItems_->setFocus();
}

void frmOrder::TermKeyDown(OrderTerms kind, int& keyCode, int shift) {
    GridModel& m = rules_.Terms(kind);
    if (keyCode == kGridKeyInsert) {
        // Set to 0 before the lookup opens, which marks the key as dealt with.
        keyCode = 0;
        CodeNameRequest r;
        r.table = "AttributeDtls";
        r.code = LookupField{"AttributeDtls", "AttributeNo"};
        r.name = LookupField{"AttributeDtls", "AttributeValue"};
        r.criteria = {LookupCondition{"AttributeDtls", "AttributeType", LookupOp::Eq,
                                      Value(kind == OrderTerms::Commercial ? "CT" : "PT")}};
        const LookupChoice chosen = RunCodeNameLookup(g_, std::move(r), SystemDatabasePassword(), this);
        // The chosen name is inserted as the term's text. The code serves just to tell whether
        // something was chosen.
        if (!chosen.code.empty()) rules_.InsertTermAt(kind, m.ActiveRow(), chosen.name);
    } else if (keyCode == kGridKeyDelete && shift == kGridCtrlMask) {
        keyCode = 0;
        rules_.TermCtrlDelete(kind, m.ActiveRow());
    }
}

void frmOrder::LineTaxLookup(int row) {
    const auto chosen = lookup(TaxHeadRequest(true), 1);
    if (chosen[0].empty()) return;
    GridModel& m = rules_.Items();
    // Written without notice, so the grid's change handler does not run for each of the three
    // cells. The columns for code and description come from the kind, because they differ between
    // kinds of order.
    m.SetText(rules_.kind.colTaxCode, row, chosen[3], GridModel::Notify::No);
    m.SetText(ocol::kTaxPercent, row, chosen[1], GridModel::Notify::No);
    m.SetText(rules_.kind.colTaxDesc, row, chosen[0], GridModel::Notify::No);
}

ExtLookupRequest frmOrder::SalesOrderListRequest(int docSortOn, const char* firstType) {
    ExtLookupRequest r;
    r.query.table = "SO";
    r.query.joins = {LookupJoin{"PartyMaster", "PartyCode", "SO", "PartyCode"}};
    LookupColumn type = Column("SO", "OrderType");
    type.alias = "Order Type";
    type.caption = "Order Type";
    // The names stand for the stored order types by position: 0 shows firstType, 1 shows Dispatch
    // and 2 shows Dispatch & Billing.
    type.namedValues = {firstType, "Dispatch", "Dispatch & Billing"};
    // The id is the sixth column, and OrderLookup takes it as element 5 of the choice. A column
    // put in before it would shift that.
    r.query.columns = {Column("SO", "SONo"),      Column("SO", "SODate"), Column("SO", "PartyPONo"),
                       Column("SO", "PartyPODate"), Column("PartyMaster", "PartyName"), Column("SO", "SOId"),
                       type};
    // By date, several orders may share a day. The id as second key keeps their order steady.
    r.query.sortBy = docSortOn == 0 ? std::vector<LookupField>{LookupField{"SO", "SONo"}}
                                    : std::vector<LookupField>{LookupField{"SO", "SODate"}, LookupField{"SO", "SOId"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Date,
                     ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

ExtLookupRequest frmOrder::QuotationListRequest(int docSortOn) {
    ExtLookupRequest r;
    r.query.table = "Quotation";
    r.query.joins = {LookupJoin{"PartyMaster", "PartyCode", "Quotation", "PartyCode"}};
    r.query.columns = {LookupColumn::Of("Quotation", "QuotationNo"), LookupColumn::Of("Quotation", "QuotationDate"),
                       LookupColumn::Of("PartyMaster", "PartyName"), LookupColumn::Of("Quotation", "QuotationID")};
    // Sorted by number, or by date with the id deciding between quotations of the same day.
    r.query.sortBy = docSortOn == 0 ? std::vector<LookupField>{LookupField{"Quotation", "QuotationNo"}}
                                    : std::vector<LookupField>{LookupField{"Quotation", "QuotationDate"},
                                                               LookupField{"Quotation", "QuotationID"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

void frmOrder::OrderLookup() {
    const OrderKind& k = rules_.kind;
    // Made into a string first, because comparing the two character pointers would compare
    // addresses and not the text.
    if (std::string(k.series) == "SO") {
        const auto chosen = lookup(SalesOrderListRequest(g_.gDocSortOn, "Regular"), 0);
        if (chosen[0].empty()) return;
        // The old order is cleared before the chosen one is shown, so its contents do not remain
        // in the grids or boxes.
        rules_.ClearScreen();
        rules_.DisplayOrder(chosen[5], "");
        ShowFields();
        return;
    }
    // The purchase orders of the open year with the vendor and where the
    // goods go (the gate-pass party).
    ExtLookupRequest r;
    r.query.table = k.series;
    // The party table is joined twice, once for the vendor and once for the receiver of the goods.
    // Each join needs its own alias for the columns to tell them apart.
    LookupJoin vendor{"PartyMaster", "PartyCode", k.series, "PartyCode"};
    vendor.alias = "Vendor";
    LookupJoin dispatchTo{"PartyMaster", "PartyCode", k.series, "EDGPPartyCode"};
    dispatchTo.alias = "DispatchTo";
    // An outer join, so an order without a gate-pass party is still listed.
    dispatchTo.left = true;
    r.query.joins = {vendor, dispatchTo};
    LookupColumn vendorName = Column("Vendor", "PartyName");
    vendorName.alias = vendorName.caption = "Vendor Name";
    LookupColumn dispatchName = Column("DispatchTo", "PartyName");
    dispatchName.alias = dispatchName.caption = "DispatchTo PartyName";
    LookupColumn type = Column(k.series, "OrderType");
    type.alias = "Order Type";
    type.caption = "Order Type";
    type.namedValues = {"Stock", "Dispatch", "Dispatch & Billing"};
    r.query.columns = {Column(k.series, k.noColumn), Column(k.series, "PODate"), vendorName, dispatchName,
                       Column(k.series, k.idColumn), type};
    // The range ends before the day after the year's last day. For a year ending on 31 March that
    // is before 1 April, so an order stored with a time of 15:00 on 31 March is still included.
    r.query.where = {LookupCondition{k.series, "PODate", LookupOp::Ge, DateValue(g_.gFYFrom.DateOnly())},
                     LookupCondition{k.series, "PODate", LookupOp::Lt, DateValue(g_.gFYTo.DateOnly().AddDays(1))}};
    r.query.sortBy = g_.gDocSortOn == 0 ? std::vector<LookupField>{LookupField{k.series, k.noColumn}}
                                        : std::vector<LookupField>{LookupField{k.series, "PODate"},
                                                                   LookupField{k.series, k.idColumn}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text,
                     ExtFilterKind::Text, ExtFilterKind::Text};
    const auto chosen = lookup(std::move(r), 0);
    if (chosen[0].empty()) return;
    rules_.ClearScreen();
    // Element 4 is the id column of the list above.
    rules_.DisplayOrder(chosen[4], "");
    ShowFields();
}

// Offers parties of the given kinds and puts the chosen code into the box. It returns false and
// leaves the box alone if nothing was chosen. The name is not filled in, so a caller has to see to
// that after true.
bool frmOrder::PartyCodeLookup(QLineEdit* code, const std::vector<std::string>& types) {
    CodeNameRequest r;
    r.table = "PartyMaster";
    r.code = LookupField{"PartyMaster", "PartyCode"};
    r.name = LookupField{"PartyMaster", "PartyName"};
    LookupCondition kind{"PartyMaster", "PartyType", LookupOp::In, Value()};
    for (const std::string& t : types) kind.values.emplace_back(t);
    r.criteria = {kind};
    const std::string chosen = RunCodeLookup(g_, std::move(r), SystemDatabasePassword(), this);
    if (chosen.empty()) return false;
    code->setText(Q(chosen));
    return true;
}

// Lists the parties of the kinds that PartyTypes gives, sorted by name.
void frmOrder::PartyLookup() {
    ExtLookupRequest r;
    r.query.table = "PartyMaster";
    LookupColumn name = Column("PartyMaster", "PartyName");
    if (!partyNameCaption_.empty()) name.alias = name.caption = partyNameCaption_;
    r.query.columns = {Column("PartyMaster", "PartyCode"), name, Column("PartyMaster", "PartyAbbr")};
    std::vector<Value> types;
    for (const std::string& t : PartyTypes()) types.emplace_back(t);
    LookupCondition kind{"PartyMaster", "PartyType", LookupOp::In, Value()};
    kind.values = types;
    r.query.where = {kind};
    r.query.sortBy = {LookupField{"PartyMaster", "PartyName"}};
    const auto chosen = lookup(std::move(r), 1);
    if (chosen[0].empty()) return;
    // Keeps what was typed in the other boxes, then lets PartyChosen act on the code before the
    // screen is refreshed.
    ReadFields();
    PartyChosen(chosen[0]);
    ShowFields();
}

}  // namespace veltrano
