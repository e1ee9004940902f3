/*
 * Builds the wizard's page-by-page settings dialog and gathers its boxes into one
 * NewCompanyRequest. The tree and the page stack are tied by page number: NodePages turns a node's
 * text into a page, pageNodes_ turns the page back into its node, and ShowPage keeps both sides
 * and the record of pages shown in step. Changes of kind, alias or year pass through
 * ProposeServerLocation, which owns Location for a server company and leaves a file's text alone.
 * Next completes the file name, validates, walks to the next page and, when none is left, calls
 * CreateCompany and accepts.
 */
#include "wizard/frmParameter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <utility>

#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HelpText.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/WaitCursor.h"
#include "wizard/SettingsRules.h"
#include "wizard/StepButtons.h"

namespace veltrano::wizard {

namespace {

// What the Location box takes, in the box while it is empty.
constexpr const char* kFileLocationNote = "The company file: a name (kept in the data folder) or a full path";
constexpr const char* kServerLocationNote = "The server and the database, from the alias and the year";
constexpr const char* kLocationButtonTip = "Name the company file and choose its folder";

// The key of the page without fields, shown for tree nodes that only group others. It must stay
// outside the numbers in NodePages, since ShowPage treats it apart and does not count it as shown.
constexpr int kEmptyPage = 26;

// Both directions go through UTF-8, which is what fromStdString reads and toStdString writes.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

QDate ToQDate(const Date& day) { return QDate(day.Year(), day.Month(), day.Day()); }
// Takes valid days only, since the optional from FromParts is read untested. The QDateEdit boxes
// it is fed from hold no invalid date.
Date FromQDate(const QDate& day) { return *Date::FromParts(day.year(), day.month(), day.day()); }

// Keyed by the exact text of the tree's nodes, so a node renamed in the constructor must be
// renamed here too, or it opens the empty page and pageNodes_ misses it. The texts must also stay
// unique in the tree, as the text alone picks the page.
const std::map<QString, int>& NodePages() {
    static const std::map<QString, int> pages = {
        {"Name", 0},          {"Address", 1},       {"Contact", 2},       {"Financial Year", 3},
        {"Local", 4},         {"Central", 5},       {"Registration", 6},  {"Range", 7},
        {"Division", 8},      {"Collectorate", 9},  {"Income Tax", 10},   {"Service Tax", 11},
    };
    return pages;
}

const char* const kHelp =
    "Company Setting\r\n\r\n"
    "In this window User can set His Company Information with database Location.\r\n\r\n"
    "What type of company user wants to create?.\r\n"
    "Like Propritory, Private Ltd, Public Ltd. etc.\r\n\r\n"
    "Steps To Perform.\r\n\r\n"
    "1. Give the Company Name.\r\n\r\n"
    "2. Give alias name for Company.\r\n\r\n"
    "3. Select the location where user want to save his database files.\r\n\r\n"
    "4. Select Company Type.\r\n\r\n"
    "5. Click on Company + Sign. to Expand Tree.\r\n\r\n"
    "6. Give other Details Like Address, Phone No.\r\n\r\n"
    "7. Set the Finacial year Starting and Ending Dates.\r\n\r\n"
    "8. Give the Other Details for Company of Taxes And Levies information.\r\n\r\n";

}  // namespace

// Builds the tree, the pages and the connections first and sets dates, kind and first page last,
// because setting a date already runs UpdateYearCode, which needs txtFY_, txtAbbr_ and
// txtLocation_ to exist.
frmParameter::frmParameter(WizardSetup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup)) {
    setObjectName("frmParameter");
    setWindowTitle(QString(kWizardTitle) + " - Company Settings");
    auto* lblStart = new QLabel("What type of Company would you like to create?", this);
    lblStart->setObjectName("lblStart");

    tvwPar_ = new QTreeWidget(this);
    tvwPar_->setObjectName("tvwPar");
    tvwPar_->setHeaderHidden(true);
    // Generic in its parent because a node hangs either on the tree itself or on another node;
    // both constructors append it and make the parent its owner.
    auto node = [](auto* parent, const char* text) {
        auto* item = new QTreeWidgetItem(parent, QStringList{text});
        return item;
    };
    auto* root = node(tvwPar_, "Company Settings");
    auto* company = node(root, "Company");
    node(company, "Name");
    node(company, "Address");
    node(company, "Contact");
    node(root, "Financial Year");
    auto* taxes = node(root, "Taxes & Levies");
    auto* sales = node(taxes, "Sales Tax");
    node(sales, "Local");
    node(sales, "Central");
    auto* excise = node(taxes, "Excise");
    for (const char* text : {"Registration", "Range", "Division", "Collectorate"}) node(excise, text);
    node(taxes, "Income Tax");
    node(taxes, "Service Tax");
    tvwPar_->setCurrentItem(root);
    // Every page's node in view from the start: Next leads through them in
    // this order, and a click goes straight to one.
    tvwPar_->expandAll();
    FitTreeToEntries(*tvwPar_);
    // The node reading Range, for instance, is filed under 7, so that ShowPage(7) can select it.
    // Group nodes such as Excise are not in NodePages and get no entry.
    for (QTreeWidgetItemIterator it(tvwPar_); *it; ++it) {
        const auto found = NodePages().find((*it)->text(0));
        if (found != NodePages().end()) pageNodes_[found->second] = *it;
    }

    pages_ = new QStackedWidget(this);
    // Pages are found through panels_ by number, not by their position in the stack: the empty
    // page sits at position 12 under key 26. Each gets a QFormLayout, which the static_casts here
    // and in AddText count on.
    for (int page : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, kEmptyPage}) {
        auto* panel = new QWidget(pages_);
        panel->setObjectName(QString("picParPanel(%1)").arg(page));
        panel->setLayout(new QFormLayout);
        panels_[page] = panel;
        pages_->addWidget(panel);
    }

    // Page 0: name, alias, kind, location, type.
    auto* form0 = static_cast<QFormLayout*>(panels_[0]->layout());
    cmbDBType_ = new QComboBox(panels_[0]);
    cmbDBType_->setObjectName("cmbDBType");
    // ServerKind tests for position 1, so the server entry has to stay second.
    cmbDBType_->addItems({kFileKindText, kServerKindText});
    form0->addRow("Database Type", cmbDBType_);
    // The number is the box's key in txtParameter_, and Request reads the name back as Text(20).
    // The keys run from 0 to 28 over the pages, each used once.
    AddText(panels_[0], 20, "Name", 50);
    txtAbbr_ = new QLineEdit(panels_[0]);
    txtAbbr_->setObjectName("txtAbbr");
    txtAbbr_->setMaxLength(4);
    form0->addRow("Alias", txtAbbr_);
    form0->addRow(new QLabel("(* Write four letter alias name)", panels_[0]));
    txtLocation_ = new QLineEdit(panels_[0]);
    txtLocation_->setObjectName("txtLocation");
    txtLocation_->setMaxLength(255);
    // A file's place is typed, or chosen by Insert (F4) or "..."; a server
    // database's is proposed from the alias and year.
    SetInsertLookupHint(txtLocation_, "Type the company file's name, or press Insert to choose where to keep it");
    txtLocation_->installEventFilter(this);
    auto* lookup = new QPushButton("...", panels_[0]);
    lookup->setObjectName("cmdLookup(0)");
    // The box takes the company's file, not a folder: the box and its button
    // say so where the clerk looks.
    lookup->setToolTip(kLocationButtonTip);
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(txtLocation_);
    locationRow->addWidget(lookup);
    form0->addRow("Location", locationRow);
    CmbCompType_ = new QComboBox(panels_[0]);
    CmbCompType_->setObjectName("CmbCompType");
    // Request passes the position, not the text: Private Limited travels as 2. A type added
    // anywhere but at the end shifts the numbers after it.
    CmbCompType_->addItems({"Proprietory", "Partnership", "Private Limited", "Public Limited", "Individual"});
    form0->addRow("Company Type", CmbCompType_);

    AddText(panels_[1], 0, "Address", 100);
    AddText(panels_[1], 1, "Address", 100);
    AddText(panels_[1], 27, "City", 50);
    // The company's state: parties of it start with the local tax type.
    cmbState_ = new QComboBox(panels_[1]);
    cmbState_->setObjectName("cmbState");
    // Made editable before lineEdit() is asked for, which is null on a fixed list. NoInsert keeps
    // a typed state out of the list, while Request still takes it because it reads currentText.
    cmbState_->setEditable(true);
    cmbState_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& state : TemplateStates(setup_.templatesFolder)) cmbState_->addItem(Q(state));
    // The first entry added to an empty combo becomes the current one, so the choice is taken away
    // after filling; otherwise an untouched box would name a state.
    cmbState_->setCurrentIndex(-1);
    cmbState_->lineEdit()->setMaxLength(50);
    static_cast<QFormLayout*>(panels_[1]->layout())->addRow("State", cmbState_);
    AddText(panels_[2], 3, "Telephone", 100);
    AddText(panels_[2], 4, "Telex", 20);
    AddText(panels_[2], 5, "Fax", 20);
    AddText(panels_[2], 23, "Email", 100);

    auto* form3 = static_cast<QFormLayout*>(panels_[3]->layout());
    DTPickFromDate_ = new QDateEdit(panels_[3]);
    DTPickFromDate_->setObjectName("DTPickFromDate");
    DTPickFromDate_->setDisplayFormat("dd/MM/yyyy");
    DTPickToDate_ = new QDateEdit(panels_[3]);
    DTPickToDate_->setObjectName("DTPickToDate");
    DTPickToDate_->setDisplayFormat("dd/MM/yyyy");
    form3->addRow("From", DTPickFromDate_);
    form3->addRow("To", DTPickToDate_);
    // Holds the year code out of sight, in no layout. UpdateYearCode writes it, and
    // ProposeServerLocation, Browse and Request read it, so they share one value.
    txtFY_ = new QLineEdit(panels_[3]);
    txtFY_->setObjectName("txtFY");
    txtFY_->setReadOnly(true);
    txtFY_->setMaxLength(4);
    txtFY_->hide();

    AddText(panels_[4], 7, "LST No.", 75);
    AddText(panels_[4], 2, "LST Auth. No.", 75);
    AddText(panels_[4], 26, "VAT TIN", 50);
    AddText(panels_[5], 21, "CST No.", 75);
    AddText(panels_[5], 28, "CST TIN", 50);
    AddText(panels_[6], 6, "C Ex. Reg. No.", 75);
    AddText(panels_[6], 19, "ECC No.", 75);
    AddText(panels_[7], 10, "Range", 100);
    AddText(panels_[7], 11, "Address", 100);
    AddText(panels_[7], 12, "Address", 100);
    AddText(panels_[8], 13, "Division", 100);
    AddText(panels_[8], 14, "Address", 100);
    AddText(panels_[8], 15, "Address", 100);
    AddText(panels_[9], 16, "Collectorate", 100);
    AddText(panels_[9], 17, "Address", 100);
    AddText(panels_[9], 18, "Address", 100);
    AddText(panels_[10], 8, "PAN No.", 100);
    AddText(panels_[10], 9, "GIR No.", 100);
    AddText(panels_[10], 22, "TAN No.", 100);
    AddText(panels_[11], 24, "Registration No.", 100);
    AddText(panels_[11], 25, "Assesse Code", 100);

    LblStatus_ = new QLabel(this);
    LblStatus_->setObjectName("LblStatus");
    LblStatus_->setStyleSheet("color: red");
    const StepButtonRow buttons = AddStepButtons(*this, LblStatus_, kHelp, [this] { Next(); });
    cmdOK_ = buttons.next;

    auto* body = new QHBoxLayout;
    body->addWidget(tvwPar_, 1);
    body->addWidget(pages_, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStart);
    layout->addLayout(body);
    layout->addLayout(buttons.row);

    // A node reached by the arrows shows its page as a click does.
    OnNodeChosen(tvwPar_, this, Guard([this](QTreeWidgetItem* item) { NodeClicked(item); }));
    // activated comes only from the user's choice, so the setCurrentIndex further down does not
    // run KindChosen.
    connect(cmbDBType_, &QComboBox::activated, this, Guard([this](int) { KindChosen(); }));
    cmbDBType_->installEventFilter(this);
    connect(txtAbbr_, &QLineEdit::textChanged, this, Guard([this](const QString&) { ProposeServerLocation(); }));
    connect(lookup, &QPushButton::clicked, this, Guard([this] { Browse(); }));
    connect(DTPickFromDate_, &QDateEdit::dateChanged, this, Guard([this](QDate) { UpdateYearCode(); }));
    connect(DTPickToDate_, &QDateEdit::dateChanged, this, Guard([this](QDate) { UpdateYearCode(); }));

    const auto [from, to] = ProposedYear(setup_.today());
    DTPickFromDate_->setDate(ToQDate(from));
    DTPickToDate_->setDate(ToQDate(to));
    if (setup_.serverInstallation) cmbDBType_->setCurrentIndex(1);
    // Called by hand because setCurrentIndex brought no KindChosen and setDate is silent when the
    // date does not change. It also gives Location its note and, for a server, locks the box.
    UpdateYearCode();
    ShowPage(0);
    ResizeToDesigned(*this, {TwipsToPixels(8500), TwipsToPixels(5820)});
}

// Makes a box, adds its captioned row and files it under index. The page must already have its
// QFormLayout, and a repeated index would replace the earlier box in the map, though not on the
// page.
QLineEdit* frmParameter::AddText(QWidget* page, int index, const QString& caption, int maxLength) {
    auto* box = new QLineEdit(page);
    box->setObjectName(QString("txtParameter(%1)").arg(index));
    box->setMaxLength(maxLength);
    static_cast<QFormLayout*>(page->layout())->addRow(caption, box);
    txtParameter_[index] = box;
    return box;
}

// at() throws for a number that no AddText call registered instead of adding an empty entry.
QString frmParameter::Text(int index) const { return txtParameter_.at(index)->text(); }

// Brings the page up, marks it as shown and moves the tree to it. For the empty page it stops
// early, so currentPage_ keeps the last real page and Next goes on from there.
void frmParameter::ShowPage(int page) {
    pages_->setCurrentWidget(panels_.at(page));
    if (page == kEmptyPage) return;
    currentPage_ = page;
    shownPages_.insert(page);
    const auto node = pageNodes_.find(page);
    // The node is selected only when the tree stands elsewhere: after a click it is already
    // current, after Next it is not.
    if (node != pageNodes_.end() && tvwPar_->currentItem() != node->second) tvwPar_->setCurrentItem(node->second);
}

// Shows the empty page first, then the node's own page if it has one. A group node such as Excise
// therefore ends on the empty page rather than beside the fields of the node before.
void frmParameter::NodeClicked(QTreeWidgetItem* node) {
    ShowPage(kEmptyPage);
    const auto found = NodePages().find(node->text(0));
    if (found != NodePages().end()) ShowPage(found->second);
}

bool frmParameter::eventFilter(QObject* watched, QEvent* event) {
    // Only the bare key is taken, so Shift+Insert and Ctrl+Insert keep their editing meaning.
    // Returning true stops the key before the line edit sees it.
    if (watched == txtLocation_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        RunGuarded([&] { Browse(); });
        return true;
    }
    // Leaving the kind counts as choosing it again: the location goes.
    if (watched == cmbDBType_ && LeavesTheBox(*event)) RunGuarded([&] { KindChosen(); });
    return QDialog::eventFilter(watched, event);
}

// Clearing comes first: for a server the proposal then fills the box again, for a file it stays
// empty, so a location of one kind is not carried over to the other.
void frmParameter::KindChosen() {
    txtLocation_->clear();
    ProposeServerLocation();
}

bool frmParameter::ServerKind() const { return cmbDBType_->currentIndex() == 1; }

// Can run any number of times. For a file it changes only the lock, the note and the tip; for a
// server it writes the text, or empties it while the alias is blank.
void frmParameter::ProposeServerLocation() {
    txtLocation_->setReadOnly(ServerKind());
    txtLocation_->setPlaceholderText(ServerKind() ? kServerLocationNote : kFileLocationNote);
    txtLocation_->setToolTip(txtLocation_->placeholderText());
    if (!ServerKind()) return;
    const std::string alias(TrimBlanks(S(txtAbbr_->text())));
    if (alias.empty()) {
        txtLocation_->clear();
        return;
    }
    // A server database has no file: Location names the server and the
    // database the step will create there.
    const auto address = AddressOf(setup_.server.adminConnectionString);
    // Host db1 with port 5432 shows as db1:5432, a slash and the database's name; without a port
    // the colon goes too.
    txtLocation_->setText(Q(address.host + (address.port.empty() ? "" : ":" + address.port) + " / " +
                            ServerDatabaseName(alias, S(txtFY_->text()))));
}

// The code goes into txtFY_ before the proposal is made, because ProposeServerLocation reads it
// from there.
void frmParameter::UpdateYearCode() {
    txtFY_->setText(Q(YearCodeOf(FromQDate(DTPickFromDate_->date()), FromQDate(DTPickToDate_->date()))));
    ProposeServerLocation();
}

// For a server there is nothing to choose, so the button and the key only renew the proposal.
void frmParameter::Browse() {
    const std::string alias(TrimBlanks(S(txtAbbr_->text())));
    if (ServerKind()) {
        ProposeServerLocation();
        return;
    }
    FileRequest request;
    request.title = "Select Location";
    request.filter = "Company (*.mdb)";
    // With the alias AB and 99 standing in txtFY_ the dialog is offered AB99.mdb. Without an alias
    // the joined path is the bare folder.
    const std::string proposed = alias.empty() ? std::string() : alias + S(txtFY_->text()) + ".mdb";
    request.startPath = (setup_.systemFolder / proposed).string();
    const auto chosen = CurrentPrompt().SaveFile(request);
    // Leaving the dialog without a name empties the box, including a name typed earlier.
    if (!chosen || chosen->empty()) {
        txtLocation_->clear();
        return;
    }
    txtLocation_->setText(Q(FileLocationOf(*chosen)));
}

// Completes a name in two steps, folder then extension. With /data as the system folder, Shop
// becomes /data/Shop.mdb and /old/Shop becomes /old/Shop.mdb, while blanks give an empty string.
// What follows the last dot counts as the extension, so Shop.db gets no second one. A path already
// completed comes back unchanged, which lets Browse and Next both call this.
std::string frmParameter::FileLocationOf(const std::string& named) const {
    // A name typed alone is kept where the browse would have opened.
    std::filesystem::path path(std::string(TrimBlanks(named)));
    if (path.empty()) return {};
    if (path.is_relative()) path = setup_.systemFolder / path;
    std::string text = path.string();
    if (path.extension().empty()) text += ".mdb";
    return text;
}

// Copies the boxes as they stand, with no checks of its own; Next calls it only after
// ValidateSettings found no problem. The numbers are those given to AddText, so a box renumbered
// there must be renumbered here.
NewCompanyRequest frmParameter::Request() const {
    NewCompanyRequest r;
    CompanyParticulars& p = r.particulars;
    p.CompanyName = S(Text(20));
    p.Address1 = S(Text(0));
    p.Address2 = S(Text(1));
    p.City = S(Text(27));
    p.State = S(cmbState_->currentText());
    p.telephone = S(Text(3));
    p.telex = S(Text(4));
    p.fax = S(Text(5));
    p.Email = S(Text(23));
    p.CentExciseReg = S(Text(6));
    p.EccNo = S(Text(19));
    p.SalesTaxReg = S(Text(7));
    p.CSalesTaxreg = S(Text(21));
    p.SalesTaxAuthNo = S(Text(2));
    p.Pan = S(Text(8));
    p.Gir = S(Text(9));
    p.VATTIN = S(Text(26));
    p.CSTTIN = S(Text(28));
    p.Range = S(Text(10));
    p.PostalAddrRange1 = S(Text(11));
    p.PostalAddrRange2 = S(Text(12));
    p.Division = S(Text(13));
    p.PostalAddrDivision1 = S(Text(14));
    p.PostalAddrDivision2 = S(Text(15));
    p.Collectorate = S(Text(16));
    p.PostalAddrCollectorate1 = S(Text(17));
    p.PostalAddrCollectorate2 = S(Text(18));
    p.ServiceTaxAssCdNo = S(Text(25));
    p.ServiceTaxRegNo = S(Text(24));
    p.TaxDeductionAcc = S(Text(22));
    r.companyTypeIndex = CmbCompType_->currentIndex();
    r.from = FromQDate(DTPickFromDate_->date());
    r.to = FromQDate(DTPickToDate_->date());
    r.kind = ServerKind() ? DbKind::Server : DbKind::File;
    r.alias = S(txtAbbr_->text());
    r.yearCode = S(txtFY_->text());
    r.location = S(txtLocation_->text());
    r.templatesFolder = setup_.templatesFolder;
    r.emptyTemplate = setup_.emptyTemplate;
    r.server = setup_.server;
    return r;
}

// Takes one step per press: it reports a problem, opens another page or creates the company.
void frmParameter::Next() {
    if (running_) return;  // the creation runs; a second click waits for it
    // Completed before validation, so that the check, the user and Request see the same full path.
    // A server's text is left as ProposeServerLocation wrote it.
    if (!ServerKind()) txtLocation_->setText(Q(FileLocationOf(S(txtLocation_->text()))));
    const SettingsInput input{S(Text(20)), S(txtAbbr_->text()), S(txtLocation_->text()),
                              FromQDate(DTPickFromDate_->date()), FromQDate(DTPickToDate_->date())};
    const auto problem = ValidateSettings(input);
    // While pages remain, a problem on a page other than the current one is passed over: from
    // Address, Next goes on although the Name page has one. With no page left the same problem
    // stops the step and leads back to its field.
    const auto nextPage = NextSettingsPage(shownPages_, currentPage_);
    // A page is checked as it is left; the whole step once every page has
    // been shown.
    if (problem && (!nextPage || PageOfField(problem->field) == currentPage_)) {
        ShowMessage(problem->message, Icon::Information, kWizardTitle);
        // The page is shown before the focus is set, so the field is visible when it takes the
        // keyboard.
        ShowPage(PageOfField(problem->field));
        switch (problem->field) {
            case SettingsField::Name: txtParameter_[20]->setFocus(); break;
            case SettingsField::Alias: txtAbbr_->setFocus(); break;
            case SettingsField::Location: txtLocation_->setFocus(); break;
            case SettingsField::FromDate: DTPickFromDate_->setFocus(); break;
        }
        return;
    }
    if (nextPage) {
        ShowPage(*nextPage);
        // The keyboard goes on where the page begins.
        for (QWidget* field : panels_[*nextPage]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Direct children come in the order they were made, and the caption labels among them
            // take no Tab focus, so the first match is the page's first box: on Address,
            // txtParameter(0).
            if (field->focusPolicy() & Qt::TabFocus) {
                field->setFocus();
                break;
            }
        }
        return;
    }
    // Both are set before the long call: the disabled button refuses clicks, and running_ turns
    // back any other call of Next.
    running_ = true;
    cmdOK_->setEnabled(false);
    LblStatus_->setText("Wait...,Creating Database may take several Minutes");
    {
        WaitCursor wait;
        created_ = CreateCompany(Request(), setup_.system);
    }
    running_ = false;
    cmdOK_->setEnabled(true);
    // No company came back, so the step stays open with its fields kept and the button usable for
    // another try.
    if (!created_) return;
    LblStatus_->setText("Ready");
    accept();
}

}  // namespace veltrano::wizard
