/*
 * Builds the party entry dialog, loads a stored party or the defaults of a new one, and hands what
 * the boxes hold to AddParty or ModifyParty. Boxes and combos are kept in maps by name, and the
 * tables below drive enabling, filling, lookups and focus through those names. The constructor
 * creates widgets, then connects them, then fills the lists, then shows the party, and enables
 * fields last, because each step relies on the one before. On OK, Validation judges the entry, and
 * Save collects it with Entry, stores it and closes the dialog on success.
 */
#include "app/parties/frmPartyMaster.h"

#include <QCheckBox>
#include <QComboBox>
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

#include <utility>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/core/ZRGBL_Records.h"
#include "app/items/frmAttribute.h"
#include "app/items/frmAttributesMaster.h"
#include "app/parties/PartyDeletion.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/zrlookup.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "business/parties/boParty.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/parties/PartyTaxTypes.h"
#include "controls/ucCmd.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/Connection.h"
#include "platform/ui/ComboData.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

// Both conversions go through UTF-8, so text beyond ASCII survives the way to the box and back.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The code and name boxes of each lookup button, with the party kind of the
// four party lookups.
struct LookupTarget {
    const char* code;
    // Null where the button has no name box beside it.
    const char* name;
    // Limits the lookup and the check of a typed code to parties of this type; empty for the
    // account and the payment terms, which are not parties.
    const char* partyType;
};
// The position is the button's number: 0 account, 1 bank, 2 transporter, 3 broker, 4 salesman, 5
// payment terms. Lookup, PartyCodeLeft, eventFilter and the connections use these numbers, so a
// change of order must be made there as well.
constexpr LookupTarget kTargets[6] = {
    {"txtAccountCode", "txtAccountTitle", ""},  {"txtBankCode", "txtBankName", "BK"},
    {"txtTransporterCode", "txtTransporterName", "TR"}, {"txtBrokerCode", "txtBrokerName", "BR"},
    {"txtSalesManCode", "txtSalesManName", "SM"}, {"txtPymtTerms", nullptr, ""}};

struct AttributeCombo {
    const char* name;
    // The attribute type whose values FillAttributeCombo reads into the list.
    const char* type;
};
// The new-value buttons in their order on the form, with the dialog's caption.
constexpr struct {
    // The combo that is filled again when the dialog has added a value; the position in this table
    // is the button's number.
    const char* combo;
    const char* type;
    const char* caption;
} kNewValueButtons[4] = {
    {"cmbCity", "CI", "City"}, {"cmbState", "ST", "State"}, {"cmbCountry", "CY", "Country"}, {"cmbRegion", "RG", "Region"}};

// In the order the load fills them.
constexpr AttributeCombo kAttributeCombos[7] = {{"cmbGroup", "GC"},   {"cmbSegment", "IS"}, {"cmbCustomerCategory", "CC"},
                                                {"cmbCity", "CI"},    {"cmbCountry", "CY"}, {"cmbState", "ST"},
                                                {"cmbRegion", "RG"}};

// The boxes the mode enables or disables, in the order EnableFields takes them.
constexpr const char* kEditableBoxes[] = {
    "txtaddress1", "txtaddress2", "txtaddress3", "txtPincode", "txtAccountCode", "txtBankCode", "txtPymtTerms",
    "txtStdDisc", "txtBrokerCode", "txtSalesManCode", "txttelephone", "txtfax", "txtEMail", "txtURL", "txtContact",
    "txtDesignation", "txtContactPhone", "txtMobile", "txtPAN", "txtcstno", "txtbstno", "txtAuthorisationNo",
    "txtVATTIN", "txtCSTTIN", "txtRegistrationNo", "txtECCNo", "txtRange", "txtRangeAddress(0)",
    "txtRangeAddress(1)", "txtDivision", "txtDivisionAddress(0)", "txtDivisionAddress(1)", "txtCommissionerate",
    "txtCommissionerateAddress(0)", "txtCommissionerateAddress(1)", "txtTransporterCode", "txtDeliveryAt",
    "txtBrokeragePercentage"};

// Names found from a code, not typed: the constructor makes them read-only and takes them out of
// the Tab order.
constexpr const char* kGreyBoxes[] = {"txtAccountTitle", "txtBankName", "txtTransporterName", "txtBrokerName",
                                      "txtSalesManName"};

// The boxes that take the focus with their whole text selected.
constexpr const char* kSelectOnFocus[] = {
    "txtaddress1", "txtaddress2", "txtaddress3", "txtAccountCode", "txttelephone", "txtfax", "txtEMail", "txtURL",
    "txtContact", "txtDesignation", "txtPAN", "txtcstno", "txtbstno", "txtAuthorisationNo", "txtRegistrationNo",
    "txtRange", "txtDivision", "txtCommissionerate", "txtRangeAddress(0)", "txtRangeAddress(1)",
    "txtDivisionAddress(0)", "txtDivisionAddress(1)", "txtCommissionerateAddress(0)",
    "txtCommissionerateAddress(1)"};

// Leaving one of these boxes rebuilds the contact summary on the address page.
constexpr const char* kSummaryBoxes[] = {"txttelephone", "txtfax", "txtEMail", "txtMobile", "txtContactPhone"};

// The entry chosen in an attribute combo, -1 for none: a typed text that
// names no entry of the list chooses none, whatever was chosen before.
int ChosenIndex(const QComboBox* combo) {
    const int index = combo->currentIndex();
    // Typing in an editable combo does not move its current index. With "Pune" chosen and the text
    // then cut to "Pun", the index still points at "Pune", but the texts differ, so the text is
    // looked up below and gives -1.
    if (index < 0 || !combo->isEditable() || combo->currentText() == combo->itemText(index)) return index;
    return combo->findText(combo->currentText(), Qt::MatchExactly);
}

int ItemDataOf(const QComboBox* combo) {
    const int index = ChosenIndex(combo);
    // The item data is the number stored in the party row; 0 stands for no choice.
    return index >= 0 ? combo->itemData(index).toInt() : 0;
}

}  // namespace

// Creates a box owned by the dialog and enters it in boxes_ under its name. Every name in the
// tables above needs such a call, because boxes_[name] for an unknown name yields a null pointer.
// A maxLength of 0 keeps Qt's own limit.
QLineEdit* frmPartyMaster::Box(const char* name, int maxLength) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    if (maxLength > 0) box->setMaxLength(maxLength);
    boxes_[name] = box;
    return box;
}

QComboBox* frmPartyMaster::Combo(const char* name) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setEditable(true);
    // A typed text must not join the list by itself, or RefuseUnlistedValue would find it there
    // and let it pass.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combos_[name] = combo;
    return combo;
}

// The order of the parts matters: the grey boxes lose their focus policy before the Tab order is
// built, and the lists are filled before a party is shown in them.
frmPartyMaster::frmPartyMaster(ZRGBL& g, int mode, const std::string& partyType, const std::string& partyCode,
                               const std::string& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      g_(g),
      mode_(mode),
      partyType_(partyType),
      partyCode_(partyCode) {
    setObjectName("frmPartyMaster");
    setModal(true);
    setWindowTitle("Party Master");

    txtPartyCode_ = Box("txtPartyCode", 10);
    txtPartyName_ = Box("txtPartyName", 50);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Party Code", this), 0, 0);
    top->addWidget(txtPartyCode_, 0, 1);
    top->addWidget(new QLabel("Name", this), 0, 2);
    top->addWidget(txtPartyName_, 0, 3);

    ssCustInfo_ = new QTabWidget(this);
    ssCustInfo_->setObjectName("ssCustInfo");
    // Each tab is a grid of rows; a row is label/widget pairs left to right.
    auto tab = [this](const char* caption) {
        auto* page = new QWidget(ssCustInfo_);
        auto* grid = new QGridLayout(page);
        ssCustInfo_->addTab(page, caption);
        return grid;
    };
    // The widgets in the order the pages show them, row by row and left to
    // right: the order of Tab.
    std::vector<QWidget*> placed;
    auto row = [this, &placed](QGridLayout* grid, std::initializer_list<std::pair<const char*, QWidget*>> cells) {
        // An empty grid already counts one row, so the first row of a page lands in row 1 and the
        // next ones follow below it.
        const int r = grid->rowCount();
        int c = 0;
        for (const auto& [label, widget] : cells) {
            // A pair takes two columns, label then widget, so the third pair of a row stands in
            // columns 4 and 5. A null label leaves its column empty.
            if (label) grid->addWidget(new QLabel(label, this), r, c);
            grid->addWidget(widget, r, c + 1);
            placed.push_back(widget);
            c += 2;
        }
    };
    // The buttons are made before the pages because the rows below place them beside their boxes.
    for (int i = 0; i < 4; ++i) {
        cmdNewMaster_[i] = new QPushButton("+", this);
        cmdNewMaster_[i]->setObjectName(QString("cmdNewMaster(%1)").arg(i));
    }
    for (int i = 0; i < 6; ++i) {
        cmdlkupcode_[i] = new QPushButton("...", this);
        cmdlkupcode_[i]->setObjectName(QString("cmdlkupcode(%1)").arg(i));
    }

    QGridLayout* t = tab("&1 Address");
    row(t, {{"&Address", Box("txtaddress1", 100)}});
    row(t, {{nullptr, Box("txtaddress2", 100)}});
    row(t, {{nullptr, Box("txtaddress3", 100)}});
    row(t, {{"City", Combo("cmbCity")}, {nullptr, cmdNewMaster_[0]}, {"State", Combo("cmbState")},
            {nullptr, cmdNewMaster_[1]}});
    row(t, {{"Pin Code", Box("txtPincode", 6)}, {"Country", Combo("cmbCountry")}, {nullptr, cmdNewMaster_[2]}});
    row(t, {{"Region", Combo("cmbRegion")}, {nullptr, cmdNewMaster_[3]}});
    chkAddAccount_ = new QCheckBox("Add Account", this);
    chkAddAccount_->setObjectName("chkAddAccount");
    txtContactDisplay_ = new QPlainTextEdit(this);
    txtContactDisplay_->setObjectName("txtContactDisplay");
    txtContactDisplay_->setReadOnly(true);
    row(t, {{nullptr, chkAddAccount_}});
    row(t, {{"Contact", txtContactDisplay_}});

    t = tab("&2 Accounts");
    chkCreditLock_ = new QCheckBox("Credit Lock", this);
    chkCreditLock_->setObjectName("chkCreditLock");
    // A stand-by text: the label is hidden during the load, and DisplayParty sets the real level
    // before showing it.
    lblCreditLockLevel_ = new QLabel("(Level 1 user can unlock)", this);
    lblCreditLockLevel_->setObjectName("lblCreditLockLevel");
    row(t, {{"A/c Code", Box("txtAccountCode", 7)}, {nullptr, cmdlkupcode_[0]}, {nullptr, Box("txtAccountTitle", 50)}});
    row(t, {{"Credit Limit", Box("txtCreditLimit", 50)}, {"Credit Days", Box("txtCreditDays", 50)},
            {nullptr, chkCreditLock_}, {nullptr, lblCreditLockLevel_}});
    auto* creditUnchecked = new QLabel(kCreditLockNotRequired, this);
    creditUnchecked->setObjectName("lblCreditLockNotRequired");
    creditUnchecked->setWordWrap(true);
    // The notice appears just for the setting 0 of the credit lock option.
    creditUnchecked->setVisible(g_.gCreditLockOption == 0);
    row(t, {{nullptr, creditUnchecked}});
    row(t, {{"Bank", Box("txtBankCode", 10)}, {nullptr, cmdlkupcode_[1]}, {nullptr, Box("txtBankName", 50)}});
    row(t, {{"Pymt Terms", Box("txtPymtTerms", 50)}, {nullptr, cmdlkupcode_[5]}, {"Std Disc", Box("txtStdDisc", 0)}});
    row(t, {{"Broker", Box("txtBrokerCode", 10)}, {nullptr, cmdlkupcode_[3]}, {nullptr, Box("txtBrokerName", 50)}});
    row(t, {{"Sales Man", Box("txtSalesManCode", 10)}, {nullptr, cmdlkupcode_[4]},
            {nullptr, Box("txtSalesManName", 50)}});

    t = tab("&3 Contacts");
    row(t, {{"Phone", Box("txttelephone", 100)}, {"Fax", Box("txtfax", 20)}});
    row(t, {{"EMail", Box("txtEMail", 100)}});
    row(t, {{"URL", Box("txtURL", 100)}});
    row(t, {{"Contact", Box("txtContact", 50)}, {"Designation", Box("txtDesignation", 50)}});
    row(t, {{"Phone", Box("txtContactPhone", 50)}, {"Mobile", Box("txtMobile", 50)}});

    t = tab("&4 Income Tax");
    row(t, {{"PAN", Box("txtPAN", 20)}});

    t = tab("&5 Sales Tax");
    // Not editable and not in combos_: its entries are saved by position rather than by item data,
    // so the order in which FillTaxGroups lists them must not be changed here.
    cmbTaxType_ = new QComboBox(this);
    cmbTaxType_->setObjectName("cmbTaxType");
    row(t, {{"CST No.", Box("txtcstno", 50)}, {"LST No.", Box("txtbstno", 50)}});
    row(t, {{"Auth. No.", Box("txtAuthorisationNo", 50)}, {"VAT TIN", Box("txtVATTIN", 50)}});
    row(t, {{"CST TIN", Box("txtCSTTIN", 50)}, {"Tax Type", cmbTaxType_}});

    t = tab("&6 Excise");
    row(t, {{"C Ex Reg. No.", Box("txtRegistrationNo", 50)}, {"ECC No.", Box("txtECCNo", 50)}});
    {
        // The excise invoice refuses a consignee without one; said here,
        // where it is typed, rather than only when the invoice is saved.
        auto* need = new QLabel(kEccNeedText, this);
        need->setObjectName("lblECCNeed");
        need->setWordWrap(true);
        // Added directly instead of through row, so that the text can span four columns and stays
        // out of the Tab order.
        t->addWidget(need, t->rowCount(), 0, 1, 4);
    }
    for (const char* part : {"Range", "Division", "Commissionerate"}) {
        // Gives names such as "txtRange" and "txtRangeAddress(0)", which must match the spellings
        // in kEditableBoxes, DisplayParty and Entry.
        const std::string base = std::string("txt") + part;
        row(t, {{part, Box(base.c_str(), 50)}});
        const std::string a0 = base + "Address(0)", a1 = base + "Address(1)";
        row(t, {{"Address", Box(a0.c_str(), 50)}, {nullptr, Box(a1.c_str(), 50)}});
    }

    t = tab("&7 General");
    txtRemarks_ = new QPlainTextEdit(this);
    txtRemarks_->setObjectName("txtRemarks");
    row(t, {{"Abbr.", Box("txtAbbr", 10)}, {"Group", Combo("cmbGroup")}});
    row(t, {{"Segment", Combo("cmbSegment")}, {"Category", Combo("cmbCustomerCategory")}});
    row(t, {{"Remarks", txtRemarks_}});
    row(t, {{"Transporter", Box("txtTransporterCode", 10)}, {nullptr, cmdlkupcode_[2]},
            {nullptr, Box("txtTransporterName", 50)}});
    row(t, {{"Delivery At", Box("txtDeliveryAt", 255)}});

    t = tab("&8 Broker");
    QComboBox* basis = Combo("cmbBrokerageBasis");
    basis->addItems({"N", "T"});
    // The first item added to an empty combo becomes the current one; without this a party would
    // start with the basis "N" that nobody chose.
    basis->setCurrentIndex(-1);
    row(t, {{"Basis", basis}, {"Percentage", Box("txtBrokeragePercentage", 0)}});

    for (const char* grey : kGreyBoxes) {
        boxes_[grey]->setReadOnly(true);
        boxes_[grey]->setFocusPolicy(Qt::NoFocus);
    }
    // Tab leaves the remarks for the next box, as from every other box.
    txtRemarks_->setTabChangesFocus(true);
    // Tab goes from the name to the pages' tabs, then through the shown
    // page as it reads; a widget made before its row's boxes (the tax type,
    // the buttons beside the boxes) would otherwise be reached out of turn,
    // or after OK.
    QWidget* previous = ssCustInfo_;
    QWidget::setTabOrder(txtPartyCode_, txtPartyName_);
    QWidget::setTabOrder(txtPartyName_, ssCustInfo_);
    for (QWidget* w : placed) {
        // Labels and the grey boxes take no Tab focus; skipping them keeps the chain linked from
        // one usable widget to the next.
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    ucOKCanc_ = new ucCmd(this);
    ucOKCanc_->SetStyle(QuorlexHorizontal);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(ucOKCanc_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(ssCustInfo_);
    all->addLayout(bar);

    // Lookup reads the answer as soon as these return, so a replacement must also come back only
    // after the choice has been made.
    showLookup = [](zrlookup& d) { d.exec(); };
    showExtLookup = [](frmExtLookup& d) { d.exec(); };
    for (int i = 0; i < 6; ++i) connect(cmdlkupcode_[i], &QPushButton::clicked, this, Guard([this, i] { Lookup(i); }));
    for (int i = 0; i < 4; ++i) {
        connect(cmdNewMaster_[i], &QPushButton::clicked, this, Guard([this, i] { NewAttributeValue(i); }));
    }
    connect(boxes_["txtAccountCode"], &QLineEdit::editingFinished, this, Guard([this] { AccountCodeLeft(); }));
    // The four party codes share one check. The account has its own handler above, and the payment
    // terms have none, since their box takes free text.
    for (int i = 1; i <= 4; ++i) {
        connect(boxes_[kTargets[i].code], &QLineEdit::editingFinished, this, Guard([this, i] { PartyCodeLeft(i); }));
    }
    connect(txtPartyName_, &QLineEdit::editingFinished, this, Guard([this] { PartyNameLeft(); }));
    // A new party's tax type follows its state until the clerk picks one.
    connect(cmbTaxType_, &QComboBox::activated, this, Guard([this] { taxTypeChosen_ = true; }));
    // This also fires when code moves the index, so the load and StartInCompanyState set the tax
    // type by the same path as the clerk.
    connect(combos_["cmbState"], &QComboBox::currentIndexChanged, this, Guard([this] { StateChanged(); }));
    for (const char* name : kSummaryBoxes) {
        connect(boxes_[name], &QLineEdit::editingFinished, this, Guard([this] { RefreshContactSummary(); }));
    }
    connect(ssCustInfo_, &QTabWidget::tabBarClicked, this, Guard([this](int index) {
                static constexpr const char* kFirst[8] = {"txtaddress1", "txtAccountCode", "txttelephone", "txtPAN",
                                                          "txtcstno", "txtRegistrationNo", "txtAbbr", nullptr};
                // In the other modes the boxes are not meant for entry, so a click on a tab just
                // turns the page.
                if (mode_ != 0 && mode_ != 1) return;
                // A click on the bar beside the tabs arrives as -1.
                if (index < 0 || index > 7) return;
                // The broker page begins with a combo, which is not in boxes_; hence the null in
                // the last place of kFirst.
                if (index == 7) combos_["cmbBrokerageBasis"]->setFocus();
                else boxes_[kFirst[index]]->setFocus();
            }));
    // Insert presses the lookup button of these boxes (not the transporter's).
    for (int i : {0, 1, 3, 4, 5}) boxes_[kTargets[i].code]->installEventFilter(this);
    for (int i : {0, 1, 3, 4, 5}) SetInsertLookupHint(boxes_[kTargets[i].code], kInsertListsHint);
    // The listed boxes select their text on focus; every other box keeps the
    // caret where the key or click put it, Tab included.
    for (auto& [name, box] : boxes_) box->installEventFilter(this);
    // The lookup boxes have been given the same filter twice by now. Qt keeps one installation per
    // filter object, so Insert still presses their button once.
    txtRemarks_->installEventFilter(this);

    ucCmd::Events& events = ucOKCanc_->Handlers();
    events.CancelClick = [this](MsgBoxResult&) { reject(); };
    events.Validation = [this](bool& vError) { Validation(vError); };
    events.AddRecord = [this] { AddRecord(); };
    events.EditRecord = [this] { EditRecord(); };

    // Load.
    adjustSize();
    // Needs the final size, so it comes after adjustSize.
    CentreOnScreen(*this);
    ucOKCanc_->SetQuorlex(mode_);
    if (!caption.empty()) setWindowTitle(Q(caption));
    chkAddAccount_->setVisible(false);
    chkAddAccount_->setChecked(false);
    lblCreditLockLevel_->setVisible(false);
    if (mode_ == 0) {
        ucOKCanc_->SetEnableOK(true);
        // A new buyer, supplier or transporter gets a ledger account unless the clerk unticks the
        // box; a manufacturer or importer gets one if the clerk ticks it. For another type, a bank
        // for example, the box stays hidden.
        const bool ticked = partyType_ == "BY" || partyType_ == "SP" || partyType_ == "TR";
        const bool offered = ticked || partyType_ == "MF" || partyType_ == "IM";
        chkAddAccount_->setVisible(offered);
        chkAddAccount_->setChecked(ticked);
    } else if (mode_ == 1) {
        ucOKCanc_->SetEnableOK(true);
    } else if (mode_ == 3) {
        // An inquiry shows the party but offers no way to store it.
        ucOKCanc_->SetEnableOK(false);
    }
    // Must run before DisplayParty, which can choose a stored city or region only among entries
    // already in the list.
    FillAttributes();
    ShowBrokerTab();

    // What the first activation does; the screen is built anew for each show.
    numbering_ = ReadPartyNumbering(*CompanyHolder(g_));
    // Filled before StartInCompanyState and DisplayParty, since both pick a position in this list.
    // The index is then reset, because adding the first entry has made it current.
    ComboList taxes;
    FillTaxGroups(taxes);
    for (const ComboEntry& e : taxes.entries) cmbTaxType_->addItem(Q(e.text), e.itemData);
    cmbTaxType_->setCurrentIndex(-1);
    if (mode_ == 0) StartInCompanyState();
    if (mode_ >= 1 && mode_ <= 3) DisplayParty();
    // Comes last: it needs numbering_ to lock the code box and the creditLockLevel_ that
    // DisplayParty has read.
    EnableFields(mode_ == 0 || mode_ == 1);
}

frmPartyMaster::~frmPartyMaster() = default;

// Focus events are watched and passed on; an Insert in one of the lookup boxes is consumed, so the
// box does not see it.
bool frmPartyMaster::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // After the click that brought the focus has placed its caret.
        if (watched == txtRemarks_) {
            // The zero timer lets the pending mouse press finish first; selecting at once would be
            // undone by the caret it sets.
            QTimer::singleShot(0, txtRemarks_, &QPlainTextEdit::selectAll);
        } else if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            bool listed = false;
            for (const char* name : kSelectOnFocus) listed = listed || box == boxes_[name];
            if (listed) QTimer::singleShot(0, box, &QLineEdit::selectAll);
            else QTimer::singleShot(0, box, &QLineEdit::deselect);
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        for (int i : {0, 1, 3, 4, 5}) {
            if (watched == boxes_[kTargets[i].code]) {
                // A disabled button ignores click(), so Insert opens no lookup that the mouse
                // could not open.
                cmdlkupcode_[i]->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPartyMaster::FillAttributes() {
    for (const AttributeCombo& a : kAttributeCombos) {
        ComboList list;
        FillAttributeCombo(g_, list, a.type);
        QComboBox* combo = combos_[a.name];
        combo->clear();
        for (const ComboEntry& e : list.entries) combo->addItem(Q(e.text), e.itemData);
        // Adding entries to an empty combo makes the first one current. Without the reset a new
        // party would be stored with the first city, state and so on of the lists.
        combo->setCurrentIndex(-1);
    }
}

void frmPartyMaster::RefillAttributeCombo(const char* name, const char* type) {
    // The list is read again from empty: the new value is there to be picked,
    // and nothing stays chosen.
    QComboBox* combo = combos_[name];
    ComboList list;
    FillAttributeCombo(g_, list, type);
    combo->clear();
    for (const ComboEntry& e : list.entries) combo->addItem(Q(e.text), e.itemData);
    combo->setCurrentIndex(-1);
}

void frmPartyMaster::NewAttributeValue(int button) {
    const auto& b = kNewValueButtons[button];
    // The flag is static and shared by all uses of the dialog, so a value left from an earlier one
    // must be cleared before it can tell whether this one changed the list.
    frmAttributesMaster::RefreshList = false;
    ShowAttributeDialog(g_, 0, b.type, 0, "", b.caption, this);
    if (frmAttributesMaster::RefreshList) RefillAttributeCombo(b.combo, b.type);
}

// Reads the company's own state and local tax type into home_, on which StateChanged relies, and
// then chooses that state for the new party.
void frmPartyMaster::StartInCompanyState() {
    home_ = ReadCompanyTaxHome(CompanyDbOf(g_));
    QComboBox* state = combos_["cmbState"];
    // Blanks around the entry and the case of its letters do not matter: " GUJARAT " matches
    // "Gujarat".
    for (int i = 0; i < state->count(); ++i)
        if (EqualsNoCase(TrimBlanks(S(state->itemText(i))), home_.state)) state->setCurrentIndex(i);
    // Called directly as well, because the combo signals nothing if no entry matched and its index
    // did not move.
    StateChanged();
}

void frmPartyMaster::StateChanged() {
    // A stored party keeps the tax type it was saved with, and a type the clerk has picked
    // outlives later changes of state. Moving the index from code does not emit activated, so the
    // default set below does not count as a pick.
    if (mode_ != 0 || taxTypeChosen_) return;
    QComboBox* state = combos_["cmbState"];
    // A text that names no entry counts as no state, even while the index still points at the
    // state chosen before.
    const std::string chosen = ChosenIndex(state) >= 0 ? S(state->currentText()) : std::string();
    cmbTaxType_->setCurrentIndex(DefaultTaxType(home_.state, chosen, home_.localTaxType));
}

// The page is hidden, not removed: its boxes exist for other party types too, so Entry and
// DisplayParty can use them without a test.
void frmPartyMaster::ShowBrokerTab() { ssCustInfo_->setTabVisible(7, partyType_ == "BR"); }

void frmPartyMaster::EnableFields(bool enabled) {
    // The code can be typed just for a new party under manual numbering. With automatic numbering
    // AddParty draws it, and the code of a stored party identifies its row.
    if (numbering_.automatic || mode_ != 0) {
        txtPartyCode_->setReadOnly(true);
        txtPartyName_->setFocus();
    } else {
        txtPartyCode_->setReadOnly(false);
    }
    for (const char* name : kEditableBoxes) boxes_[name]->setEnabled(enabled);
    for (const AttributeCombo& a : kAttributeCombos) combos_[a.name]->setEnabled(enabled);
    combos_["cmbBrokerageBasis"]->setEnabled(enabled);
    txtRemarks_->setEnabled(enabled);
    for (int i = 0; i < 5; ++i) cmdlkupcode_[i]->setEnabled(enabled);
    for (QPushButton* b : cmdNewMaster_) b->setEnabled(enabled);
    // Credit terms can be edited for a stored party by a user at or above the account's lock
    // level: with level 2, user level 1 is refused while 2 and 3 may change them. Without an
    // account the level is 0. For a new party these boxes stay disabled, though the account lookup
    // still fills them.
    const bool credit = (mode_ == 1 || mode_ == 2) && g_.gUserLevel >= creditLockLevel_;
    for (QWidget* w : {static_cast<QWidget*>(chkCreditLock_), static_cast<QWidget*>(boxes_["txtCreditLimit"]),
                       static_cast<QWidget*>(boxes_["txtCreditDays"])})
        w->setEnabled(credit);
}

// Builds the summary from the boxes, not from the stored row, so it also shows what has been typed
// but not yet saved.
void frmPartyMaster::RefreshContactSummary() {
    ContactTexts t;
    t.phone = S(boxes_["txttelephone"]->text());
    t.fax = S(boxes_["txtfax"]->text());
    t.contactPhone = S(boxes_["txtContactPhone"]->text());
    t.mobile = S(boxes_["txtMobile"]->text());
    t.email = S(boxes_["txtEMail"]->text());
    // Despite its name this box holds the number labelled "LST No." on the sales tax page.
    t.lstNo = S(boxes_["txtbstno"]->text());
    t.cstNo = S(boxes_["txtcstno"]->text());
    t.eccNo = S(boxes_["txtECCNo"]->text());
    t.ceRegNo = S(boxes_["txtRegistrationNo"]->text());
    txtContactDisplay_->setPlainText(Q(ContactSummary(t)));
}

void frmPartyMaster::DisplayParty() {
    const std::optional<StoredParty> stored = ReadPartyForDisplay(g_, partyCode_);
    if (!stored) {
        // The method goes on after the message: the boxes stay empty, and the account check at the
        // end still runs.
        ShowMessage("Party does not exist", Icon::Critical);
    } else {
        const daParty& p = stored->party;
        // Kept as it was at the time of display and given back by Entry, so that the modify save
        // knows which state of the row the user saw.
        changeCount_ = p.ChangeCount;
        txtPartyCode_->setText(Q(p.PartyCode));
        txtPartyName_->setText(Q(p.PartyName));
        // Pairs a box with the column it shows; Entry holds the same pairing in the other
        // direction, so a new column must be added in both. The pointers lead into `stored`, which
        // lives until the end of the method.
        const std::pair<const char*, const std::string*> texts[] = {
            {"txtaddress1", &p.address1}, {"txtaddress2", &p.address2}, {"txtaddress3", &p.address3},
            {"txtPincode", &p.Pincode}, {"txtAccountCode", &p.accountcode}, {"txtAccountTitle", &stored->accountTitle},
            {"txtBankCode", &p.Bank}, {"txtBankName", &stored->bankName}, {"txtPymtTerms", &p.PaymentTerms},
            {"txtBrokerCode", &p.BrokerCode}, {"txtBrokerName", &stored->brokerName},
            {"txtSalesManCode", &p.SalesManCode}, {"txtSalesManName", &stored->salesManName},
            {"txttelephone", &p.telephone}, {"txtfax", &p.fax}, {"txtEMail", &p.Email}, {"txtURL", &p.url},
            {"txtContact", &p.contactperson}, {"txtDesignation", &p.Designation},
            {"txtContactPhone", &p.ContactPhone}, {"txtMobile", &p.ContactMobile}, {"txtPAN", &p.pan},
            {"txtcstno", &p.CSTNo}, {"txtbstno", &p.STNo}, {"txtAuthorisationNo", &p.STAuthNo},
            {"txtVATTIN", &p.VATTIN}, {"txtCSTTIN", &p.CSTTIN}, {"txtRegistrationNo", &p.CERegNo},
            {"txtECCNo", &p.EccNo}, {"txtRange", &p.CERange}, {"txtRangeAddress(0)", &p.CERangeAddr1},
            {"txtRangeAddress(1)", &p.CERangeAddr2}, {"txtDivision", &p.CEDivision},
            {"txtDivisionAddress(0)", &p.CEDivisionAddr1}, {"txtDivisionAddress(1)", &p.CEDivisionAddr2},
            {"txtCommissionerate", &p.CECommisionerate}, {"txtCommissionerateAddress(0)", &p.CECommAddr1},
            {"txtCommissionerateAddress(1)", &p.CECommAddr2}, {"txtAbbr", &p.PartyAbbr},
            {"txtTransporterCode", &p.Transporter}, {"txtTransporterName", &stored->transporterName},
            {"txtDeliveryAt", &p.Delivery}};
        // setText does not emit editingFinished, so AccountCodeLeft and PartyCodeLeft do not run
        // here, and the names and credit terms come from `stored` alone.
        for (const auto& [name, value] : texts) boxes_[name]->setText(Q(*value));
        txtRemarks_->setPlainText(Q(p.Remarks));
        boxes_["txtCreditLimit"]->setText(Q(NumberText(stored->creditLimit)));
        boxes_["txtCreditDays"]->setText(Q(NumberText(stored->creditDays)));
        boxes_["txtStdDisc"]->setText(Q(NumberText(p.StandardDiscount)));
        boxes_["txtBrokeragePercentage"]->setText(Q(NumberText(p.BrokerCommission)));
        chkCreditLock_->setChecked(stored->creditLock);
        // EnableFields compares this with the user's level, which is why the constructor calls it
        // after this method.
        creditLockLevel_ = stored->creditLockLevel;
        // An unlocked account yields no label, and the one on the form stays hidden.
        if (const std::optional<std::string> label = CreditLockLabel(*stored)) {
            lblCreditLockLevel_->setText(Q(*label));
            lblCreditLockLevel_->setVisible(true);
        }
        const std::pair<const char*, std::int32_t> numbers[] = {
            {"cmbCity", p.City}, {"cmbState", p.State}, {"cmbCountry", p.Country}, {"cmbRegion", p.Region},
            {"cmbGroup", p.GroupCompany}, {"cmbSegment", p.IndustrySegment},
            {"cmbCustomerCategory", p.CustomerCategory}};
        // Setting the state signals StateChanged, which does nothing outside the add mode, so the
        // tax type set below is not replaced by a default.
        for (const auto& [name, value] : numbers) SelectComboByItemData(combos_[name], value);
        QComboBox* basis = combos_["cmbBrokerageBasis"];
        basis->setCurrentIndex(basis->findText(Q(p.BrokerCommissionBasis)));
        // A stored basis other than "N" or "T" matches no entry. It is put in as plain text, and
        // since Entry reads the text, a save keeps it unchanged.
        if (basis->currentIndex() < 0) basis->setEditText(Q(p.BrokerCommissionBasis));
        // A position outside the list, which no save writes, shows no tax type.
        const int taxType = stored->taxTypeId.value_or(-1);
        // With three entries, positions 0 to 2 are shown and 3 leaves the combo blank. Blank means
        // no tax type to Entry, and a save then stores Null.
        cmbTaxType_->setCurrentIndex(taxType >= 0 && taxType < cmbTaxType_->count() ? taxType : -1);
        RefreshContactSummary();
    }
    // A stored party without an account can be given one now, if its type has an account category.
    // The box starts unticked, so an ordinary modification creates none. With an account it stays
    // hidden, as the constructor left it.
    if (TrimBlanks(S(boxes_["txtAccountCode"]->text())).empty()) {
        chkAddAccount_->setVisible(!AccountCategoryOf(partyType_).category.empty());
        chkAddAccount_->setChecked(false);
    }
}

bool frmPartyMaster::RefuseUnlistedValue() {
    static constexpr struct {
        const char* combo;
        const char* caption;
        // The position of the tab that holds the combo, counted from 0.
        int page;
        bool addable;  // a + button beside it adds a value
    } kLists[] = {{"cmbCity", "City", 0, true},          {"cmbState", "State", 0, true},
                  {"cmbCountry", "Country", 0, true},    {"cmbRegion", "Region", 0, true},
                  {"cmbGroup", "Group", 6, false},       {"cmbSegment", "Segment", 6, false},
                  {"cmbCustomerCategory", "Category", 6, false}};
    // Stops at the first combo refused, so two wrong texts are reported one after the other, on
    // successive tries.
    for (const auto& list : kLists) {
        QComboBox* combo = combos_[list.combo];
        std::vector<std::string> listed;
        for (int i = 0; i < combo->count(); ++i) listed.push_back(S(combo->itemText(i)));
        const auto refusal = UnlistedValueRefusal(list.caption, S(combo->currentText()), listed, list.addable);
        if (!refusal) continue;
        ShowMessage(*refusal, Icon::Information);
        // The page is turned first, as the combo has to be visible to take the focus.
        ssCustInfo_->setCurrentIndex(list.page);
        combo->setFocus();
        combo->lineEdit()->selectAll();
        return true;
    }
    return false;
}

void frmPartyMaster::Validation(bool& vError) {
    // The entry counts as wrong until the last branch is reached, so a test added to the chain
    // refuses without having to set the flag itself.
    vError = true;
    // Under automatic numbering an empty code is right, since AddParty draws the code during the
    // save.
    if (txtPartyCode_->text().isEmpty() && !numbering_.automatic) {
        ShowMessage("Party Code cannot be blank", Icon::Information);
        txtPartyCode_->setFocus();
    } else if (txtPartyName_->text().isEmpty()) {
        ShowMessage("Party Name cannot be blank", Icon::Information);
        txtPartyName_->setFocus();
    } else if (RefuseUnlistedValue()) {
        // Said and shown: a typed value the list lacks would be stored as none.
    } else if (partyType_ == "BY" && ChosenIndex(combos_["cmbRegion"]) < 0) {
        ShowMessage("Region cannot be blank", Icon::Information);
        // The region stands on the address page, which may not be the one showing.
        ssCustInfo_->setCurrentIndex(0);
        combos_["cmbRegion"]->setFocus();
    } else {
        vError = false;
    }
}

// Collects the screen without changing it. Numbers go through Val and the attribute combos through
// ItemDataOf, so a combo without a valid choice gives 0.
PartyEntry frmPartyMaster::Entry() const {
    auto text = [this](const char* name) { return S(boxes_.at(name)->text()); };
    PartyEntry e;
    daParty& p = e.party;
    p.PartyType = partyType_;
    // A stored party is saved under the code the dialog was opened with, whatever the box shows.
    p.PartyCode = mode_ == 0 ? S(txtPartyCode_->text()) : partyCode_;
    p.PartyName = S(txtPartyName_->text());
    p.PartyAbbr = text("txtAbbr");
    p.address1 = text("txtaddress1");
    p.address2 = text("txtaddress2");
    p.address3 = text("txtaddress3");
    p.Pincode = text("txtPincode");
    p.telephone = text("txttelephone");
    p.fax = text("txtfax");
    p.Email = text("txtEMail");
    p.url = text("txtURL");
    p.contactperson = text("txtContact");
    p.Designation = text("txtDesignation");
    p.ContactPhone = text("txtContactPhone");
    p.ContactMobile = text("txtMobile");
    p.pan = text("txtPAN");
    p.CSTNo = text("txtcstno");
    p.STNo = text("txtbstno");
    p.STAuthNo = text("txtAuthorisationNo");
    p.VATTIN = text("txtVATTIN");
    p.CSTTIN = text("txtCSTTIN");
    p.CERegNo = text("txtRegistrationNo");
    p.EccNo = text("txtECCNo");
    p.CERange = text("txtRange");
    p.CERangeAddr1 = text("txtRangeAddress(0)");
    p.CERangeAddr2 = text("txtRangeAddress(1)");
    p.CEDivision = text("txtDivision");
    p.CEDivisionAddr1 = text("txtDivisionAddress(0)");
    p.CEDivisionAddr2 = text("txtDivisionAddress(1)");
    p.CECommisionerate = text("txtCommissionerate");
    p.CECommAddr1 = text("txtCommissionerateAddress(0)");
    p.CECommAddr2 = text("txtCommissionerateAddress(1)");
    p.Remarks = S(txtRemarks_->toPlainText());
    p.Transporter = text("txtTransporterCode");
    p.Delivery = text("txtDeliveryAt");
    p.Bank = text("txtBankCode");
    p.PaymentTerms = text("txtPymtTerms");
    p.BrokerCode = text("txtBrokerCode");
    p.SalesManCode = text("txtSalesManCode");
    p.accountcode = text("txtAccountCode");
    p.BrokerCommissionBasis = S(combos_.at("cmbBrokerageBasis")->currentText());
    p.BrokerCommission = Val(text("txtBrokeragePercentage"));
    p.StandardDiscount = Val(text("txtStdDisc"));
    p.City = ItemDataOf(combos_.at("cmbCity"));
    p.State = ItemDataOf(combos_.at("cmbState"));
    p.Country = ItemDataOf(combos_.at("cmbCountry"));
    p.Region = ItemDataOf(combos_.at("cmbRegion"));
    p.GroupCompany = ItemDataOf(combos_.at("cmbGroup"));
    p.IndustrySegment = ItemDataOf(combos_.at("cmbSegment"));
    p.CustomerCategory = ItemDataOf(combos_.at("cmbCustomerCategory"));
    // The tax type is the entry's position in the list.
    if (cmbTaxType_->currentIndex() >= 0) e.taxTypeId = cmbTaxType_->currentIndex();
    // The name is taken under the same test as the number above, so the address line of the
    // customer row cannot name a city the party row does not hold.
    e.cityName = ChosenIndex(combos_.at("cmbCity")) >= 0 ? S(combos_.at("cmbCity")->currentText()) : "";
    e.stateName = ChosenIndex(combos_.at("cmbState")) >= 0 ? S(combos_.at("cmbState")->currentText()) : "";
    e.creditLimit = Val(text("txtCreditLimit"));
    e.creditDays = Val(text("txtCreditDays"));
    e.creditLock = chkCreditLock_->isChecked();
    // isHidden tells whether the box itself was hidden. isVisible would also be false while
    // another page is in front, and the account would then not be created.
    e.addAccount = !chkAddAccount_->isHidden() && chkAddAccount_->isChecked();
    e.displayedChangeCount = changeCount_;
    return e;
}

void frmPartyMaster::AddRecord() { Save(true); }

void frmPartyMaster::EditRecord() { Save(false); }

// The save works on a copy of the screen and writes the drawn party code and the account code into
// it, so these are copied back to the boxes afterwards.
void frmPartyMaster::Save(bool add) {
    PartyEntry entry = Entry();
    // A failed modify is raised to the command bar, which reports it.
    const bool ok = add ? AddParty(g_, numbering_, entry) : ModifyParty(g_, entry);
    // After a rolled-back save this is the code the box held before OK.
    boxes_["txtAccountCode"]->setText(Q(entry.party.accountcode));
    // The dialog stays open with everything typed, so the clerk can correct it and press OK again.
    if (!ok) return;
    // With automatic numbering this is the first time the code is known to the screen.
    partyCode_ = entry.party.PartyCode;
    txtPartyCode_->setText(Q(partyCode_));
    // Set before accept, which ends exec in the explorer; the explorer then asks whether to read
    // its list again.
    saved_ = true;
    accept();
}

void frmPartyMaster::PutCode(QLineEdit* code, QLineEdit* name, const std::string& codeText,
                             const std::string& nameText) {
    code->setText(Q(codeText));
    if (name) name->setText(Q(nameText));
}

// Serves all six buttons: 0 uses the wider account list, 5 the payment terms, and 1 to 4 the
// parties of the type in kTargets. A closed list without a choice leaves the boxes as they are.
void frmPartyMaster::Lookup(int index) {
    const LookupTarget& target = kTargets[index];
    QLineEdit* code = boxes_[target.code];
    QLineEdit* name = target.name ? boxes_[target.name] : nullptr;
    if (index == 0) {
        ExtLookupRequest r;
        r.query.table = "CategoryMaster";
        // An account belongs to a pair of category and subcategory; joining on the category alone
        // would list it once for every subcategory.
        r.query.joins = {LookupJoin{"AccountMaster", "Categorycode", "CategoryMaster", "Categorycode",
                                    {{"Subcategorycode", "Subcategorycode"}}}};
        // The fields in the schema's case (the server finds no other); the
        // headings keep the names the list has always shown.
        const std::pair<const char*, const char*> kColumns[] = {
            {"Accountcode", "accountcode"}, {"Accounttitle", "accounttitle"}, {"CreditLimit", ""}, {"CreditDays", ""}};
        for (const auto& [field, heading] : kColumns) {
            LookupColumn c;
            c.table = "AccountMaster";
            c.field = field;
            c.alias = heading;
            r.query.columns.push_back(c);
        }
        // AccountCodeLeft applies the same three conditions to a typed code. They must stay alike,
        // or a code picked here could be refused when the box is left.
        r.query.where = {LookupCondition{"CategoryMaster", "Accounttype", LookupOp::Ne, Value(0LL)},
                         LookupCondition{"CategoryMaster", "Accounttype", LookupOp::Ne, Value(4LL)},
                         LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)}};
        r.query.sortBy = {LookupField{"AccountMaster", "Accounttitle"}};
        // One kind per column, in the order of kColumns: two texts, then two numbers.
        r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Number, ExtFilterKind::Number};
        // The list answers through this field of the shared context. Emptied beforehand, it is
        // still empty if nothing is picked; it is copied and emptied again afterwards so that no
        // other lookup finds this answer.
        g_.gExtLookupResult = {};
        g_.gExtLookupFindIndex = 1;
        frmExtLookup lookup(g_, std::move(r), CompanyDbOf(g_), this);
        showExtLookup(lookup);
        const auto result = g_.gExtLookupResult;
        g_.gExtLookupResult = {};
        g_.gExtLookupFindIndex = 0;
        if (result[0].empty()) return;
        PutCode(code, name, result[0], result[1]);
        // The result follows the order of kColumns, so 2 is the credit limit and 3 the credit
        // days.
        boxes_["txtCreditLimit"]->setText(Q(FormatNumber(Val(result[2]), "0.00")));
        boxes_["txtCreditDays"]->setText(Q(FormatNumber(Val(result[3]), "0.00")));
        return;
    }
    CodeNameRequest request;
    // Payment terms are attribute values of type "PT", not parties, so they come from another
    // table.
    if (index == 5) {
        request.table = "AttributeDtls";
        request.code = LookupField{"", "AttributeNo"};
        request.name = LookupField{"", "AttributeValue"};
        request.criteria = {LookupCondition{"", "AttributeType", LookupOp::Eq, Value(std::string("PT"))}};
    } else {
        request.table = "PartyMaster";
        request.code = LookupField{"PartyMaster", "PartyCode"};
        request.name = LookupField{"PartyMaster", "PartyName"};
        request.criteria = {
            LookupCondition{"PartyMaster", "PartyType", LookupOp::Eq, Value(std::string(target.partyType))}};
    }
    const LookupChoice chosen =
        RunCodeNameLookup(g_, std::move(request), SystemDatabasePassword(), this, showLookup);
    // Nothing was picked, so the code and name already in the boxes remain.
    if (chosen.code.empty()) return;
    // The payment terms keep the value's text, not its number.
    if (index == 5) code->setText(Q(chosen.name));
    else PutCode(code, name, chosen.code, chosen.name);
}

// Checks a typed account code and fetches its title and credit terms. An empty box is allowed, for
// a party without an account, and clears the title.
void frmPartyMaster::AccountCodeLeft() {
    QLineEdit* code = boxes_["txtAccountCode"];
    QLineEdit* title = boxes_["txtAccountTitle"];
    if (code->text().isEmpty()) {
        title->clear();
        return;
    }
    // The query compares the code exactly, so "ab12" is turned into "AB12" first and shown that
    // way.
    const std::string upper = ToUpperAscii(S(code->text()));
    code->setText(Q(upper));
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"AccountMaster\".\"Accounttitle\", \"AccountMaster\".\"CreditLimit\", \"AccountMaster\".\"CreditDays\""
        " FROM \"AccountMaster\" INNER JOIN \"CategoryMaster\""
        " ON \"CategoryMaster\".\"Categorycode\" = \"AccountMaster\".\"Categorycode\""
        " AND \"CategoryMaster\".\"Subcategorycode\" = \"AccountMaster\".\"Subcategorycode\""
        " WHERE \"AccountMaster\".\"Accountcode\" = ? AND \"CategoryMaster\".\"Accounttype\" <> 0"
        " AND \"CategoryMaster\".\"Accounttype\" <> 4 AND \"AccountMaster\".\"Closed\" = ?",
        {upper, false});
    // An unknown, closed or excluded account is cleared from the box, so its code cannot reach the
    // save.
    if (rs.Eof()) {
        ShowMessage("Party Code Not Valid", Icon::None);
        code->clear();
        title->clear();
        return;
    }
    title->setText(Q(rs.Field(0).TextOr("")));
    // The terms stored with the account replace whatever the two credit boxes hold.
    boxes_["txtCreditLimit"]->setText(Q(NumberText(rs.Field(1).DoubleOr(0))));
    boxes_["txtCreditDays"]->setText(Q(NumberText(rs.Field(2).DoubleOr(0))));
}

// Takes the positions 1 to 4 of kTargets, which have both a name box and a party type.
void frmPartyMaster::PartyCodeLeft(int index) {
    const LookupTarget& target = kTargets[index];
    QLineEdit* code = boxes_[target.code];
    if (code->text().isEmpty()) return;
    // The type is part of the search, so a broker's code typed as the bank finds nothing.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"PartyCode\", \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ? AND \"PartyType\" = ?",
        {S(code->text()), std::string(target.partyType)});
    // An unknown code is cleared without a message; a known one is written back as it is stored,
    // with its name.
    if (rs.Eof()) PutCode(code, boxes_[target.name], "", "");
    else PutCode(code, boxes_[target.name], rs.Field(0).TextOr(""), rs.Field(1).TextOr(""));
}

void frmPartyMaster::PartyNameLeft() {
    // A stored party would find its own name, so the question is asked just for a new one.
    if (mode_ != 0) return;
    if (!PartyNameExists(g_, S(txtPartyName_->text()), partyType_)) return;
    if (Ask("Party already present. Do you want to continue?", Buttons::YesNo, Answer::Yes, Icon::None) ==
        Answer::No) {
        // With the name gone, Validation refuses the entry until another one is typed; Yes keeps
        // the duplicate name.
        txtPartyName_->clear();
    }
}

}  // namespace veltrano
