/*
 * Builds the purchase order screen on top of frmOrder: it adds the order type, totals, excise,
 * drafting, dispatch and reference fields, and wires them to PurchaseOrderRules. Data moves in a
 * fixed round: ReadHeader copies the boxes into po_.header, a rule works on that header, and
 * ShowHeader writes the result back over the boxes. Handlers that change the header keep this
 * order, or text typed since the last round would be lost. Lookups put the chosen row through the
 * same round, and the Pick menu fills the order from a reorder list, a sales order or a quotation.
 */
#include "app/orders/frmPurchaseOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "app/core/ZRGBL.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/grid/GridView.h"
#include "app/orders/frmReorderPO.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmExtLookup.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

constexpr int kPurchaseOrderPanel = 14;
// One limit for both the PO header and the PO footer; TextArea cuts anything longer as it is typed
// or pasted.
constexpr int kMaxPrintText = 500;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// rowCount() is one past the last row in use, so each call puts its label and field on a fresh row
// below the earlier ones. The calling order is therefore the order on the page.
void AddRow(QGridLayout* l, QWidget* page, const char* label, QWidget* field) {
    const int r = l->rowCount();
    l->addWidget(new QLabel(label, page), r, 0);
    l->addWidget(field, r, 1);
}

}  // namespace

// The base takes ownership of the rules and keeps them as rules_. Bases are initialised before
// members, so po_ can then be bound to that same object under its real type; the cast holds
// because the object was created as PurchaseOrderRules just above.
frmPurchaseOrder::frmPurchaseOrder(ZRGBL& g, QWidget* parent)
    : frmOrder(g, std::make_unique<PurchaseOrderRules>(g), kPurchaseOrderPanel, parent),
      po_(static_cast<PurchaseOrderRules&>(rules_)) {
    setObjectName("frmPurchaseOrder");
    cmbOrderType_ = new QComboBox(this);
    cmbOrderType_->setObjectName("cmbOrderType");
    cmbOrderType_->addItems({"Stock", "Direct Dispatch", "Direct Dispatch & Billing"});
    lblParty_->setText("Vendor");
    partyNameCaption_ = "Vendor Name";
    // The base's tax button takes a numbered name here, in one series with the lookup buttons of
    // the billing page. Its variable and its place on the screen stay the same.
    cmdTaxLookup_->setObjectName("cmdLookup(5)");
    txtSalesTaxID_->setMaxLength(7);
    head_->addWidget(new QLabel("Order Type", this), 0, 5);
    head_->addWidget(cmbOrderType_, 0, 6);
    // Locked, because the text comes from the rules (refSOText) and ReadHeader does not read it
    // back.
    txtSODtls_ = Box(this, "txtSODtls", 32767, true);
    head_->addWidget(new QLabel("Ref SO", this), 2, 0);
    head_->addWidget(txtSODtls_, 2, 1, 1, 6);

    // The three totals are locked as well: ShowTotals fills them with text worked out by the
    // rules.
    txtTotalQty_ = Box(itemsPage_, "txtTotalQty", 30, true);
    txtDiscountedAmt_ = Box(itemsPage_, "txtDiscountedAmt", 30, true);
    txtTotalAmt_ = Box(itemsPage_, "txtTotalAmt", 30, true);
    itemsLayout_->addWidget(new QLabel("Total Qty.", itemsPage_), 3, 2);
    itemsLayout_->addWidget(txtTotalQty_, 3, 3);
    itemsLayout_->addWidget(new QLabel("Discounted", itemsPage_), 3, 4);
    itemsLayout_->addWidget(txtDiscountedAmt_, 3, 5);
    itemsLayout_->addWidget(new QLabel("Total Amount", itemsPage_), 3, 6);
    itemsLayout_->addWidget(txtTotalAmt_, 3, 7);

    // Commercial terms: the order's value, excise and the sales tax.
    txtPOValue_ = Box(ctermsPage_, "txtPOValue", 20);
    // Stands in for the order-level tax boxes when the company does not use them; the end of the
    // constructor shows one or the other.
    cmdSelectSalesTax_ = new QPushButton("Sales Tax", ctermsPage_);
    cmdSelectSalesTax_->setObjectName("cmdSelectSalesTax");
    // In a dialog, an auto-default button can be pressed by Enter typed in another box; switching
    // this off prevents that.
    cmdSelectSalesTax_->setAutoDefault(false);
    txtExDutyPercent_ = Box(ctermsPage_, "txtExDutyPercent", 10);
    lblExDuty_ = new QLabel("Ex. Duty %", ctermsPage_);
    chkEDGPReqd_ = new QCheckBox("Excise Gatepass Required", ctermsPage_);
    chkEDGPReqd_->setObjectName("chkEDGPReqd");
    ctermsLayout_->addWidget(cmdSelectSalesTax_, 1, 0);
    ctermsLayout_->addWidget(new QLabel("PO Value", ctermsPage_), 1, 2);
    ctermsLayout_->addWidget(txtPOValue_, 1, 3);
    ctermsLayout_->addWidget(lblExDuty_, 3, 0);
    ctermsLayout_->addWidget(txtExDutyPercent_, 3, 1);
    ctermsLayout_->addWidget(chkEDGPReqd_, 3, 2, 1, 2);
    for (QLineEdit* e : {txtPOValue_, txtExDutyPercent_, txtTotalQty_, txtDiscountedAmt_, txtTotalAmt_})
        e->setAlignment(Qt::AlignRight);

    // The page is built here but joins the tabs further down, where the order of the addTab calls
    // fixes its index.
    auto* drafting = new QWidget(tabs_);
    auto* dr = new QGridLayout(drafting);
    txtContactPerson_ = Box(drafting, "txtContactPerson", 50);
    txtDesignation_ = Box(drafting, "txtDesignation", 50);
    txtEnclosure_ = Box(drafting, "txtEnclosure", 50);
    cmbSignatory_ = new QComboBox(drafting);
    cmbSignatory_->setObjectName("cmbSignatory");
    txtPrintHeader_ = TextArea(drafting, "txtPrintHeader", kMaxPrintText);
    txtPrintFooter_ = TextArea(drafting, "txtPrintFooter", kMaxPrintText);
    AddRow(dr, drafting, "PO Header", txtPrintHeader_);
    AddRow(dr, drafting, "PO Footer", txtPrintFooter_);
    AddRow(dr, drafting, "Address To", txtContactPerson_);
    AddRow(dr, drafting, "Designation", txtDesignation_);
    AddRow(dr, drafting, "Enclosure", txtEnclosure_);
    AddRow(dr, drafting, "Signatory", cmbSignatory_);

    auto* billing = new QWidget(tabs_);
    auto* bl = new QGridLayout(billing);
    const auto lookupButton = [billing](const char* name) {
        auto* b = new QPushButton("...", billing);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    txtEDGPPartyCode_ = Box(billing, "txtEDGPPartyCode", 10);
    txtTransporterCode_ = Box(billing, "txtTransporterCode", 10);
    txtBillToCode_ = Box(billing, "txtBillToCode", 10);
    txtDeliveryAt_ = TextArea(billing, "txtDeliveryAt", 255);
    // The three name boxes are locked: a name follows from its code, and ShowHeader fills it after
    // the rules have looked at the code.
    txtEDGPPartyName_ = Box(billing, "txtEDGPPartyName", 32767, true);
    txtTransporterName_ = Box(billing, "txtTransporterName", 32767, true);
    txtBillToName_ = Box(billing, "txtBillToName", 32767, true);
    cmdEDGPLookup_ = lookupButton("cmdLookup(2)");
    cmdBillToLookup_ = lookupButton("cmdLookup(3)");
    cmdCommJVLookup_ = lookupButton("cmdLookup(4)");
    cmdTransporterLookup_ = lookupButton("cmdLookup(6)");
    txtCommAmt_ = Box(billing, "txtCommAmt", 20);
    txtCommJVNo_ = Box(billing, "txtCommJVNo", 10);
    txtCommJVDate_ = DateBox(billing, "txtCommJVDate");
    txtCommJVAmt_ = Box(billing, "txtCommJVAmt", 20, true);
    // The voucher's date and amount come from the posting chosen.
    txtCommJVDate_->setEnabled(false);
    // Lays out code, button and name on one new row and hands back the label, so that a caller can
    // hide the whole row later. Only the Bill To row needs that.
    const auto partyRow = [&](const char* label, QLineEdit* code, QPushButton* button, QLineEdit* name) {
        const int r = bl->rowCount();
        auto* l = new QLabel(label, billing);
        bl->addWidget(l, r, 0);
        bl->addWidget(code, r, 1);
        bl->addWidget(button, r, 2);
        bl->addWidget(name, r, 3, 1, 4);
        return l;
    };
    partyRow("Ex. Duty GP To", txtEDGPPartyCode_, cmdEDGPLookup_, txtEDGPPartyName_);
    lblBillTo_ = partyRow("Bill To", txtBillToCode_, cmdBillToLookup_, txtBillToName_);
    const int cr = bl->rowCount();
    // Listed in reading order, as the loop below places them five to a row. Keeping them together
    // also lets ShowDispatchBilling show or hide the group, captions included, in one pass.
    commissionWidgets_ = {new QLabel("Commission Amt", billing), txtCommAmt_, new QLabel("JV No.", billing),
                          txtCommJVNo_, cmdCommJVLookup_, new QLabel("Date", billing), txtCommJVDate_,
                          new QLabel("Amt", billing), txtCommJVAmt_};
    // With nine widgets, index 4 (the lookup button) ends the first row at column 4, and index 5
    // (the Date caption) starts the second at row cr + 1, column 0.
    for (int i = 0; i < static_cast<int>(commissionWidgets_.size()); ++i)
        bl->addWidget(commissionWidgets_[static_cast<std::size_t>(i)], cr + i / 5, i % 5);
    // The row count is read again because the commission widgets have taken two rows since cr was
    // read.
    const int dr2 = bl->rowCount();
    bl->addWidget(new QLabel("Delivery At", billing), dr2, 0);
    bl->addWidget(txtDeliveryAt_, dr2, 1, 1, 6);
    partyRow("Transporter", txtTransporterCode_, cmdTransporterLookup_, txtTransporterName_);

    auto* refSO = new QWidget(tabs_);
    auto* rl = new QGridLayout(refSO);
    txtCustomerPONo_ = Box(refSO, "txtCustomerPONo", 50);
    txtCustomerPODate_ = DateBox(refSO, "txtCustomerPODate");
    AddRow(rl, refSO, "Customer PO No.", txtCustomerPONo_);
    AddRow(rl, refSO, "Customer PO Date", txtCustomerPODate_);
    // The empty row below the fields takes the spare height, which keeps both fields at the top of
    // the page.
    rl->setRowStretch(rl->rowCount(), 1);
    // FirstControlOfTab refers to these pages by index, so a page added, removed or moved here
    // needs the same change there. The captions count from one: "4 Drafting" is index 3. A double
    // ampersand shows as a single one.
    tabs_->addTab(drafting, "&4 Drafting");
    tabs_->addTab(billing, "&5 Dispatch && Billing");
    tabs_->addTab(refSO, "&6 Ref. SO");

    cmdPick_ = new QPushButton("Pick Using...", this);
    cmdPick_->setObjectName("cmdPick");
    cmdPick_->setAutoDefault(false);
    cmdClearRef_ = new QPushButton("Clear Ref.", this);
    cmdClearRef_->setObjectName("cmdClearRef");
    cmdClearRef_->setAutoDefault(false);
    extraButtons_->addWidget(cmdPick_);
    extraButtons_->addWidget(cmdClearRef_);
    mnuPO_ = new QMenu("PO", this);
    mnuPO_->setObjectName("mnuPO");
    QAction* reorder = mnuPO_->addAction("Reorder");
    reorder->setObjectName("mnuPOReorder");
    QAction* salesOrder = mnuPO_->addAction("Sales Order");
    salesOrder->setObjectName("mnuPOSalesOrder");
    QAction* quotation = mnuPO_->addAction("Quotation");
    quotation->setObjectName("mnuPOQuotation");
    connect(reorder, &QAction::triggered, this, Guard([this] { PickReorder(); }));
    connect(salesOrder, &QAction::triggered, this, Guard([this] { PickSalesOrder(); }));
    connect(quotation, &QAction::triggered, this, Guard([this] { PickQuotation(); }));
    // The point (0, height) is the button's lower left corner, so the menu drops down directly
    // beneath it.
    connect(cmdPick_, &QPushButton::clicked, this,
            Guard([this] { mnuPO_->popup(cmdPick_->mapToGlobal(QPoint(0, cmdPick_->height()))); }));
    // Only the reference box is cleared. Without a ShowHeader call, text typed in the other boxes
    // stays as it is.
    connect(cmdClearRef_, &QPushButton::clicked, this, Guard([this] {
                po_.ClearRef();
                txtSODtls_->clear();
            }));
    connect(cmdSelectSalesTax_, &QPushButton::clicked, this, Guard([this] { SelectSalesTax(); }));
    // A stored order's type runs this too, so a display shows its own fields.
    connect(cmbOrderType_, &QComboBox::currentIndexChanged, this, Guard([this](int type) {
                // A combo box reports -1 when it has no selection; there is no type to act on
                // then.
                if (type < 0) return;
                if (type == 0) tabs_->setCurrentWidget(itemsPage_);
                // Only type 2, Direct Dispatch & Billing, has a party to bill and a commission.
                ShowDispatchBilling(type == 2);
            }));
    // eventFilter handles leaving and the Insert key for the four code boxes, and the rereading of
    // the list for the signatory box.
    for (QWidget* w : std::initializer_list<QWidget*>{txtEDGPPartyCode_, txtBillToCode_, txtTransporterCode_,
                                                      txtCommJVNo_, cmbSignatory_})
        w->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtEDGPPartyCode_, txtBillToCode_, txtTransporterCode_, txtCommJVNo_})
        SetInsertLookupHint(w, kInsertListsHint);
    const std::pair<QPushButton*, std::pair<QLineEdit*, PoParty>> partyButtons[] = {
        {cmdEDGPLookup_, {txtEDGPPartyCode_, PoParty::ExciseGatePass}},
        {cmdBillToLookup_, {txtBillToCode_, PoParty::BillTo}},
        {cmdTransporterLookup_, {txtTransporterCode_, PoParty::Transporter}}};
    // The box and the party kind are copied into each handler, since the table is a local array
    // that is gone once the constructor returns.
    for (const auto& [button, field] : partyButtons)
        connect(button, &QPushButton::clicked, this,
                Guard([this, box = field.first, which = field.second] { PartyListLookup(box, which); }));
    connect(cmdCommJVLookup_, &QPushButton::clicked, this, Guard([this] { CommJVLookup(); }));
    SelectOnEntry({txtPartyCode_, txtEDGPPartyCode_, txtBillToCode_, txtTransporterCode_, txtCommJVNo_});

    // While this is set, eventFilter does not reread the signatory list, which is still being
    // filled.
    loading_ = true;
    // Must come before the lines below, which take the signatories and the company settings from
    // what was loaded.
    RunGuarded([&] { po_.Load(); });
    for (const ComboEntry& e : po_.signatories.entries) cmbSignatory_->addItem(Q(e.text), e.itemData);
    loading_ = false;
    // The order carries one head, or its terms say the tax in words.
    ShowOrderTaxBoxes(po_.settings.orderLevelSalesTax);
    // The reverse of the tax boxes' condition, so the clerk has one way to enter the tax and not
    // both.
    cmdSelectSalesTax_->setVisible(!po_.settings.orderLevelSalesTax);
    for (QWidget* w : std::initializer_list<QWidget*>{lblExDuty_, txtExDutyPercent_, chkEDGPReqd_})
        w->setVisible(po_.settings.orderLevelED);
    // Called directly because the combo box already chose its first entry when its items were
    // added, before the handler was connected. Without this call the Bill To and commission fields
    // would show on a new Stock order.
    ShowDispatchBilling(cmbOrderType_->currentIndex() == 2);
    FinishLayout();
}

// Bill To depends on the order type alone, the commission fields also on the company setting: a
// type 2 order with commission switched off shows Bill To but no commission. Hiding does not clear
// a box, and ReadHeader still reads it.
void frmPurchaseOrder::ShowDispatchBilling(bool visible) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblBillTo_, txtBillToCode_, cmdBillToLookup_, txtBillToName_})
        w->setVisible(visible);
    for (QWidget* w : commissionWidgets_) w->setVisible(visible && po_.settings.commission);
}

// Indexes 3 to 5 are the pages added by this class and follow the order of its addTab calls; lower
// ones go to the base. The reference page returns nullptr, so a click on it names no box to go to.
QWidget* frmPurchaseOrder::FirstControlOfTab(int index) const {
    switch (index) {
    case 3: return txtContactPerson_;
    case 4: return txtEDGPPartyCode_;
    case 5: return nullptr;
    default: return frmOrder::FirstControlOfTab(index);
    }
}

void frmPurchaseOrder::OrderShown() {
    // The combo box signals only a change of type. When one Stock order follows another its
    // handler does not run, so the item page is brought forward here.
    if (cmbOrderType_->currentIndex() == 0) tabs_->setCurrentWidget(itemsPage_);
}

// Adds the chosen tax head to the terms through the rules. An empty first slot means the list was
// closed without a choice. The cursor moves to the commercial terms only when SalesTaxTerm reports
// success.
void frmPurchaseOrder::SelectSalesTax() {
    const auto chosen = lookup(TaxHeadRequest(false), 1);
    if (chosen[0].empty()) return;
    if (po_.SalesTaxTerm(chosen[1], chosen[0])) ssCTerms_->setFocus();
}

// Handles three events before the base sees them: reaching the signatory box, leaving a code box,
// and Insert in a code box. The first two still go on to the base, so the normal focus handling
// continues; a handled Insert stops here.
bool frmPurchaseOrder::eventFilter(QObject* watched, QEvent* event) {
    const std::pair<QLineEdit*, PoParty> parties[] = {{txtEDGPPartyCode_, PoParty::ExciseGatePass},
                                                      {txtBillToCode_, PoParty::BillTo},
                                                      {txtTransporterCode_, PoParty::Transporter}};
    // The list is read again as the clerk comes to it, before it opens.
    if (watched == cmbSignatory_ && !loading_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)) {
        RunGuarded([&] {
            // The current choice is handed over before the refresh, and the selection is taken
            // back from the rules afterwards, as its position in the new list may differ.
            po_.signatories.selected = cmbSignatory_->currentIndex();
            // On false the box keeps its present entries and selection.
            if (!po_.RefreshSignatories()) return;
            // Clearing and refilling would otherwise signal passing selections, first -1 and then
            // the first added entry. The block lasts until this handler returns.
            const QSignalBlocker block(cmbSignatory_);
            cmbSignatory_->clear();
            for (const ComboEntry& e : po_.signatories.entries) cmbSignatory_->addItem(Q(e.text), e.itemData);
            cmbSignatory_->setCurrentIndex(po_.signatories.selected);
        });
    }
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            for (const auto& [box, which] : parties)
                if (watched == box) {
                    // All boxes are read, not just the one being left, because ShowHeader rewrites
                    // every one of them and would put old values over recent typing.
                    ReadHeader();
                    po_.OtherPartyLeft(which);
                    ShowHeader();
                }
            if (watched == txtCommJVNo_) {
                ReadHeader();
                po_.CommJVLeft();
                ShowHeader();
            }
        });
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        for (const auto& [box, which] : parties)
            if (watched == box) {
                RunGuarded([&] { PartyListLookup(box, which); });
                // Returning true consumes the key, so neither the box nor the base acts on Insert
                // a second time.
                return true;
            }
        if (watched == txtCommJVNo_) {
            RunGuarded([&] { CommJVLookup(); });
            return true;
        }
    }
    return frmOrder::eventFilter(watched, event);
}

// Chooses which party types the list offers, then treats the chosen code as if it had been typed
// and the box left.
void frmPurchaseOrder::PartyListLookup(QLineEdit* code, PoParty which) {
    std::vector<std::string> types;
    switch (which) {
    case PoParty::ExciseGatePass:
        // The gate pass party depends on the order type: Stock offers GD, while both direct
        // dispatch types offer BY and CE.
        if (cmbOrderType_->currentIndex() == 0) {
            types = {"GD"};
        } else {
            types = {"BY", "CE"};
        }
        break;
    case PoParty::BillTo: types = {"BY"}; break;
    case PoParty::Transporter: types = {"TR"}; break;
    }
    // Closing the list without a choice ends here, with the header untouched.
    if (!PartyCodeLookup(code, types)) return;
    ReadHeader();
    po_.OtherPartyLeft(which);
    ShowHeader();
}

// Lists the postings of types D and J for the party in the party box, and copies the chosen one
// into the commission voucher fields. The slots of the chosen row follow the order of the columns
// below: 0 voucher number, 1 date, 2 amount, 3 year.
void frmPurchaseOrder::CommJVLookup() {
    Connection& db = *g_.gCompanyDb;
    // The posting table's name comes from the dialect of the connected database, so it is asked
    // for once and used in every column, join and condition.
    const std::string posting = Dialect(db).PostingTable();
    ExtLookupRequest r;
    r.query.table = posting;
    // The condition below is on a party code, but postings carry an account number; the join leads
    // from one to the other.
    r.query.joins = {LookupJoin{"PartyMaster", "AccountCode", posting, "Accountno"}};
    LookupColumn voucher = LookupColumn::Of(posting, "Voucherno");
    voucher.alias = voucher.caption = "VoucherNo";
    LookupColumn year = LookupColumn::Of(posting, "Year");
    year.alias = year.caption = "FinancialYear";
    r.query.columns = {voucher, LookupColumn::Of(posting, "Date"), LookupColumn::Of(posting, "Amount"), year};
    // An In condition takes its candidates from the values list set on the next line, so the
    // single value stays empty.
    LookupCondition type{posting, "Type", LookupOp::In, Value()};
    type.values = {Value("D"), Value("J")};
    // The code is taken from the box itself, since ReadHeader has not run yet and the header may
    // hold an earlier one.
    r.query.where = {type, LookupCondition{"PartyMaster", "PartyCode", LookupOp::Eq, Value(Text(txtPartyCode_))}};
    r.query.sortBy = {LookupField{posting, "Date"}};
    // One filter kind for each column, in the same order; a column added above needs its kind
    // here.
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Number, ExtFilterKind::Number};
    const auto chosen = lookup(std::move(r), 1);
    if (chosen[0].empty()) return;
    // Must run before the voucher fields are set: it copies the old voucher boxes into the header
    // and would undo the choice if it came later.
    ReadHeader();
    PurchaseOrderHeader& h = po_.header;
    h.commJVNo = chosen[0];
    h.commJVDate = ParseDate(chosen[1], "dd/MM/yyyy");
    // The date may arrive in either form: "31/03/2024" is read by the first attempt, "2024-03-31"
    // by this one. If neither fits, the date stays empty.
    if (!h.commJVDate) h.commJVDate = ParseDate(chosen[1], "yyyy-MM-dd");
    // Brought to two decimals, so "1500" is shown as 1500.00.
    h.commJVAmt = FormatNumber(Val(chosen[2]), "0.00");
    // The year has no box on the screen. ReadHeader and ShowHeader pass it by, so it stays in the
    // header as set here.
    h.commJVYear = static_cast<int>(Val(chosen[3]));
    ShowHeader();
}

// Copies what the clerk can enter, plus the voucher's date and amount, from the boxes to the
// rules. The party names, the reference text and the voucher's year are not read; for those the
// header is the source.
void frmPurchaseOrder::ReadHeader() {
    PurchaseOrderHeader& h = po_.header;
    h.poNo = Text(txtNo_);
    h.date = ReadDate();
    // No selection (-1) counts as type 0, Stock.
    h.orderType = std::max(0, cmbOrderType_->currentIndex());
    h.partyCode = Text(txtPartyCode_);
    h.poValue = Text(txtPOValue_);
    h.contactPerson = Text(txtContactPerson_);
    h.designation = Text(txtDesignation_);
    h.enclosure = Text(txtEnclosure_);
    // The signatory is kept as a position in the rules' list and not as a header field, so the box
    // and that list must hold the same entries in the same order.
    po_.signatories.selected = cmbSignatory_->currentIndex();
    h.printHeader = txtPrintHeader_->toPlainText().toStdString();
    h.printFooter = txtPrintFooter_->toPlainText().toStdString();
    h.edgpPartyCode = Text(txtEDGPPartyCode_);
    h.transporterCode = Text(txtTransporterCode_);
    h.billToCode = Text(txtBillToCode_);
    h.deliveryAt = txtDeliveryAt_->toPlainText().toStdString();
    h.customerPONo = Text(txtCustomerPONo_);
    h.customerPODate = DateOf(txtCustomerPODate_);
    h.exDutyPercent = Text(txtExDutyPercent_);
    h.edgpReqd = chkEDGPReqd_->isChecked();
    h.commAmt = Text(txtCommAmt_);
    h.commJVNo = Text(txtCommJVNo_);
    h.commJVDate = DateOf(txtCommJVDate_);
    h.commJVAmt = Text(txtCommJVAmt_);
}

// Overwrites every header box with the rules' values, including the names found for the codes.
// Call it after ReadHeader and the rule, or typed text that has not been read is lost.
void frmPurchaseOrder::ShowHeader() {
    const PurchaseOrderHeader& h = po_.header;
    txtNo_->setText(Q(h.poNo));
    ShowDate(h.date);
    // A changed type runs the combo box's handler at once, in the middle of this copy. That
    // handler switches the tab and the visible fields and does not read the header, so the boxes
    // not yet filled do not matter to it.
    cmbOrderType_->setCurrentIndex(h.orderType);
    txtPartyCode_->setText(Q(h.partyCode));
    txtPartyName_->setText(Q(h.partyName));
    txtPOValue_->setText(Q(h.poValue));
    txtContactPerson_->setText(Q(h.contactPerson));
    txtDesignation_->setText(Q(h.designation));
    txtEnclosure_->setText(Q(h.enclosure));
    cmbSignatory_->setCurrentIndex(po_.signatories.selected);
    txtPrintHeader_->setPlainText(Q(h.printHeader));
    txtPrintFooter_->setPlainText(Q(h.printFooter));
    txtEDGPPartyCode_->setText(Q(h.edgpPartyCode));
    txtTransporterCode_->setText(Q(h.transporterCode));
    txtBillToCode_->setText(Q(h.billToCode));
    txtEDGPPartyName_->setText(Q(h.edgpPartyName));
    txtTransporterName_->setText(Q(h.transporterName));
    txtBillToName_->setText(Q(h.billToName));
    txtDeliveryAt_->setPlainText(Q(h.deliveryAt));
    txtCustomerPONo_->setText(Q(h.customerPONo));
    SetDate(txtCustomerPODate_, h.customerPODate);
    txtExDutyPercent_->setText(Q(h.exDutyPercent));
    chkEDGPReqd_->setChecked(h.edgpReqd);
    txtCommAmt_->setText(Q(h.commAmt));
    txtCommJVNo_->setText(Q(h.commJVNo));
    SetDate(txtCommJVDate_, h.commJVDate);
    txtCommJVAmt_->setText(Q(h.commJVAmt));
    txtSODtls_->setText(Q(h.refSOText));
}

void frmPurchaseOrder::ShowTotals() {
    txtTotalQty_->setText(Q(po_.TotalQty()));
    txtDiscountedAmt_->setText(Q(po_.DiscountedAmt()));
    txtTotalAmt_->setText(Q(po_.TotalAmt()));
}

// Switches the fields this class adds. The voucher date is left out on purpose of its rule: it is
// disabled in the constructor, and listing it here would open it for typing. The Pick button
// follows the mode in EnterMode instead.
void frmPurchaseOrder::SetHeaderEditable(bool editable) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmbOrderType_, txtPOValue_, txtContactPerson_, txtDesignation_, txtEnclosure_,
             cmbSignatory_, txtPrintHeader_, txtPrintFooter_, txtEDGPPartyCode_, txtTransporterCode_, txtBillToCode_,
             txtDeliveryAt_, txtCustomerPONo_, txtCustomerPODate_, txtExDutyPercent_, chkEDGPReqd_, txtCommAmt_,
             txtCommJVNo_, cmdClearRef_, cmdEDGPLookup_, cmdBillToLookup_, cmdCommJVLookup_, cmdTransporterLookup_})
        w->setEnabled(editable);
}

// The base goes first, so that the two settings below stand whatever it does to the grid and
// buttons. A new order hides the delivery date column, and picking from another document is
// possible only while the order is new.
void frmPurchaseOrder::EnterMode(FormMode mode) {
    frmOrder::EnterMode(mode);
    po_.Items().SetColumnHidden(pocol::kDeliveryDate, mode == FormMode::New);
    cmdPick_->setEnabled(mode == FormMode::New);
}

void frmPurchaseOrder::PartyLeft() { po_.PartyLeft(); }

// The rule works on the header, so the chosen code is stored there first and then checked just as
// a typed one is.
void frmPurchaseOrder::PartyChosen(const std::string& code) {
    po_.header.partyCode = code;
    po_.PartyLeft();
}

void frmPurchaseOrder::PickReorder() {
    // The reorder dialog works on the same rules object, so the typed header has to be there
    // before it opens.
    ReadHeader();
    frmReorderPO pick(g_, po_, this);
    pick.exec();
    // exec() returns once the dialog is closed; the items may have changed by then, so the totals
    // are shown afresh.
    ShowTotals();
}

// The list comes first, so closing it leaves the order as it was. After a choice the steps depend
// on their order: read the typed fields, clear what a pick replaces, fill from the sales order,
// then show the result.
void frmPurchaseOrder::PickSalesOrder() {
    const auto chosen = lookup(SalesOrderListRequest(g_.gDocSortOn, "Stock"), 0);
    if (chosen[0].empty()) return;
    ReadFields();
    po_.ClearForPick();
    // Slot 5 is the sixth column of the list, the sales order's id.
    po_.PickFromSO(chosen[5], "");
    ShowFields();
    txtDate_->setFocus();
}

// Follows the same steps as PickSalesOrder with a quotation as the source; here the id is in slot
// 3, the fourth column.
void frmPurchaseOrder::PickQuotation() {
    const auto chosen = lookup(QuotationListRequest(g_.gDocSortOn), 0);
    if (chosen[0].empty()) return;
    ReadFields();
    po_.ClearForPick();
    po_.PickFromQuotation(chosen[3]);
    ShowFields();
    txtDate_->setFocus();
}

// Ties the screen to its menu entry. The window gets a function instead of a finished screen, so
// the constructor and its loading run only when that function is called.
void RegisterPurchaseOrderScreen(zrmdi& window) {
    window.RegisterScreen("mnuTPOrder", [](zrmdi& w) -> QWidget* { return new frmPurchaseOrder(w.Context()); });
}

}  // namespace veltrano
