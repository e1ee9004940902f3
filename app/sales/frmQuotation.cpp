/*
 * Builds and drives the quotation entry screen: a header, six tabs and a row of mode buttons over
 * a rules object, rules_, that holds the document. The text boxes are only a view of that object,
 * so many handlers run one cycle: ReadFields copies the boxes into rules_.header, a rules_ method
 * works on it, and ShowFields or ShowTotals copies results back. The three grids need no such
 * copy, because their views sit directly on grid models that rules_ owns. EnterMode decides what
 * may be edited and clears the screen, while loading_ marks changes made by code so that the tab
 * and narration handlers don't treat them as the user's. Default terms and drafting texts are kept
 * in the registry by the free functions.
 */
#include "app/sales/frmQuotation.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/sales/QuotationPrinting.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/DocumentPrint.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "app/shell/zrlookup.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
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

constexpr int kQuotationPanel = 15;

// Text crosses between Qt and the rules as UTF-8, so a box limited to 50 characters can yield a
// std::string of more than 50 bytes.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }
std::string S(const QPlainTextEdit* e) { return e->toPlainText().toStdString(); }

// A missing date is nullopt in the rules and EmptyDate in the editor. FromQDate makes the opposite
// change, so an empty box stays empty through ReadFields and ShowFields.
QDate ToQDate(const std::optional<Date>& d) {
    return d ? QDate(d->Year(), d->Month(), d->Day()) : NullableDateEdit::EmptyDate();
}
std::optional<Date> FromQDate(const NullableDateEdit* e) {
    if (e->IsEmpty()) return std::nullopt;
    const QDate d = e->Value();
    return Date::FromParts(d.year(), d.month(), d.day());
}

// A locked box is closed to the keyboard and out of the tab order, but setText still works on it,
// which is how looked-up names and totals appear. Keep maxLength at least as long as the stored
// value: QLineEdit cuts text given to setText as well, and ReadFields would then take the
// shortened text back.
QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool locked = false) {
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

// In a QDialog, push buttons are auto-default and Enter pressed in a field can click one. Turning
// that off keeps Enter from setting off a lookup or a row deletion there.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// QPlainTextEdit has no maximum length property of its own, unlike QLineEdit, so the limit has to
// be attached separately.
QPlainTextEdit* Memo(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    LimitTextLength(e, maxLength);
    return e;
}

NullableDateEdit* DateBox(QWidget* parent, const char* name) {
    auto* d = new NullableDateEdit(parent);
    d->setObjectName(name);
    return d;
}

// The selection is applied last because adding the first item to an empty combo box makes it
// current by itself. A selected value of -1 then leaves the box showing nothing.
void ShowList(QComboBox* box, const ComboList& list) {
    box->clear();
    for (const ComboEntry& e : list.entries) box->addItem(Q(e.text), e.itemData);
    box->setCurrentIndex(list.selected);
}

// ---- the registry --------------------------------------------------------------------

const std::string kQuotationKey = std::string(kRegistryRoot) + "\\Quotation";
// These three are built from kQuotationKey, so they must stay below it: strings at namespace scope
// in one source file are initialised in the order they are defined.
const std::string kCommercialKey = kQuotationKey + "\\Commercial Terms";
const std::string kPaymentKey = kQuotationKey + "\\Payment Terms";
const std::string kDraftingKey = kQuotationKey + "\\Drafting";

// Reads what WriteRows stored: values named "1", "2" and so on, with their count in TotalRows.
// With TotalRows at 3 it asks for values 1 to 3, of which WriteRows stored the first two; the
// third stands for the entry row, so the caller gets that row back as well.
std::vector<std::string> ReadRows(const std::string& key) {
    RegHandle h = RegModule::OpenRegistryKey(kHkeyLocalMachine, key);
    // The count is clamped while still a double, so the conversion to int can't go out of range. A
    // stored -4 gives no rows and 2.7 gives 2.
    std::vector<std::string> rows;
    // The count is read from a file anyone may edit: no more rows than the grid holds.
    const int total = ToInt32(std::trunc(std::clamp(Val(RegModule::ReadRegistryString(h, "TotalRows")), 0.0,
                                                    static_cast<double>(kMaxQuotationRows + 1))));
    for (int i = 1; i <= total; ++i)
        rows.push_back(RegModule::ReadRegistryString(h, std::to_string(i)));
    RegModule::CloseRegistryKey(h);
    return rows;
}

// Expects the entry row as the last element of rows; a list without one would lose its last real
// row. For "A", "B" and an empty entry row it stores "1" = A, "2" = B and TotalRows = 3.
void WriteRows(const std::string& key, const std::vector<std::string>& rows) {
    // The key is dropped first so that a shorter list leaves nothing behind: going from five rows
    // to three would otherwise keep the old higher-numbered values.
    RegModule::DeleteRegistryKey(kHkeyLocalMachine, key);
    RegModule::CreateRegistryKey(key, kHkeyLocalMachine);
    // The last row is the entry row: counted, not stored.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        RegModule::SaveRegistryValue(key, std::to_string(i + 1), rows[i]);
    // An empty list reaches this line with nothing stored and records 0, which ReadRows turns back
    // into an empty list.
    RegModule::SaveRegistryValue(key, "TotalRows", std::to_string(rows.size()));
}

// The value sits in the Quotation key itself, not in one of its three subkeys, so the deletions
// made by SaveQuotationDefaults don't remove the user's check box setting.
std::string ReadNarrationOnly() {
    RegHandle h = RegModule::OpenRegistryKey(kHkeyLocalMachine, kQuotationKey);
    const std::string value = RegModule::ReadRegistryString(h, "NarrationOnly");
    RegModule::CloseRegistryKey(h);
    return value;
}

}  // namespace

// The constructor installs this as rules_.readDefaults. Nothing is cached here, so each call picks
// up what the last Set Default wrote.
QuotationDefaults ReadQuotationDefaults() {
    QuotationDefaults d;
    d.commercialTerms = ReadRows(kCommercialKey);
    d.paymentTerms = ReadRows(kPaymentKey);
    RegHandle h = RegModule::OpenRegistryKey(kHkeyLocalMachine, kDraftingKey);
    d.header = RegModule::ReadRegistryString(h, "Header");
    d.footer = RegModule::ReadRegistryString(h, "Footer");
    d.narration = RegModule::ReadRegistryString(h, "Narration");
    d.signatory = RegModule::ReadRegistryString(h, "Signatory");
    RegModule::CloseRegistryKey(h);
    return d;
}

// Replaces the three subkeys completely instead of merging, so d must be a full set of defaults: a
// term left out of it is gone afterwards.
void SaveQuotationDefaults(const QuotationDefaults& d) {
    WriteRows(kCommercialKey, d.commercialTerms);
    WriteRows(kPaymentKey, d.paymentTerms);
    // This deletion takes the stored narration with it. It survives only because d carries it in
    // and the last statement writes it back.
    RegModule::DeleteRegistryKey(kHkeyLocalMachine, kDraftingKey);
    RegModule::CreateRegistryKey(kDraftingKey, kHkeyLocalMachine);
    RegModule::SaveRegistryValue(kDraftingKey, "Header", d.header);
    RegModule::SaveRegistryValue(kDraftingKey, "Footer", d.footer);
    RegModule::SaveRegistryValue(kDraftingKey, "Signatory", d.signatory);
    // The default narration is written by no screen; a Set Default keeps it.
    if (!d.narration.empty()) RegModule::SaveRegistryValue(kDraftingKey, "Narration", d.narration);
}

// The order matters: the widgets come first, then the callbacks and connections, then the first
// load under loading_, and last the locked state and the user's rights. The screen starts with no
// mode chosen, so nothing can be edited or saved until EnterMode runs.
frmQuotation::frmQuotation(ZRGBL& g, QWidget* parent)
    : ScreenFrame(QuotationRules::kTitle, parent), g_(g), rules_(g) {
    setObjectName("frmQuotation");
    txtQuotationNo_ = Field(this, "txtQuotationNo", 20);
    // The position in this array is the number Lookup switches on: 0 quotation, 1 party, 2
    // remarks, 3 sales man, 4 broker, 5 agent. The key table in eventFilter uses the same numbers.
    for (int i = 0; i < 6; ++i) {
        cmdLookup_[i] = Button(this, "cmdLookup", "...");
        cmdLookup_[i]->setObjectName(QString("cmdLookup%1").arg(i));
    }
    txtQuotationDate_ = DateBox(this, "txtQuotationDate");
    cmbStatus_ = new QComboBox(this);
    cmbStatus_->setObjectName("cmbStatus");
    // ReadFields stores the position in this list as the status, so reordering or inserting
    // entries would change the meaning of saved quotations. The list in Lookup must keep the same
    // order.
    cmbStatus_->addItems({"Open", "Awarded", "Lost", "Terminated"});
    txtPartyCode_ = Field(this, "txtPartyCode", 10);
    // 32767 is QLineEdit's own default limit, so this box cuts names no shorter than a plain one
    // would.
    txtPartyName_ = Field(this, "txtPartyName", 32767, true);
    txtRefNo_ = Field(this, "txtRefNo", 50);
    txtRefDate_ = DateBox(this, "txtRefDate");
    txtDueDate_ = DateBox(this, "txtDueDate");
    cmdOK_ = Button(this, "cmdOK", "O&K");
    cmdCancel_ = Button(this, "cmdCancel", "&Cancel");
    cmdSaveDefault_ = Button(this, "cmdSaveDefault", "S&et Default");

    tabQuotation_ = new QTabWidget(this);
    tabQuotation_->setObjectName("tabQuotation");
    auto* items = new QWidget(tabQuotation_);
    // The view works on the rules' model itself, so an edit in a cell is in rules_ at once and
    // ReadFields has nothing to collect from the grid.
    ssQuotation_ = new GridView(rules_.Items(), items);
    ssQuotation_->setObjectName("ssQuotation");
    cmdAddRowItem_ = Button(items, "cmdAddRowItem", "+");
    cmdDeleteRowItem_ = Button(items, "cmdDeleteRowItem", "-");
    chkNarration_ = new QCheckBox("Narration Only", items);
    chkNarration_->setObjectName("chkNarration");
    chkDisplaySpecs_ = new QCheckBox("Display Complete Specification", items);
    chkDisplaySpecs_->setObjectName("chkDisplaySpecs");
    txtTotalQty_ = Field(items, "txtTotalQty", 30, true);
    txtTotalAmt_ = Field(items, "txtTotalAmt", 30, true);
    for (QLineEdit* e : {txtTotalQty_, txtTotalAmt_}) e->setAlignment(Qt::AlignRight);
    {
        auto* l = new QGridLayout(items);
        l->addWidget(ssQuotation_, 0, 0, 3, 6);
        l->addWidget(cmdAddRowItem_, 0, 6);
        l->addWidget(cmdDeleteRowItem_, 1, 6);
        l->addWidget(chkNarration_, 3, 0);
        l->addWidget(chkDisplaySpecs_, 3, 1);
        l->addWidget(new QLabel("Total Qty.", items), 3, 2);
        l->addWidget(txtTotalQty_, 3, 3);
        l->addWidget(new QLabel("Total Amt", items), 3, 4);
        l->addWidget(txtTotalAmt_, 3, 5);
    }
    auto* cterms = new QWidget(tabQuotation_);
    ssCTerms_ = new GridView(rules_.Terms(TermKind::Commercial), cterms);
    ssCTerms_->setObjectName("ssCTerms");
    cmdAddRowCT_ = Button(cterms, "cmdAddRowCT", "+");
    cmdDeleteRowCT_ = Button(cterms, "cmdDeleteRowCT", "-");
    // While typing, the pattern below accepts an empty box, 1500, .5 and 12. but refuses 12.345
    // and a minus sign. A validator checks typing only; text that ShowFields puts in with setText
    // doesn't pass through it.
    txtQuotationValue_ = Field(cterms, "txtQuotationValue", 20);
    txtQuotationValue_->setAlignment(Qt::AlignRight);
    // An amount: digits with at most two decimals, as the column stores it.
    txtQuotationValue_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("^\\d{0,12}(\\.\\d{0,2})?$"), txtQuotationValue_));
    cmdSelectSalesTax_ = Button(cterms, "cmdSelectSalesTax", "Select Sales Tax...");
    {
        auto* l = new QGridLayout(cterms);
        l->addWidget(ssCTerms_, 0, 0, 3, 4);
        l->addWidget(cmdAddRowCT_, 0, 4);
        l->addWidget(cmdDeleteRowCT_, 1, 4);
        l->addWidget(new QLabel("Quot. Value", cterms), 3, 0);
        l->addWidget(txtQuotationValue_, 3, 1);
        l->addWidget(cmdSelectSalesTax_, 3, 3);
    }
    auto* pterms = new QWidget(tabQuotation_);
    ssPTerms_ = new GridView(rules_.Terms(TermKind::Payment), pterms);
    ssPTerms_->setObjectName("ssPTerms");
    cmdAddRowPT_ = Button(pterms, "cmdAddRowPT", "+");
    cmdDeleteRowPT_ = Button(pterms, "cmdDeleteRowPT", "-");
    {
        auto* l = new QGridLayout(pterms);
        l->addWidget(ssPTerms_, 0, 0, 3, 1);
        l->addWidget(cmdAddRowPT_, 0, 1);
        l->addWidget(cmdDeleteRowPT_, 1, 1);
    }
    auto* drafting = new QWidget(tabQuotation_);
    txtContactPerson_ = Field(drafting, "txtContactPerson", 50);
    txtDesignation_ = Field(drafting, "txtDesignation", 50);
    txtEnclosure_ = Field(drafting, "txtEnclosure", 50);
    cmbSignatory_ = new QComboBox(drafting);
    cmbSignatory_->setObjectName("cmbSignatory");
    txtPrintHeader_ = Memo(drafting, "txtPrintHeader", 500);
    txtPrintFooter_ = Memo(drafting, "txtPrintFooter", 500);
    {
        auto* l = new QGridLayout(drafting);
        l->addWidget(new QLabel("Address To", drafting), 0, 0);
        l->addWidget(txtContactPerson_, 0, 1);
        l->addWidget(new QLabel("Designation", drafting), 0, 2);
        l->addWidget(txtDesignation_, 0, 3);
        l->addWidget(new QLabel("Enclosure", drafting), 1, 0);
        l->addWidget(txtEnclosure_, 1, 1);
        l->addWidget(new QLabel("Signatory", drafting), 1, 2);
        l->addWidget(cmbSignatory_, 1, 3);
        l->addWidget(new QLabel("Header", drafting), 2, 0);
        l->addWidget(txtPrintHeader_, 2, 1, 1, 3);
        l->addWidget(new QLabel("Footer", drafting), 3, 0);
        l->addWidget(txtPrintFooter_, 3, 1, 1, 3);
    }
    auto* party = new QWidget(tabQuotation_);
    txtUnRegPartyName_ = Field(party, "txtUnRegPartyName", 50);
    txtUnRegPartyAddr_ = Memo(party, "txtUnRegPartyAddr", 255);
    txtRemarks_ = Memo(party, "txtRemarks", 255);
    {
        auto* l = new QGridLayout(party);
        l->addWidget(new QLabel("Party Name", party), 0, 0);
        l->addWidget(txtUnRegPartyName_, 0, 1);
        l->addWidget(new QLabel("Address", party), 1, 0);
        l->addWidget(txtUnRegPartyAddr_, 1, 1);
        l->addWidget(new QLabel("Remarks", party), 2, 0);
        l->addWidget(txtRemarks_, 2, 1);
        // The lookup buttons were created as children of the screen. Adding one to a page's layout
        // moves it to that page, so it shows and hides with the tab.
        l->addWidget(cmdLookup_[2], 2, 2);
    }
    auto* channel = new QWidget(tabQuotation_);
    txtSalesManCode_ = Field(channel, "txtSalesManCode", 7);
    txtSalesManName_ = Field(channel, "txtSalesManName", 100, true);
    txtBrokerCode_ = Field(channel, "txtBrokerCode", 7);
    txtBrokerName_ = Field(channel, "txtBrokerName", 100, true);
    txtCommAgentCode_ = Field(channel, "txtCommAgentCode", 10);
    txtCommAgentName_ = Field(channel, "txtCommAgentName", 100, true);
    cmbInqMode_ = new QComboBox(channel);
    cmbInqMode_->setObjectName("cmbInqMode");
    {
        auto* l = new QGridLayout(channel);
        const std::tuple<const char*, QLineEdit*, QPushButton*, QLineEdit*> rows[] = {
            {"Sales Man", txtSalesManCode_, cmdLookup_[3], txtSalesManName_},
            {"Broker", txtBrokerCode_, cmdLookup_[4], txtBrokerName_},
            {"Agent", txtCommAgentCode_, cmdLookup_[5], txtCommAgentName_}};
        // Counts grid rows for the loop and beyond it: after the three people r is 3, the row that
        // the Inquiry Mode box takes.
        int r = 0;
        for (const auto& [label, code, button, name] : rows) {
            l->addWidget(new QLabel(label, channel), r, 0);
            l->addWidget(code, r, 1);
            l->addWidget(button, r, 2);
            l->addWidget(name, r, 3);
            ++r;
        }
        l->addWidget(new QLabel("Inquiry Mode", channel), r, 0);
        l->addWidget(cmbInqMode_, r, 1, 1, 3);
    }
    // Tab positions are used as numbers elsewhere: the currentChanged handler maps 0 to 3 to a
    // widget to focus, and FocusAfterRefusal brings tabs forward by index. Moving a tab means
    // changing both.
    tabQuotation_->addTab(items, "&1 Items");
    tabQuotation_->addTab(cterms, "&2 Commercial Terms");
    tabQuotation_->addTab(pterms, "&3 Payment Terms");
    tabQuotation_->addTab(drafting, "&4 Drafting");
    tabQuotation_->addTab(party, "&5 Party Details");
    tabQuotation_->addTab(channel, "&6 Channel");
    cmdPrint_ = Button(this, "cmdPrint", "&Print");
    cmdOptions_ = Button(this, "cmdOptions", "Options");
    SetCancelButton(cmdCancel_);
    // Passed as a function so that gFormCloseCnf is read when it is asked for, not fixed at
    // construction. It holds a reference, so g must outlive the screen.
    SetCloseSetting([&g] { return g.gFormCloseCnf; });

    auto* head = new QGridLayout;
    head->addWidget(new QLabel("Quot. No.", this), 0, 0);
    head->addWidget(txtQuotationNo_, 0, 1);
    head->addWidget(cmdLookup_[0], 0, 2);
    head->addWidget(new QLabel("Date", this), 0, 3);
    head->addWidget(txtQuotationDate_, 0, 4);
    head->addWidget(new QLabel("Status", this), 0, 5);
    head->addWidget(cmbStatus_, 0, 6);
    head->addWidget(cmdOK_, 0, 7);
    head->addWidget(new QLabel("Party", this), 1, 0);
    head->addWidget(txtPartyCode_, 1, 1);
    head->addWidget(cmdLookup_[1], 1, 2);
    head->addWidget(txtPartyName_, 1, 3, 1, 4);
    head->addWidget(cmdCancel_, 1, 7);
    head->addWidget(new QLabel("Ref. No.", this), 2, 0);
    head->addWidget(txtRefNo_, 2, 1, 1, 2);
    head->addWidget(new QLabel("Date", this), 2, 3);
    head->addWidget(txtRefDate_, 2, 4);
    head->addWidget(new QLabel("Due Date", this), 2, 5);
    head->addWidget(txtDueDate_, 2, 6);
    head->addWidget(cmdSaveDefault_, 2, 7);
    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    buttons->addWidget(cmdPrint_);
    buttons->addStretch();
    buttons->addWidget(cmdOptions_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(tabQuotation_, 1);
    all->addLayout(buttons);
    // A twip is 1/1440 inch, so at 96 dots per inch this size is 640 by 388 pixels.
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    // Print and PrintAfterSave reach the report runner, the layout dialog and the two toolbar
    // states through these four callable members, so each can be replaced without touching either
    // method.
    runReport = RunPlainReport;
    chooseLayout = StationeryDialog(this);
    // With no main window around the screen, preview answers true and saveAndPrint answers false,
    // so a save then prints nothing by itself.
    preview = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return !w || w->PreviewPressed();
    };
    saveAndPrint = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return w && w->SaveAndPrintPressed();
    };
    rules_.readDefaults = [] { return ReadQuotationDefaults(); };
    rules_.cleared = [this] {
        // A tab brought forward by the clearing moves no focus.
        const bool was = loading_;
        // The earlier value is restored afterwards, not simply false: EnterMode has already set
        // loading_ when it clears the screen and still needs it for the ShowFields that follows.
        loading_ = true;
        tabQuotation_->setCurrentIndex(0);
        loading_ = was;
    };
    rules_.printAfterSave = [this](const std::string& number) { return PrintAfterSave(number); };

    GridModel& m = rules_.Items();
    // The header is read first so the rules judge the cell against what is now in the boxes, not
    // against the last values shown. Only the totals are written back, then the cursor goes to
    // wherever the rules point.
    m.Events().change = [this](int col, int row) {
        RunGuarded([&] {
            ReadFields();
            rules_.ItemCellChanged(col, row);
            ShowTotals();
            FocusAfterRefusal();
        });
    };
    m.Events().keyDown = [this](int& keyCode, int shift) { RunGuarded([&] { ItemKeyDown(keyCode, shift); }); };
    OfferItemLookup(m, {qcol::kItemCode, {}, [this](int row, const PickedItem& item) { ItemPicked(row, item); }}, g_,
                    this);
    for (TermKind kind : {TermKind::Commercial, TermKind::Payment}) {
        GridModel& t = rules_.Terms(kind);
        t.Events().change = [this, kind](int, int row) { RunGuarded([&] { rules_.TermChanged(kind, row); }); };
        t.Events().keyDown = [this, kind](int& keyCode, int shift) {
            RunGuarded([&] { TermKeyDown(kind, keyCode, shift); });
        };
    }
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    // Works together with RefuseTypedNumbers, which Ok calls before it saves.
    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdSaveDefault_, &QPushButton::clicked, this, Guard([this] { SaveDefault(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(cmdOptions_, &QPushButton::clicked, this, Guard([this] { Options(); }));
    connect(cmdSelectSalesTax_, &QPushButton::clicked, this, Guard([this] { SelectSalesTax(); }));
    for (int i = 0; i < 6; ++i)
        connect(cmdLookup_[i], &QPushButton::clicked, this, Guard([this, i] { Lookup(i); }));
    connect(cmdAddRowItem_, &QPushButton::clicked, this, Guard([this] {
                rules_.AddItemRowAt(rules_.Items().ActiveRow());
                ssQuotation_->setFocus();
            }));
    // Removing a line can change the totals, so they are shown again. The click took the focus,
    // and the last call hands it back to the grid.
    connect(cmdDeleteRowItem_, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteItemRowAt(rules_.Items().ActiveRow());
                ShowTotals();
                ssQuotation_->setFocus();
            }));
    const std::tuple<QPushButton*, QPushButton*, TermKind, GridView*> termButtons[] = {
        {cmdAddRowCT_, cmdDeleteRowCT_, TermKind::Commercial, ssCTerms_},
        {cmdAddRowPT_, cmdDeleteRowPT_, TermKind::Payment, ssPTerms_}};
    for (const auto& [add, del, kind, view] : termButtons) {
        // The init captures copy kind and view, since C++17 lambdas can't name structured bindings
        // in a plain capture. Copies are needed anyway: termButtons is local and gone by the time
        // a button is clicked.
        connect(add, &QPushButton::clicked, this, Guard([this, kind = kind, view = view] {
                    rules_.AddTermRowAt(kind, rules_.Terms(kind).ActiveRow());
                    view->setFocus();
                }));
        connect(del, &QPushButton::clicked, this, Guard([this, kind = kind, view = view] {
                    rules_.DeleteTermRowAt(kind, rules_.Terms(kind).ActiveRow());
                    view->setFocus();
                }));
    }
    // Narration only and complete specification exclude each other. Unchecking the other box fires
    // its handler at once, so ShowCompleteSpecs(false) runs before ShowNarrationOnly(true). That
    // nested call has on == false and so doesn't come back here.
    connect(chkNarration_, &QCheckBox::toggled, this, Guard([this](bool on) {
                if (on && chkDisplaySpecs_->isChecked()) chkDisplaySpecs_->setChecked(false);
                rules_.ShowNarrationOnly(on);
                // At start-up the box is set from the registry under loading_, and that must not
                // write the same value back. Checking the specification box while this one is on
                // does store "0", because it unchecks this box through the same signal.
                if (!loading_) RegModule::SaveRegistryValue(kQuotationKey, "NarrationOnly", on ? "1" : "0");
            }));
    connect(chkDisplaySpecs_, &QCheckBox::toggled, this, Guard([this](bool on) {
                if (on && chkNarration_->isChecked()) chkNarration_->setChecked(false);
                rules_.ShowCompleteSpecs(on);
            }));
    // Moves the cursor into the page just opened, but only in New and Modify, where the fields are
    // enabled. Party Details and Channel, tabs 4 and 5, have no target and leave the focus alone.
    connect(tabQuotation_, &QTabWidget::currentChanged, this, Guard([this](int tab) {
                if (loading_ || (Mode() != FormMode::New && Mode() != FormMode::Modify)) return;
                QWidget* targets[] = {ssQuotation_, ssCTerms_, ssPTerms_, txtContactPerson_};
                if (tab >= 0 && tab < 4) targets[tab]->setFocus();
            }));
    // These boxes send their events through eventFilter. A new code box needs an entry here as
    // well as its own branch there, or leaving it would run no rule.
    for (QWidget* w : std::initializer_list<QWidget*>{txtQuotationNo_, txtQuotationDate_, txtPartyCode_,
                                                      txtSalesManCode_, txtBrokerCode_, txtCommAgentCode_})
        w->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtPartyCode_, txtSalesManCode_, txtBrokerCode_, txtCommAgentCode_})
        SetInsertLookupHint(w, kInsertListsHint);

    loading_ = true;
    // The combo lists are filled before ShowFields runs, because it selects entries by position
    // and a position in an empty box selects nothing.
    RunGuarded([&] {
        // gSystemDb is tested first, so the switch is asked for only when a system database is
        // present; without one it counts as off.
        rules_.Load(g_.gSystemDb && g_.IsSwitchOn("QUOTATION", "AFTERDISCRATE"));
        ShowList(cmbSignatory_, rules_.signatories);
        ShowList(cmbInqMode_, rules_.inqModes);
        ShowFields();
        // "1" is what the toggle handler stores for on. If this checks the box, the handler still
        // runs and applies the narration view, but loading_ keeps it from saving.
        chkNarration_->setChecked(Val(ReadNarrationOnly()) == 1);
    });
    loading_ = false;
    SetEditable(false);
    cmdOK_->setEnabled(false);
    // Rights come after SetEditable because both set the Print button's enabled state and the
    // user's rights must have the last word.
    if (g_.gSecurityActive) RunGuarded([this] { ApplyRights(); });
}

// The rules_ member is destroyed before the QWidget base class deletes its children, so leaving
// the views to Qt would be too late. Deleting a child early takes it off its parent's list, so it
// isn't deleted twice.
frmQuotation::~frmQuotation() {
    // The views observe the rules' grids: they go before the grids do.
    delete ssQuotation_;
    delete ssCTerms_;
    delete ssPTerms_;
}

// Each button is registered under a letter, ApplyFormControls sets the buttons by the user's
// rights for this program, and the outcome is then read back from the buttons themselves.
void frmQuotation::ApplyRights() {
    FormControls controls;
    const std::pair<const char*, FormMode> modes[] = {
        {"N", FormMode::New}, {"M", FormMode::Modify}, {"D", FormMode::Delete}, {"I", FormMode::Inquiry}};
    for (const auto& [letter, mode] : modes) controls.Add({letter, ModeButton(mode)}, letter);
    controls.Add({"P", cmdPrint_}, "P");
    ApplyFormControls(g_, controls, QuotationRules::kProgramId, SystemDatabasePassword());
    // Remembered apart from the button, because SetEditable switches Print on and off by mode
    // later and would otherwise lose the user's right.
    mayPrint_ = cmdPrint_->isEnabled();
    const bool inquiry = ModeButton(FormMode::Inquiry)->isEnabled();
    txtQuotationNo_->setEnabled(inquiry);
    cmdLookup_[0]->setEnabled(inquiry);
}

// ---- fields in and out -----------------------------------------------------------------

void frmQuotation::ReadFields() {
    // Has to run before a rules_ call that is followed by ShowFields. Without it the rules work on
    // old values, and ShowFields then overwrites what the user has just typed.
    QuotationHeaderFields& h = rules_.header;
    h.quotationNo = S(txtQuotationNo_);
    h.date = FromQDate(txtQuotationDate_);
    // A combo box reports -1 when nothing is selected; that is stored as 0, which is Open.
    h.status = cmbStatus_->currentIndex() < 0 ? 0 : cmbStatus_->currentIndex();
    h.partyCode = S(txtPartyCode_);
    h.partyName = S(txtPartyName_);
    h.refNo = S(txtRefNo_);
    h.refDate = FromQDate(txtRefDate_);
    h.dueDate = FromQDate(txtDueDate_);
    h.quotationValue = S(txtQuotationValue_);
    h.contactPerson = S(txtContactPerson_);
    h.designation = S(txtDesignation_);
    h.printHeader = S(txtPrintHeader_);
    h.printFooter = S(txtPrintFooter_);
    h.enclosure = S(txtEnclosure_);
    h.unRegPartyName = S(txtUnRegPartyName_);
    h.unRegPartyAddr = S(txtUnRegPartyAddr_);
    h.remarks = S(txtRemarks_);
    h.salesManCode = S(txtSalesManCode_);
    h.salesManName = S(txtSalesManName_);
    h.brokerCode = S(txtBrokerCode_);
    h.brokerName = S(txtBrokerName_);
    h.commAgentCode = S(txtCommAgentCode_);
    h.commAgentName = S(txtCommAgentName_);
    rules_.signatories.selected = cmbSignatory_->currentIndex();
    rules_.inqModes.selected = cmbInqMode_->currentIndex();
}

// Writes every header box from the rules, so anything typed since the last ReadFields is lost.
void frmQuotation::ShowFields() {
    const QuotationHeaderFields& h = rules_.header;
    txtQuotationNo_->setText(Q(h.quotationNo));
    txtQuotationDate_->SetValue(ToQDate(h.date));
    // Status numbers 0 to 3 are positions in the list; a number outside that range selects
    // nothing.
    cmbStatus_->setCurrentIndex(h.status >= 0 && h.status < 4 ? h.status : -1);
    txtPartyCode_->setText(Q(h.partyCode));
    txtPartyName_->setText(Q(h.partyName));
    txtRefNo_->setText(Q(h.refNo));
    txtRefDate_->SetValue(ToQDate(h.refDate));
    txtDueDate_->SetValue(ToQDate(h.dueDate));
    txtQuotationValue_->setText(Q(h.quotationValue));
    txtContactPerson_->setText(Q(h.contactPerson));
    txtDesignation_->setText(Q(h.designation));
    txtPrintHeader_->setPlainText(Q(h.printHeader));
    txtPrintFooter_->setPlainText(Q(h.printFooter));
    txtEnclosure_->setText(Q(h.enclosure));
    txtUnRegPartyName_->setText(Q(h.unRegPartyName));
    txtUnRegPartyAddr_->setPlainText(Q(h.unRegPartyAddr));
    txtRemarks_->setPlainText(Q(h.remarks));
    txtSalesManCode_->setText(Q(h.salesManCode));
    txtSalesManName_->setText(Q(h.salesManName));
    txtBrokerCode_->setText(Q(h.brokerCode));
    txtBrokerName_->setText(Q(h.brokerName));
    txtCommAgentCode_->setText(Q(h.commAgentCode));
    txtCommAgentName_->setText(Q(h.commAgentName));
    cmbSignatory_->setCurrentIndex(rules_.signatories.selected);
    cmbInqMode_->setCurrentIndex(rules_.inqModes.selected);
    ShowTotals();
}

// Kept apart from ShowFields so that the grid handlers can refresh the totals without overwriting
// the other boxes.
void frmQuotation::ShowTotals() {
    txtTotalQty_->setText(Q(rules_.TotalQty()));
    txtTotalAmt_->setText(Q(rules_.TotalAmt()));
}

// The quotation number box and its lookup are left out on purpose of this list: whether they are
// open depends on the numbering setting, which EnterMode tests.
void frmQuotation::SetEditable(bool editable) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtQuotationDate_, cmbStatus_, txtPartyCode_, txtRefNo_, txtRefDate_, txtDueDate_, cmdLookup_[1],
             cmdAddRowItem_, cmdDeleteRowItem_, txtQuotationValue_, cmdAddRowCT_, cmdDeleteRowCT_,
             cmdSelectSalesTax_, cmdAddRowPT_, cmdDeleteRowPT_, txtContactPerson_, txtDesignation_,
             txtPrintHeader_, txtPrintFooter_, txtEnclosure_, cmbSignatory_, txtUnRegPartyName_,
             txtUnRegPartyAddr_, txtSalesManCode_, txtBrokerCode_, txtCommAgentCode_, cmdLookup_[3],
             cmdLookup_[4], cmdLookup_[5], cmbInqMode_, txtRemarks_, cmdLookup_[2]})
        w->setEnabled(editable);
    const GridMode gridMode = editable ? GridMode::Normal : GridMode::ReadOnlyRowSelect;
    rules_.Items().SetMode(gridMode);
    rules_.Terms(TermKind::Commercial).SetMode(gridMode);
    rules_.Terms(TermKind::Payment).SetMode(gridMode);
    // Tests the mode and not the editable argument, since Print is also offered in modes where
    // nothing can be edited. In New the button is off, but PrintAfterSave calls Print directly and
    // so still works.
    cmdPrint_->setEnabled(Mode() != FormMode::New && mayPrint_);
}

// Runs when a mode is entered. The rules get the new mode before ClearScreen, so the clearing and
// what follows already see it.
void frmQuotation::EnterMode(FormMode mode) {
    rules_.mode = mode;
    SetEditable(mode == FormMode::New || mode == FormMode::Modify);
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    loading_ = true;
    rules_.ClearScreen();
    ShowFields();
    loading_ = false;
    // In New with automatic numbering the number isn't typed, so the box is closed and the cursor
    // starts on the date. In Modify, Delete and Inquiry the user must name an existing quotation,
    // so the box is open whatever the setting.
    const bool typed = mode != FormMode::New || !rules_.settings.autoNumbering;
    txtQuotationNo_->setEnabled(typed);
    cmdLookup_[0]->setEnabled(typed);
    if (typed) {
        txtQuotationNo_->setFocus();
    } else {
        txtQuotationDate_->setFocus();
    }
}

// ---- OK, print, defaults, options --------------------------------------------------

void frmQuotation::FocusAfterRefusal() {
    // The rules know no widgets; LastFocus is how they say where the cursor belongs after a
    // refusal. None leaves the focus where it is.
    switch (rules_.LastFocus()) {
    case QuotationFocus::Number: txtQuotationNo_->setFocus(); break;
    case QuotationFocus::Date: txtQuotationDate_->setFocus(); break;
    case QuotationFocus::Party: txtPartyCode_->setFocus(); break;
    case QuotationFocus::ItemGrid:
        // The Items page must be in front before its grid can visibly take the focus. The active
        // cell moves only for a row above 0, so a refusal that names no row keeps the user's
        // place.
        tabQuotation_->setCurrentIndex(0);
        if (rules_.FocusRow() > 0) rules_.Items().SetActiveCell(rules_.FocusCol(), rules_.FocusRow());
        ssQuotation_->setFocus();
        break;
    case QuotationFocus::Signatory:
        cmbSignatory_->setFocus();
        tabQuotation_->setCurrentIndex(3);
        break;
    case QuotationFocus::None: break;
    }
}

// ShowFields runs after a refusal too, so whatever the rules changed in the header is visible
// either way. The focus is set last, because enabling or refilling boxes afterwards could disturb
// it.
void frmQuotation::Ok() {
    // A number typed and refused in a grid is named before anything is saved.
    if (RefuseTypedNumbers(*this)) return;
    ReadFields();
    const bool saved = rules_.Ok();
    // After a save in New the number box is set again by the same test as in EnterMode, ready for
    // the next quotation.
    const bool added = saved && Mode() == FormMode::New;
    ShowFields();
    if (saved) MarkSaved();
    if (added) {
        // The settings may have changed through Options since New was pressed.
        const bool typed = !rules_.settings.autoNumbering;
        txtQuotationNo_->setEnabled(typed);
        cmdLookup_[0]->setEnabled(typed);
    }
    FocusAfterRefusal();
}

// Called by the rules with the number just saved. The result says whether Print was called: false
// when the toolbar doesn't ask for it or the user has no right to print.
bool frmQuotation::PrintAfterSave(const std::string& number) {
    if (!saveAndPrint() || !mayPrint_) return false;
    QCoreApplication::processEvents();
    // Print takes the number from the box, not as an argument, so the new number has to be put
    // there first.
    txtQuotationNo_->setText(Q(number));
    Print();
    return true;
}

void frmQuotation::Print() {
    ReportRequest report;
    const std::optional<Date> date = FromQDate(txtQuotationDate_);
    // An empty date box falls back to today's date. When the preparation returns false the method
    // stops here and no report is run.
    if (!PrepareQuotationPrint(g_, report, rules_.settings, S(txtQuotationNo_), rules_.quotationId,
                               date.value_or(Date::Today()), chooseLayout, preview()))
        return;
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\DEFAULT");
    std::string port = RegModule::ReadRegistryString(key, "PrinterPort");
    std::string driver = RegModule::ReadRegistryString(key, "PrinterDriver");
    std::string name = RegModule::ReadRegistryString(key, "PrinterName");
    RegModule::CloseRegistryKey(key);
    // SetPrinter takes driver, name, port, while the lines above read port first. All three are
    // plain strings, so a swapped pair would still compile.
    report.SetPrinter(std::move(driver), std::move(name), std::move(port));
    // The right travels with the report, so whatever runs it can tell whether printing is allowed.
    report.SetPrintAllowed(mayPrint_);
    runReport(report);
}

// CurrentDefaults works from the rules' state, so the boxes are copied in first; otherwise a
// header or footer typed a moment ago would be missed.
void frmQuotation::SaveDefault() {
    ReadFields();
    SaveQuotationDefaults(rules_.CurrentDefaults());
}

void frmQuotation::Options() {
    zrmdi* w = zrmdi::Of(this);
    if (!w) return;
    w->ShowCompanySettings(kQuotationPanel);
    // The panel may have changed the settings, so they are read again. Ok and EnterMode then test
    // the current autoNumbering value.
    rules_.GetQuotationParameters();
}

// ---- field handlers -------------------------------------------------------------------------

void frmQuotation::NumberLeft() {
    // In New the number names a quotation that is still to be created, so there is nothing to
    // load; an empty box asks for nothing either.
    if (Mode() == FormMode::New || txtQuotationNo_->text().isEmpty()) return;
    ReadFields();
    // Finds the quotation by its number, the second argument. Lookup uses the first argument
    // instead, with the id of the chosen row.
    rules_.DisplayQuotation("", rules_.header.quotationNo);
    ShowFields();
}

void frmQuotation::DateLeft() {
    ReadFields();
    rules_.DateLeft();
    // Shows back the number alone and leaves the other boxes as they were typed.
    txtQuotationNo_->setText(Q(rules_.header.quotationNo));
}

void frmQuotation::PartyLeft() {
    ReadFields();
    rules_.PartyLeft();
    ShowFields();
}

// Gives the watched boxes three behaviours: select all on entry, a rule on leaving, and Insert to
// open the box's lookup. Apart from Insert, events are passed on to ScreenFrame after the work is
// done.
bool frmQuotation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == txtPartyCode_) {
        // The party field has no help of its own, so the panel is cleared
        // rather than left showing the field before it.
        emit helpText(QString());
    }
    if (event->type() == QEvent::FocusIn &&
        (watched == txtPartyCode_ || watched == txtSalesManCode_ || watched == txtBrokerCode_ ||
         watched == txtCommAgentCode_)) {
        // Queued: a focusing click would otherwise put the cursor back.
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // The rule runs before the box itself handles the event. Only one branch can match, since
    // watched is a single object, and the three people boxes share one read and show around their
    // own rule.
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            if (watched == txtQuotationNo_) NumberLeft();
            if (watched == txtQuotationDate_) DateLeft();
            if (watched == txtPartyCode_) PartyLeft();
            if (watched == txtSalesManCode_ || watched == txtBrokerCode_ || watched == txtCommAgentCode_) {
                ReadFields();
                if (watched == txtSalesManCode_) rules_.SalesManLeft();
                if (watched == txtBrokerCode_) rules_.BrokerLeft();
                if (watched == txtCommAgentCode_) rules_.AgentLeft();
                ShowFields();
            }
        });
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        // Maps a box to its lookup button: Insert in the broker box finds 4 and clicks that
        // button, which ends in Lookup(4). Remarks has a button but no entry here, and Insert in
        // the date box goes on to ScreenFrame.
        const std::pair<QObject*, int> boxes[] = {{txtQuotationNo_, 0},   {txtPartyCode_, 1},
                                                  {txtSalesManCode_, 3},  {txtBrokerCode_, 4},
                                                  {txtCommAgentCode_, 5}};
        for (const auto& [box, index] : boxes) {
            if (watched != box) continue;
            // Clicking the button reuses its guarded handler and respects its disabled state. The
            // key counts as handled even when nothing opens, as with the number box in New.
            if (cmdLookup_[index]->isEnabled() && !(index == 0 && Mode() == FormMode::New)) cmdLookup_[index]->click();
            return true;
        }
    }
    return ScreenFrame::eventFilter(watched, event);
}

// Receives a choice from the item lookup. The code is trimmed and upper-cased before FillItemRow
// gets it, and only a successful fill leads to amounts, totals and the move to the quantity cell.
void frmQuotation::ItemPicked(int row, const PickedItem& item) {
    GridModel& m = rules_.Items();
    const std::string code(TrimBlanks(item.code));
    // The last row is the empty entry row. Picking into row 3 of 3 first makes it 4 rows, so there
    // is still a row to type in once row 3 is filled.
    if (row == m.MaxRows()) m.SetMaxRows(m.MaxRows() + 1);
    if (!code.empty() && rules_.FillItemRow(row, ToUpperAscii(code))) {
        // The line comes before the totals, so that they are calculated with this row's new
        // amount.
        rules_.ComputeLine(row);
        rules_.CalculateTotals();
        ShowTotals();
        m.SetActiveCell(qcol::kQty, row);
    }
    ssQuotation_->setFocus();
}

void frmQuotation::ItemKeyDown(int& keyCode, int shift) {
    GridModel& m = rules_.Items();
    const int row = m.ActiveRow();
    // The modifier is compared for equality, so Ctrl+Delete matches but the same keys with Shift
    // also held don't.
    if (keyCode == kGridKeyDelete && shift == kGridCtrlMask) {
        // keyCode is the caller's own variable; zeroing it tells the grid that the key has been
        // dealt with.
        keyCode = 0;
        rules_.CtrlDeleteItemRow(row);
        ShowTotals();
    }
}

// Insert offers the stored terms for this tab and Ctrl+Delete removes the active one; both clear
// the key code as in ItemKeyDown. One method serves both grids, with kind choosing the model and
// the attribute type, CT or PT.
void frmQuotation::TermKeyDown(TermKind kind, int& keyCode, int shift) {
    GridModel& m = rules_.Terms(kind);
    if (keyCode == kGridKeyInsert) {
        keyCode = 0;
        CodeNameRequest r;
        r.table = "AttributeDtls";
        r.code = LookupField{"AttributeDtls", "AttributeNo"};
        r.name = LookupField{"AttributeDtls", "AttributeValue"};
        r.criteria = {LookupCondition{"AttributeDtls", "AttributeType", LookupOp::Eq,
                                      Value(kind == TermKind::Commercial ? "CT" : "PT")}};
        const LookupChoice chosen = RunCodeNameLookup(g_, std::move(r), SystemDatabasePassword(), this);
        // The term's text goes into the grid, not its code; the code only shows whether something
        // was chosen.
        if (!chosen.code.empty()) rules_.InsertTermAt(kind, m.ActiveRow(), chosen.name);
    } else if (keyCode == kGridKeyDelete && shift == kGridCtrlMask) {
        keyCode = 0;
        rules_.CtrlDeleteTermRow(kind, m.ActiveRow());
    }
}

namespace {

// Without an alias the field name is used in its place as the fourth value. The first character of
// alias is read, so it may be empty but not null.
LookupColumn Column(const char* table, const char* field, const char* alias = "") {
    return LookupColumn{table, field, alias, alias[0] ? alias : field, 0, false};
}

}  // namespace

// index is the position of the button in cmdLookup_. Each branch puts the choice into rules_, and
// the ShowFields at the end displays it; reading the boxes first keeps the user's other entries
// through that. Leaving a lookup without a choice returns early, with the screen unchanged.
void frmQuotation::Lookup(int index) {
    ReadFields();
    if (index == 0) {
        ExtLookupRequest r;
        r.query.table = "Quotation";
        // A quotation without a signatory is still listed, its Signatory empty.
        LookupJoin signatory{"AttributeDtls", "AttributeNo", "Quotation", "Signatory"};
        signatory.left = true;
        r.query.joins = {LookupJoin{"PartyMaster", "PartyCode", "Quotation", "PartyCode"}, signatory};
        LookupColumn status = Column("Quotation", "Status", "Quotation Status");
        // Listed by status number in the same order as cmbStatus_, so a stored 1 reads Awarded.
        status.namedValues = {"Open", "Awarded", "Lost", "Terminated"};
        // The results are used by position: chosen[4] below is QuotationID. Moving a column means
        // changing that index and the matching entry in filterKinds, which has one kind per
        // column.
        r.query.columns = {Column("Quotation", "QuotationNo"),
                           Column("Quotation", "QuotationDate"),
                           Column("PartyMaster", "PartyName"),
                           Column("AttributeDtls", "AttributeValue", "Signatory"),
                           Column("Quotation", "QuotationID"),
                           Column("Quotation", "UnRegPartyName", "UnRegistered PartyName"),
                           status,
                           Column("Quotation", "Remarks")};
        // The upper limit is "before the day after gFYTo", not "up to gFYTo", so times on the last
        // day count. If gFYTo is 31 March, a quotation stamped 31 March at 15:00 is still listed.
        r.query.where = {
            LookupCondition{"Quotation", "QuotationDate", LookupOp::Ge, Value(SqlDate::Ymd(g_.gFYFrom.Year(), g_.gFYFrom.Month(), g_.gFYFrom.Day()))},
            LookupCondition{"Quotation", "QuotationDate", LookupOp::Lt,
                            Value(SqlDate::Ymd(g_.gFYTo.AddDays(1).Year(), g_.gFYTo.AddDays(1).Month(),
                                               g_.gFYTo.AddDays(1).Day()))}};
        r.query.sortBy = {LookupField{"Quotation", "QuotationDate"}};
        r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text,
                         ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Text};
        const auto chosen = RunExtLookup(g_, std::move(r), 0, this);
        if (chosen[0].empty()) return;
        // Cleared before loading so that nothing of the previous quotation remains; the id is set
        // after the clearing so it isn't wiped by it.
        rules_.ClearScreen();
        rules_.quotationId = chosen[4];
        rules_.DisplayQuotation(chosen[4], "");
    } else if (index == 1) {
        ExtLookupRequest r;
        r.query.table = "PartyMaster";
        r.query.columns = {Column("PartyMaster", "PartyCode"), Column("PartyMaster", "PartyName"),
                           Column("PartyMaster", "PartyAbbr")};
        r.query.where = {LookupCondition{"PartyMaster", "PartyType", LookupOp::Eq, Value("BY")}};
        r.query.sortBy = {LookupField{"PartyMaster", "PartyName"}};
        const auto chosen = RunExtLookup(g_, std::move(r), 1, this);
        if (chosen[0].empty()) return;
        rules_.PartyChosen(chosen[0], chosen[1], chosen[2]);
    } else if (index == 2) {
        ExtLookupRequest r;
        r.query.table = "AttributeDtls";
        r.query.columns = {Column("AttributeDtls", "AttributeValue", "Remarks")};
        r.query.where = {LookupCondition{"AttributeDtls", "AttributeType", LookupOp::Eq, Value("SR")}};
        r.query.sortBy = {LookupField{"AttributeDtls", "AttributeValue"}};
        const auto chosen = RunExtLookup(g_, std::move(r), 0, this);
        if (chosen[0].empty()) return;
        // The chosen text replaces the remarks; it isn't added to them.
        rules_.header.remarks = chosen[0];
    } else if (index >= 3 && index <= 5) {
        // Indexed by index - 3, as is the fields table below, so both must keep the same order.
        // Index 4 gives BR and fills the broker's code and name.
        static const char* const types[] = {"SM", "BR", "AG"};
        CodeNameRequest r;
        r.table = "PartyMaster";
        r.code = LookupField{"PartyMaster", "PartyCode"};
        r.name = LookupField{"PartyMaster", "PartyName"};
        r.criteria = {LookupCondition{"PartyMaster", "PartyType", LookupOp::Eq, Value(types[index - 3])}};
        const LookupChoice chosen = RunCodeNameLookup(g_, std::move(r), SystemDatabasePassword(), this);
        if (chosen.code.empty()) return;
        std::string* fields[][2] = {{&rules_.header.salesManCode, &rules_.header.salesManName},
                                    {&rules_.header.brokerCode, &rules_.header.brokerName},
                                    {&rules_.header.commAgentCode, &rules_.header.commAgentName}};
        *fields[index - 3][0] = chosen.code;
        *fields[index - 3][1] = chosen.name;
    }
    ShowFields();
}

// Offers the sales taxes whose Status is Y. The choice is applied as a commercial term in the
// grid's model, so the header boxes need neither reading nor showing.
void frmQuotation::SelectSalesTax() {
    ExtLookupRequest r;
    r.query.table = "SalesTaxMaster";
    r.query.columns = {Column("SalesTaxMaster", "SalesTax"), Column("SalesTaxMaster", "Rate"),
                       Column("SalesTaxMaster", "Form"), Column("SalesTaxMaster", "TaxID")};
    r.query.where = {LookupCondition{"SalesTaxMaster", "Status", LookupOp::Eq, Value("Y")}};
    r.query.sortBy = {LookupField{"SalesTaxMaster", "SalesTax"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Number, ExtFilterKind::Text, ExtFilterKind::Text};
    const auto chosen = RunExtLookup(g_, std::move(r), 1, this);
    if (chosen[0].empty()) return;
    // The arguments are the rate, then the tax name, the reverse of the column order above.
    rules_.ApplySalesTaxTerm(chosen[1], chosen[0]);
    ssCTerms_->setFocus();
}

// Ties the menu entry to a function that builds the screen on demand with the context of the
// window that calls it. The screen is created without a parent, so the caller has to take
// ownership.
void RegisterQuotationScreen(zrmdi& window) {
    window.RegisterScreen("mnuTSQuotation", [](zrmdi& w) -> QWidget* { return new frmQuotation(w.Context()); });
}

}  // namespace veltrano
