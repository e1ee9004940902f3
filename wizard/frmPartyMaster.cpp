/*
 * Takes in parties one after another, each with its account and opening invoices if wanted, and
 * writes them to the company database. The boxes register themselves in edits_ by name, the
 * invoice grid lives in bills_, and Save gathers the boxes through Entries, hands both to
 * SaveParty and then empties the form. The kind chosen decides through KindChanged what may be
 * entered and on which side the balance starts. What has been saved is remembered in
 * context_.gSupplierCreated and godownCreated_, and Next reads both to decide which default
 * parties still have to be made before the step closes.
 */
#include "wizard/frmPartyMaster.h"
#include "common/AsciiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "business/items/boAttribute.h"
#include "business/items/boAttributes.h"
#include "business/parties/boParty.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NextRecord.h"
#include "platform/ui/WaitCursor.h"
#include "wizard/CompanyCreation.h"
#include "wizard/StepButtons.h"

namespace veltrano::wizard {

namespace {

constexpr int kInsertKey = 45;
constexpr const char* kLoadFailure = "Error in Creating Account";

void Say(const std::string& text) { ShowMessage(text, Icon::Information, kWizardTitle); }

QPushButton* Button(QWidget* parent, const char* name, const char* text, const char* tip = nullptr) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (tip) button->setToolTip(tip);
    return button;
}

// The item data of the combo's chosen entry; text typed into its edit field
// chooses none.
std::optional<std::int32_t> Chosen(const QComboBox* combo) {
    // An editable combo can keep its current index while its field already holds other text, so
    // the two are compared. With Pune chosen and Pun left in the field the result is empty, not
    // Pune's number.
    const int index = combo->currentIndex();
    if (index < 0 || combo->currentText() != combo->itemText(index)) return std::nullopt;
    return combo->itemData(index).toInt();
}

std::string T(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

std::string frmPartyMaster::HelpText() {
    return HelpLines({"Party Master Information", "", "This window will create parties and Account for the Parties.",
                      "   Depending on party type Sundry Debtor or Sundry Creditor account will be created. ", "",
                      "1. Select the Party type like Buyer. Supplier, Manufacturer etc. ", "",
                      "2. Give the party details with address. ", "", "3. Select region for party. ", "",
                      "4. If user wants to create account for same party tick the Add Account option. ",
                      "   then give the opening balance for the account. ", "",
                      "5. If user wants to add opening outstanding invoices for the party click on add opening "
                      "invoices. ",
                      "", "6. Give the invoice details. ",
                      "   Depending on the party type invoice will be appear in Payable or Receivables.", "",
                      "7. Click Add Paty button to add information.", ""});
}

// Makes a box and files it in edits_ under its object name. Entries looks names up with at(),
// which throws for an unknown one, but edits_[...] elsewhere would add a null pointer for a
// misspelt name, so the names must match exactly.
QLineEdit* frmPartyMaster::Edit(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edits_[name] = edit;
    return edit;
}

// Fills the combo with the company's attributes of one type, the value as text and AttributeNo as
// data, which is what Chosen returns. When ReadAll gives false the combo stays empty. The index
// goes to -1 last, because the first entry added to an empty combo becomes the current one.
QComboBox* frmPartyMaster::AttributeCombo(QWidget* parent, const char* name, const char* type) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    boAttributes attributes;
    attributes.Initial(context_.gCompanyCommon);
    if (attributes.ReadAll(0, type, "")) {
        for (const auto& attribute : attributes) {
            combo->addItem(QString::fromStdString(attribute->AttributeValue), attribute->AttributeNo);
        }
    }
    combo->setCurrentIndex(-1);
    return combo;
}

// bills_ is built with the day before the company's first day: 31 March for a year that begins on
// 1 April. The body builds the pages, fills in the kinds, brings the form to its opening state and
// then connects the remaining handlers.
frmPartyMaster::frmPartyMaster(COMPGBL& context, QWidget* parent)
    : QDialog(parent), context_(context), bills_(context.company.from.AddDays(-1)) {
    setObjectName("frmPartyMaster");
    setWindowTitle(QString(kWizardTitle) + " - Creating Parties");

    auto* head = new QFormLayout;
    cmbPartyType_ = new QComboBox(this);
    cmbPartyType_->setObjectName("cmbPartyType");
    head->addRow("Party Type", cmbPartyType_);
    head->addRow("Name", Edit(this, "txtPartyName", 50));
    Edit(this, "txtPartyCode", 10)->hide();

    ssCustInfo_ = new QTabWidget(this);
    // Every page's tab in sight at once: the screen is as wide as its tabs.
    ssCustInfo_->setUsesScrollButtons(false);
    ssCustInfo_->setObjectName("ssCustInfo");
    // Adds a page and returns its form. The order of the calls gives the page its number, and
    // widget(n) and setTabEnabled below count on it: a tab put in the middle needs those numbers
    // changed.
    const auto tab = [this](const char* caption) {
        auto* page = new QWidget(ssCustInfo_);
        ssCustInfo_->addTab(page, caption);
        return new QFormLayout(page);
    };
    QFormLayout* address = tab("&1 Address");
    QWidget* page = ssCustInfo_->widget(0);
    // "&Add Party" takes A on every page.
    address->addRow("A&ddress", Edit(page, "txtaddress1", 100));
    address->addRow("", Edit(page, "txtaddress2", 100));
    address->addRow("", Edit(page, "txtaddress3", 100));
    cmbCity_ = AttributeCombo(page, "cmbCity", "CI");
    cmbState_ = AttributeCombo(page, "cmbState", "ST");
    cmbCountry_ = AttributeCombo(page, "cmbCountry", "CY");
    cmbRegion_ = AttributeCombo(page, "cmbRegion", "RG");
    address->addRow("City", cmbCity_);
    address->addRow("State", cmbState_);
    address->addRow("Country", cmbCountry_);
    address->addRow("Region", cmbRegion_);
    address->addRow("Pin Code", Edit(page, "txtPincode", 6));
    chkAddAccount_ = new QCheckBox("Add Account", page);
    chkAddAccount_->setObjectName("chkAddAccount");
    address->addRow(chkAddAccount_);
    lblOpeningBalance_ = new QLabel("Opening &Balance", page);
    auto* balance = Edit(page, "txtopeningbalance", 11);
    balance->setText("0.00");
    balance->setAlignment(Qt::AlignRight);
    cmbcrdr_ = new QComboBox(page);
    cmbcrdr_->setObjectName("cmbcrdr");
    // The data tells the side: -1 makes credit true in Entries, 0 makes it false. KindChanged
    // picks by position instead, so Cr must stay first.
    cmbcrdr_->addItem("Cr", -1);
    cmbcrdr_->addItem("Dr", 0);
    auto* balanceRow = new QHBoxLayout;
    balanceRow->addWidget(balance);
    balanceRow->addWidget(cmbcrdr_);
    address->addRow(lblOpeningBalance_, balanceRow);
    // The label and both boxes stay hidden until AddAccountClicked shows them together.
    lblOpeningBalance_->hide();
    balance->hide();
    cmbcrdr_->hide();

    QFormLayout* accounts = tab("&2 Accounts");
    page = ssCustInfo_->widget(1);
    accounts->addRow("Credit Limit", Edit(page, "txtCreditLimit", 20));
    accounts->addRow("Credit Days", Edit(page, "txtCreditDays", 10));
    auto* lock = new QCheckBox("Credit Lock", page);
    lock->setObjectName("chkCreditLock");
    accounts->addRow(lock, new QLabel("(Level 1 user can unlock)", page));

    QFormLayout* contacts = tab("&3 Contacts");
    page = ssCustInfo_->widget(2);
    contacts->addRow("Phone", Edit(page, "txttelephone", 100));
    contacts->addRow("Fax", Edit(page, "txtfax", 20));
    contacts->addRow("EMail", Edit(page, "txtEMail", 100));
    contacts->addRow("URL", Edit(page, "txtURL", 100));
    contacts->addRow("Contact", Edit(page, "txtContact", 50));
    contacts->addRow("Designation", Edit(page, "txtDesignation", 50));
    contacts->addRow("Phone", Edit(page, "txtContactPhone", 50));
    contacts->addRow("Mobile", Edit(page, "txtMobile", 50));

    tab("&4 Income Tax")->addRow("PAN", Edit(ssCustInfo_->widget(3), "txtPAN", 20));

    QFormLayout* salesTax = tab("&5 Sales Tax");
    page = ssCustInfo_->widget(4);
    salesTax->addRow("CST No.", Edit(page, "txtcstno", 50));
    salesTax->addRow("LST No.", Edit(page, "txtbstno", 50));
    salesTax->addRow("Auth. No.", Edit(page, "txtAuthorisationNo", 50));
    salesTax->addRow("VAT TIN", Edit(page, "txtVATTIN", 50));
    salesTax->addRow("CST TIN", Edit(page, "txtCSTTIN", 50));
    cmbTaxType_ = new QComboBox(page);
    cmbTaxType_->setObjectName("cmbTaxType");
    // Entries passes on the position, from 0 for CST to 4 for Tax Exempt, so the order is part of
    // the data. The -1 set next means that nothing is chosen yet.
    cmbTaxType_->addItems({"CST", "LST", "VAT", "Service Tax", "Tax Exempt"});
    cmbTaxType_->setCurrentIndex(-1);
    salesTax->addRow("Tax Type", cmbTaxType_);

    QFormLayout* excise = tab("&6 Excise");
    page = ssCustInfo_->widget(5);
    excise->addRow("C Ex Reg. No.", Edit(page, "txtRegistrationNo", 50));
    excise->addRow("ECC No.", Edit(page, "txtECCNo", 50));
    {
        auto* need = new QLabel(kEccNeedText, page);
        need->setObjectName("lblECCNeed");
        need->setWordWrap(true);
        excise->addRow(need);
    }
    for (const char* office : {"Range", "Division", "Commissionerate"}) {
        // Gives names such as txtRange and txtRangeAddress(0), which Entries asks for letter by
        // letter; a changed office name has to be changed there as well.
        const std::string name = std::string("txt") + office;
        excise->addRow(office, Edit(page, name.c_str(), 50));
        excise->addRow("Address", Edit(page, (name + "Address(0)").c_str(), 50));
        excise->addRow("", Edit(page, (name + "Address(1)").c_str(), 50));
    }

    QFormLayout* general = tab("&7 General");
    page = ssCustInfo_->widget(6);
    general->addRow("Abbr.", Edit(page, "txtAbbr", 10));
    for (const auto& [name, caption] : {std::pair{"cmbGroup", "Group"}, std::pair{"cmbSegment", "Segment"},
                                        std::pair{"cmbCustomerCategory", "Category"}}) {
        // These combos are not kept in members: ClearData finds them again by object name.
        auto* combo = new QComboBox(page);
        combo->setObjectName(name);
        combo->setEditable(true);
        general->addRow(caption, combo);
    }
    general->addRow("Remarks", Edit(page, "txtRemarks", 255));
    auto* transporter = new QHBoxLayout;
    transporter->addWidget(Edit(page, "txtTransporterCode", 10));
    transporter->addWidget(Button(page, "cmdlkupcode(2)", "..."));
    transporter->addWidget(Edit(page, "txtTransporterName", 50), 1);
    general->addRow("Transporter", transporter);
    general->addRow("Delivery At", Edit(page, "txtDeliveryAt", 255));
    QFormLayout* broker = tab("&8 Broker");
    page = ssCustInfo_->widget(7);
    auto* basis = new QComboBox(page);
    basis->setObjectName("cmbBrokerageBasis");
    basis->addItems({"N", "T"});
    broker->addRow("Basis", basis);
    broker->addRow("Percentage", Edit(page, "txtBrokeragePercentage", 10));
    // Counted from 0, so these are Accounts, General and Broker. Their boxes are built but cannot
    // be reached, and Entries reads none of them.
    for (int disabled : {1, 6, 7}) ssCustInfo_->setTabEnabled(disabled, false);

    // The panel owns the grid's view, while the model belongs to bills_; the destructor exists
    // because of this split. Whether the panel is hidden also tells Entries if the invoices count.
    framOpBill_ = new QGroupBox(this);
    framOpBill_->setObjectName("framOpBill");
    ssPartyMaster_ = new GridView(bills_.Grid(), framOpBill_);
    ssPartyMaster_->setObjectName("ssPartyMaster");
    auto* addRow = Button(framOpBill_, "cmdAddRowPartyMaster", "+");
    auto* deleteRow = Button(framOpBill_, "CmdDeleteRowPartyMaster", "-");
    auto* side = new QVBoxLayout;
    side->addWidget(addRow);
    side->addWidget(deleteRow);
    side->addStretch();
    auto* billRow = new QHBoxLayout;
    billRow->addWidget(ssPartyMaster_, 1);
    billRow->addLayout(side);
    auto* billLayout = new QVBoxLayout(framOpBill_);
    billLayout->addWidget(new QLabel("Opening Outstsnding Invoices", framOpBill_));
    billLayout->addLayout(billRow);
    framOpBill_->hide();

    auto* cmdSave = Button(this, "cmdSave", "&Add Party");
    cmdOpnInvoices_ = Button(this, "cmdOpnInvoices", "Add &Opening Invoices");
    auto* cmdHelp = Button(this, "cmdHelp", " &Help", "Click To View More Info About this Window");
    auto* cmdNext = Button(this, "cmdNext", "&Next>", "Click To Proceed Next");
    auto* cmdCancel = Button(this, "CmdCancel", "&Cancel", "Click To Exit Company Wizard");
    auto* foot = new QHBoxLayout;
    foot->addWidget(cmdSave);
    foot->addWidget(cmdOpnInvoices_);
    foot->addStretch();
    foot->addWidget(cmdHelp);
    foot->addWidget(cmdNext);
    foot->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(ssCustInfo_, 1);
    layout->addWidget(framOpBill_, 1);
    layout->addLayout(foot);

    // Each entry carries its kind number as data, which Kind reads back, so nothing depends on the
    // order of the list except which kind is offered first.
    for (const PartyKind& kind : PartyKinds()) cmbPartyType_->addItem(kind.listText, kind.kind);
    // activated answers the user only and is not raised by setCurrentIndex, which is why
    // KindChanged is called by hand below.
    connect(cmbPartyType_, &QComboBox::activated, this, Guard([this] { KindChanged(); }));
    // Once the user has chosen a tax type, a change of state no longer moves it, until ClearData
    // takes the mark off. The default set by the state's handler raises no activated and so leaves
    // the mark alone.
    connect(cmbTaxType_, &QComboBox::activated, this, Guard([this] { taxTypeChosen_ = true; }));
    connect(cmbState_, &QComboBox::activated, this, Guard([this] {
                if (!taxTypeChosen_) cmbTaxType_->setCurrentIndex(DefaultTaxTypeShown());
            }));
    cmbPartyType_->setCurrentIndex(0);
    KindChanged();
    // KindChanged may have enabled the button for the first kind, so it is disabled after that
    // call and not before.
    cmdOpnInvoices_->setEnabled(false);
    // The load's last step chooses the first country; without one it is
    // told, and the step opens all the same.
    if (cmbCountry_->count() > 0) {
        cmbCountry_->setCurrentIndex(0);
    } else {
        Say(std::string(kLoadFailure) + "\nThere is no country to choose.");
    }

    // clicked is not raised by setChecked, so ClearData has to call AddAccountClicked itself after
    // unticking.
    connect(chkAddAccount_, &QCheckBox::clicked, this, Guard([this] { AddAccountClicked(); }));
    connect(balance, &QLineEdit::editingFinished, this, Guard([this] { BalanceLeft(); }));
    // Hands each change to bills_ with the kind in force at that moment, since the user can choose
    // another kind while bills are on screen. After the invoice number and the account the
    // keyboard is put back in the grid.
    bills_.Grid().Events().change = [this](int col, int row) {
        bills_.Changed(col, row, Kind(), context_.gCompanyCommon);
        if (col == billcol::kInvoiceNo || col == billcol::kTradeAccount) ssPartyMaster_->setFocus();
    };
    bills_.Grid().Events().keyDown = [this](int& keyCode, int) { GridKey(keyCode); };
    // Insert while the cell is being typed in opens the list without taking
    // the half-typed text for an account.
    bills_.Grid().SetLookupHint(billcol::kTradeAccount,
                                "Type the account's code, or press Insert to choose it from the list");
    connect(addRow, &QPushButton::clicked, this, Guard([this] { bills_.AddRow(); }));
    // The keyboard returns to the grid after the row is gone, so that typing goes on there and not
    // on the button.
    connect(deleteRow, &QPushButton::clicked, this, Guard([this] {
                bills_.DeleteRow();
                ssPartyMaster_->setFocus();
            }));
    connect(cmdOpnInvoices_, &QPushButton::clicked, this, Guard([this] {
                framOpBill_->show();
                // The bills' grid shows its active cell: it takes the keyboard
                // too, so the first bill is typed at once.
                ssPartyMaster_->setFocus(Qt::OtherFocusReason);
            }));
    connect(cmdSave, &QPushButton::clicked, this, Guard([this] { Save(); }));
    connect(cmdHelp, &QPushButton::clicked, this, Guard([] { CurrentPrompt().Board(kWizardHelpTitle, HelpText()); }));
    connect(cmdNext, &QPushButton::clicked, this, Guard([this] { Next(); }));
    connect(cmdCancel, &QPushButton::clicked, this, Guard([this] { reject(); }));
    ResizeToDesigned(*this, {TwipsToPixels(8835), TwipsToPixels(7710)});
}

// Without this the base class would delete the panel only after the members, bills_ among them,
// are gone. Deleting a child also takes it off its parent's list, so it is not deleted twice.
frmPartyMaster::~frmPartyMaster() {
    // The grid's view goes before the model it shows.
    delete framOpBill_;
}

// Gives 0 when no entry is current, otherwise the number stored with the entry.
int frmPartyMaster::Kind() const {
    const int index = cmbPartyType_->currentIndex();
    return index < 0 ? 0 : cmbPartyType_->itemData(index).toInt();
}

// Fits the form to the kind; a number KindOf does not know changes nothing. The balance boxes and
// the invoices panel are only hidden here: showing them is left to the tick and to the invoices
// button.
void frmPartyMaster::KindChanged() {
    const PartyKind* kind = KindOf(Kind());
    if (!kind) return;
    chkAddAccount_->setVisible(kind->accountBox);
    // Set here by the kind and in AddAccountClicked by the tick; the later of the two calls holds.
    cmdOpnInvoices_->setEnabled(kind->accountBox);
    if (!kind->balanceShown) {
        lblOpeningBalance_->hide();
        edits_["txtopeningbalance"]->hide();
        cmbcrdr_->hide();
        framOpBill_->hide();
    }
    // Suppliers start on Cr, position 0, and buyers on Dr, position 1. The user may change the
    // side afterwards, but choosing such a kind again sets it back.
    if (SupplierKind(kind->kind)) cmbcrdr_->setCurrentIndex(0);
    if (BuyerKind(kind->kind)) cmbcrdr_->setCurrentIndex(1);
    bills_.SetPaidHeading(kind->kind);
}

// Lets the tick decide whether a balance and invoices can be entered. Unticking hides the panel
// but does not empty bills_, so the bills typed are there again when the panel is next shown.
void frmPartyMaster::AddAccountClicked() {
    const bool ticked = chkAddAccount_->isChecked();
    lblOpeningBalance_->setVisible(ticked);
    edits_["txtopeningbalance"]->setVisible(ticked);
    cmbcrdr_->setVisible(ticked);
    cmdOpnInvoices_->setEnabled(ticked);
    if (!ticked) framOpBill_->hide();
}

// Rewrites the amount with two decimals once the box is left: 12.5 becomes 12.50. Text that
// PlainNumber cannot read stays as typed and reaches SaveParty like that.
void frmPartyMaster::BalanceLeft() {
    QLineEdit* balance = edits_["txtopeningbalance"];
    if (const auto value = PlainNumber(T(balance))) balance->setText(QString::fromStdString(FormatNumber(*value, "#0.00")));
}

// Opens the account list for Insert in the account column. When the context holds no lookup the
// key does nothing here, and a code can still be typed.
void frmPartyMaster::GridKey(int& keyCode) {
    GridModel& grid = bills_.Grid();
    if (keyCode != kInsertKey || grid.ActiveCol() != billcol::kTradeAccount || !context_.lookup) return;
    WizardLookup request;
    request.kind = WizardLookup::Kind::Accounts;
    const int kind = Kind();
    // The list asked for follows the kind: 5 for suppliers, 6 for buyers and 0 for a kind that is
    // neither.
    request.accountType = SupplierKind(kind) ? 5 : BuyerKind(kind) ? 6 : 0;
    const auto chosen = context_.lookup(request, context_.gCompanyCommon);
    // An empty first element means that no account was picked, and the cell keeps its text.
    if (chosen[0].empty()) return;
    grid.SetText(billcol::kTradeAccount, grid.ActiveRow(), chosen[0], GridModel::Notify::No);
    // After the list closes the cell is made active again and the grid takes the keyboard, so
    // entry goes on where it was broken off.
    grid.SetActiveCell(billcol::kTradeAccount, grid.ActiveRow());
    ssPartyMaster_->setFocus();
}

// Reads the form into one value and changes nothing. Hidden boxes are read too: the balance is
// passed even while Add Account is off, and addAccount and billsShown travel beside it to tell
// what applies.
PartyEntries frmPartyMaster::Entries() const {
    const auto text = [this](const char* name) { return T(edits_.at(name)); };
    PartyEntries e;
    e.kindText = cmbPartyType_->currentText().toStdString();
    e.kind = Kind();
    e.name = text("txtPartyName");
    e.address1 = text("txtaddress1");
    e.address2 = text("txtaddress2");
    e.address3 = text("txtaddress3");
    e.pincode = text("txtPincode");
    // City is the one combo whose typed text is kept: a name that is not in the list goes along as
    // cityTyped. A state, country or region that matches no entry comes through as empty.
    e.city = Chosen(cmbCity_);
    if (!e.city) e.cityTyped = cmbCity_->currentText().toStdString();
    e.state = Chosen(cmbState_);
    e.country = Chosen(cmbCountry_);
    e.region = Chosen(cmbRegion_);
    e.addAccount = chkAddAccount_->isChecked();
    e.openingBalance = text("txtopeningbalance");
    if (const auto side = Chosen(cmbcrdr_)) e.credit = *side != 0;
    // The panel's own state, not whether it can be seen: Add Opening
    // Invoices shows it and only the form's rules hide it again.
    e.billsShown = !framOpBill_->isHidden();
    e.telephone = text("txttelephone");
    e.fax = text("txtfax");
    e.email = text("txtEMail");
    e.url = text("txtURL");
    e.contact = text("txtContact");
    e.designation = text("txtDesignation");
    e.contactPhone = text("txtContactPhone");
    e.mobile = text("txtMobile");
    e.pan = text("txtPAN");
    e.cstNo = text("txtcstno");
    e.lstNo = text("txtbstno");
    e.authorisationNo = text("txtAuthorisationNo");
    e.vatTin = text("txtVATTIN");
    e.cstTin = text("txtCSTTIN");
    // An untouched box still yields a type: -1 is replaced by the default for the state shown, the
    // same value the state's handler would set.
    e.taxType = cmbTaxType_->currentIndex() >= 0 ? cmbTaxType_->currentIndex() : DefaultTaxTypeShown();
    e.registrationNo = text("txtRegistrationNo");
    e.eccNo = text("txtECCNo");
    e.range = text("txtRange");
    e.rangeAddress[0] = text("txtRangeAddress(0)");
    e.rangeAddress[1] = text("txtRangeAddress(1)");
    e.division = text("txtDivision");
    e.divisionAddress[0] = text("txtDivisionAddress(0)");
    e.divisionAddress[1] = text("txtDivisionAddress(1)");
    e.commissionerate = text("txtCommissionerate");
    e.commissionerateAddress[0] = text("txtCommissionerateAddress(0)");
    e.commissionerateAddress[1] = text("txtCommissionerateAddress(1)");
    return e;
}

// Sends the keyboard to the field SaveParty named. Only a grid problem uses col and row, and there
// the cell is made active before the grid takes the focus.
void frmPartyMaster::Focus(const PartyProblem& problem) {
    switch (problem.field) {
    case PartyField::Kind: cmbPartyType_->setFocus(); break;
    case PartyField::Name: edits_["txtPartyName"]->setFocus(); break;
    case PartyField::Balance: edits_["txtopeningbalance"]->setFocus(); break;
    case PartyField::Region: cmbRegion_->setFocus(); break;
    case PartyField::Grid:
        bills_.Grid().SetActiveCell(problem.col, problem.row);
        ssPartyMaster_->setFocus();
        break;
    }
}

// Writes one party and readies the form for the next only if that succeeded. SaveParty works on
// entries in place: Entries fills either city or cityTyped, so when both are set afterwards the
// city is a new one whose number SaveParty put in, and it joins the list.
void frmPartyMaster::Save() {
    WaitCursor wait;
    PartyEntries entries = Entries();
    SavedParty saved;
    std::optional<PartyProblem> problem;
    const bool written = SaveParty(context_.gCompanyCommon, entries, bills_, saved, problem);
    // Done before the result is looked at, so that after a refusal too the box shows the balance
    // as SaveParty left it.
    edits_["txtopeningbalance"]->setText(QString::fromStdString(entries.openingBalance));
    if (!written) {
        // A failure may come without a problem, and then the focus stays where it is. Either way
        // the form is not cleared, so the entries can be mended and saved again.
        if (problem) Focus(*problem);
        return;
    }
    // Only what was committed counts for Next and the opening stock step.
    if (saved.supplierMade) context_.gSupplierCreated = true;
    // Keeps Next from asking for a default godown as well.
    if (saved.godownMade) godownCreated_ = true;
    // A city the save added is offered to the next party.
    if (!entries.cityTyped.empty() && entries.city && cmbCity_->findData(*entries.city) < 0)
        cmbCity_->addItem(QString::fromStdString(std::string(TrimBlanks(entries.cityTyped))), *entries.city);
    ClearData();
    Say("Party added Successfully");
    // ClearData hides this panel only when Add Account was ticked. Here it goes in either case,
    // since a panel left open would make Entries count invoices for the next party.
    framOpBill_->hide();
    // The next party starts where the first one did: its kind, on the
    // address page, with the country the step opened with, and no page
    // keeping the box the last party's keys ended on (Alt and a page's
    // digit put the next party's numbers one box down).
    if (cmbCountry_->count() > 0) cmbCountry_->setCurrentIndex(0);
    StartNextRecord(*this, cmbPartyType_);
}

// Works out the type from the company's state, the party's state and the company's local tax type;
// while no state is current an empty name is passed. The result is a position in cmbTaxType_. The
// state's handler and Entries both come here, so the type shown and the type saved follow one
// rule.
int frmPartyMaster::DefaultTaxTypeShown() const {
    const std::string state = cmbState_->currentIndex() >= 0 ? cmbState_->currentText().toStdString() : std::string();
    return DefaultTaxType(context_.company.State, state, context_.company.localTaxType);
}

// Empties the form between parties. Credit limit, credit days and party code are left out, and so
// are the party type and the Cr/Dr side, so that parties of one kind can follow each other.
void frmPartyMaster::ClearData() {
    // Without this, a tax type chosen for the last party would keep the next party's state from
    // setting its own.
    taxTypeChosen_ = false;
    for (auto& [name, edit] : edits_) {
        if (name != "txtCreditLimit" && name != "txtCreditDays" && name != "txtPartyCode") edit->clear();
    }
    // The country goes as well; Save chooses the first one again afterwards.
    for (QComboBox* combo : {cmbCity_, cmbState_, cmbRegion_, cmbCountry_, cmbTaxType_}) combo->setCurrentIndex(-1);
    for (const char* name : {"cmbGroup", "cmbSegment", "cmbCustomerCategory", "cmbBrokerageBasis"}) {
        if (auto* combo = findChild<QComboBox*>(name)) combo->setCurrentIndex(-1);
    }
    // These two amounts are set after the loop, which has just emptied their boxes with the rest.
    edits_["txtBrokeragePercentage"]->setText("0.00");
    edits_["txtopeningbalance"]->setText("0.00");
    if (chkAddAccount_->isChecked()) {
        // Unticking in code does not run the click handler, so it is called here to hide the
        // balance boxes and the panel and to disable the invoices button.
        chkAddAccount_->setChecked(false);
        AddAccountClicked();
    }
    bills_.Clear();
}

// Closes the step after at most two questions and after the missing default parties are made. A
// return before accept leaves the form as it was, with what was typed still in it.
void frmPartyMaster::Next() {
    const auto yes = [](const std::string& question) {
        return Ask(question, Buttons::YesNo, Answer::No, Icon::Information, kWizardTitle) == Answer::Yes;
    };
    // Only the name is looked at. Save empties it, so text here means a party not yet added; boxes
    // filled without a name bring no question.
    if (!T(edits_["txtPartyName"]).empty() && !yes("You have Unsaved Data,Do You want to Continue?")) return;
    bool supplier = false;
    if (!context_.gSupplierCreated) {
        // Yes means that the user will enter the creditor here, so the step stays open. No sets
        // supplier, and a default one is made below.
        if (yes("If you want to enter Opening Stock, there must be atleast one Sudry Creditors,\n"
                "Do You want to Create it Now?")) {
            return;
        }
        supplier = true;
    }
    // With a godown saved in this step but no supplier, the call below gets true and false; with
    // neither it gets true twice. The flags are set only after it succeeded, so a refused attempt
    // is asked for in full again by the next press.
    WaitCursor wait;
    // Both defaults or neither: a refusal leaves the step open.
    if (!CreateDefaultParties(context_.gCompanyCommon, supplier, !godownCreated_)) return;
    if (supplier) context_.gSupplierCreated = true;
    godownCreated_ = true;
    accept();
}

}  // namespace veltrano::wizard
