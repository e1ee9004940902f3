#include "app/sales/frmServices.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/DocNoScheme.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Receipts.h"
#include "app/sales/InvoiceShared.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/frmInvoiceScreens.h"
#include "app/settings/Parameter.h"
#include "app/shell/ScreenWidgets.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/zrlookup.h"
#include "app/tax/TaxEditors.h"
#include "app/tax/TaxHeadRules.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/ui/ComboData.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WholeTextOnFocus.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

std::optional<Date> DateOfBox(const NullableDateEdit* box) {
    const QDate d = box->Value();
    return d.isValid() ? std::optional<Date>(Date::FromParts(d.year(), d.month(), d.day())) : std::nullopt;
}

void ShowDate(NullableDateEdit* box, const std::optional<Date>& d) {
    if (d)
        box->SetValue(QDate(d->Year(), d->Month(), d->Day()));
    else
        box->Clear();
}

constexpr int kGeneralTab = 3;

}  // namespace

frmServices::frmServices(ZRGBL& g, std::string invoiceKind, QWidget* parent)
    : ScreenFrame("Services Invoice ", parent), g_(g), rules_(g, std::move(invoiceKind)) {
    setObjectName("frmServices");
    SetTag(Q(rules_.KindTitle()));
    txtInvoiceNo_ = NamedField(this, "txtInvoiceNo");
    txtInvoiceDate_ = new QDateTimeEdit(this);
    txtInvoiceDate_->setObjectName("txtInvoiceDate");
    txtInvoiceDate_->setDisplayFormat("dd/MM/yyyy HH:mm");
    lblChallanNo_ = new QLabel("Challan No.", this);
    lblChallanNo_->setObjectName("lblChallanNo");
    txtChallanNo_ = NamedField(this, "txtChallanNo");
    lblChallanDate_ = new QLabel("Date", this);
    lblChallanDate_->setObjectName("lblChallanDate");
    txtChallanDate_ = NamedDateBox(this, "txtChallanDate");
    cmbSalesAccount_ = new QComboBox(this);
    cmbSalesAccount_->setObjectName("cmbSalesAccount");
    txtaccount_ = NamedField(this, "txtaccount");
    txtaccountname_ = NamedField(this, "txtaccountname", true);
    txtaccountbalance_ = NamedField(this, "txtaccountbalance", true);
    for (int i = 0; i < 6; ++i) {
        cmdlkupcode_[i] = NamedButton(this, "cmdlkupcode", "...");
        cmdlkupcode_[i]->setProperty("index", i);
    }
    tabSales_ = new QTabWidget(this);
    tabSales_->setObjectName("tabSales");
    ssServices_ = new GridView(rules_.Lines(), this);
    ssServices_->setObjectName("ssServices");
    ssTotal_ = new GridView(rules_.Totals(), this);
    ssTotal_->setObjectName("ssTotal");
    txtTotalQty_ = NamedField(this, "txtTotalQty", true);
    txtTotalAmt_ = NamedField(this, "txtTotalAmt", true);
    txtCredit_ = NamedField(this, "txtCredit");
    txtDueDate_ = NamedField(this, "txtDueDate", true);
    txtAmtRcd_ = NamedField(this, "txtAmtRcd", true);
    txtOrderNo_ = NamedField(this, "txtOrderNo");
    txtOrderDate_ = NamedDateBox(this, "txtOrderDate");
    txtBrokerCode_ = NamedField(this, "txtBrokerCode");
    txtBrokerName_ = NamedField(this, "txtBrokerName", true);
    txtSalesManCode_ = NamedField(this, "txtSalesManCode");
    txtSalesManName_ = NamedField(this, "txtSalesManName", true);
    txtRemarks_ = NamedField(this, "txtRemarks");
    txtTransporterCode_ = NamedField(this, "txtTransporterCode");
    txtTransporterName_ = NamedField(this, "txtTransporterName", true);
    txtLRNo_ = NamedField(this, "txtLRNo");
    txtLRDate_ = NamedDateBox(this, "txtLRDate");
    txtFreight_ = NamedField(this, "txtFreight");
    MakeInvoiceButtons(*this, g, cmdOK_, cmdCancel_, cmdPrint_, cmdOptions_, cmdAddRow_, cmdDeleteRow_,
                       cmdShowReceiptDetails_);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel("In&voice No.", this), 0, 0);
    head->addWidget(txtInvoiceNo_, 0, 1);
    head->addWidget(cmdlkupcode_[0], 0, 2);
    head->addWidget(new QLabel("Date", this), 0, 3);
    head->addWidget(txtInvoiceDate_, 0, 4);
    head->addWidget(lblChallanNo_, 1, 0);
    head->addWidget(txtChallanNo_, 1, 1);
    head->addWidget(lblChallanDate_, 1, 3);
    head->addWidget(txtChallanDate_, 1, 4);
    head->addWidget(new QLabel("Sales &A/c.", this), 2, 0);
    head->addWidget(cmbSalesAccount_, 2, 1, 1, 4);
    head->addWidget(new QLabel("&Party Code", this), 3, 0);
    head->addWidget(txtaccount_, 3, 1);
    head->addWidget(cmdlkupcode_[1], 3, 2);
    head->addWidget(txtaccountname_, 3, 3);
    head->addWidget(txtaccountbalance_, 3, 4);

    auto* lines = new QWidget(this);
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->addWidget(ssServices_, 1);
    auto* linesFoot = new QHBoxLayout;
    linesFoot->addWidget(cmdAddRow_);
    linesFoot->addWidget(cmdDeleteRow_);
    linesFoot->addStretch();
    linesFoot->addWidget(new QLabel("Total Qty.", this));
    linesFoot->addWidget(txtTotalQty_);
    linesFoot->addWidget(new QLabel("Inv.  Amount", this));
    linesFoot->addWidget(txtTotalAmt_);
    linesLayout->addLayout(linesFoot);
    auto* charges = new QWidget(this);
    auto* chargesLayout = new QGridLayout(charges);
    chargesLayout->addWidget(ssTotal_, 0, 0, 1, 2);
    chargesLayout->addWidget(cmdlkupcode_[2], 1, 0);
    lblTaxBooking_ = TaxBookingLabel(this);
    chargesLayout->addWidget(lblTaxBooking_, 1, 1);
    QWidget* receivable = ReceivablePage(this, {txtCredit_, txtDueDate_, txtAmtRcd_, cmdShowReceiptDetails_});
    QWidget* general = GeneralPage(this, {txtOrderNo_, txtOrderDate_, txtBrokerCode_, cmdlkupcode_[3], txtBrokerName_,
                                          txtSalesManCode_, cmdlkupcode_[4], txtSalesManName_, txtRemarks_});
    transporterTab_ = new QWidget(this);
    auto* trLayout = new QGridLayout(transporterTab_);
    trLayout->addWidget(new QLabel("Transporter", this), 0, 0);
    trLayout->addWidget(txtTransporterCode_, 0, 1);
    trLayout->addWidget(cmdlkupcode_[5], 0, 2);
    trLayout->addWidget(txtTransporterName_, 0, 3);
    trLayout->addWidget(new QLabel("LR No.", this), 1, 0);
    trLayout->addWidget(txtLRNo_, 1, 1);
    trLayout->addWidget(new QLabel("Date", this), 1, 2);
    trLayout->addWidget(txtLRDate_, 1, 3);
    trLayout->addWidget(new QLabel("Freight", this), 2, 0);
    trLayout->addWidget(txtFreight_, 2, 1);
    const bool free = rules_.FreeDescription();
    tabSales_->addTab(lines, free ? "&1 Item" : "&1 Services");
    tabSales_->addTab(charges, "&2 Charges");
    tabSales_->addTab(receivable, "&3 Receivable");
    tabSales_->addTab(general, "&4 General");
    tabSales_->addTab(transporterTab_, "&5 Transporter");
    tabSales_->setTabVisible(4, free);
    for (QWidget* w : std::initializer_list<QWidget*>{lblChallanNo_, txtChallanNo_, lblChallanDate_, txtChallanDate_})
        w->setVisible(free);

    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    buttons->addStretch();
    for (QPushButton* b : {cmdOK_, cmdCancel_, cmdPrint_, cmdOptions_}) buttons->addWidget(b);
    // From the party Tab goes on into the lines and past their row buttons
    // to the tax head (eventFilter); the head's list buttons are reached by
    // Insert or F4 from their boxes, and the pages by the Alt digits their
    // captions mark: the page tabs as a stop of Tab led back into the lines.
    setTabOrder(txtaccount_, ssServices_);
    setTabOrder(ssServices_, cmdAddRow_);
    setTabOrder(cmdAddRow_, cmdDeleteRow_);
    cmdDeleteRow_->installEventFilter(this);
    for (int i : {0, 1}) cmdlkupcode_[i]->setFocusPolicy(Qt::ClickFocus);
    tabSales_->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(tabSales_, 1);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    runReport = RunInvoiceReport;
    preview = [this] { return PreviewPressedFor(this); };
    chooseStationery = StationeryDialog(this);
    // The print stands for the saved message; without it the rules show
    // theirs.
    rules_.printAfterSave = [this](const std::string& no) {
        if (!SaveAndPrintPressedFor(this) || Mode() == FormMode::Delete) return false;
        txtInvoiceNo_->setText(Q(no));
        PrintInvoice();
        return true;
    };

    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));

    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { PrintInvoice(); }));
    connect(cmdOptions_, &QPushButton::clicked, this, Guard([this] {
                Parameter settings(g_, this);
                settings.exec();
            }));
    connect(cmdShowReceiptDetails_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                ShowInvoiceReceipts(g_, rules_.header.invoiceNo, rules_.header.invoiceDate.value_or(Date()));
            }));
    connect(cmdlkupcode_[0], &QPushButton::clicked, this, Guard([this] { LookupInvoice(); }));
    connect(cmdlkupcode_[1], &QPushButton::clicked, this, Guard([this] { LookupParty(); }));
    connect(cmdlkupcode_[2], &QPushButton::clicked, this, Guard([this] { LookupTaxHead(); }));
    for (int i = 3; i <= 5; ++i)
        connect(cmdlkupcode_[i], &QPushButton::clicked, this, Guard([this, i] { LookupPartyOfType(i); }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                const int row = std::max(1, rules_.Lines().ActiveRow());
                rules_.InsertRowAt(row);
                ShowFields();
                ssServices_->setFocus();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                rules_.DeleteRowAt(rules_.Lines().ActiveRow());
                ShowFields();
                ssServices_->setFocus();
            }));
    connect(cmbSalesAccount_, qOverload<int>(&QComboBox::activated), this,
            Guard([this](int) { rules_.SetSalesAccountCode(SalesAccountOfEntry(cmbSalesAccount_->currentText())); }));
    connect(tabSales_, &QTabWidget::currentChanged, this, Guard([this](int tab) {
                if (rules_.Clearing() || (Mode() != FormMode::New && Mode() != FormMode::Modify)) return;
                QWidget* first[] = {ssServices_, ssTotal_, txtCredit_, txtOrderNo_, nullptr};
                if (tab >= 0 && tab < 5 && first[tab]) first[tab]->setFocus();
            }));
    rules_.Totals().Events().change = [this, chain = rules_.Totals().Events().change](int col, int row) {
        RunGuarded([&] {
            if (chain) chain(col, row);
            txtTotalAmt_->setText(Q(rules_.header.totalAmt));
        });
    };
    for (QWidget* w : std::initializer_list<QWidget*>{txtInvoiceNo_, txtInvoiceDate_, txtaccount_, txtCredit_,
                                                       txtBrokerCode_, txtSalesManCode_, txtTransporterCode_})
        w->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtaccount_, txtBrokerCode_, txtSalesManCode_, txtTransporterCode_})
        SetInsertLookupHint(w, kInsertListsHint);
    // The broker and sales man boxes keep the cursor where it lands.
    SelectWholeTextOnFocus(this, {txtInvoiceNo_, txtaccount_, txtCredit_, txtTransporterCode_});

    RunGuarded([&] {
        FillSalesAccountBox(g_, *cmbSalesAccount_);
        // The installation's defaults: the sales account of services at
        // opening, the one of sales and the service tax head at clearing.
        RegHandle services = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\Services");
        if (services != 0) {
            const std::string code = RegModule::ReadRegistryString(services, "Sales Account");
            RegModule::CloseRegistryKey(services);
            SelectSalesAccountEntry(*cmbSalesAccount_, code);
            rules_.SetSalesAccountCode(SalesAccountOfEntry(cmbSalesAccount_->currentText()));
        }
        RegHandle sales = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\Sales");
        if (sales != 0) {
            rules_.defaultSalesAccount = RegModule::ReadRegistryString(sales, "Services Account");
            rules_.defaultTaxId = RegModule::ReadRegistryString(sales, "ServiceTaxID");
            RegModule::CloseRegistryKey(sales);
        }
        // Past the year's end the dates proposed are its last day.
        rules_.header.invoiceDate = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, true), "dd/MM/yyyy HH:mm");
        rules_.header.orderDate = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), "dd/MM/yyyy");
    });
    if (!rules_.header.invoiceDate) rules_.header.invoiceDate = Date::Now();
    ShowFields();
    cmdOK_->setEnabled(false);
    EnableEntry(false);
    if (g_.gSecurityActive) RunGuarded([&] { RegisterRights(); });
}

frmServices::~frmServices() {
    // The views observe the models: they go before the models do.
    delete ssServices_;
    delete ssTotal_;
}

void frmServices::ReadFields() {
    ServicesHeader& h = rules_.header;
    h.invoiceNo = S(txtInvoiceNo_);
    h.invoiceDate = FromQDateTime(txtInvoiceDate_->dateTime());
    h.challanNo = S(txtChallanNo_);
    h.challanDate = DateOfBox(txtChallanDate_);
    h.party = S(txtaccount_);
    h.credit = S(txtCredit_);
    h.orderNo = S(txtOrderNo_);
    h.orderDate = DateOfBox(txtOrderDate_);
    h.brokerCode = S(txtBrokerCode_);
    h.salesManCode = S(txtSalesManCode_);
    h.remarks = S(txtRemarks_);
    h.transporterCode = S(txtTransporterCode_);
    h.lrNo = S(txtLRNo_);
    h.lrDate = DateOfBox(txtLRDate_);
    h.freight = S(txtFreight_);
}

void frmServices::ShowFields() {
    const ServicesHeader& h = rules_.header;
    txtInvoiceNo_->setText(Q(h.invoiceNo));
    txtInvoiceDate_->setDateTime(ToQDateTime(h.invoiceDate));
    txtChallanNo_->setText(Q(h.challanNo));
    ShowDate(txtChallanDate_, h.challanDate);
    txtaccount_->setText(Q(h.party));
    txtaccountname_->setText(Q(h.partyName));
    txtaccountbalance_->setText(Q(h.partyBalance));
    txtCredit_->setText(Q(h.credit));
    txtDueDate_->setText(Q(h.dueDate));
    txtAmtRcd_->setText(Q(h.amountReceived));
    txtOrderNo_->setText(Q(h.orderNo));
    ShowDate(txtOrderDate_, h.orderDate);
    txtBrokerCode_->setText(Q(h.brokerCode));
    txtBrokerName_->setText(Q(h.brokerName));
    txtSalesManCode_->setText(Q(h.salesManCode));
    txtSalesManName_->setText(Q(h.salesManName));
    txtRemarks_->setText(Q(h.remarks));
    txtTransporterCode_->setText(Q(h.transporterCode));
    txtTransporterName_->setText(Q(h.transporterName));
    txtLRNo_->setText(Q(h.lrNo));
    ShowDate(txtLRDate_, h.lrDate);
    txtFreight_->setText(Q(h.freight));
    txtTotalQty_->setText(Q(h.totalQty));
    txtTotalAmt_->setText(Q(h.totalAmt));
    SelectSalesAccountEntry(*cmbSalesAccount_, rules_.SalesAccountCode());
    lblTaxBooking_->setText(Q(TaxBookingNotice(rules_.CurrentTax(), TaxBookingSide::Sales)));
    ShowLock();
}

void frmServices::EnableEntry(bool enabled) {
    for (int t = 0; t < 3; ++t) tabSales_->setTabEnabled(t, true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtInvoiceDate_, txtChallanNo_, txtChallanDate_, txtaccount_, txtCredit_, txtOrderNo_, txtOrderDate_,
             txtBrokerCode_, cmdlkupcode_[3], txtSalesManCode_, cmdlkupcode_[4], txtRemarks_, cmdAddRow_,
             cmdDeleteRow_, cmdlkupcode_[2], txtTransporterCode_, cmdlkupcode_[5], txtLRNo_, txtLRDate_, txtFreight_})
        w->setEnabled(enabled);
    cmdlkupcode_[1]->setEnabled(Mode() != FormMode::Inquiry);
    const GridMode mode = enabled ? GridMode::Normal : GridMode::ReadOnlyRowSelect;
    rules_.Lines().SetMode(mode);
    rules_.Totals().SetMode(mode);
    cmdPrint_->setEnabled(Mode() != FormMode::New && printAllowed_);
}

void frmServices::ShowLock() {
    cmdOK_->setEnabled(rules_.OkEnabled());
    if (Mode() == FormMode::Delete || Mode() == FormMode::Inquiry) return;
    const bool locked = rules_.Locked();
    txtInvoiceDate_->setEnabled(!locked);
    txtaccount_->setReadOnly(locked);
    cmdlkupcode_[1]->setEnabled(!locked && Mode() != FormMode::Inquiry);
    for (int t = 0; t < 3; ++t) tabSales_->setTabEnabled(t, !locked);
}

void frmServices::RefreshLists() {
    RefillKeepingChoice(cmbSalesAccount_, [this](QComboBox& box) { FillSalesAccountBox(g_, box); });
}

void frmServices::EnterMode(FormMode mode) {
    WaitCursor wait;
    ReadFields();
    rules_.SetMode(mode);
    EnableEntry(mode == FormMode::New || mode == FormMode::Modify);
    cmdlkupcode_[0]->setVisible(mode != FormMode::New);
    cmdlkupcode_[1]->setVisible(mode == FormMode::New || mode == FormMode::Modify);
    tabSales_->setCurrentIndex(0);
    ShowFields();
    txtInvoiceNo_->setFocus();
}

void frmServices::DisplayRecord(const QString& voucherNo) {
    ReadFields();
    rules_.DisplayRecord(voucherNo.toStdString());
    ShowFields();
    // The lock opens the General tab once, as it is applied: refreshing the
    // fields later (leaving a transporter box) leaves the clerk's tab alone.
    if (rules_.Locked() && (Mode() == FormMode::New || Mode() == FormMode::Modify))
        tabSales_->setCurrentIndex(kGeneralTab);
    if (rules_.LastFocus() == ServicesFocus::InvoiceNo)
        // After the box's own focus change, when it is the box being left.
        QTimer::singleShot(0, txtInvoiceNo_, Guard([this] { txtInvoiceNo_->setFocus(); }));
}

void frmServices::Ok() {
    if (busy_) return;
    const bool committed = RunInvoiceOk(*this, busy_, *cmdOK_, [this] {
        ReadFields();
        const bool saved = rules_.Ok();
        ShowFields();
        return saved;
    });
    if (committed)
        // A new invoice follows from its date (the number is proposed on
        // leaving it); a change or deletion from the next number.
        (Mode() == FormMode::New ? static_cast<QWidget*>(txtInvoiceDate_) : txtInvoiceNo_)->setFocus();
    else
        FocusAfterRefusal();
}

void frmServices::FocusAfterRefusal() {
    switch (rules_.LastFocus()) {
        case ServicesFocus::InvoiceNo: txtInvoiceNo_->setFocus(); break;
        case ServicesFocus::InvoiceDate: txtInvoiceDate_->setFocus(); break;
        case ServicesFocus::SalesAccount: cmbSalesAccount_->setFocus(); break;
        case ServicesFocus::Party: txtaccount_->setFocus(); break;
        case ServicesFocus::Lines:
            tabSales_->setCurrentIndex(0);
            ssServices_->setFocus();
            break;
        case ServicesFocus::TaxHead:
            tabSales_->setCurrentIndex(1);
            cmdlkupcode_[2]->setFocus();
            break;
        case ServicesFocus::None: break;
    }
}

void frmServices::PrintInvoice() {
    ReadFields();
    PrintInvoiceDocument(g_, rules_.InvoiceKind(), S(txtInvoiceNo_), rules_.header.invoiceDate.value_or(Date::Now()),
                         preview(), chooseStationery, [this](ReportRequest& report) {
                             report.SetPrintAllowed(printAllowed_);
                             runReport(report);
                         });
}

void frmServices::ReduceByPercent() {
    RunGuarded([&] {
        ReadFields();
        rules_.ReduceByPercent();
        ShowFields();
    });
}

void frmServices::RegisterRights() {
    ApplyInvoiceScreenRights(g_, *this, rules_.ScreenProgramId(), cmdPrint_, printAllowed_, txtInvoiceNo_,
                             cmdlkupcode_[0]);
}

ExtLookupRequest frmServices::InvoiceLookup() const {
    ExtLookupRequest r;
    r.query.table = "InvoiceHeader";
    LookupColumn party{"Party", "Accounttitle", "AccountTitle", "AccountTitle", 0, false};
    LookupColumn sales{"SalesAccount", "Accounttitle", "Sales Account", "Sales Account", 0, false};
    r.query.columns = {LookupColumn::Of("InvoiceHeader", "InvoiceNo"), LookupColumn::Of("InvoiceHeader", "InvoiceDate"),
                       party, sales};
    r.query.joins = {LookupJoin{"AccountMaster", "Accountcode", "InvoiceHeader", "PartyCode", {}, "Party"},
                     LookupJoin{"AccountMaster", "Accountcode", "InvoiceHeader", "SalesAccount", {}, "SalesAccount"}};
    r.query.where = {
        LookupCondition{"InvoiceHeader", "Year", LookupOp::Eq, Value(static_cast<long long>(g_.gYearCode))},
        LookupCondition{"InvoiceHeader", "InvoiceType", LookupOp::Eq, Value(rules_.InvoiceKind())}};
    r.query.sortBy = {LookupField{"InvoiceHeader", g_.gDocSortOn == 0 ? "InvoiceNo" : "InvoiceDate"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

// The services list leaves the credit days out: a pick here does not take them.
ExtLookupRequest frmServices::PartyLookup() const { return InvoicePartyLookup(false); }

ExtLookupRequest frmServices::TaxHeadLookup() const {
    ExtLookupRequest r;
    r.query.table = "SalesTaxMaster";
    for (const char* c : {"SalesTax", "Rate", "Form", "Surcharge", "TurnoverTax", "TaxID"})
        r.query.columns.push_back(LookupColumn::Of("SalesTaxMaster", c));
    r.query.where = {LookupCondition{"SalesTaxMaster", "Status", LookupOp::Eq, Value("Y")}};
    r.query.sortBy = {LookupField{"SalesTaxMaster", "SalesTax"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Number, ExtFilterKind::Text, ExtFilterKind::Number,
                     ExtFilterKind::Number, ExtFilterKind::Text};
    return r;
}

void frmServices::LookupInvoice() {
    const std::string chosen = RunExtLookup(g_, InvoiceLookup(), 0, this).at(0);
    if (chosen.empty()) return;
    txtInvoiceNo_->setText(Q(chosen));
    DisplayRecord(QString());
    if (Mode() != FormMode::Modify)
        ssServices_->setFocus();
    else if (rules_.GeneralOnly())
        txtOrderNo_->setFocus();
    else
        txtInvoiceDate_->setFocus();
}

void frmServices::LookupParty() {
    const auto chosen = RunExtLookup(g_, PartyLookup(), 1, this);
    if (chosen.at(0).empty()) return;
    ReadFields();
    rules_.header.party = chosen.at(0);
    rules_.PartyLeft();
    ShowFields();
    tabSales_->setCurrentIndex(0);
    ssServices_->setFocus();
}

void frmServices::LookupTaxHead() {
    const std::string chosen = RunExtLookup(g_, TaxHeadLookup(), 1, this).at(5);
    if (chosen.empty()) return;
    ReadFields();
    rules_.ChooseTaxHead(chosen);
    ShowFields();
    // The head's row of the charges, which may stand below those in sight.
    ssTotal_->scrollTo(ssTotal_->IndexOf(sitot::kDesc, sitot::kSalesTax));
    ssTotal_->setFocus();
}

void frmServices::LookupPartyOfType(int index) {
    static const char* const kTypes[] = {"BR", "SM", "TR"};
    QLineEdit* const codes[] = {txtBrokerCode_, txtSalesManCode_, txtTransporterCode_};
    QLineEdit* const names[] = {txtBrokerName_, txtSalesManName_, txtTransporterName_};
    QWidget* const next[] = {txtSalesManCode_, txtRemarks_, txtLRNo_};
    const int i = index - 3;
    const LookupChoice chosen = RunCodeNameLookup(g_, PartyCodesOfType(kTypes[i]), SystemDatabasePassword(), this);
    if (chosen.code.empty()) return;
    codes[i]->setText(Q(chosen.code));
    names[i]->setText(Q(chosen.name));
    next[i]->setFocus();
}

bool frmServices::eventFilter(QObject* watched, QEvent* event) {
    // Tab from the lines' last stop goes on to the Charges page, onto the
    // tax head's list button: the head is the one thing there an invoice
    // needs, and the page's tab is no stop of Tab.
    if (watched == cmdDeleteRow_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            cmdlkupcode_[2]->isEnabled() && tabSales_->isTabEnabled(1)) {
            RunGuarded([this] {
                tabSales_->setCurrentIndex(1);
                cmdlkupcode_[2]->setFocus(Qt::TabFocusReason);
            });
            return true;
        }
    }
    // F4 in a box with a list opens the list, as Insert does: the main
    // window's F4 (Select Company) would take the clerk out of the invoice.
    const bool listBox = watched == txtaccount_ || watched == txtBrokerCode_ || watched == txtSalesManCode_ ||
                         watched == txtTransporterCode_ || (watched == txtInvoiceNo_ && Mode() != FormMode::New);
    if (listBox && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            key->accept();
            if (event->type() == QEvent::ShortcutOverride) return true;
            QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
            eventFilter(watched, &insert);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        RunGuarded([&] {
            if (watched == txtInvoiceNo_ && Mode() != FormMode::New) cmdlkupcode_[0]->click();
            if (watched == txtaccount_) cmdlkupcode_[1]->click();
            if (watched == txtBrokerCode_) cmdlkupcode_[3]->click();
            if (watched == txtSalesManCode_) cmdlkupcode_[4]->click();
            if (watched == txtTransporterCode_) cmdlkupcode_[5]->click();
        });
    }
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            if (watched == txtInvoiceNo_ && Mode() != FormMode::New) {
                // Another number typed over a shown invoice shows that one;
                // the shown number left again is not read afresh, which
                // would drop what the clerk has changed since.
                if (!txtInvoiceNo_->text().isEmpty() && S(txtInvoiceNo_) != rules_.ShownInvoiceNo())
                    DisplayRecord(QString());
                return;
            }
            if (watched == txtInvoiceDate_) {
                if (Mode() != FormMode::New) return;
                ReadFields();
                rules_.DateLeft();
                txtInvoiceNo_->setText(Q(rules_.header.invoiceNo));
                return;
            }
            if (watched == txtaccount_ && (!txtaccount_->isEnabled() || txtaccount_->isReadOnly())) return;
            ReadFields();
            if (watched == txtaccount_) rules_.PartyLeft();
            if (watched == txtCredit_) rules_.CreditLeft();
            if (watched == txtBrokerCode_) rules_.BrokerLeft();
            if (watched == txtSalesManCode_) rules_.SalesManLeft();
            if (watched == txtTransporterCode_) rules_.TransporterLeft();
            ShowFields();
        });
    }
    return ScreenFrame::eventFilter(watched, event);
}

void frmServices::SetReduceButton(bool visible) {
    if (zrmdi* w = zrmdi::Of(this)) w->SetReduceByPercentVisible(visible);
}

void frmServices::showEvent(QShowEvent* event) {
    ScreenFrame::showEvent(event);
    // The main window's "Apply Tax Exclusive Rate" serves this screen while
    // it is the active one; the window itself hides the button for screens
    // that do not offer it.
    zrmdi* w = zrmdi::Of(this);
    if (!w || !w->MdiArea()) return;
    auto isThis = [this](const QMdiSubWindow* sub) { return sub && sub->widget() == this; };
    if (!watchingActivation_) {
        watchingActivation_ = true;
        connect(w->MdiArea(), &QMdiArea::subWindowActivated, this, Guard([this, isThis](QMdiSubWindow* sub) {
                    if (isThis(sub)) SetReduceButton(true);
                }));
    }
    if (isThis(w->MdiArea()->activeSubWindow())) SetReduceButton(true);
}

void frmServices::closeEvent(QCloseEvent* event) {
    ScreenFrame::closeEvent(event);
    if (!event->isAccepted()) return;
    SetReduceButton(false);
    emit helpText("Ready");
}

}  // namespace veltrano
