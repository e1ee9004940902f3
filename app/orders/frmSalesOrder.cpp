/*
 * Builds the sales order screen on top of the shared order frame and moves values between its
 * boxes and the header held by the sales order rules. Most edits follow one path: ReadHeader
 * copies the boxes into the header, a rules call works on it, and ShowHeader writes the result
 * back. Reading first matters, because ShowHeader overwrites the boxes and would lose text not yet
 * read. The loading_ flag keeps the commission basis handler quiet while the code itself fills the
 * screen. The dispatch and channel parties share one index from 0 to 5 across all their arrays.
 */
#include "app/orders/frmSalesOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/core/ZRGBL.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmExtLookup.h"
#include "common/Numbers.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

constexpr int kSalesOrderPanel = 16;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The position in this list is the party's number everywhere: it picks the button name, the label,
// the code and name boxes and the header fields, and is cast to SoParty. A new or moved party has
// to change in all of those places together.
const char* const kPartyNames[] = {"DispatchTo", "Transporter", "SalesMan", "Broker", "CommAgent", "Vendor"};
// The lookup buttons of the party fields, numbered with the screen's others
// (0 the order, 1 the customer, 6 the order-level tax).
const char* const kPartyButtons[] = {"cmdLookup(2)", "cmdLookup(3)", "cmdLookup(4)",
                                     "cmdLookup(7)", "cmdLookup(5)", "cmdLookup(8)"};

}  // namespace

// The base class receives the SalesOrderRules and is constructed first, so the downcast of rules_
// is valid and so_ is simply a typed reference to the same object.
frmSalesOrder::frmSalesOrder(ZRGBL& g, QWidget* parent)
    : frmOrder(g, std::make_unique<SalesOrderRules>(g), kSalesOrderPanel, parent),
      so_(static_cast<SalesOrderRules&>(rules_)) {
    setObjectName("frmSalesOrder");
    cmbOrderType_ = new QComboBox(this);
    cmbOrderType_->setObjectName("cmbOrderType");
    // The position is what the header stores as orderType, so Regular is 0 and Direct Dispatch &
    // Billing is 2. Reordering the items would change the meaning of stored numbers.
    cmbOrderType_->addItems({"Regular", "Direct Dispatch", "Direct Dispatch & Billing"});
    txtPartyPONo_ = Box(this, "txtPartyPONo", 50);
    txtPartyPODate_ = new NullableDateEdit(this);
    txtPartyPODate_->setObjectName("txtPartyPODate");
    txtDeliveryDate_ = new NullableDateEdit(this);
    txtDeliveryDate_->setObjectName("txtDeliveryDate");
    cmdTaxLookup_->setObjectName("cmdLookup(6)");
    head_->addWidget(new QLabel("Order Type", this), 0, 5);
    head_->addWidget(cmbOrderType_, 0, 6);
    head_->addWidget(new QLabel("PO No.", this), 2, 0);
    head_->addWidget(txtPartyPONo_, 2, 1, 1, 2);
    head_->addWidget(new QLabel("Date", this), 2, 3);
    head_->addWidget(txtPartyPODate_, 2, 4);
    head_->addWidget(new QLabel("Delivery Date", this), 2, 5);
    head_->addWidget(txtDeliveryDate_, 2, 6);

    txtTotalQty_ = Box(itemsPage_, "txtTotalQty", 30, true);
    txtTotalAmt_ = Box(itemsPage_, "txtTotalAmt", 30, true);
    itemsLayout_->addWidget(new QLabel("Total Qty.", itemsPage_), 3, 2);
    itemsLayout_->addWidget(txtTotalQty_, 3, 3);
    itemsLayout_->addWidget(new QLabel("Total Amount", itemsPage_), 3, 4);
    itemsLayout_->addWidget(txtTotalAmt_, 3, 5);
    chkEDGPReqd_ = new QCheckBox("Excise Gatepass Required", ctermsPage_);
    chkEDGPReqd_->setObjectName("chkEDGPReqd");
    ctermsLayout_->addWidget(chkEDGPReqd_, 1, 0);

    auto* dispatch = new QWidget(tabs_);
    auto* channel = new QWidget(tabs_);
    auto* dl = new QGridLayout(dispatch);
    auto* cl = new QGridLayout(channel);
    const char* labels[] = {"Dispatch To", "Transporter", "Sales Man", "&Broker", "Agent", "Vendor"};
    for (int i = 0; i < 6; ++i) {
        // Dispatch To, Transporter and Vendor go on the dispatch page; Sales Man, Broker and Agent
        // go on the channel page.
        QWidget* page = i == 0 || i == 1 || i == 5 ? dispatch : channel;
        QGridLayout* l = page == dispatch ? dl : cl;
        // The salesman's and broker's codes are the shorter ones.
        const int length = i == 2 || i == 3 ? 7 : 10;
        codes_[i] = Box(page, (std::string("txt") + kPartyNames[i] + "Code").c_str(), length);
        names_[i] = Box(page, (std::string("txt") + kPartyNames[i] + "Name").c_str(), 32767, true);
        partyButtons_[i] = new QPushButton("...", page);
        partyButtons_[i]->setObjectName(kPartyButtons[i]);
        partyButtons_[i]->setAutoDefault(false);
        // The heading must be added before row is computed: it takes a row of its own, so
        // rowCount() then puts the agent on the line below it.
        if (i == 4) l->addWidget(new QLabel("Commission", page), l->rowCount(), 0);
        const int row = l->rowCount();
        l->addWidget(new QLabel(labels[i], page), row, 0);
        l->addWidget(codes_[i], row, 1);
        l->addWidget(partyButtons_[i], row, 2);
        l->addWidget(names_[i], row, 3, 1, 3);
        // The filter gives each code box its two behaviours in eventFilter: checking the code on
        // leaving, and opening the lookup on Insert.
        codes_[i]->installEventFilter(this);
        SetInsertLookupHint(codes_[i], kInsertListsHint);
        connect(partyButtons_[i], &QPushButton::clicked, this, Guard([this, i] { OtherPartyLookup(i); }));
    }
    txtDeliveryAt_ = TextArea(dispatch, "txtDeliveryAt", 255);
    dl->addWidget(new QLabel("Delivery At", dispatch), dl->rowCount(), 0);
    // The label just added has already extended the grid, so rowCount() - 1 is the label's own
    // row.
    dl->addWidget(txtDeliveryAt_, dl->rowCount() - 1, 1, 1, 5);
    cmbCommBasis_ = new QComboBox(channel);
    cmbCommBasis_->setObjectName("cmbCommBasis");
    // The index is cast straight to CommBasis, here and in ReadHeader, so the items must stay in
    // the order of that enum.
    cmbCommBasis_->addItems({"NA", "Fixed", "Percentage", "Transfer Price"});
    txtCommRate_ = Box(channel, "txtCommRate", 10);
    txtCommAmt_ = Box(channel, "txtCommAmt", 10);
    txtRateDiff_ = Box(channel, "txtRateDiff", 10, true);
    for (QLineEdit* e : {txtCommRate_, txtCommAmt_, txtRateDiff_, txtTotalQty_, txtTotalAmt_})
        e->setAlignment(Qt::AlignRight);
    const int r = cl->rowCount();
    cl->addWidget(new QLabel("Basis", channel), r, 0);
    cl->addWidget(cmbCommBasis_, r, 1);
    lblCommRate_ = new QLabel("Rate", channel);
    lblCommAmt_ = new QLabel("Amount", channel);
    lblRateDiff_ = new QLabel("Rate Diff", channel);
    lblCommRate_->setObjectName("lblCommRate");
    lblCommAmt_->setObjectName("lblCommAmt");
    lblRateDiff_->setObjectName("lblRateDiff");
    cl->addWidget(lblCommRate_, r + 1, 0);
    cl->addWidget(txtCommRate_, r + 1, 1);
    cl->addWidget(lblCommAmt_, r + 1, 2);
    cl->addWidget(txtCommAmt_, r + 1, 3);
    cl->addWidget(lblRateDiff_, r + 2, 0);
    cl->addWidget(txtRateDiff_, r + 2, 1);
    tabs_->addTab(dispatch, "&4 Dispatch && Transporter");
    tabs_->addTab(channel, "&5 Channel");
    cmdPick_ = new QPushButton("Pick Using...", this);
    cmdPick_->setObjectName("cmdPick");
    cmdPick_->setAutoDefault(false);
    extraButtons_->addWidget(cmdPick_);
    txtCommRate_->installEventFilter(this);
    txtCommAmt_->installEventFilter(this);
    SelectOnEntry({txtPartyCode_, codes_[0], codes_[1], codes_[2], codes_[3], codes_[4], codes_[5], txtCommRate_,
                   txtCommAmt_, txtPartyPONo_});

    connect(cmdPick_, &QPushButton::clicked, this, Guard([this] { PickQuotation(); }));
    // Runs for the user's choice, not while a header is being shown. The typed rate and amount are
    // read first, so the rules see them and ShowHeader does not put older values back.
    connect(cmbCommBasis_, &QComboBox::currentIndexChanged, this, Guard([this](int index) {
                if (loading_ || index < 0) return;
                ReadHeader();
                so_.CommBasisChanged(static_cast<CommBasis>(index));
                ShowHeader();
            }));
    // The flag is up during the load so that a basis change caused by it does not read half-filled
    // boxes into the header.
    loading_ = true;
    RunGuarded([&] { so_.Load(); });
    loading_ = false;
    FinishLayout();
}

// Copies the boxes into the header without checking them. The customer's name and the rate
// difference are not read back; those pass only from the header to the screen.
void frmSalesOrder::ReadHeader() {
    SalesOrderHeader& h = so_.header;
    h.soNo = Text(txtNo_);
    h.date = ReadDate();
    // A combo with nothing selected gives -1, which is stored as 0, Regular. The commission basis
    // below is treated the same way and falls back to its first entry.
    h.orderType = std::max(0, cmbOrderType_->currentIndex());
    h.partyCode = Text(txtPartyCode_);
    h.partyPONo = Text(txtPartyPONo_);
    h.partyPODate = DateOf(txtPartyPODate_);
    h.deliveryDate = DateOf(txtDeliveryDate_);
    h.edgpReqd = chkEDGPReqd_->isChecked();
    std::string* fields[][2] = {{&h.dispatchToCode, &h.dispatchToName}, {&h.transporterCode, &h.transporterName},
                                {&h.salesManCode, &h.salesManName},     {&h.brokerCode, &h.brokerName},
                                {&h.commAgentCode, &h.commAgentName},   {&h.vendorCode, &h.vendorName}};
    for (int i = 0; i < 6; ++i) {
        *fields[i][0] = Text(codes_[i]);
        *fields[i][1] = Text(names_[i]);
    }
    h.deliveryAt = txtDeliveryAt_->toPlainText().toStdString();
    h.commBasis = static_cast<CommBasis>(std::max(0, cmbCommBasis_->currentIndex()));
    h.commRate = Text(txtCommRate_);
    h.commAmt = Text(txtCommAmt_);
}

void frmSalesOrder::ShowHeader() {
    // The old value is restored at the end instead of false, so a call made while loading_ is
    // already set does not lift the flag early for its caller.
    const bool was = loading_;
    loading_ = true;
    const SalesOrderHeader& h = so_.header;
    txtNo_->setText(Q(h.soNo));
    ShowDate(h.date);
    cmbOrderType_->setCurrentIndex(h.orderType);
    txtPartyCode_->setText(Q(h.partyCode));
    txtPartyName_->setText(Q(h.partyName));
    txtPartyPONo_->setText(Q(h.partyPONo));
    SetDate(txtPartyPODate_, h.partyPODate);
    SetDate(txtDeliveryDate_, h.deliveryDate);
    chkEDGPReqd_->setChecked(h.edgpReqd);
    const std::string* fields[][2] = {{&h.dispatchToCode, &h.dispatchToName}, {&h.transporterCode, &h.transporterName},
                                      {&h.salesManCode, &h.salesManName},     {&h.brokerCode, &h.brokerName},
                                      {&h.commAgentCode, &h.commAgentName},   {&h.vendorCode, &h.vendorName}};
    for (int i = 0; i < 6; ++i) {
        codes_[i]->setText(Q(*fields[i][0]));
        names_[i]->setText(Q(*fields[i][1]));
    }
    txtDeliveryAt_->setPlainText(Q(h.deliveryAt));
    // This can fire the basis handler before the rate and amount boxes are filled. Without
    // loading_, its ReadHeader would overwrite the new header with the previous texts of those
    // boxes.
    cmbCommBasis_->setCurrentIndex(static_cast<int>(h.commBasis));
    // Percentage shows rate and amount, Fixed only the amount, Transfer Price only the rate
    // difference, and NA none of them.
    const bool rate = h.commBasis == CommBasis::Percentage;
    const bool amount = h.commBasis == CommBasis::Fixed || rate;
    for (QWidget* w : std::initializer_list<QWidget*>{lblCommRate_, txtCommRate_}) w->setVisible(rate);
    for (QWidget* w : std::initializer_list<QWidget*>{lblCommAmt_, txtCommAmt_}) w->setVisible(amount);
    for (QWidget* w : std::initializer_list<QWidget*>{lblRateDiff_, txtRateDiff_})
        w->setVisible(h.commBasis == CommBasis::TransferPrice);
    txtCommRate_->setText(Q(h.commRate));
    txtCommAmt_->setText(Q(h.commAmt));
    loading_ = was;
}

void frmSalesOrder::ShowTotals() {
    txtTotalQty_->setText(Q(so_.TotalQty()));
    txtTotalAmt_->setText(Q(so_.TotalAmt()));
    txtRateDiff_->setText(Q(so_.header.rateDiff));
    // The commission amount is written here as well as in ShowHeader, so refreshing the totals
    // alone also updates it. It replaces whatever stands in the box.
    txtCommAmt_->setText(Q(so_.header.commAmt));
}

void frmSalesOrder::SetHeaderEditable(bool editable) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmbOrderType_, txtPartyPONo_, txtPartyPODate_,
                                                      txtDeliveryDate_, chkEDGPReqd_,
                                                      txtDeliveryAt_, cmbCommBasis_, txtCommRate_, txtCommAmt_})
        w->setEnabled(editable);
    for (QLineEdit* e : codes_) e->setEnabled(editable);
    // Disabling the buttons also stops the Insert key from opening a lookup, since eventFilter
    // checks the button's state. The pick button is not handled here but in EnterMode.
    for (QPushButton* b : partyButtons_) b->setEnabled(editable);
}

// If the lookup returns false, the header and the screen stay untouched. Otherwise the chosen code
// takes the same route as a typed one: read, processed by OtherPartyLeft, shown.
void frmSalesOrder::OtherPartyLookup(int field) {
    const auto which = static_cast<SoParty>(field);
    if (!PartyCodeLookup(codes_[field], SalesOrderRules::PartyKinds(which))) return;
    ReadHeader();
    so_.OtherPartyLeft(which);
    ShowHeader();
}

QWidget* frmSalesOrder::FirstControlOfTab(int index) const {
    switch (index) {
    // Tabs 3 and 4 are the two pages added by this class; lower indexes belong to the base frame.
    case 3: return codes_[static_cast<int>(SoParty::DispatchTo)];
    case 4: return codes_[static_cast<int>(SoParty::SalesMan)];
    default: return frmOrder::FirstControlOfTab(index);
    }
}

void frmSalesOrder::EnterMode(FormMode mode) {
    frmOrder::EnterMode(mode);
    // Picking clears and refills the order, so it is offered only while a new one is being
    // entered.
    cmdPick_->setEnabled(mode == FormMode::New);
}

void frmSalesOrder::PartyLeft() { so_.PartyLeft(); }

// Puts the code directly into the header, not the box, and then runs the same rule as leaving the
// customer box. The screen is not refreshed here.
void frmSalesOrder::PartyChosen(const std::string& code) {
    so_.header.partyCode = code;
    so_.PartyLeft();
}

void frmSalesOrder::PickQuotation() {
    const auto chosen = lookup(QuotationListRequest(g_.gDocSortOn), 0);
    // An empty first column means nothing was chosen, and the order is left as it was.
    if (chosen[0].empty()) return;
    // The order of calls matters: the screen is read first so the rules hold what was typed, then
    // the clearing runs before the quotation fills the order, and only then are the boxes
    // rewritten.
    ReadFields();
    so_.ClearForPick();
    so_.PickFromQuotation(chosen[3], "");
    ShowFields();
    txtDate_->setFocus();
}

bool frmSalesOrder::eventFilter(QObject* watched, QEvent* event) {
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            // At most one box matches. Its code is processed even if the text did not change.
            for (int i = 0; i < 6; ++i) {
                if (watched != codes_[i]) continue;
                ReadHeader();
                so_.OtherPartyLeft(static_cast<SoParty>(i));
                ShowHeader();
            }
            if (watched == txtCommRate_) {
                ReadHeader();
                so_.CommRateLeft();
                ShowHeader();
            }
            // Only the box is reformatted, for example 12.5 to "12.50"; the header receives the
            // amount at the next ReadHeader.
            if (watched == txtCommAmt_) txtCommAmt_->setText(Q(FormatNumber(Val(Text(txtCommAmt_)), "0.00")));
        });
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        for (int i = 0; i < 6; ++i)
            if (watched == codes_[i]) {
                if (partyButtons_[i]->isEnabled()) partyButtons_[i]->click();
                // The key is consumed even when the button is disabled, so Insert never reaches
                // the box itself.
                return true;
            }
    }
    // Leaving events are passed on too, so the base frame can handle its own boxes and the normal
    // focus change still takes place.
    return frmOrder::eventFilter(watched, event);
}

// Registration builds nothing: the lambda creates a new screen each time it is called. The screen
// has no parent at that point, so ownership passes to whoever receives the pointer.
void RegisterSalesOrderScreen(zrmdi& window) {
    window.RegisterScreen("mnuTSOrder", [](zrmdi& w) -> QWidget* { return new frmSalesOrder(w.Context()); });
}

}  // namespace veltrano
