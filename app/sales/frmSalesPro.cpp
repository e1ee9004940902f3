#include "app/sales/frmSalesPro.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/core/DocNoScheme.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/ScreenWidgets.h"
#include "app/shell/clsFormControl.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/frmInvoiceScreens.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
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
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"

namespace veltrano {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }
std::string S(const QPlainTextEdit* e) { return e->toPlainText().toStdString(); }

QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    LimitTextLength(e, maxLength);
    return e;
}

std::optional<Date> FromQ(const QDate& d) {
    if (!d.isValid()) return std::nullopt;
    return Date::FromParts(d.year(), d.month(), d.day());
}

QDate ToQ(const std::optional<Date>& d) { return d ? QDate(d->Year(), d->Month(), d->Day()) : QDate(); }

// Moves the focus only to a field the clerk can reach.
void FocusIfOpen(QWidget* w) {
    if (w && w->isEnabled() && w->isVisible()) w->setFocus();
}

}  // namespace

frmSalesPro::frmSalesPro(ZRGBL& g, QWidget* parent)
    : ScreenFrame(SalesProRules::kTitle, parent), g_(g), rules_(g) {
    setObjectName("frmSalesPro");
    txtInvoiceNo_ = Field(this, "txtInvoiceNo", 20);
    txtInvoiceDate_ = new QDateEdit(this);
    txtInvoiceDate_->setObjectName("txtInvoiceDate");
    txtInvoiceDate_->setDisplayFormat("dd/MM/yyyy");
    txtaccount_ = Field(this, "txtaccount", 10);
    txtaccountname_ = Field(this, "txtaccountname", 0, true);
    for (int i = 0; i < 5; ++i) {
        cmdlkupcode_[i] = NamedButton(this, "cmdlkupcode", i == 2 ? "&..." : "...");
        cmdlkupcode_[i]->setProperty("index", i);
    }
    tabSales_ = new QTabWidget(this);
    tabSales_->setObjectName("tabSales");
    ssSalesPro_ = new GridView(rules_.Lines(), this);
    ssSalesPro_->setObjectName("ssSalesPro");
    ssTotal_ = new GridView(rules_.Totals(), this);
    ssTotal_->setObjectName("ssTotal");
    chkDisplaySpecs_ = new QCheckBox("Display Complete Specification", this);
    chkDisplaySpecs_->setObjectName("chkDisplaySpecs");
    txtTotalQty_ = Field(this, "txtTotalQty", 0, true);
    txtTotalAmt_ = Field(this, "txtTotalAmt", 0, true);
    txtSTForm_ = Field(this, "txtSTForm", 0, true);
    txtCredit_ = Field(this, "txtCredit", 10);
    txtCredit_->setAlignment(Qt::AlignRight);
    txtDueDate_ = Field(this, "txtDueDate", 10, true);
    txtDueDate_->setAlignment(Qt::AlignRight);
    txtOrderNo_ = Field(this, "txtOrderNo", 50);
    txtOrderDate_ = new NullableDateEdit(this);
    txtOrderDate_->setObjectName("txtOrderDate");
    txtBrokerCode_ = Field(this, "txtBrokerCode", 7);
    txtBrokerName_ = Field(this, "txtBrokerName", 0, true);
    txtSalesManCode_ = Field(this, "txtSalesManCode", 7);
    txtSalesManName_ = Field(this, "txtSalesManName", 0, true);
    txtRemarks_ = Memo(this, "txtRemarks", 255);
    txtUnRegPartyName_ = Field(this, "txtUnRegPartyName", 50);
    txtUnRegPartyAddr_ = Memo(this, "txtUnRegPartyAddr", 255);
    cmdOK_ = NamedButton(this, "cmdOK", "O&K");
    cmdCancel_ = NamedButton(this, "cmdCancel", "&Cancel");
    cmdPrint_ = NamedButton(this, "cmdPrint", "&Print");
    cmdImport_ = NamedButton(this, "cmdImport", "Import");
    cmdOptions_ = NamedButton(this, "cmdOptions", "Options");
    cmdOptions_->setVisible(false);
    cmdAddRow_ = NamedButton(this, "cmdAddRow", "Add Row");
    cmdDeleteRow_ = NamedButton(this, "cmdDeleteRow", "Delete Row");
    SetCancelButton(cmdCancel_);
    SetCloseSetting([&g] { return g.gFormCloseCnf; });

    auto* head = new QGridLayout;
    head->addWidget(new QLabel("Pro In&v No.", this), 0, 0);
    head->addWidget(txtInvoiceNo_, 0, 1);
    head->addWidget(cmdlkupcode_[0], 0, 2);
    head->addWidget(new QLabel("Date", this), 0, 3);
    head->addWidget(txtInvoiceDate_, 0, 4);
    head->addWidget(new QLabel("&Party Code", this), 1, 0);
    head->addWidget(txtaccount_, 1, 1);
    head->addWidget(cmdlkupcode_[1], 1, 2);
    head->addWidget(txtaccountname_, 1, 3, 1, 2);

    QWidget* items =
        ItemsPage(this, {ssSalesPro_, cmdAddRow_, cmdDeleteRow_, chkDisplaySpecs_, txtTotalQty_, txtTotalAmt_});
    auto* charges = new QWidget(this);
    auto* chargesLayout = new QGridLayout(charges);
    chargesLayout->addWidget(ssTotal_, 0, 0, 1, 3);
    chargesLayout->addWidget(new QLabel("S.T. Form", this), 1, 0);
    chargesLayout->addWidget(txtSTForm_, 1, 1);
    chargesLayout->addWidget(cmdlkupcode_[2], 1, 2);
    QWidget* receivable = ReceivablePage(this, {txtCredit_, txtDueDate_});
    QWidget* general = GeneralPage(this, {txtOrderNo_, txtOrderDate_, txtBrokerCode_, cmdlkupcode_[3], txtBrokerName_,
                                          txtSalesManCode_, cmdlkupcode_[4], txtSalesManName_, txtRemarks_});
    auto* party = new QWidget(this);
    auto* partyLayout = new QGridLayout(party);
    partyLayout->addWidget(new QLabel("Party Name", this), 0, 0);
    partyLayout->addWidget(txtUnRegPartyName_, 0, 1);
    partyLayout->addWidget(new QLabel("Address", this), 1, 0);
    partyLayout->addWidget(txtUnRegPartyAddr_, 1, 1);
    tabSales_->addTab(items, "&1 Items");
    tabSales_->addTab(charges, "&2 Charges");
    tabSales_->addTab(receivable, "&3 Receivable");
    tabSales_->addTab(general, "&4 General");
    tabSales_->addTab(party, "&5 Party Details");

    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    buttons->addStretch();
    for (QPushButton* b : {cmdOK_, cmdCancel_, cmdPrint_, cmdImport_, cmdOptions_}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(tabSales_, 1);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    runReport = RunPlainReport;
    preview = [this] { return PreviewPressedFor(this); };
    chooseStationery = StationeryDialog(this);
    chooseQuotation = [this] { return LookupQuotation(); };
    rules_.cleared = [this] { tabSales_->setCurrentIndex(0); };
    rules_.printAfterSave = [this](const std::string& number) {
        const zrmdi* w = zrmdi::Of(this);
        if (!w || !w->SaveAndPrintPressed() || !printAllowed_) return;
        txtInvoiceNo_->setText(Q(number));
        PrintProforma();
    };

    OfferItemLookup(rules_.Lines(),
                    {pcol::kItemCode, [this] { return Mode() == FormMode::New || Mode() == FormMode::Modify; },
                     [this](int row, const PickedItem& item) { ItemPicked(row, item); }},
                    g_, this);
    // The charges follow every line change on the screen too.
    auto lineChange = rules_.Lines().Events().change;
    rules_.Lines().Events().change = [this, lineChange](int col, int row) {
        RunGuarded([&] {
            lineChange(col, row);
            txtTotalQty_->setText(Q(rules_.header.totalQty));
            txtTotalAmt_->setText(Q(rules_.header.totalAmt));
        });
    };
    auto totalChange = rules_.Totals().Events().change;
    rules_.Totals().Events().change = [this, totalChange](int col, int row) {
        RunGuarded([&] {
            totalChange(col, row);
            txtTotalAmt_->setText(Q(rules_.header.totalAmt));
        });
    };
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { PrintProforma(); }));
    connect(cmdImport_, &QPushButton::clicked, this, Guard([this] { ImportFromQuotation(); }));
    connect(cmdlkupcode_[0], &QPushButton::clicked, this, Guard([this] { LookupNumber(); }));
    connect(cmdlkupcode_[1], &QPushButton::clicked, this, Guard([this] { LookupParty(); }));
    connect(cmdlkupcode_[2], &QPushButton::clicked, this, Guard([this] { LookupTaxHead(); }));
    connect(cmdlkupcode_[3], &QPushButton::clicked, this, Guard([this] { LookupBrokerOrSalesMan(true); }));
    connect(cmdlkupcode_[4], &QPushButton::clicked, this, Guard([this] { LookupBrokerOrSalesMan(false); }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.InsertRowAt(std::max(1, rules_.Lines().ActiveRow()));
                ssSalesPro_->setFocus();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteRowAt(rules_.Lines().ActiveRow());
                ShowFields();
                ssSalesPro_->setFocus();
            }));
    connect(chkDisplaySpecs_, &QCheckBox::clicked, this, Guard([this](bool on) { rules_.ShowCompleteSpecs(on); }));
    connect(tabSales_, &QTabWidget::tabBarClicked, this, Guard([this](int tab) {
                if (Mode() != FormMode::New && Mode() != FormMode::Modify) return;
                QWidget* targets[] = {ssSalesPro_, ssTotal_, txtCredit_, txtOrderNo_};
                if (tab >= 0 && tab < 4) FocusIfOpen(targets[tab]);
            }));
    for (QWidget* w : std::initializer_list<QWidget*>{txtInvoiceNo_, txtInvoiceDate_, txtaccount_, txtCredit_,
                                                       txtBrokerCode_, txtSalesManCode_})
        w->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtaccount_, txtBrokerCode_, txtSalesManCode_})
        SetInsertLookupHint(w, kInsertListsHint);

    rules_.readDefaultTaxId = [] {
        RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\Sales");
        if (key == 0) return std::string();
        std::string id = RegModule::ReadRegistryString(key, "SalesTaxID");
        RegModule::CloseRegistryKey(key);
        return id;
    };
    RunGuarded([&] {
        rules_.header.invoiceDate = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), kDatePattern);
    });
    ShowFields();
    txtOrderDate_->SetValue(ToQ(rules_.header.invoiceDate));
    cmdOK_->setEnabled(false);
    EnableFields(false);
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights(); });
}

frmSalesPro::~frmSalesPro() {
    // The views observe the models: they go before the models do.
    delete ssSalesPro_;
    delete ssTotal_;
}

void frmSalesPro::ReadFields() {
    ProformaHeader& h = rules_.header;
    h.invoiceNo = S(txtInvoiceNo_);
    h.invoiceDate = FromQ(txtInvoiceDate_->date());
    h.party = S(txtaccount_);
    h.credit = S(txtCredit_);
    h.orderNo = S(txtOrderNo_);
    h.orderDate = FromQ(txtOrderDate_->Value());
    h.brokerCode = S(txtBrokerCode_);
    h.salesManCode = S(txtSalesManCode_);
    h.remarks = S(txtRemarks_);
    h.unRegPartyName = S(txtUnRegPartyName_);
    h.unRegPartyAddr = S(txtUnRegPartyAddr_);
}

void frmSalesPro::ShowFields() {
    const ProformaHeader& h = rules_.header;
    txtInvoiceNo_->setText(Q(h.invoiceNo));
    if (h.invoiceDate) txtInvoiceDate_->setDate(ToQ(h.invoiceDate));
    txtaccount_->setText(Q(h.party));
    txtaccountname_->setText(Q(h.partyName));
    txtCredit_->setText(Q(h.credit));
    txtDueDate_->setText(Q(h.dueDate));
    txtOrderNo_->setText(Q(h.orderNo));
    if (h.orderDate)
        txtOrderDate_->SetValue(ToQ(h.orderDate));
    else
        txtOrderDate_->Clear();
    txtBrokerCode_->setText(Q(h.brokerCode));
    txtBrokerName_->setText(Q(h.brokerName));
    txtSalesManCode_->setText(Q(h.salesManCode));
    txtSalesManName_->setText(Q(h.salesManName));
    txtRemarks_->setPlainText(Q(h.remarks));
    txtUnRegPartyName_->setText(Q(h.unRegPartyName));
    txtUnRegPartyAddr_->setPlainText(Q(h.unRegPartyAddr));
    txtSTForm_->setText(Q(h.stForm));
    txtTotalQty_->setText(Q(h.totalQty));
    txtTotalAmt_->setText(Q(h.totalAmt));
}

void frmSalesPro::EnableFields(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtInvoiceDate_, txtaccount_, txtCredit_, txtOrderNo_, txtOrderDate_, txtBrokerCode_, cmdlkupcode_[3],
             txtSalesManCode_, cmdlkupcode_[4], txtRemarks_, txtUnRegPartyName_, txtUnRegPartyAddr_, cmdAddRow_,
             cmdDeleteRow_, cmdlkupcode_[2], cmdlkupcode_[1]})
        w->setEnabled(enabled);
    const GridMode mode = enabled ? GridMode::Normal : GridMode::ReadOnlyRowSelect;
    rules_.Lines().SetMode(mode);
    rules_.Totals().SetMode(mode);
    cmdPrint_->setEnabled(Mode() != FormMode::New && printAllowed_);
}

void frmSalesPro::EnterMode(FormMode mode) {
    WaitCursor wait;
    rules_.SetMode(mode);
    const bool entry = mode == FormMode::New || mode == FormMode::Modify;
    cmdlkupcode_[0]->setVisible(mode != FormMode::New);
    cmdlkupcode_[1]->setVisible(entry);
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    EnableFields(entry);
    ShowFields();
    txtOrderDate_->Clear();
    FocusIfOpen(txtInvoiceNo_);
}

void frmSalesPro::MoveFocus() {
    switch (rules_.LastFocus()) {
        case ProformaFocus::InvoiceNo: FocusIfOpen(txtInvoiceNo_); break;
        case ProformaFocus::InvoiceDate: FocusIfOpen(txtInvoiceDate_); break;
        case ProformaFocus::Party: FocusIfOpen(txtaccount_); break;
        case ProformaFocus::Lines:
            tabSales_->setCurrentIndex(0);
            FocusIfOpen(ssSalesPro_);
            break;
        case ProformaFocus::None: break;
    }
}

void frmSalesPro::Ok() {
    if (busy_) return;
    const bool done = RunInvoiceOk(*this, busy_, *cmdOK_, [this] {
        ReadFields();
        const bool saved = rules_.Ok();
        ShowFields();
        if (saved && Mode() == FormMode::New) txtOrderDate_->Clear();
        return saved;
    });
    cmdOK_->setEnabled(Mode() != FormMode::Inquiry);
    if (done)
        FocusIfOpen(Mode() == FormMode::New ? static_cast<QWidget*>(txtInvoiceDate_) : txtInvoiceNo_);
    else
        MoveFocus();
}

void frmSalesPro::PrintProforma() {
    ReadFields();
    ReportRequest report;
    const auto chooser = chooseStationery;
    if (!rules_.PreparePrint(report, chooser, preview())) return;
    SetMachinePrinter(report);
    report.SetPrintAllowed(printAllowed_);
    runReport(report);
}

void frmSalesPro::ImportFromQuotation() {
    const std::string id = chooseQuotation();
    if (id.empty()) return;
    ReadFields();
    rules_.ImportQuotation(id);
    ShowFields();
    txtOrderDate_->Clear();
}

std::string frmSalesPro::LookupQuotation() {
    ExtLookupRequest r;
    r.query.table = "Quotation";
    r.query.columns = {LookupColumn{"Quotation", "QuotationNo", "QuotationNo", "QuotationNo", 0, false},
                       LookupColumn{"Quotation", "QuotationDate", "QuotationDate", "QuotationDate", 0, false},
                       LookupColumn{"PartyMaster", "PartyName", "PartyName", "PartyName", 0, false},
                       LookupColumn{"Quotation", "QuotationID", "QuotationID", "QuotationID", 0, false},
                       LookupColumn{"Quotation", "UnRegPartyName", "Unregistered PartyName", "UnRegPartyName", 0,
                                    false}};
    r.query.joins = {LookupJoin{"PartyMaster", "PartyCode", "Quotation", "PartyCode"}};
    r.query.sortBy = {LookupField{"Quotation", "QuotationDate"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text,
                     ExtFilterKind::Text};
    const auto chosen = RunExtLookup(g_, std::move(r), 0, this);
    return chosen.at(0).empty() ? std::string() : chosen.at(3);
}

void frmSalesPro::LookupNumber() {
    ExtLookupRequest r;
    r.query.table = "ProInvHdr";
    r.query.columns = {LookupColumn{"ProInvHdr", "InvoiceNo", "InvoiceNo", "InvoiceNo", 0, false},
                       LookupColumn{"ProInvHdr", "InvoiceDate", "InvoiceDate", "InvoiceDate", 0, false},
                       LookupColumn{"PartyMaster", "PartyName", "PartyName", "PartyName", 0, false},
                       LookupColumn{"ProInvHdr", "UnRegPartyName", "Unregistered PartyName", "UnRegPartyName", 0,
                                    false}};
    r.query.joins = {LookupJoin{"PartyMaster", "PartyCode", "ProInvHdr", "PartyCode"}};
    r.query.where = {LookupCondition{"ProInvHdr", "Year", LookupOp::Eq, Value(static_cast<long long>(g_.gYearCode))}};
    r.query.sortBy = {LookupField{"ProInvHdr", g_.gDocSortOn != 0 ? "InvoiceDate" : "InvoiceNo"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text};
    const std::string chosen = RunExtLookup(g_, std::move(r), 0, this).at(0);
    if (chosen.empty()) return;
    rules_.header.invoiceNo = chosen;
    rules_.DisplayProforma();
    ShowFields();
    if (Mode() == FormMode::Modify)
        FocusIfOpen(txtInvoiceDate_);
    else
        FocusIfOpen(ssSalesPro_);
}

void frmSalesPro::LookupParty() {
    ExtLookupRequest r;
    r.query.table = "PartyMaster";
    r.query.columns = {LookupColumn{"PartyMaster", "PartyCode", "PartyCode", "PartyCode", 0, false},
                       LookupColumn{"PartyMaster", "PartyName", "PartyName", "PartyName", 0, false}};
    r.query.where = {LookupCondition{"PartyMaster", "PartyType", LookupOp::Eq, Value("BY")}};
    r.query.sortBy = {LookupField{"PartyMaster", "PartyName"}};
    const std::string chosen = RunExtLookup(g_, std::move(r), 1, this).at(0);
    if (chosen.empty()) return;
    ReadFields();
    rules_.PartyChosen(chosen);
    ShowFields();
    tabSales_->setCurrentIndex(0);
    FocusIfOpen(ssSalesPro_);
}

void frmSalesPro::LookupTaxHead() {
    ExtLookupRequest r;
    r.query.table = "SalesTaxMaster";
    for (const char* c : {"SalesTax", "Rate", "Form", "TaxID"})
        r.query.columns.push_back(LookupColumn{"SalesTaxMaster", c, c, c, 0, false});
    r.query.where = {LookupCondition{"SalesTaxMaster", "Status", LookupOp::Eq, Value("Y")}};
    r.query.sortBy = {LookupField{"SalesTaxMaster", "SalesTax"}};
    const auto chosen = RunExtLookup(g_, std::move(r), 1, this);
    if (chosen.at(0).empty()) return;
    ReadFields();
    rules_.TaxHeadChosen(chosen.at(0), Val(chosen.at(1)), chosen.at(2), chosen.at(3));
    ShowFields();
    // The head's row of the charges, which may stand below those in sight.
    ssTotal_->scrollTo(ssTotal_->IndexOf(sitot::kDesc, sitot::kSalesTax));
    FocusIfOpen(ssTotal_);
}

void frmSalesPro::LookupBrokerOrSalesMan(bool broker) {
    const LookupChoice chosen =
        RunCodeNameLookup(g_, PartyCodesOfType(broker ? "BR" : "SM"), SystemDatabasePassword(), this);
    if (chosen.code.empty()) return;
    (broker ? txtBrokerCode_ : txtSalesManCode_)->setText(Q(chosen.code));
    (broker ? txtBrokerName_ : txtSalesManName_)->setText(Q(chosen.name));
    FocusIfOpen(broker ? static_cast<QWidget*>(txtSalesManCode_) : txtRemarks_);
}

void frmSalesPro::ItemPicked(int row, const PickedItem& item) {
    GridModel& m = rules_.Lines();
    const std::string code(TrimBlanks(item.code));
    if (!code.empty()) {
        rules_.DisplayItem(row, ToUpperAscii(code));
        rules_.ComputeLine(row);
        m.SetActiveCell(pcol::kQty, row);
        ssSalesPro_->setFocus();
    }
    if (row == m.MaxRows()) m.SetMaxRows(row + 1);
}

void frmSalesPro::ApplyRights() {
    std::vector<ScreenControl> controls = ModeButtonRights(*this);
    controls.push_back({ScreenControl::Kind::CommandButton, "P", [this](bool on) {
                            printAllowed_ = on;
                            cmdPrint_->setEnabled(on);
                        }});
    g_.ApplyScreenRights(controls, SalesProRules::kProgramId, SystemDatabasePassword());
    const bool inquiry = ModeButton(FormMode::Inquiry)->isEnabled();
    cmdlkupcode_[0]->setEnabled(inquiry);
    txtInvoiceNo_->setEnabled(inquiry);
    cmdImport_->setEnabled(ModeButton(FormMode::New)->isEnabled());
}

bool frmSalesPro::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn &&
        (watched == txtInvoiceNo_ || watched == txtaccount_ || watched == txtCredit_)) {
        // Queued: a focusing click would otherwise put the cursor back.
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress && watched == txtaccount_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        RunGuarded([&] {
            if (watched == txtInvoiceNo_ && Mode() != FormMode::New) cmdlkupcode_[0]->click();
            if (watched == txtaccount_) cmdlkupcode_[1]->click();
            if (watched == txtBrokerCode_) cmdlkupcode_[3]->click();
            if (watched == txtSalesManCode_) cmdlkupcode_[4]->click();
        });
    }
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            if (watched == txtInvoiceNo_ && Mode() != FormMode::New) {
                if (S(txtInvoiceNo_).empty()) return;
                ReadFields();
                const bool shown = rules_.DisplayProforma();
                ShowFields();
                if (!shown) FocusIfOpen(txtInvoiceNo_);
            } else if (watched == txtInvoiceDate_ && Mode() == FormMode::New) {
                ReadFields();
                rules_.DateLeft();
                txtInvoiceNo_->setText(Q(rules_.header.invoiceNo));
            } else if (watched == txtaccount_ && txtaccount_->isEnabled()) {
                ReadFields();
                rules_.PartyLeft();
                ShowFields();
            } else if (watched == txtBrokerCode_ || watched == txtSalesManCode_) {
                ReadFields();
                watched == txtBrokerCode_ ? rules_.BrokerLeft() : rules_.SalesManLeft();
                ShowFields();
            } else if (watched == txtCredit_) {
                ReadFields();
                rules_.CreditLeft();
                ShowFields();
            }
        });
    }
    return ScreenFrame::eventFilter(watched, event);
}

void frmSalesPro::closeEvent(QCloseEvent* event) {
    ScreenFrame::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

void RegisterSalesProScreen(zrmdi& window) {
    window.RegisterScreen("mnuTSSalesPro", [](zrmdi& w) -> QWidget* { return new frmSalesPro(w.Context()); });
}

}  // namespace veltrano
