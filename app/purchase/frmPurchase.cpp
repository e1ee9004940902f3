/*
 * Builds the purchase voucher window for all three kinds and keeps it in step with rules_, which
 * holds the voucher and does the saving. A handler usually copies the boxes into the rules' header
 * with ReadFields, calls a rule, and writes the header back with ShowFields; text typed but not
 * yet read is overwritten by that last step. The grids are views on models the rules own, so edits
 * arrive through the models' change events, and filling_ mutes these while the rules fill rows in
 * bulk. Lookups all run through pick, and an empty key column means nothing was chosen.
 */
#include "app/purchase/frmPurchase.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/core/MissingMasters.h"
#include "app/accounts/VoucherDialogs.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "app/tax/TaxEditors.h"
#include "app/tax/TaxHeadRules.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridFormula.h"
#include "platform/grid/GridView.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"

namespace veltrano {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// An invalid date and time becomes none. Seconds are dropped, in line with the box, which shows
// hours and minutes only.
std::optional<Date> FromDateTime(const QDateTime& t) {
    if (!t.isValid()) return std::nullopt;
    return Date::FromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute());
}

QDateTime ToDateTime(const std::optional<Date>& d) {
    if (!d) return QDateTime();
    // The minute is worked out from the second of the day: 14:35:20 is second 52520, divided by 60
    // gives 875 whole minutes, and the remainder after full hours is 35.
    return QDateTime(QDate(d->Year(), d->Month(), d->Day()), QTime(d->Hour(), (d->SecondOfDay() / 60) % 60));
}

}  // namespace

// Without a kind the window is the goods voucher.
frmPurchase::frmPurchase(ZRGBL& g, QWidget* parent) : frmPurchase(g, "21", parent) {}

// One constructor serves all kinds; what only goods has (the discount grid, the specification box,
// the challan lookups) is made under the goods flag. The rules must exist before the grid views,
// which are built on their models.
frmPurchase::frmPurchase(ZRGBL& g, const std::string& kind, QWidget* parent)
    : ScreenFrame(QString(), parent), g_(g), rules_(g, kind) {
    setObjectName(rules_.Goods() ? "frmPurchase" : "frmPServices");
    const bool goods = rules_.Goods();
    txtNumber_ = voucher::Field(this, "txtNumber", 20);
    // The position gives the button its meaning throughout: 0 lists vouchers, 1 parties, 2 tax
    // heads, 3 remarks.
    for (int i = 0; i < 4; ++i) {
        cmdlkupcode_[i] = voucher::Button(this, "cmdlkupcode", "...");
        // The helper gave all four the same object name; the index makes each one findable by
        // itself.
        cmdlkupcode_[i]->setObjectName(QString("cmdlkupcode%1").arg(i));
    }
    txtNumberDate_ = new NullableDateEdit(this);
    txtNumberDate_->setObjectName("txtNumberDate");
    txtaccount_ = voucher::Field(this, "txtaccount", 7);
    txtaccountname_ = voucher::Field(this, "txtaccountname", 255, false, true);
    txtaccountbalance_ = voucher::Field(this, "txtaccountbalance", 30, true, true);
    txtInvoiceNo_ = voucher::Field(this, "txtInvoiceNo", 20);
    txtInvoiceDate_ = new NullableDateEdit(this);
    txtInvoiceDate_->setObjectName("txtInvoiceDate");
    txtInvRDate_ = new QDateTimeEdit(this);
    txtInvRDate_->setObjectName("txtInvRDate");
    txtInvRDate_->setDisplayFormat("dd/MM/yyyy HH:mm");
    cmbPurchaseAccount_ = new QComboBox(this);
    cmbPurchaseAccount_->setObjectName("cmbPurchaseAccount");
    tabPurchase_ = new QTabWidget(this);
    tabPurchase_->setObjectName("tabPurchase");
    ssLines_ = new GridView(rules_.Grids().Lines(), this);
    ssLines_->setObjectName(goods ? "ssPurchase" : "ssPServices");
    ssTotal_ = new GridView(rules_.Grids().Totals(), this);
    ssTotal_->setObjectName("ssTotal");
    cmdAddRow_ = voucher::Button(this, "cmdAddRow", "+");
    cmdDeleteRow_ = voucher::Button(this, "cmdDeleteRow", "-");
    txtTotalQty_ = voucher::Field(this, "txtTotalQty", 20, true, true);
    txtTotalAmt_ = voucher::Field(this, "txtTotalAmt", 20, true, true);
    txtSTForm_ = voucher::Field(this, "txtSTForm", 50, false, true);
    txtCredit_ = voucher::Field(this, "txtCredit", 10, true);
    txtAmtToPay_ = voucher::Field(this, "txtAmtToPay", 20, true);
    txtDueDate_ = voucher::Field(this, "txtDueDate", 10, false, true);
    txtAmtPaid_ = voucher::Field(this, "txtAmtPaid", 20, true, true);
    cmdShowPaymentDetails_ = voucher::Button(this, "cmdShowPaymentDetails", "Show Details...");
    txtRemarks_ = new QPlainTextEdit(this);
    txtRemarks_->setObjectName("txtRemarks");
    cmdOK_ = voucher::Button(this, "cmdOK", "O&K");
    cmdCancel_ = voucher::Button(this, "cmdCancel", "&Cancel");
    SetCancelButton(cmdCancel_);
    // The setting is read through the reference when it is needed, so a change made while the
    // window is open takes effect.
    SetCloseSetting([&g] { return g.gFormCloseCnf; });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("&Voucher No.", this), 0, 0);
    fields->addWidget(txtNumber_, 0, 1);
    fields->addWidget(cmdlkupcode_[0], 0, 2);
    fields->addWidget(new QLabel("Date", this), 0, 3);
    fields->addWidget(txtNumberDate_, 0, 4);
    fields->addWidget(cmdOK_, 0, 5);
    fields->addWidget(new QLabel("&Party Code", this), 1, 0);
    fields->addWidget(txtaccount_, 1, 1);
    fields->addWidget(cmdlkupcode_[1], 1, 2);
    fields->addWidget(txtaccountname_, 1, 3, 1, 2);
    fields->addWidget(cmdCancel_, 1, 5);
    fields->addWidget(txtaccountbalance_, 2, 3, 1, 2);
    fields->addWidget(new QLabel("Invoic&e No.", this), 3, 0);
    fields->addWidget(txtInvoiceNo_, 3, 1, 1, 2);
    fields->addWidget(new QLabel("Date", this), 3, 3);
    fields->addWidget(txtInvoiceDate_, 3, 4);
    fields->addWidget(new QLabel("&Received On", this), 4, 0);
    fields->addWidget(txtInvRDate_, 4, 1, 1, 2);
    fields->addWidget(new QLabel("Purc&hase A/c.", this), 4, 3);
    fields->addWidget(cmbPurchaseAccount_, 4, 4);

    auto* items = new QWidget(this);
    auto* itemsLayout = new QGridLayout(items);
    itemsLayout->addWidget(ssLines_, 0, 0, 3, 4);
    itemsLayout->addWidget(cmdAddRow_, 0, 4);
    itemsLayout->addWidget(cmdDeleteRow_, 1, 4);
    // Created for goods only, so code that touches this box has to stay under the goods flag.
    if (goods) {
        chkDisplaySpecs_ = new QCheckBox("Display Complete Specification", items);
        chkDisplaySpecs_->setObjectName("chkDisplaySpecs");
        itemsLayout->addWidget(chkDisplaySpecs_, 3, 0);
    }
    itemsLayout->addWidget(new QLabel("Total Qty.", items), 3, 1);
    itemsLayout->addWidget(txtTotalQty_, 3, 2);
    itemsLayout->addWidget(new QLabel("Total Amount", items), 4, 1);
    itemsLayout->addWidget(txtTotalAmt_, 4, 2);
    auto* charges = new QWidget(this);
    auto* chargesLayout = new QGridLayout(charges);
    chargesLayout->addWidget(ssTotal_, 0, 0, 3, 3);
    // ssDiscount_ stays null for services and free description; the page click and the destructor
    // count on that.
    if (goods) {
        ssDiscount_ = new GridView(rules_.Grids().Discounts(), charges);
        ssDiscount_->setObjectName("ssDiscount");
        chargesLayout->addWidget(ssDiscount_, 0, 3);
    }
    // The head chosen beside its caption and list, its form below: a head
    // that asks for no form left the box by "Sales Tax" empty.
    txtSalesTax_ = ChosenTaxHeadBox(charges);
    chargesLayout->addWidget(new QLabel("Sales Tax", charges), 3, 0);
    chargesLayout->addWidget(txtSalesTax_, 3, 1);
    chargesLayout->addWidget(cmdlkupcode_[2], 3, 2);
    chargesLayout->addWidget(new QLabel("S.T. Form", charges), 4, 0);
    chargesLayout->addWidget(txtSTForm_, 4, 1);
    lblTaxBooking_ = TaxBookingLabel(charges);
    chargesLayout->addWidget(lblTaxBooking_, 5, 0, 1, 3);
    auto* payable = new QWidget(this);
    auto* payableLayout = new QGridLayout(payable);
    payableLayout->addWidget(new QLabel("Credi&t Days", payable), 0, 0);
    payableLayout->addWidget(txtCredit_, 0, 1);
    payableLayout->addWidget(new QLabel("Due Date", payable), 0, 2);
    payableLayout->addWidget(txtDueDate_, 0, 3);
    payableLayout->addWidget(new QLabel("&Amt. To Pay", payable), 1, 0);
    payableLayout->addWidget(txtAmtToPay_, 1, 1);
    payableLayout->addWidget(new QLabel("Amount Paid", payable), 1, 2);
    payableLayout->addWidget(txtAmtPaid_, 1, 3);
    payableLayout->addWidget(cmdShowPaymentDetails_, 2, 3);
    auto* remarks = new QWidget(this);
    auto* remarksLayout = new QHBoxLayout(remarks);
    remarksLayout->addWidget(txtRemarks_);
    remarksLayout->addWidget(cmdlkupcode_[3]);
    tabPurchase_->addTab(items, "&1 Items");
    tabPurchase_->addTab(charges, "&2 Charges");
    tabPurchase_->addTab(payable, "&3 Payable");
    tabPurchase_->addTab(remarks, "&4 Remarks");

    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    buttons->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(tabPurchase_, 1);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    // A member function object, so the way a list is shown can be replaced without touching the
    // lookups. It copies the chosen columns into a row of fixed size, and the callers test one key
    // column to see whether something was picked.
    pick = [this](ExtLookupRequest request, int lookIn) {
        const auto chosen = RunExtLookup(g_, std::move(request), lookIn, this);
        PickedRow row{};
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = chosen.at(i);
        return row;
    };

    GridModel& lines = rules_.Grids().Lines();
    lines.Events().change = [this](int col, int row) {
        RunGuarded([&] {
            // While the rules write rows themselves, each cell would come back here and compute
            // and redraw on half-filled lines. Whoever sets filling_ refreshes the totals and
            // fields afterwards where needed.
            if (filling_) return;
            PurchaseGrids& grids = rules_.Grids();
            grids.ServicesCellChanged(col, row);
            // Totals depend on the line amounts here, so an edit in another column does not
            // compute them by itself. The amount column has a different position in the goods and
            // services layouts.
            if (col == (rules_.Goods() ? pcol::kAmount : scol::kAmount)) grids.ComputeTotals();
            ShowFields();
        });
    };
    // The key code is passed by reference so that GridKeyDown can set it to 0 and keep the grid
    // from handling the key as well.
    lines.Events().keyDown = [this](int& keyCode, int) { RunGuarded([&] { GridKeyDown(keyCode); }); };
    if (goods) {
        // A bill's goods lines come from receipt challans: the challan first,
        // then its item.
        lines.SetLookupHint(pcol::kChallanNo, kChallanLookupHint);
        lines.SetLookupHint(pcol::kItemCode, kChallanItemLookupHint);
        // Changes in the first row are passed over; from row 2 on an edit is carried into the
        // discount total.
        rules_.Grids().Discounts().Events().change = [this](int, int row) {
            RunGuarded([&] {
                if (!filling_ && row >= 2) rules_.Grids().ApplyDiscountTotal();
            });
        };
        // Only the round-off cell in the total column matters here: a typed round-off changes what
        // the goods cost, so the valuation rates are computed again. Other cells of the grid pass
        // without effect.
        rules_.Grids().Totals().Events().change = [this](int col, int row) {
            RunGuarded([&] {
                if (!filling_ && col == tcol::kTotal && row == rules_.Grids().Rows().roundOff)
                    rules_.Grids().ComputeValuationRates();
            });
        };
        connect(chkDisplaySpecs_, &QCheckBox::toggled, this,
                Guard([this](bool on) { rules_.Grids().ShowAllColumns(on); }));
    }
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                GridModel& m = rules_.Grids().Lines();
                // With no active row the grid may report 0, and the new line then goes in at row
                // 1.
                const int row = std::max(1, m.ActiveRow());
                rules_.Grids().InsertLineAt(row);
                m.SetActiveCell(2, row);
                ssLines_->setFocus();
                // A goods line starts from a challan, so its list opens at once; services lines
                // are typed directly.
                if (rules_.Goods()) SelectChallan(row);
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                GridModel& m = rules_.Grids().Lines();
                rules_.Grids().DeleteLineAt(m.ActiveRow());
                // Keeps the cursor on an existing row. If row 5 of 5 is deleted and 4 remain, the
                // maximum gives 5 and the minimum brings it back to 4; an active row of 0 becomes
                // 1.
                m.SetActiveCell(2, std::min(std::max(1, m.ActiveRow()), m.MaxRows()));
                ShowFields();
                ssLines_->setFocus();
            }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    // Goes with RefuseTypedNumbers in Ok, which looks for numbers the grids have refused before
    // anything is saved.
    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdlkupcode_[0], &QPushButton::clicked, this, Guard([this] { VoucherList(); }));
    connect(cmdlkupcode_[1], &QPushButton::clicked, this, Guard([this] { PartyLookup(); }));
    connect(cmdlkupcode_[2], &QPushButton::clicked, this, Guard([this] { TaxHeadLookup(); }));
    connect(cmdlkupcode_[3], &QPushButton::clicked, this, Guard([this] { RemarksLookup(); }));
    connect(cmdShowPaymentDetails_, &QPushButton::clicked, this, Guard([this] {
                // The rules look at the header, so the number now in the box has to be read into
                // it first.
                ReadFields();
                rules_.ShowPaymentDetails();
            }));
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // ShowFields can set the list without calling the rules again.
    connect(cmbPurchaseAccount_, &QComboBox::activated, this,
            Guard([this](int index) { rules_.AccountChosen(index); }));
    // These boxes act on being left, on focus or on the Insert key in eventFilter. A box that
    // needs such handling must be added here too, or the filter never sees its events.
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumber_, txtNumberDate_, txtaccount_, txtInvoiceDate_,
                                                      txtCredit_, txtAmtToPay_, txtRemarks_, txtInvoiceNo_})
        w->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtaccount_, txtRemarks_})
        SetInsertLookupHint(w, kInsertListsHint);
    // Choosing a page while entering takes the clerk to its first field.
    connect(tabPurchase_, &QTabWidget::tabBarClicked, this, Guard([this](int page) {
        // In the other modes the fields are closed for entry, so the focus stays where it is.
        if (Mode() != FormMode::New && Mode() != FormMode::Modify) return;
        // The charges page begins with the discount grid where there is one, and with the totals
        // grid for services. An unknown page gives null and moves nothing.
        QWidget* first = page == 0   ? static_cast<QWidget*>(ssLines_)
                         : page == 1 ? (ssDiscount_ ? static_cast<QWidget*>(ssDiscount_) : ssTotal_)
                         : page == 2 ? static_cast<QWidget*>(txtCredit_)
                         : page == 3 ? static_cast<QWidget*>(txtRemarks_)
                                     : nullptr;
        if (first) first->setFocus();
    }));

    SetTag(Q(rules_.Title()));
    // Load reads the accounts and lays out the line grid, so it must come before the list is
    // filled and the fields are shown.
    RunGuarded([&] { rules_.Load(); });
    for (const ComboEntry& e : rules_.Accounts().entries) cmbPurchaseAccount_->addItem(Q(e.text));
    cmbPurchaseAccount_->setCurrentIndex(rules_.Accounts().selected);
    // Nothing can be entered or saved until EnterMode has been called for a chosen mode.
    cmdOK_->setEnabled(false);
    SetEditable(false);
    ShowFields();
    // Comes last because SetEditable also enables the number box, and the rights must have the
    // final word on it here.
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights(); });
}

// Left to Qt, the child views would be deleted by the base class, after rules_ and its models are
// already destroyed. Deleting a child takes it off its parent's list, so it is not deleted twice,
// and a null ssDiscount_ is allowed.
frmPurchase::~frmPurchase() {
    // The views observe the models: they go before the models do.
    delete ssLines_;
    delete ssTotal_;
    delete ssDiscount_;
}

// Adds nothing of its own; the kind handed on makes the difference.
frmPServices::frmPServices(ZRGBL& g, const std::string& kind, QWidget* parent) : frmPurchase(g, kind, parent) {}

// Copies only what the clerk can enter. Party name, balance, due date, amount paid and tax form
// are worked out by the rules and would gain nothing from being read back.
void frmPurchase::ReadFields() {
    PurchaseHeaderFields& h = rules_.header;
    h.voucherNo = S(txtNumber_);
    h.date = voucher::FromQDate(txtNumberDate_->Value());
    h.party = S(txtaccount_);
    h.invoiceNo = S(txtInvoiceNo_);
    h.invoiceDate = voucher::FromQDate(txtInvoiceDate_->Value());
    h.receivedOn = FromDateTime(txtInvRDate_->dateTime());
    h.credit = S(txtCredit_);
    h.amtToPay = S(txtAmtToPay_);
    h.remarks = txtRemarks_->toPlainText().toStdString();
    // An empty list gives index -1, which the rules take as no account chosen.
    rules_.AccountChosen(cmbPurchaseAccount_->currentIndex());
}

// The counterpart of ReadFields, which also shows what the rules worked out. It can run after each
// cell edit, so it must not disturb a box without need.
void frmPurchase::ShowFields() {
    const PurchaseHeaderFields& h = rules_.header;
    txtNumber_->setText(Q(h.voucherNo));
    txtNumberDate_->SetValue(voucher::ToQDate(h.date));
    txtaccount_->setText(Q(h.party));
    txtaccountname_->setText(Q(h.partyName));
    txtaccountbalance_->setText(Q(h.partyBalance));
    txtInvoiceNo_->setText(Q(h.invoiceNo));
    txtInvoiceDate_->SetValue(voucher::ToQDate(h.invoiceDate));
    txtInvRDate_->setDateTime(ToDateTime(h.receivedOn));
    txtCredit_->setText(Q(h.credit));
    txtAmtToPay_->setText(Q(h.amtToPay));
    txtDueDate_->setText(Q(h.dueDate));
    txtAmtPaid_->setText(Q(h.amtPaid));
    // Setting the text of this box puts the cursor at the start and drops the undo history, so it
    // is done only when the text differs.
    if (txtRemarks_->toPlainText().toStdString() != h.remarks) txtRemarks_->setPlainText(Q(h.remarks));
    txtSTForm_->setText(Q(h.stForm));
    txtSalesTax_->setText(Q(ChosenTaxHeadText(rules_.TaxHead())));
    txtTotalQty_->setText(Q(rules_.Grids().TotalQty()));
    txtTotalAmt_->setText(Q(rules_.Grids().TotalAmt()));
    // Touched only on a difference, so that a list already showing the right account is left in
    // peace.
    if (cmbPurchaseAccount_->currentIndex() != rules_.Accounts().selected)
        cmbPurchaseAccount_->setCurrentIndex(rules_.Accounts().selected);
    lblTaxBooking_->setText(Q(TaxBookingNotice(rules_.TaxHead(), TaxBookingSide::Purchase)));
}

void frmPurchase::SetEditable(bool editable) {
    // Without the Inquiry right the list stays shut, but Modify and Delete
    // still name their voucher by its number.
    txtNumber_->setEnabled(Mode() != FormMode::New);
    // Unlike the boxes below this depends on the mode, not on the argument, so the button is
    // enabled in Delete as well, though EnterMode hides it there.
    cmdlkupcode_[1]->setEnabled(Mode() != FormMode::Inquiry);
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumberDate_, txtaccount_, txtInvoiceNo_, txtInvoiceDate_,
                                                      txtInvRDate_, txtCredit_, txtAmtToPay_, txtRemarks_, cmdAddRow_,
                                                      cmdDeleteRow_, cmdlkupcode_[2]})
        w->setEnabled(editable);
    // A voucher that may only be looked at lets the clerk select whole rows but not edit cells.
    const GridMode grid = editable ? GridMode::Normal : GridMode::ReadOnlyRowSelect;
    rules_.Grids().Lines().SetMode(grid);
    rules_.Grids().Totals().SetMode(grid);
    if (rules_.Goods()) rules_.Grids().Discounts().SetMode(grid);
}

// Reads the accounts again and rebuilds the list, so an account made on another screen appears
// here. Entries may have moved, so the selection is taken from the rules and not from the old
// index.
void frmPurchase::RefreshLists() {
    rules_.ReloadAccounts();
    // Emptying and refilling would send out a string of index changes; the blocker holds them back
    // until the function ends.
    const QSignalBlocker quiet(cmbPurchaseAccount_);
    cmbPurchaseAccount_->clear();
    for (const ComboEntry& e : rules_.Accounts().entries) cmbPurchaseAccount_->addItem(Q(e.text));
    cmbPurchaseAccount_->setCurrentIndex(rules_.Accounts().selected);
}

void frmPurchase::EnterMode(FormMode mode) {
    WaitCursor wait;
    // Set before the clearing, so that the rules already work in the new mode when they prepare
    // the blank voucher.
    rules_.mode = mode;
    // Clearing writes to the grid models, and their change events would otherwise compute totals
    // on a partly emptied voucher.
    filling_ = true;
    rules_.ClearVoucherScreen();
    filling_ = false;
    ShowFields();
    cmdlkupcode_[0]->setVisible(mode != FormMode::New);
    cmdlkupcode_[1]->setVisible(mode == FormMode::New || mode == FormMode::Modify);
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    // SetEditable also asks Mode(), so the frame must already be in the mode passed in.
    SetEditable(mode == FormMode::New || mode == FormMode::Modify);
    tabPurchase_->setCurrentIndex(0);
    if (mode == FormMode::New)
        txtNumberDate_->setFocus();
    else
        txtNumber_->setFocus();
    // Told for goods only, since their lines need products. Once the call has returned true the
    // flag stops further checks in this window; until then each entry into New asks again.
    if (mode == FormMode::New && rules_.Goods() && !mastersTold_)
        mastersTold_ = TellFirstMissingMaster(g_.gCompanyDb.get(), {Master::Product});
}

void frmPurchase::DisplayRecord(const QString& voucherNo) {
    // With an empty argument the rules use the number in the header, so the box must be read
    // first.
    ReadFields();
    filling_ = true;
    const bool shown = rules_.DisplayRecord(voucherNo.toStdString());
    filling_ = false;
    ShowFields();
    // A voucher shown for Inquiry enables OK whatever was paid: OK does
    // nothing there.
    if (shown && Mode() == FormMode::Inquiry)
        cmdOK_->setEnabled(true);
    else if (Mode() != FormMode::Inquiry)
        cmdOK_->setEnabled(rules_.OkEnabled());
    // After a number that cannot be shown the cursor goes back to it, ready for another try.
    if (rules_.LastFocus() == PurchaseFocus::Number) txtNumber_->setFocus();
}

void frmPurchase::Ok() {
    // A number typed and refused in a grid is named before anything is saved.
    if (RefuseTypedNumbers(*this)) return;
    WaitCursor wait;
    // Saving can put up messages and questions; with the button off, a second click cannot start
    // another save meanwhile.
    cmdOK_->setEnabled(false);
    ReadFields();
    // The rules compute totals and may clear the voucher during the save. Their writes to the
    // grids must not call back into the form, which shows everything once afterwards.
    filling_ = true;
    const bool saved = rules_.Ok();
    filling_ = false;
    // Needed after a refusal too, because the rules may have changed the totals or the number.
    ShowFields();
    cmdOK_->setEnabled(true);
    if (saved) {
        // Entry goes on in the same mode after a save: a new voucher starts at its date, the other
        // modes at the number.
        MarkSaved();
        tabPurchase_->setCurrentIndex(0);
        if (Mode() == FormMode::New)
            txtNumberDate_->setFocus();
        else
            txtNumber_->setFocus();
        return;
    }
    // Leads the clerk to the field the refused check named. Where that field lies on a page, the
    // page is brought to the front first, as a widget on a hidden page cannot take the focus
    // visibly.
    switch (rules_.LastFocus()) {
        case PurchaseFocus::Number: txtNumber_->setFocus(); break;
        case PurchaseFocus::Date: txtNumberDate_->setFocus(); break;
        case PurchaseFocus::PurchaseAccount: cmbPurchaseAccount_->setFocus(); break;
        case PurchaseFocus::Party: txtaccount_->setFocus(); break;
        case PurchaseFocus::InvoiceNo: txtInvoiceNo_->setFocus(); break;
        case PurchaseFocus::InvoiceDate: txtInvoiceDate_->setFocus(); break;
        case PurchaseFocus::AmtToPay:
            tabPurchase_->setCurrentIndex(2);
            txtAmtToPay_->setFocus();
            break;
        case PurchaseFocus::Grid:
            tabPurchase_->setCurrentIndex(0);
            ssLines_->setFocus();
            break;
        case PurchaseFocus::TaxHead:
            tabPurchase_->setCurrentIndex(1);
            // The chosen tax head is only displayed, so the focus goes to the button that opens
            // its list.
            cmdlkupcode_[2]->setFocus();
            break;
        // A declined question or a failed save names no field, and the focus is left alone.
        case PurchaseFocus::None: break;
    }
}

bool frmPurchase::eventFilter(QObject* watched, QEvent* event) {
    // The boxes listed are all line edits, which the cast below depends on; the date boxes and the
    // remarks must not be added here.
    if (event->type() == QEvent::FocusIn && (watched == txtNumber_ || watched == txtInvoiceNo_ ||
                                             watched == txtaccount_ || watched == txtCredit_ ||
                                             watched == txtAmtToPay_)) {
        // Queued: a focusing click would otherwise put the cursor back.
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            // Runs for every watched box, also those without a rule of their own. Leaving the
            // invoice number does nothing more than this, yet it keeps the typed text from being
            // overwritten by the next ShowFields.
            ReadFields();
            if (watched == txtNumberDate_) {
                rules_.DateLeft();
            } else if (watched == txtaccount_) {
                rules_.PartyLeft();
            } else if (watched == txtCredit_) {
                rules_.CreditLeft();
            } else if (watched == txtInvoiceDate_) {
                rules_.InvoiceDateLeft();
            } else if (watched == txtAmtToPay_) {
                rules_.AmtToPayLeft();
            } else if (watched == txtNumber_ && Mode() != FormMode::New) {
                // Leaving the number outside New shows that voucher. DisplayRecord has refreshed
                // the fields already, so the branch returns without doing it again.
                DisplayRecord(QString());
                return;
            } else {
                return;
            }
            ShowFields();
        });
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            // Goes through the button instead of calling the lookup: clicking a disabled button
            // does nothing, so the rights and the mode apply to the key as well.
            if (watched == txtNumber_) cmdlkupcode_[0]->click();
            if (watched == txtaccount_) cmdlkupcode_[1]->click();
            if (watched == txtRemarks_) cmdlkupcode_[3]->click();
            // The key is used up even if the button was disabled, so the box does not act on it
            // too.
            if (watched == txtNumber_ || watched == txtaccount_ || watched == txtRemarks_) return true;
        }
        // Enter in the party box stops here and does not travel on to the window.
        if (watched == txtaccount_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) return true;
    }
    return ScreenFrame::eventFilter(watched, event);
}

void frmPurchase::GridKeyDown(int& keyCode) {
    // Only Insert on a goods voucher is handled; services lines have no challans to choose from.
    if (keyCode != kGridKeyInsert || !rules_.Goods()) return;
    GridModel& m = rules_.Grids().Lines();
    const int row = m.ActiveRow();
    if (m.ActiveCol() == pcol::kChallanNo) {
        if (Mode() == FormMode::New || Mode() == FormMode::Modify) SelectChallan(row);
    } else if (m.ActiveCol() == pcol::kItemCode) {
        const std::string stockId = m.Text(pcol::kStockId, row);
        // Items are listed per challan, so without one the clerk is told and taken to the challan
        // column of the same row.
        if (stockId.empty()) {
            ShowMessage("Please select a valid Challan", Icon::Information);
            m.SetActiveCell(pcol::kChallanNo, row);
            ssLines_->setFocus();
        } else {
            SelectChallanItem(row, stockId);
        }
    } else {
        // In other columns the key code is left as it is and the grid deals with the key itself.
        return;
    }
    // Reached for the challan and item columns only. Zero tells the grid that the key is used up,
    // even when the mode allowed no lookup.
    keyCode = 0;
}

// Puts a chosen challan into the row and then offers to take over all its open lines. The fields
// are read first because the list depends on the party entered.
void frmPurchase::SelectChallan(int row) {
    ReadFields();
    const PickedRow picked = pick(rules_.ChallanLookup(), 1);
    if (picked[1].empty()) return;
    filling_ = true;
    rules_.ChallanChosen(row, {picked[0], picked[1], picked[2], picked[3], picked[4], picked[5], picked[6]});
    filling_ = false;
    // The prepared answer is No, so a hasty Enter adds only the challan and not a whole receipt.
    if (Ask("Do you want to select all the items from the challan?", Buttons::YesNo, Answer::No, Icon::Question) ==
        Answer::Yes) {
        filling_ = true;
        // The sixth column of the pick holds the id of the receipt, by which its lines are
        // fetched.
        const int n = rules_.FillChallanItems(row, picked[5]);
        filling_ = false;
        // Has to be called by hand, because the change events that would normally do it were muted
        // during the filling.
        rules_.Grids().ComputeTotals();
        // Moves to the row after the last one written: three items taken from row 2 on fill rows 2
        // to 4, and the cursor goes to row 5.
        rules_.Grids().Lines().SetActiveCell(pcol::kChallanNo, row + n);
    } else {
        // With only the challan taken, the next step is to pick an item from it in the same row.
        rules_.Grids().Lines().SetActiveCell(pcol::kItemCode, row);
    }
    ShowFields();
    ssLines_->setFocus();
}

// Writes one open line of the challan into the row. The change events are not muted here, but the
// totals are computed once more after the last cell is written.
void frmPurchase::SelectChallanItem(int row, const std::string& stockId) {
    const PickedRow picked = pick(rules_.ChallanItemLookup(stockId), 0);
    if (picked[1].empty()) return;
    rules_.ChallanItemChosen(row, {picked[0], picked[1], picked[2], picked[3]});
    rules_.Grids().ComputeTotals();
    ShowFields();
}

void frmPurchase::VoucherList() {
    ReadFields();
    const PickedRow picked = pick(rules_.VoucherLookup(), 3);
    if (picked[0].empty()) return;
    // The box is set before the call because DisplayRecord reads the boxes back into the header
    // and would find the old number there.
    txtNumber_->setText(Q(picked[1]));
    DisplayRecord(Q(picked[1]));
}

void frmPurchase::PartyLookup() {
    ReadFields();
    const PickedRow picked = pick(rules_.PartyLookup(), 1);
    if (picked[0].empty()) return;
    // The closing balance arrives as the text of a list column and is turned into a number for the
    // rules.
    rules_.PartyChosen(picked[0], picked[1], GridLeadingNumber(picked[2]));
    ShowFields();
    txtInvoiceNo_->setFocus();
}

void frmPurchase::TaxHeadLookup() {
    ReadFields();
    const PickedRow picked = pick(rules_.TaxHeadLookup(), 1);
    if (picked[0].empty()) return;
    // The list's sixth column carries the tax head's id; the first one only tells whether a row
    // was picked.
    rules_.TaxHeadChosen(picked[5]);
    ShowFields();
    // The head's row of the charges, which may stand below those in sight.
    ssTotal_->scrollTo(ssTotal_->IndexOf(1, rules_.Grids().Rows().salesTax));
}

void frmPurchase::RemarksLookup() {
    ReadFields();
    const PickedRow picked = pick(rules_.RemarksLookup(), 0);
    if (picked[0].empty()) return;
    // The chosen remark replaces the whole text, including what the clerk had typed.
    rules_.header.remarks = picked[0];
    ShowFields();
}

void frmPurchase::ApplyRights() {
    const std::string program = rules_.ProgramId();
    // The id is kept in a local variable so that the character pointer stays valid during the
    // call. The result says whether the user may inquire.
    const bool inquiry = voucher::ApplyModeRights(g_, *this, {}, program.c_str());
    // Without the inquiry right neither typing a number nor opening the list is possible until a
    // mode is chosen; after that SetEditable opens the number again outside New.
    txtNumber_->setEnabled(inquiry);
    cmdlkupcode_[0]->setEnabled(inquiry);
}

void frmPurchase::closeEvent(QCloseEvent* event) {
    // The frame decides first whether the window may close, and the status text is reset only if
    // it agreed.
    ScreenFrame::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

}  // namespace veltrano
