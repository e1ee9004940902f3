/*
 * Runs the sales invoice screen: it builds the boxes, three grids and four tabs, and leaves the
 * decisions to rules_, which holds the invoice header and the grid models. The usual path is
 * ReadFields to copy the boxes into rules_.header, one call on rules_, then ShowFields to write
 * the result back. A mode change goes through EnterMode, where EnableEntry opens or closes entry
 * and ShowLock then narrows it for a locked invoice. The Insert key and the cursor leaving a box
 * arrive in eventFilter, while keys in the item grid arrive in GridKeyDown. Printing and several
 * of the lookups go through function members that the constructor fills and a caller may replace.
 */
#include "app/sales/frmSales.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/ComboData.h"
#include "app/core/MissingMasters.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/core/ZRGBL_Receipts.h"
#include "app/sales/InvoiceShared.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/SalesInvoicePrinting.h"
#include "app/sales/frmInvoiceScreens.h"
#include "app/shell/ScreenWidgets.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "app/shell/zrlookup.h"
#include "app/tax/TaxEditors.h"
#include "app/tax/TaxHeadRules.h"
#include "app/tax/clsTax.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridFormula.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WholeTextOnFocus.h"
#include "platform/ui/HelpText.h"

namespace veltrano {

namespace {

// The company settings panel of the invoice series and its stationery.
constexpr int kInvoiceNumberingPanel = 19;

// Q and S carry text between the boxes and the rules as UTF-8 in both directions, so letters
// outside ASCII survive the round trip.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

// The order of the steps matters here: widgets first, then the layouts that take them, the hooks
// and connections, the stored defaults, and at the end the first ShowFields with entry closed
// until a mode is chosen.
frmSales::frmSales(ZRGBL& g, QWidget* parent) : ScreenFrame("Sales Invoice", parent), g_(g), rules_(g) {
    setObjectName("frmSales");
    txtInvoiceNo_ = NamedField(this, "txtInvoiceNo");
    txtInvoiceDate_ = new QDateTimeEdit(this);
    txtInvoiceDate_->setObjectName("txtInvoiceDate");
    txtInvoiceDate_->setDisplayFormat("dd/MM/yyyy HH:mm");
    cmbSalesAccount_ = new QComboBox(this);
    cmbSalesAccount_->setObjectName("cmbSalesAccount");
    txtaccount_ = NamedField(this, "txtaccount");
    txtaccountname_ = NamedField(this, "txtaccountname", true);
    txtaccountbalance_ = NamedField(this, "txtaccountbalance", true);
    // The position in this array tells what a button looks up: 0 invoice, 1 party, 2 tax head, 3
    // broker, 4 salesman, 5 remarks. The connections below, EnableEntry, ShowLock and eventFilter
    // all rely on these numbers.
    for (int i = 0; i < 6; ++i) {
        cmdlkupcode_[i] = NamedButton(this, "cmdlkupcode", i == 2 ? "&..." : "...");
        cmdlkupcode_[i]->setProperty("index", i);
    }
    tabSales_ = new QTabWidget(this);
    tabSales_->setObjectName("tabSales");
    // The three grids are views on models that belong to rules_, so a change made by the rules
    // shows without copying. It also means the views must be gone before rules_ is, which the
    // destructor sees to.
    ssSales_ = new GridView(rules_.Lines(), this);
    ssSales_->setObjectName("ssSales");
    ssTotal_ = new GridView(rules_.Totals(), this);
    ssTotal_->setObjectName("ssTotal");
    ssDiscount_ = new GridView(rules_.Discounts(), this);
    ssDiscount_->setObjectName("ssDiscount");
    txtTotalQty_ = NamedField(this, "txtTotalQty", true);
    txtTotalAmt_ = NamedField(this, "txtTotalAmt", true);
    chkDisplaySpecs_ = new QCheckBox("Display Complete Specification", this);
    chkDisplaySpecs_->setObjectName("chkDisplaySpecs");
    txtSTForm_ = NamedField(this, "txtSTForm", true);
    txtCredit_ = NamedField(this, "txtCredit");
    txtDueDate_ = NamedField(this, "txtDueDate", true);
    txtAmtRcd_ = NamedField(this, "txtAmtRcd", true);
    txtOrderNo_ = NamedField(this, "txtOrderNo");
    txtOrderDate_ = new NullableDateEdit(this);
    txtOrderDate_->setObjectName("txtOrderDate");
    txtBrokerCode_ = NamedField(this, "txtBrokerCode");
    txtBrokerName_ = NamedField(this, "txtBrokerName", true);
    txtSalesManCode_ = NamedField(this, "txtSalesManCode");
    txtSalesManName_ = NamedField(this, "txtSalesManName", true);
    txtRemarks_ = NamedField(this, "txtRemarks");
    cmbStatus_ = new QComboBox(this);
    cmbStatus_->setObjectName("cmbStatus");
    {
        // The header keeps the status as a position in this list, since ReadFields stores
        // currentIndex and ShowFields sets it. The entries therefore have to be added in exactly
        // the order in which they were filled.
        ComboList statuses;
        FillApprovalStatus(statuses, "INVOICE");
        for (const ComboEntry& e : statuses.entries) cmbStatus_->addItem(Q(e.text));
        rules_.header.status = statuses.selected;  // until a mode command clears the form
    }
    // This fills in the button pointers that the page and layout code below hands on, so it has to
    // run before them.
    MakeInvoiceButtons(*this, g, cmdOK_, cmdCancel_, cmdPrint_, cmdOptions_, cmdAddRow_, cmdDeleteRow_,
                       cmdShowReceiptDetails_);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel("In&voice No.", this), 0, 0);
    head->addWidget(txtInvoiceNo_, 0, 1);
    head->addWidget(cmdlkupcode_[0], 0, 2);
    head->addWidget(new QLabel("Date && Time", this), 0, 3);
    head->addWidget(txtInvoiceDate_, 0, 4);
    head->addWidget(new QLabel("Sales &A/c.", this), 1, 0);
    head->addWidget(cmbSalesAccount_, 1, 1, 1, 4);
    head->addWidget(new QLabel("&Party Code", this), 2, 0);
    head->addWidget(txtaccount_, 2, 1);
    head->addWidget(cmdlkupcode_[1], 2, 2);
    head->addWidget(txtaccountname_, 2, 3);
    head->addWidget(txtaccountbalance_, 2, 4);

    QWidget* items =
        ItemsPage(this, {ssSales_, cmdAddRow_, cmdDeleteRow_, chkDisplaySpecs_, txtTotalQty_, txtTotalAmt_});
    auto* charges = new QWidget(this);
    auto* chargesLayout = new QGridLayout(charges);
    chargesLayout->addWidget(ssDiscount_, 0, 0);
    chargesLayout->addWidget(ssTotal_, 0, 1, 2, 1);
    chargesLayout->addWidget(txtSTForm_, 1, 0);
    chargesLayout->addWidget(cmdlkupcode_[2], 2, 0);
    lblTaxBooking_ = TaxBookingLabel(this);
    chargesLayout->addWidget(lblTaxBooking_, 2, 1);
    QWidget* receivable = ReceivablePage(this, {txtCredit_, txtDueDate_, txtAmtRcd_, cmdShowReceiptDetails_});
    QGridLayout* genLayout = nullptr;
    QWidget* general = GeneralPage(this,
                                   {txtOrderNo_, txtOrderDate_, txtBrokerCode_, cmdlkupcode_[3], txtBrokerName_,
                                    txtSalesManCode_, cmdlkupcode_[4], txtSalesManName_, txtRemarks_, 2},
                                   &genLayout);
    genLayout->addWidget(cmdlkupcode_[5], 3, 3);
    genLayout->addWidget(new QLabel("Status", this), 4, 0);
    genLayout->addWidget(cmbStatus_, 4, 1);
    // The tab positions are used as plain numbers elsewhere: ShowLock closes 0 to 2 and moves to
    // 3, Ok jumps to 0 or 1, and TabClicked has one target for each. Moving or inserting a tab
    // means changing those places too.
    tabSales_->addTab(items, "&1 Items");
    tabSales_->addTab(charges, "&2 Charges");
    tabSales_->addTab(receivable, "&3 Receivable");
    tabSales_->addTab(general, "&4 General");

    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    buttons->addStretch();
    for (QPushButton* b : {cmdOK_, cmdCancel_, cmdPrint_, cmdOptions_}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(tabSales_, 1);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    // These members are the points where the screen reaches printers and dialogs. The broker and
    // salesman lookup does not go through pick, so replacing pick leaves that dialog as it is.
    runReport = RunInvoiceReport;
    preview = [this] { return PreviewPressedFor(this); };
    chooseStationery = StationeryDialog(this);
    pick = [this](ExtLookupRequest request, int lookIn) { return RunExtLookup(g_, std::move(request), lookIn, this); };
    saveAndPrint = [this] { return SaveAndPrintPressedFor(this); };
    // The print stands for the saved message; without it the rules show
    // theirs.
    rules_.printAfterSave = [this](const std::string& no) {
        // After a deletion there is no invoice left to print, so Delete returns false whatever the
        // switch says.
        if (!saveAndPrint() || Mode() == FormMode::Delete) return false;
        // PrintInvoice takes the number from this box, so the saved number must stand in it before
        // the call.
        txtInvoiceNo_->setText(Q(no));
        PrintInvoice();
        return true;
    };

    auto& lines = rules_.Lines();
    lines.Events().keyDown = [this](int& keyCode, int shift) { RunGuarded([&] { GridKeyDown(keyCode, shift); }); };
    // An invoice's lines come from despatch challans: the challan first, then
    // its item.
    lines.SetLookupHint(sicol::kChallanNo, kChallanLookupHint);
    lines.SetLookupHint(sicol::kItemCode, kChallanItemLookupHint);
    // tabBarClicked comes from the mouse alone. The setCurrentIndex calls in ShowLock, Ok and the
    // lookups do not raise it, so they can place the cursor themselves without TabClicked moving
    // it.
    connect(tabSales_, &QTabWidget::tabBarClicked, this, Guard([this](int index) { TabClicked(index); }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { PrintInvoice(); }));
    connect(cmdOptions_, &QPushButton::clicked, this, Guard([this] {
                if (zrmdi* window = zrmdi::Of(this)) window->ShowCompanySettings(kInvoiceNumberingPanel);
            }));
    // The boxes are read first so that the receipts asked for belong to the number and date now on
    // the screen.
    connect(cmdShowReceiptDetails_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                ShowInvoiceReceipts(g_, rules_.header.invoiceNo, rules_.header.invoiceDate.value_or(Date()));
            }));
    connect(cmdlkupcode_[5], &QPushButton::clicked, this, Guard([this] { LookupRemarks(); }));
    connect(cmdlkupcode_[0], &QPushButton::clicked, this, Guard([this] { LookupInvoice(); }));
    connect(cmdlkupcode_[1], &QPushButton::clicked, this, Guard([this] { LookupParty(); }));
    connect(cmdlkupcode_[2], &QPushButton::clicked, this, Guard([this] { LookupTaxHead(); }));
    connect(cmdlkupcode_[3], &QPushButton::clicked, this, Guard([this] { LookupBrokerOrSalesMan(true); }));
    connect(cmdlkupcode_[4], &QPushButton::clicked, this, Guard([this] { LookupBrokerOrSalesMan(false); }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                // With no active row the grid's answer may be below 1, and the new row then goes
                // in as row 1. It is inserted before the challan is picked, so it stays when the
                // pick is cancelled.
                const int row = std::max(1, rules_.Lines().ActiveRow());
                rules_.InsertRowAt(row);
                ssSales_->setFocus();
                SelectChallan(row);
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteRowAt(rules_.Lines().ActiveRow());
                ShowFields();
                ssSales_->setFocus();
            }));
    // activated is raised by the user's choice and not by code that sets the entry, so ShowFields
    // can select an account without calling back into the rules. ReadFields does not read this
    // box, which makes this connection the way a user's choice reaches them.
    connect(cmbSalesAccount_, qOverload<int>(&QComboBox::activated), this,
            Guard([this](int) { rules_.SetSalesAccountCode(SalesAccountOfEntry(cmbSalesAccount_->currentText())); }));
    connect(chkDisplaySpecs_, &QCheckBox::clicked, this, Guard([this](bool on) { rules_.DisplaySpecs(on); }));
    // eventFilter sees just the boxes listed here; a box that needs a reaction to Insert or to
    // being left must be added to this list as well as to the filter.
    for (QWidget* w : std::initializer_list<QWidget*>{txtInvoiceNo_, txtInvoiceDate_, txtaccount_, txtCredit_,
                                                       txtBrokerCode_, txtSalesManCode_, txtRemarks_})
        w->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtaccount_, txtBrokerCode_, txtSalesManCode_, txtRemarks_})
        SetInsertLookupHint(w, kInsertListsHint);
    SelectWholeTextOnFocus(this, {txtInvoiceNo_, txtaccount_, txtCredit_});

    RunGuarded([&] {
        FillSalesAccountBox(g_, *cmbSalesAccount_);
        RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\Sales");
        // A handle of 0 means the key was not opened; both defaults then keep the values they had.
        // The handle is closed once both have been read.
        if (key != 0) {
            rules_.defaultSalesAccount = RegModule::ReadRegistryString(key, "Sales Account");
            rules_.defaultTaxId = RegModule::ReadRegistryString(key, "SalesTaxID");
            RegModule::CloseRegistryKey(key);
        }
        const InvoiceLetterhead letterhead = GetInvoiceParameters(g_);
        // The first two settings are handed back as the rules already have them, so this call
        // changes nothing but whether the "per" is required.
        rules_.ApplyInvoiceSettings(rules_.AutoRoundOff(), rules_.UseGrossDiscount(), letterhead.perRequired);
        // The stored default is used only when filling the box has left no entry selected. The
        // rules are told explicitly, because selecting an entry from code does not raise
        // activated.
        if (cmbSalesAccount_->currentIndex() < 0) {
            SelectSalesAccountEntry(*cmbSalesAccount_, rules_.defaultSalesAccount);
            rules_.SetSalesAccountCode(SalesAccountOfEntry(cmbSalesAccount_->currentText()));
        }
        // Past the year's end the dates proposed are its last day.
        rules_.header.invoiceDate = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, true), "dd/MM/yyyy HH:mm");
        rules_.header.orderDate = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), "dd/MM/yyyy");
    });
    // The invoice date box cannot be empty, so if no default date came out of the block above, the
    // present moment stands in. The order date needs no such step, as its box can be cleared.
    if (!rules_.header.invoiceDate) rules_.header.invoiceDate = Date::Now();
    ShowFields();
    // ShowFields ends in ShowLock, which sets OK from the rules, so OK has to be switched off
    // after it and not before. It stays off until the next ShowFields, normally the one in
    // EnterMode.
    cmdOK_->setEnabled(false);
    EnableEntry(false);
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights(); });
}

// C++ destroys the member rules_ before the QWidget base deletes its children, so grids left to Qt
// would outlive the models they observe.
frmSales::~frmSales() {
    // The views observe the models: they go before the models do.
    delete ssSales_;
    delete ssTotal_;
    delete ssDiscount_;
}

// Copies just what the user can type or choose. Names, balance, due date, amount received and
// totals are worked out by the rules and flow the other way, through ShowFields. Since ShowFields
// overwrites the boxes, typed text that has not been through here is replaced by what the header
// held before.
void frmSales::ReadFields() {
    SalesInvoiceHeader& h = rules_.header;
    h.invoiceNo = S(txtInvoiceNo_);
    h.invoiceDate = FromQDateTime(txtInvoiceDate_->dateTime());
    h.party = S(txtaccount_);
    h.credit = S(txtCredit_);
    h.orderNo = S(txtOrderNo_);
    const QDate order = txtOrderDate_->Value();
    // An empty box gives an invalid QDate, which becomes "no date" in the header rather than some
    // default day.
    h.orderDate = order.isValid() ? Date::FromParts(order.year(), order.month(), order.day()) : std::nullopt;
    h.brokerCode = S(txtBrokerCode_);
    h.salesManCode = S(txtSalesManCode_);
    h.remarks = S(txtRemarks_);
    h.status = cmbStatus_->currentIndex();
}

// Writes the whole header back at once, so a caller need not know which fields a rules call has
// changed. It also works out the tax notice and the lock afresh, which keeps both in step with the
// invoice shown.
void frmSales::ShowFields() {
    const SalesInvoiceHeader& h = rules_.header;
    txtInvoiceNo_->setText(Q(h.invoiceNo));
    txtInvoiceDate_->setDateTime(ToQDateTime(h.invoiceDate));
    txtaccount_->setText(Q(h.party));
    txtaccountname_->setText(Q(h.partyName));
    txtaccountbalance_->setText(Q(h.partyBalance));
    txtCredit_->setText(Q(h.credit));
    txtDueDate_->setText(Q(h.dueDate));
    txtAmtRcd_->setText(Q(h.amountReceived));
    txtOrderNo_->setText(Q(h.orderNo));
    if (h.orderDate)
        txtOrderDate_->SetValue(QDate(h.orderDate->Year(), h.orderDate->Month(), h.orderDate->Day()));
    else
        txtOrderDate_->Clear();
    txtBrokerCode_->setText(Q(h.brokerCode));
    txtBrokerName_->setText(Q(h.brokerName));
    txtSalesManCode_->setText(Q(h.salesManCode));
    txtSalesManName_->setText(Q(h.salesManName));
    txtRemarks_->setText(Q(h.remarks));
    cmbStatus_->setCurrentIndex(h.status);
    txtSTForm_->setText(Q(h.stForm));
    txtTotalQty_->setText(Q(h.totalQty));
    txtTotalAmt_->setText(Q(h.totalAmt));
    SelectSalesAccountEntry(*cmbSalesAccount_, rules_.SalesAccountCode());
    lblTaxBooking_->setText(Q(TaxBookingNotice(rules_.CurrentTax(), TaxBookingSide::Sales)));
    ShowLock();
}

// Opens or closes entry for the mode as a whole, without regard to the invoice shown. The number
// box is left out of the list, because Modify, Delete and Inquiry all need it to choose an
// invoice.
void frmSales::EnableEntry(bool enabled) {
    // A locked invoice shown earlier may have closed these tabs. ShowLock does not touch the tabs
    // in Delete and Inquiry, so without this line they would stay closed there.
    for (int t = 0; t < 3; ++t) tabSales_->setTabEnabled(t, true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtInvoiceDate_, txtaccount_, txtCredit_, txtOrderNo_,
                                                       txtOrderDate_, txtBrokerCode_, cmdlkupcode_[3],
                                                       txtSalesManCode_, cmdlkupcode_[4], txtRemarks_, cmbStatus_,
                                                       cmdAddRow_, cmdDeleteRow_, cmdlkupcode_[2]})
        w->setEnabled(enabled);
    // The party button is hidden rather than disabled here, as its enabled state belongs to
    // ShowLock.
    cmdlkupcode_[1]->setVisible(enabled);
    const GridMode mode = enabled ? GridMode::Normal : GridMode::ReadOnlyRowSelect;
    rules_.Lines().SetMode(mode);
    rules_.Totals().SetMode(mode);
    rules_.Discounts().SetMode(mode);
    // In New there is no saved invoice to print yet; in the other modes the user's right decides.
    cmdPrint_->setEnabled(Mode() != FormMode::New && printAllowed_);
}

void frmSales::ShowLock() {
    const bool locked = rules_.Locked();
    cmdOK_->setEnabled(rules_.OkEnabled());
    // In Delete and Inquiry, EnableEntry has already closed entry. Going on would open it again:
    // for an invoice that is not locked, the next line would enable the date box.
    if (Mode() == FormMode::Delete || Mode() == FormMode::Inquiry) return;
    txtInvoiceDate_->setEnabled(!locked);
    // The party is made read-only instead of disabled, and eventFilter checks for this so that
    // leaving the box does not run the party rule on a locked invoice.
    txtaccount_->setReadOnly(locked);
    cmdlkupcode_[1]->setEnabled(!locked);
    // For a locked invoice tabs 0, 1 and 2 close and General, tab 3, comes to the front. For an
    // unlocked one the three open and the current tab is left alone.
    for (int t = 0; t < 3; ++t) tabSales_->setTabEnabled(t, !locked);
    if (locked) tabSales_->setCurrentIndex(3);
}

// The boxes are read before the rules change mode, so SetMode works on what is on the screen.
// EnableEntry must come before ShowFields: with a locked invoice in Modify it enables the date,
// and the ShowLock inside ShowFields then disables it again.
void frmSales::EnterMode(FormMode mode) {
    WaitCursor wait;
    ReadFields();
    rules_.SetMode(mode);
    EnableEntry(mode == FormMode::New || mode == FormMode::Modify);
    cmdlkupcode_[0]->setVisible(mode != FormMode::New);
    tabSales_->setCurrentIndex(0);
    ShowFields();
    txtInvoiceNo_->setFocus();
    // The check is repeated at each entry into New until it returns true, and after that not again
    // for the life of this screen.
    if (mode == FormMode::New && !mastersTold_)
        mastersTold_ = TellFirstMissingMaster(g_.gCompanyDb.get(), {Master::Product, Master::TaxHead});
}

void frmSales::RefreshLists() {
    RefillKeepingChoice(cmbSalesAccount_, [this](QComboBox& box) { FillSalesAccountBox(g_, box); });
}

void frmSales::DisplayRecordThruQL(const QString& voucherNo) { ShowInvoice(voucherNo.toStdString()); }

// The fields are shown whether or not the load succeeded, so the screen matches what the rules
// hold after a refusal too. Callers use the result to decide where the cursor goes.
bool frmSales::ShowInvoice(const std::string& invoiceNo) {
    const bool shown = rules_.LoadInvoice(invoiceNo);
    ShowFields();
    // The number box is the timer's context object, so if the screen is destroyed before the timer
    // fires, Qt drops the call.
    if (!shown && rules_.LastFocus() == SalesFocus::InvoiceNo)
        // After the box's own focus change, when it is the box being left.
        QTimer::singleShot(0, txtInvoiceNo_, Guard([this] { txtInvoiceNo_->setFocus(); }));
    return shown;
}

// busy_ turns away a second OK while one is still running, for instance during a message, and
// TabClicked respects it too. ShowFields runs after a refused save as well, because the rules may
// have changed the header before refusing.
void frmSales::Ok() {
    if (busy_) return;
    const bool committed = RunInvoiceOk(*this, busy_, *cmdOK_, [this] {
        ReadFields();
        const bool saved = rules_.Ok();
        ShowFields();
        return saved;
    });
    if (committed) {
        // A new invoice follows from its date (the number is proposed on
        // leaving it); a change or deletion from the next number.
        (Mode() == FormMode::New ? static_cast<QWidget*>(txtInvoiceDate_) : txtInvoiceNo_)->setFocus();
        return;
    }
    switch (rules_.LastFocus()) {
        case SalesFocus::InvoiceNo: txtInvoiceNo_->setFocus(); break;
        case SalesFocus::InvoiceDate: txtInvoiceDate_->setFocus(); break;
        case SalesFocus::SalesAccount: cmbSalesAccount_->setFocus(); break;
        case SalesFocus::Party: txtaccount_->setFocus(); break;
        // A grid on a page behind another cannot take the cursor, so its tab is brought forward
        // first. The tax head below goes to its lookup button, as the box showing the form is
        // read-only.
        case SalesFocus::Lines: tabSales_->setCurrentIndex(0); ssSales_->setFocus(); break;
        case SalesFocus::TaxHead: tabSales_->setCurrentIndex(1); cmdlkupcode_[2]->setFocus(); break;
        case SalesFocus::None: break;
    }
}

void frmSales::PrintInvoice() {
    ReadFields();
    PrintInvoiceDocument(g_, rules_.InvoiceKind(), S(txtInvoiceNo_), rules_.header.invoiceDate.value_or(Date::Now()),
                         preview(), chooseStationery, [this](ReportRequest& report) {
                             // The print right is put on the report before it is run, so that
                             // whatever replaces runReport receives it as well.
                             report.SetPrintAllowed(printAllowed_);
                             runReport(report);
                         });
}

// Picks a challan, places it on the row and then takes its lines. The positions read from the pick
// are 1 document number, 2 party name, 3 stock ID and 4 account code, so they depend on the column
// order of ChallanLookup. An empty document number means nothing was chosen, and the rules are not
// called.
void frmSales::SelectChallan(int row) {
    ReadFields();
    const auto chosen = pick(rules_.ChallanLookup(), 1);
    if (chosen[1].empty()) return;
    PendingChallan challan;
    challan.docNo = chosen[1];
    challan.partyName = chosen[2];
    challan.stockId = chosen[3];
    challan.accountCode = chosen[4];
    // The row and the party first, as the clerk then sees them; the
    // question comes after.
    row = rules_.PlaceChallan(row, challan);
    ShowFields();
    const bool all = Ask("Do you want to select all the items from the challan?", Buttons::YesNo, Answer::Yes,
                         Icon::Question) == Answer::Yes;
    // row is now the one PlaceChallan returned, which need not be the row the clerk was on.
    rules_.TakeChallanLines(row, challan, all);
    ShowFields();
    ssSales_->setFocus();
}

void frmSales::TabClicked(int index) {
    if (busy_ || (Mode() != FormMode::New && Mode() != FormMode::Modify)) return;
    // One target for each tab, in tab order. The range check below is needed because Qt reports -1
    // for a click on the bar beside the tabs.
    QWidget* const targets[] = {ssSales_, ssDiscount_, txtCredit_, txtOrderNo_};
    if (index >= 0 && index < 4) targets[index]->setFocus();
}

void frmSales::ApplyRights() {
    ApplyInvoiceScreenRights(g_, *this, kSalesInvoiceProgramId, cmdPrint_, printAllowed_, txtInvoiceNo_,
                             cmdlkupcode_[0]);
    // The account box follows the Inquiry button as it stands after the rights have been applied,
    // so this line has to come second.
    cmbSalesAccount_->setEnabled(ModeButton(FormMode::Inquiry)->isEnabled());
}

// Offers the invoices of the current year and of this screen's invoice type. They are sorted by
// number when gDocSortOn is 0 and by date otherwise. After a refused load it returns at once,
// since ShowInvoice has already dealt with the cursor.
void frmSales::LookupInvoice() {
    ExtLookupRequest r;
    r.query.table = "InvoiceHeader";
    r.query.columns = {LookupColumn{"InvoiceHeader", "InvoiceNo", "InvoiceNo", "InvoiceNo", 0, false},
                       LookupColumn{"InvoiceHeader", "InvoiceDate", "InvoiceDate", "InvoiceDate", 0, false},
                       LookupColumn{"AccountMaster", "Accounttitle", "AccountTitle", "Accounttitle", 0, false}};
    r.query.joins = {LookupJoin{"AccountMaster", "Accountcode", "InvoiceHeader", "PartyCode"}};
    r.query.where = {LookupCondition{"InvoiceHeader", "Year", LookupOp::Eq, Value(static_cast<long long>(g_.gYearCode))},
                     LookupCondition{"InvoiceHeader", "InvoiceType", LookupOp::Eq, Value(rules_.InvoiceKind())}};
    r.query.sortBy = {LookupField{"InvoiceHeader", g_.gDocSortOn == 0 ? "InvoiceNo" : "InvoiceDate"}};
    // One filter kind for each column, in the same order: number, date, party title.
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text};
    const std::string chosen = pick(std::move(r), 0).at(0);
    if (chosen.empty()) return;
    if (!ShowInvoice(chosen)) return;
    if (Mode() == FormMode::Modify) {
        // Money received leaves only the General tab open.
        (rules_.GeneralOnly() ? static_cast<QWidget*>(txtOrderNo_) : txtInvoiceDate_)->setFocus();
        return;
    }
    tabSales_->setCurrentIndex(0);
    ssSales_->setFocus();
}

void frmSales::LookupParty() {
    const std::string code = pick(InvoicePartyLookup(), 1).at(0);
    if (code.empty()) return;
    ReadFields();
    // The code goes into the header after ReadFields, which would otherwise put the old text of
    // the party box back over it. PartyLeft then treats it just like a typed code.
    rules_.header.party = code;
    rules_.PartyLeft();
    ShowFields();
    tabSales_->setCurrentIndex(0);
    ssSales_->setFocus();
}

void frmSales::LookupTaxHead() {
    ExtLookupRequest r;
    r.query.table = "SalesTaxMaster";
    for (const char* c : {"SalesTax", "Rate", "Form", "Surcharge", "TurnoverTax", "TaxID"})
        r.query.columns.push_back(LookupColumn{"SalesTaxMaster", c, c, c, 0, false});
    r.query.where = {LookupCondition{"SalesTaxMaster", "Status", LookupOp::Eq, Value("Y")}};
    r.query.sortBy = {LookupField{"SalesTaxMaster", "SalesTax"}};
    // TaxID is the sixth column asked for, hence position 5. A column inserted before it would
    // shift this index.
    const std::string chosen = pick(std::move(r), 1).at(5);
    if (chosen.empty()) return;
    ReadFields();
    rules_.ChooseTaxHead(chosen);
    ShowFields();
    // The head's row of the charges, which may stand below those in sight.
    ssTotal_->scrollTo(ssTotal_->IndexOf(sitot::kDesc, sitot::kSalesTax));
    ssTotal_->setFocus();
}

// Serves both buttons: party type BR for the broker, SM for the salesman. The cursor moves on to
// the next thing to fill in, from broker to salesman and from salesman to remarks. A cancelled
// lookup changes nothing.
void frmSales::LookupBrokerOrSalesMan(bool broker) {
    const LookupChoice chosen =
        RunCodeNameLookup(g_, PartyCodesOfType(broker ? "BR" : "SM"), SystemDatabasePassword(), this);
    if (chosen.code.empty()) return;
    (broker ? txtBrokerCode_ : txtSalesManCode_)->setText(Q(chosen.code));
    (broker ? txtBrokerName_ : txtSalesManName_)->setText(Q(chosen.name));
    (broker ? txtSalesManCode_ : txtRemarks_)->setFocus();
}

void frmSales::LookupRemarks() {
    ExtLookupRequest r;
    r.query.table = "AttributeDtls";
    r.query.columns = {LookupColumn{"AttributeDtls", "AttributeValue", "Remarks", "Remarks", 0, false}};
    r.query.where = {LookupCondition{"AttributeDtls", "AttributeType", LookupOp::Eq, Value("SR")}};
    r.query.sortBy = {LookupField{"AttributeDtls", "AttributeValue"}};
    const std::string chosen = pick(std::move(r), 0).at(0);
    // The chosen text replaces the remarks already in the box, and a cancelled lookup leaves them.
    // The header receives it at the next ReadFields.
    if (!chosen.empty()) txtRemarks_->setText(Q(chosen));
}

// Insert opens the lookup that fits the active column. Setting keyCode to 0 marks the key as used,
// so the grid does not act on it as well.
void frmSales::GridKeyDown(int& keyCode, int) {
    GridModel& m = rules_.Lines();
    if (keyCode != kGridKeyInsert) return;
    const int row = m.ActiveRow();
    if (m.ActiveCol() == sicol::kChallanNo && (Mode() == FormMode::New || Mode() == FormMode::Modify)) {
        keyCode = 0;
        SelectChallan(row);
    } else if (m.ActiveCol() == sicol::kItemCode) {
        keyCode = 0;
        // The item list is looked up by the challan's stock ID, so a row without one has nothing
        // to offer; the clerk is sent to the challan column of the same row.
        if (m.Text(sicol::kStockID, row).empty()) {
            ShowMessage("Please select a valid Challan", Icon::Information);
            m.SetActiveCell(sicol::kChallanNo, row);
            return;
        }
        // Position 1 of the pick doubles as the test for a cancelled choice. Positions 1 and 2
        // arrive as text and are turned into numbers, while 0 and 3 are passed on as they are.
        const auto chosen = pick(rules_.ChallanLineLookup(m.Text(sicol::kStockID, row)), 0);
        if (chosen[1].empty()) return;
        rules_.PickChallanLine(row, PendingChallanLine{chosen[0], GridLeadingNumber(chosen[1]),
                                                       GridLeadingNumber(chosen[2]), chosen[3]});
        ShowFields();
    }
}

// Insert presses the matching lookup button instead of calling the lookup directly. A disabled
// button ignores click(), so while ShowLock holds the party button disabled, the key does nothing
// there.
bool frmSales::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        RunGuarded([&] {
            if (watched == txtInvoiceNo_ && Mode() != FormMode::New) cmdlkupcode_[0]->click();
            if (watched == txtaccount_) cmdlkupcode_[1]->click();
            if (watched == txtBrokerCode_) cmdlkupcode_[3]->click();
            if (watched == txtSalesManCode_) cmdlkupcode_[4]->click();
            if (watched == txtRemarks_) cmdlkupcode_[5]->click();
        });
    }
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            if (watched == txtInvoiceNo_ && Mode() != FormMode::New) {
                // Another number typed over a shown invoice shows that one;
                // the shown number left again is not read afresh, which
                // would drop what the clerk has changed since.
                if (!txtInvoiceNo_->text().isEmpty() && S(txtInvoiceNo_) != rules_.ShownInvoiceNo())
                    ShowInvoice(S(txtInvoiceNo_));
            } else if (watched == txtInvoiceDate_ && Mode() == FormMode::New) {
                // In New the number is proposed from the date, so the date is read first. Just the
                // number box is written back, as the rest of the form has not been asked to
                // change.
                ReadFields();
                rules_.DateLeft();
                txtInvoiceNo_->setText(Q(rules_.header.invoiceNo));
            } else if (watched == txtaccount_ && txtaccount_->isEnabled() && !txtaccount_->isReadOnly()) {
                ReadFields();
                rules_.PartyLeft();
                ShowFields();
            } else if (watched == txtCredit_) {
                ReadFields();
                rules_.CreditLeft();
                ShowFields();
            } else if ((watched == txtBrokerCode_ || watched == txtSalesManCode_) &&
                       static_cast<QWidget*>(watched)->isEnabled()) {
                // The boxes are disabled outside New and Modify, and the test above keeps the
                // rules from running then. ShowFields afterwards brings in the name that belongs
                // to the code.
                ReadFields();
                watched == txtBrokerCode_ ? rules_.BrokerLeft() : rules_.SalesManLeft();
                ShowFields();
            }
        });
    }
    // The event is passed on even when it was handled above, so the boxes keep their normal focus
    // and key behaviour.
    return ScreenFrame::eventFilter(watched, event);
}

void frmSales::closeEvent(QCloseEvent* event) {
    ScreenFrame::closeEvent(event);
    // The base class may refuse to close, so the help panel is reset only once the event is still
    // accepted after it.
    if (event->isAccepted()) emit helpText("Ready");
}

}  // namespace veltrano
