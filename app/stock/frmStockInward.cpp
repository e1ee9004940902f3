/*
 * Runs the entry screen for stock receipts, from goods inward notes to purchase invoices and sales
 * returns, as a thin layer over rules_, which holds the values and makes the decisions. Typed text
 * goes to rules_.fields through ReadFields, a rule is run, and ShowFields writes the fields back
 * over the boxes, so a handler that is to keep unread typing must read before it shows. The three
 * grids are views on models owned by rules_, and filling_ mutes their change handlers while the
 * rules write cells. Modes arrive through EnterMode, and the closing function registers the screen
 * for its menus and for opening from a voucher.
 */
#include "app/stock/frmStockInward.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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
#include "app/accounts/KeptVoucherScreen.h"
#include "app/accounts/VoucherDialogs.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/DocumentPrint.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "app/shell/zrlookup.h"
#include "app/stock/StockInwardPrinting.h"
#include "app/stock/clsStock.h"
#include "app/stock/frmLot.h"
#include "app/stock/frmMfgDoc.h"
#include "app/tax/TaxEditors.h"
#include "app/tax/TaxHeadRules.h"
#include "common/AsciiText.h"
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
#include "platform/ui/HelpText.h"
#include "platform/ui/WholeTextOnFocus.h"

namespace veltrano {

namespace {

// Both ways go through UTF-8, which is what fromStdString and toStdString assume, so text outside
// ASCII survives the trip from box to rules and back.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// Seconds are dropped because the box shows hours and minutes: 14:37:52 is kept as 14:37. An
// invalid date and time becomes no date rather than a made-up one.
std::optional<Date> FromDateTime(const QDateTime& t) {
    if (!t.isValid()) return std::nullopt;
    return Date::FromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute());
}

// The minute is worked out from the second of the day: 14:37 is 52620 seconds, 52620 / 60 is 877,
// and 877 % 60 leaves 37. No date gives an invalid QDateTime.
QDateTime ToDateTime(const std::optional<Date>& d) {
    if (!d) return QDateTime();
    return QDateTime(QDate(d->Year(), d->Month(), d->Day()), QTime(d->Hour(), (d->SecondOfDay() / 60) % 60));
}

// The list's own selected index is applied last, since clear and addItem move the current index
// themselves; -1 leaves the box with nothing chosen. The activated signal comes from the user's
// choice alone, so filling a box does not call the rules back.
void Fill(QComboBox* box, const ComboList& list) {
    box->clear();
    for (const ComboEntry& e : list.entries) box->addItem(Q(e.text));
    box->setCurrentIndex(list.selected);
}

}  // namespace

// The rules are made along with the members, before the body runs, because the body already asks
// them for the document type and hands their grid models to the views. Widgets are made for every
// document type and then hidden where a type has no use for them, so ReadFields and ShowFields can
// touch them without testing for null.
frmStockInward::frmStockInward(ZRGBL& g, const std::string& docType, QWidget* parent)
    : ScreenFrame(QString(), parent), g_(g), rules_(g, docType) {
    setObjectName("frmStockInward");
    const bool valued = rules_.Valued();
    txtDocNo_ = voucher::Field(this, "txtDocNo", 30);
    txtDocDate_ = new QDateTimeEdit(this);
    txtDocDate_->setObjectName("txtDocDate");
    txtDocDate_->setDisplayFormat("dd/MM/yyyy HH:mm");
    lblOutwardRefNo_ = new QLabel("O/w .Ref. No.", this);
    txtOutwardRefNo_ = voucher::Field(this, "txtOutwardRefNo", 30, false, true);
    // The two button arrays share one handler, Lookup: cmdLookup_[i] calls it with i and
    // cmdlkupcode_[i] with 10 + i. The index therefore decides which list opens, and moving a
    // button within its array changes what it does.
    for (int i = 0; i < 5; ++i) cmdLookup_[i] = voucher::Button(this, ("cmdLookup" + std::to_string(i)).c_str(), "...");
    for (int i = 0; i < 4; ++i)
        cmdlkupcode_[i] = voucher::Button(this, ("cmdlkupcode" + std::to_string(i)).c_str(), "...");
    cmbPurchaseAccount_ = new QComboBox(this);
    cmbPurchaseAccount_->setObjectName("cmbPurchaseAccount");
    // One combo box serves both sides: document type 16 books to a sales account, the others to a
    // purchase account, and only the caption differs.
    lblPurchaseAccount_ = new QLabel(rules_.DocTypeCode() == "16" ? "Sales A/c" : "Purc&hase A/c", this);
    txtInvoiceNo_ = voucher::Field(this, "txtInvoiceNo", 20);
    txtInvoiceDate_ = new NullableDateEdit(this);
    txtInvoiceDate_->setObjectName("txtInvoiceDate");
    txtNumber_ = voucher::Field(this, "txtNumber", 20, false, true);
    tabSR_ = new QTabWidget(this);
    tabSR_->setObjectName("tabSR");
    cmbConsignee_ = new QComboBox(this);
    cmbConsignee_->setObjectName("cmbConsignee");
    txtConsigneeCode_ = voucher::Field(this, "txtConsigneeCode", 20);
    txtConsigneeName_ = voucher::Field(this, "txtConsigneeName", 255, false, true);
    cmbConsignor_ = new QComboBox(this);
    cmbConsignor_->setObjectName("cmbConsignor");
    txtConsignorCode_ = voucher::Field(this, "txtConsignorCode", 20);
    txtConsignorName_ = voucher::Field(this, "txtConsignorName", 255, false, true);
    lblConsignorDocNo_ = new QLabel("Challan No.", this);
    txtChallanNo_ = voucher::Field(this, "txtChallanNo", 30);
    txtChallanDate_ = new NullableDateEdit(this);
    txtChallanDate_->setObjectName("txtChallanDate");
    chkRG23D_ = new QCheckBox("Enter in RG23D Register", this);
    chkRG23D_->setObjectName("chkRG23D");
    txtRG23DEntryNo_ = voucher::Field(this, "txtRG23DEntryNo", 20);
    txtaccount_ = voucher::Field(this, "txtaccount", 20);
    txtaccountname_ = voucher::Field(this, "txtaccountname", 255, false, true);
    // The view is given the model by reference and the model stays with rules_. The same holds for
    // ssTotal_ and ssDiscount_ below, which is why the destructor removes these three by hand.
    ssStkRcpt_ = new GridView(rules_.Grid().Lines(), this);
    ssStkRcpt_->setObjectName("ssStkRcpt");
    cmdAddRow_ = voucher::Button(this, "cmdAddRow", "+");
    cmdDeleteRow_ = voucher::Button(this, "cmdDeleteRow", "-");
    chkDisplaySpecs_ = new QCheckBox("Display Complete Specification", this);
    chkDisplaySpecs_->setObjectName("chkDisplaySpecs");
    txtTotalQty_ = voucher::Field(this, "txtTotalQty", 20, true, true);
    txtTotalGAV_ = voucher::Field(this, "txtTotalGAV", 20, true, true);
    txtTotalDuty_ = voucher::Field(this, "txtTotalDuty", 20, true, true);
    txtEduCess_ = voucher::Field(this, "txtEduCess", 20, true, true);
    txtSHEduCess_ = voucher::Field(this, "txtSHEduCess", 20, true, true);
    txtAddlDuty1_ = voucher::Field(this, "txtAddlDuty1", 20, true, true);
    txtTransporterCode_ = voucher::Field(this, "txtTransporterCode", 20);
    txtTransporterName_ = voucher::Field(this, "txtTransporterName", 100, false, true);
    txtLRNo_ = voucher::Field(this, "txtLRNo", 30);
    txtLRDate_ = new NullableDateEdit(this);
    txtLRDate_->setObjectName("txtLRDate");
    txtFreight_ = voucher::Field(this, "txtFreight", 20, true);
    ssTotal_ = new GridView(rules_.Bill().Totals(), this);
    ssTotal_->setObjectName("ssTotal");
    ssDiscount_ = new GridView(rules_.Bill().Discounts(), this);
    ssDiscount_->setObjectName("ssDiscount");
    txtSTForm_ = voucher::Field(this, "txtSTForm", 50, false, true);
    txtAmtToPay_ = voucher::Field(this, "txtAmtToPay", 20, true);
    txtCredit_ = voucher::Field(this, "txtCredit", 10, true);
    txtDueDate_ = voucher::Field(this, "txtDueDate", 10, false, true);
    txtAmtPaid_ = voucher::Field(this, "txtAmtPaid", 20, true, true);
    cmdShowPaymentDetails_ = voucher::Button(this, "cmdShowPaymentDetails", "Show Details...");
    txtRemarks_ = new QPlainTextEdit(this);
    txtRemarks_->setObjectName("txtRemarks");
    cmdOK_ = voucher::Button(this, "cmdOK", "O&K");
    cmdCancel_ = voucher::Button(this, "cmdCancel", "&Cancel");
    cmdPrint_ = voucher::Button(this, "cmdPrint", "&Print");
    cmdOptions_ = voucher::Button(this, "cmdOptions", "Option&s");
    cmdShowDetails_ = voucher::Button(this, "cmdShowDetails", "Show &Details");
    cmdGotoItems_ = voucher::Button(this, "cmdGotoItems", "&Goto Items");
    SetCancelButton(cmdCancel_);
    // Handed over as a function, so the setting is read from g when it is asked for and not frozen
    // at the value it had when the screen was made.
    SetCloseSetting([&g] { return g.gFormCloseCnf; });

    auto* top = new QGridLayout;
    top->addWidget(new QLabel("I/w No.", this), 0, 0);
    top->addWidget(txtDocNo_, 0, 1);
    top->addWidget(cmdLookup_[0], 0, 2);
    top->addWidget(new QLabel("Date", this), 0, 3);
    top->addWidget(txtDocDate_, 0, 4);
    top->addWidget(lblOutwardRefNo_, 0, 5);
    top->addWidget(txtOutwardRefNo_, 0, 6);
    top->addWidget(cmdLookup_[4], 0, 7);
    top->addWidget(lblPurchaseAccount_, 1, 0);
    top->addWidget(cmbPurchaseAccount_, 1, 1, 1, 2);
    top->addWidget(new QLabel("Invoic&e No.", this), 1, 3);
    top->addWidget(txtInvoiceNo_, 1, 4);
    top->addWidget(new QLabel("Date", this), 1, 5);
    top->addWidget(txtInvoiceDate_, 1, 6);
    top->addWidget(new QLabel("&Voucher No.", this), 2, 0);
    top->addWidget(txtNumber_, 2, 1);
    top->addWidget(cmdlkupcode_[0], 2, 2);
    // The outward reference belongs to document type 13 alone. It stands in row 0 of the grid,
    // which the loop below leaves untouched, so the two visibility rules do not undo each other.
    const bool outward = rules_.DocTypeCode() == "13";
    for (QWidget* w : std::initializer_list<QWidget*>{lblOutwardRefNo_, txtOutwardRefNo_, cmdLookup_[4]})
        w->setVisible(outward);
    // A receipt without value has no invoice, account or voucher, so everything from row 1 down is
    // hidden at once, captions included. The loop sees only what is already in the layout: a
    // widget added to it after this point would stay visible.
    for (int i = 0; i < top->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        top->getItemPosition(i, &row, &column, &rows, &columns);
        if (QWidget* w = top->itemAt(i)->widget(); w && row >= 1) w->setVisible(valued);
    }

    auto* party = new QWidget(this);
    auto* p = new QGridLayout(party);
    p->addWidget(new QLabel("Consignee", party), 0, 0);
    p->addWidget(cmbConsignee_, 0, 1);
    p->addWidget(txtConsigneeCode_, 0, 2);
    p->addWidget(cmdLookup_[2], 0, 3);
    p->addWidget(txtConsigneeName_, 0, 4);
    p->addWidget(new QLabel("Consignor", party), 1, 0);
    p->addWidget(cmbConsignor_, 1, 1);
    p->addWidget(txtConsignorCode_, 1, 2);
    p->addWidget(cmdLookup_[1], 1, 3);
    p->addWidget(txtConsignorName_, 1, 4);
    p->addWidget(lblConsignorDocNo_, 2, 0);
    p->addWidget(txtChallanNo_, 2, 1);
    p->addWidget(new QLabel("Date", party), 2, 2);
    p->addWidget(txtChallanDate_, 2, 3);
    p->addWidget(chkRG23D_, 3, 0, 1, 2);
    lblRG23DEntryNo_ = new QLabel("RG23D Entry No.", party);
    p->addWidget(lblRG23DEntryNo_, 3, 2);
    p->addWidget(txtRG23DEntryNo_, 3, 3);
    auto* creditorLabel = new QLabel("Creditor A/c", party);
    p->addWidget(creditorLabel, 4, 0);
    p->addWidget(txtaccount_, 4, 1);
    p->addWidget(cmdlkupcode_[1], 4, 2);
    p->addWidget(txtaccountname_, 4, 3, 1, 2);
    p->addWidget(cmdGotoItems_, 5, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{creditorLabel, txtaccount_, cmdlkupcode_[1], txtaccountname_})
        w->setVisible(valued);

    auto* items = new QWidget(this);
    auto* it = new QGridLayout(items);
    it->addWidget(ssStkRcpt_, 0, 0, 3, 6);
    it->addWidget(cmdAddRow_, 0, 6);
    it->addWidget(cmdDeleteRow_, 1, 6);
    it->addWidget(chkDisplaySpecs_, 3, 0);
    const std::pair<const char*, QLineEdit*> totals[] = {{"Total:   Qty.", txtTotalQty_}, {"GAV", txtTotalGAV_},
                                                         {"Ex. Duty", txtTotalDuty_},     {"Edu Cess", txtEduCess_},
                                                         {"A Duty", txtAddlDuty1_},       {"SHEduCess", txtSHEduCess_}};
    // The six pairs fill columns 0 to 5, caption in row 4 and box in row 5. The caption index is
    // used before col++ moves on, so both land in the same column. Every caption but the
    // quantity's is remembered in dutyLabels_, so that ShowFields can hide it together with its
    // box.
    int col = 0;
    for (const auto& [label, box] : totals) {
        auto* caption = new QLabel(label, items);
        caption->setBuddy(box);
        it->addWidget(caption, 4, col);
        it->addWidget(box, 5, col++);
        if (box != txtTotalQty_) dutyLabels_.push_back(caption);
    }

    auto* transport = new QWidget(this);
    auto* t = new QGridLayout(transport);
    t->addWidget(new QLabel("Transporter", transport), 0, 0);
    t->addWidget(txtTransporterCode_, 0, 1);
    t->addWidget(cmdLookup_[3], 0, 2);
    t->addWidget(txtTransporterName_, 0, 3);
    t->addWidget(new QLabel("L.R. No.", transport), 1, 0);
    t->addWidget(txtLRNo_, 1, 1);
    t->addWidget(new QLabel("L.R. Date", transport), 1, 2);
    t->addWidget(txtLRDate_, 1, 3);
    t->addWidget(new QLabel("Freight", transport), 2, 0);
    t->addWidget(txtFreight_, 2, 1);

    auto* charges = new QWidget(this);
    auto* c = new QGridLayout(charges);
    c->addWidget(ssTotal_, 0, 0, 3, 3);
    c->addWidget(ssDiscount_, 0, 3);
    // The head chosen beside its caption and list, its form below.
    txtSalesTax_ = ChosenTaxHeadBox(charges);
    c->addWidget(new QLabel("Sales Tax", charges), 3, 0);
    c->addWidget(txtSalesTax_, 3, 1);
    c->addWidget(cmdlkupcode_[2], 3, 2);
    c->addWidget(new QLabel("S.T. Form", charges), 4, 0);
    c->addWidget(txtSTForm_, 4, 1);
    lblTaxBooking_ = TaxBookingLabel(charges);
    c->addWidget(lblTaxBooking_, 5, 0, 1, 3);
    auto* payable = new QWidget(this);
    auto* pay = new QGridLayout(payable);
    pay->addWidget(new QLabel("Credi&t Days", payable), 0, 0);
    pay->addWidget(txtCredit_, 0, 1);
    pay->addWidget(new QLabel("Due Date", payable), 0, 2);
    pay->addWidget(txtDueDate_, 0, 3);
    pay->addWidget(new QLabel("&Amt. To Pay", payable), 1, 0);
    pay->addWidget(txtAmtToPay_, 1, 1);
    pay->addWidget(new QLabel("Amount Paid", payable), 1, 2);
    pay->addWidget(txtAmtPaid_, 1, 3);
    pay->addWidget(cmdShowPaymentDetails_, 2, 3);
    auto* remarks = new QWidget(this);
    auto* rl = new QHBoxLayout(remarks);
    rl->addWidget(new QLabel("Remarks", remarks));
    rl->addWidget(txtRemarks_);
    rl->addWidget(cmdlkupcode_[3]);
    // The order of these calls fixes the page numbers used elsewhere: 0 Party, 1 Item, 2
    // Transporter, 3 Charges, 4 Payable, 5 Remarks. The tab click handler, the Goto Items button
    // and FocusAfterRefusal all count on them, so a new page goes at the end or those places
    // change too.
    tabSR_->addTab(party, "&1 Party");
    tabSR_->addTab(items, "&2 Item");
    tabSR_->addTab(transport, "&3 Transporter");
    if (valued) {
        tabSR_->addTab(charges, "&4 Charges");
        tabSR_->addTab(payable, "&5 Payable");
        tabSR_->addTab(remarks, "&6 Remarks");
    } else {
        // These pages are children of the screen but belong to no tab here; without hide they
        // would be drawn loose over the screen when it is shown. Their boxes still exist and can
        // be read and written as usual.
        charges->hide();
        payable->hide();
        remarks->hide();
    }

    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    for (QPushButton* b : {cmdOK_, cmdCancel_, cmdPrint_, cmdOptions_, cmdShowDetails_}) buttons->addWidget(b);
    buttons->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(tabSR_, 1);
    all->addLayout(buttons);
    // A twip is 1/1440 inch, so at 96 dots per inch this size comes to 640 by 388 pixels.
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});
    // Tab goes along the boxes in the order a clerk fills them, the bill's
    // above the parties'; the "..." buttons beside them come after (Insert
    // or F4 in a box opens its list), where Qt's order of making put four of
    // them between the date and the purchase account.
    {
        QWidget* order[] = {txtDocNo_,        txtDocDate_,      txtOutwardRefNo_, cmbPurchaseAccount_, txtInvoiceNo_,
                            txtInvoiceDate_,  txtNumber_,       cmbConsignee_,    txtConsigneeCode_,   cmbConsignor_,
                            txtConsignorCode_, txtChallanNo_,   txtChallanDate_,  chkRG23D_,           txtRG23DEntryNo_,
                            txtaccount_,      cmdGotoItems_};
        // Each call puts one box directly after the one before it, so the pairs have to be made
        // from first to last: the 17 entries give 16 calls, and a box inserted in the array joins
        // the chain without further code.
        for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    }

    // The steps that open a window are kept in function members, so Lookup, OpenLineDialog and
    // Print call them without knowing which window answers. The chosen row is copied cell by cell
    // up to the size of PickedRow; Lookup takes an empty key cell to mean that nothing was picked.
    pick = [this](ExtLookupRequest request, int lookIn) {
        const auto chosen = RunExtLookup(g_, std::move(request), lookIn, this);
        PickedRow row{};
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = chosen.at(i);
        return row;
    };
    showLot = [](frmLot& d) { return d.ShowModal(); };
    showMfgDoc = [](frmMfgDoc& d) { return d.ShowModal(); };
    // The rules ask for a line's sub-window through this function and get back whether it was
    // accepted, so they need not know any dialog themselves.
    rules_.openDialog = [this](int column, int row, clsStockItem& line) { return OpenLineDialog(column, row, line); };
    runReport = RunPlainReport;
    chooseStationery = StationeryDialog(this);
    preview = [this] { return PreviewPressedFor(this); };
    saveAndPrint = [this] { return SaveAndPrintPressedFor(this); };
    // The right is tested before the question, so a user who may not print is not asked. Pending
    // events are let through first so that the screen is repainted before the report starts. True
    // means printing was asked for; Print may still have ended early, for instance when no report
    // could be prepared.
    rules_.printAfterSave = [this] {
        if (!printRight_ || !saveAndPrint()) return false;
        QCoreApplication::processEvents();
        Print();
        return true;
    };

    GridModel& lines = rules_.Grid().Lines();
    // The handler already on the model is copied before it is replaced, and the new one calls the
    // copy. Reading it from the model inside the new handler would make that handler call itself.
    auto ruleChange = lines.Events().change;
    lines.Events().change = [this, ruleChange](int column, int row) {
        RunGuarded([&] {
            // Cells written by the rules raise this same event again. While filling_ is set those
            // events end here, so ruleChange is not run for them and the header is shown once,
            // after the whole change is done.
            if (filling_) return;
            // The header is shown again from the rules below: what was typed
            // into boxes that are not read on leaving (the invoice number and
            // date) is taken first, or it would be put back to what it was.
            if (Mode() == FormMode::New || Mode() == FormMode::Modify) ReadFields();
            filling_ = true;
            ruleChange(column, row);
            filling_ = false;
            ShowFields();
        });
    };
    auto ruleButton = lines.Events().buttonClicked;
    // Nothing is added here but the guard around the handler that was already installed.
    lines.Events().buttonClicked = [ruleButton](int column, int row) { RunGuarded([&] { ruleButton(column, row); }); };
    OfferItemLookup(lines,
                    {ircol::kItemCode, [this] { return Mode() == FormMode::New || Mode() == FormMode::Modify; },
                     [this](int row, const PickedItem& item) {
                         // An empty code means the list was closed without a choice, and the row
                         // stays as it was. Otherwise the header boxes are read first, since
                         // ShowFields will overwrite them, and the code is trimmed and put in
                         // capitals before the rules see it.
                         if (item.code.empty()) return;
                         ReadFields();
                         filling_ = true;
                         rules_.ItemPicked(row, ToUpperAscii(TrimBlanks(item.code)));
                         filling_ = false;
                         ShowFields();
                     }},
                    g_, this);
    // A discount typed in row 2 or below carries its total over to the bill; changes above row 2
    // and cells written while filling_ is set do not.
    rules_.Bill().Discounts().Events().change = [this](int, int row) {
        RunGuarded([&] {
            if (!filling_ && row >= 2) rules_.Bill().ApplyDiscountTotal();
        });
    };
    // In the totals grid a single cell starts a recalculation, the round-off row's total. Other
    // cells can change without the valuation rates being worked out again.
    rules_.Bill().Totals().Events().change = [this](int column, int row) {
        RunGuarded([&] {
            if (!filling_ && column == tcol::kTotal && row == rules_.Bill().Rows().roundOff)
                rules_.ComputeValuationRates();
        });
    };
    connect(chkDisplaySpecs_, &QCheckBox::toggled, this, Guard([this](bool on) { rules_.Grid().ShowAllColumns(on); }));
    // The clicked signal is used and not toggled, because ShowFields sets this check mark itself:
    // setChecked emits toggled, which would run the rule again from inside the display, while
    // clicked comes from the user.
    connect(chkRG23D_, &QCheckBox::clicked, this, Guard([this](bool on) {
                ReadFields();
                rules_.RG23DClicked(on);
                ShowFields();
            }));
    // The pattern for the choices below as well: read the boxes so that typed text is not lost,
    // let the rule act on the index, then show what it changed. ShowFields may move the index of
    // this box, but that does not emit activated, so there is no loop.
    connect(cmbConsignee_, &QComboBox::activated, this, Guard([this](int index) {
                ReadFields();
                rules_.ConsigneeTypeChosen(index);
                ShowFields();
            }));
    connect(cmbConsignor_, &QComboBox::activated, this, Guard([this](int index) {
                ReadFields();
                rules_.ConsignorTypeChosen(index);
                ShowFields();
            }));
    connect(cmbPurchaseAccount_, &QComboBox::activated, this, Guard([this](int index) { rules_.AccountChosen(index); }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.AddRowAt(rules_.Grid().Lines().ActiveRow());
                ssStkRcpt_->setFocus();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                // Removing a row shifts cells and may raise change events for them; filling_ keeps
                // those from running the line rules on a grid that is half moved. The totals are
                // shown afterwards in one go.
                filling_ = true;
                rules_.DeleteRowAt(rules_.Grid().Lines().ActiveRow());
                filling_ = false;
                ShowFields();
                ssStkRcpt_->setFocus();
            }));
    connect(cmdGotoItems_, &QPushButton::clicked, this, Guard([this] {
                tabSR_->setCurrentIndex(1);
                rules_.Grid().Lines().SetActiveCell(ircol::kItemCode, 1);
                ssStkRcpt_->setFocus();
            }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(cmdOptions_, &QPushButton::clicked, this, Guard([this] {
                // A screen that stands in no main window gets null here, and the button then does
                // nothing.
                if (zrmdi* window = zrmdi::Of(this)) window->ShowCompanySettings(rules_.Kind().optionsPanel);
            }));
    connect(cmdShowDetails_, &QPushButton::clicked, this,
            Guard([this] { CurrentPrompt().Board("", rules_.DispatchDetails()); }));
    connect(cmdShowPaymentDetails_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                const std::string text = rules_.PaymentDetails();
                if (!text.empty()) CurrentPrompt().Board("", text);
            }));
    for (int i = 0; i < 5; ++i)
        connect(cmdLookup_[i], &QPushButton::clicked, this, Guard([this, i] { Lookup(i); }));
    for (int i = 0; i < 4; ++i)
        connect(cmdlkupcode_[i], &QPushButton::clicked, this, Guard([this, i] { Lookup(10 + i); }));
    // Only boxes in this list reach eventFilter, which holds both the rule run on leaving a box
    // and the Insert key. A box given a branch there must be added here too, or the branch is
    // never reached.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocNo_, txtDocDate_, txtConsigneeCode_, txtConsignorCode_,
                                                      txtChallanNo_, txtTransporterCode_, txtFreight_, txtaccount_,
                                                      txtCredit_, txtAmtToPay_, txtInvoiceDate_})
        w->installEventFilter(this);
    // The account and the bill's figures are typed over whole.
    SelectWholeTextOnFocus(this, {txtaccount_, txtAmtToPay_, txtCredit_});
    // The boxes whose Insert opens their list say so where the clerk looks.
    for (QLineEdit* w : {txtConsigneeCode_, txtConsignorCode_, txtTransporterCode_, txtaccount_}) {
        SetInsertLookupHint(w, kInsertListsHint);
    }
    // The consignor's code is offered whole, to be typed over.
    SelectWholeTextOnFocus(this, {txtConsignorCode_});
    // This signal comes from a mouse click on the tab bar and not from setCurrentIndex, so a page
    // opened by FocusAfterRefusal keeps the focus that function gives it. The array is in page
    // order, and the range test below covers the -1 Qt sends for a click beside the tabs.
    connect(tabSR_, &QTabWidget::tabBarClicked, this, Guard([this](int page) {
                if (Mode() != FormMode::New && Mode() != FormMode::Modify) return;
                QWidget* first[] = {cmbConsignee_, ssStkRcpt_, txtTransporterCode_, ssDiscount_, txtCredit_, txtRemarks_};
                // A bill's charges open on its tax head while it has none,
                // the one thing the page must be given (from the discounts
                // Tab walked every cell of their grid to reach it).
                if (page == 3 && !rules_.TaxHead() && cmdlkupcode_[2]->isEnabled() && !cmdlkupcode_[2]->isHidden()) {
                    cmdlkupcode_[2]->setFocus();
                    return;
                }
                if (page >= 0 && page < 6) first[page]->setFocus();
            }));

    SetTag(Q(rules_.DocType()));
    // The lists are filled from what Load brings, so it comes before the three Fill calls. The
    // screen then starts locked with OK off, and stays so until a mode is entered or a record is
    // shown.
    RunGuarded([&] { rules_.Load(); });
    Fill(cmbConsignee_, rules_.Consignees());
    Fill(cmbConsignor_, rules_.Consignors());
    Fill(cmbPurchaseAccount_, rules_.Accounts());
    cmdOK_->setEnabled(false);
    cmdShowDetails_->hide();
    SetEditable(false);
    ShowFields();
    // With security off ApplyRights is not run at all, and printRight_ keeps the value it started
    // with.
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights(); });
}

// Left to Qt, the views would be deleted by the base class destructor, which runs after the
// members, rules_ and its models among them, are already destroyed.
frmStockInward::~frmStockInward() {
    // The views observe the models: they go before the models do.
    delete ssStkRcpt_;
    delete ssTotal_;
    delete ssDiscount_;
}

// Takes over just the boxes a clerk can type in. Names, totals, due date, voucher number and
// outward reference are results of the rules, so they are shown but not read back. The RG23D check
// mark is not read either; it reaches the rules through RG23DClicked. Numbers stay text here, as
// typed.
void frmStockInward::ReadFields() {
    ReceiptFields& f = rules_.fields;
    f.docNo = S(txtDocNo_);
    f.docDate = FromDateTime(txtDocDate_->dateTime());
    f.consigneeCode = S(txtConsigneeCode_);
    f.consignorCode = S(txtConsignorCode_);
    f.challanNo = S(txtChallanNo_);
    f.challanDate = voucher::FromQDate(txtChallanDate_->Value());
    f.rg23dEntryNo = S(txtRG23DEntryNo_);
    f.transporterCode = S(txtTransporterCode_);
    f.lrNo = S(txtLRNo_);
    f.lrDate = voucher::FromQDate(txtLRDate_->Value());
    f.freight = S(txtFreight_);
    f.account = S(txtaccount_);
    f.invoiceNo = S(txtInvoiceNo_);
    f.invoiceDate = voucher::FromQDate(txtInvoiceDate_->Value());
    f.credit = S(txtCredit_);
    f.amtToPay = S(txtAmtToPay_);
    f.remarks = txtRemarks_->toPlainText().toStdString();
    // The account is passed as an index and not as text, so the combo box must hold the same
    // entries in the same order as rules_.Accounts(). RefreshLists keeps the two in step. Receipts
    // without value have the box hidden, and nothing is passed for them.
    if (rules_.Valued()) rules_.AccountChosen(cmbPurchaseAccount_->currentIndex());
}

// Writes every field over its box, whether or not it changed. Anything typed since the last
// ReadFields is lost, which is why the handlers call that first. Writing a box does not run its
// rule, since the rules hang on leaving a box and not on its text changing.
void frmStockInward::ShowFields() {
    const ReceiptFields& f = rules_.fields;
    txtDocNo_->setText(Q(f.docNo));
    txtDocDate_->setDateTime(ToDateTime(f.docDate));
    txtOutwardRefNo_->setText(Q(f.outwardRefNo));
    txtConsigneeCode_->setText(Q(f.consigneeCode));
    txtConsigneeName_->setText(Q(f.consigneeName));
    txtConsignorCode_->setText(Q(f.consignorCode));
    txtConsignorName_->setText(Q(f.consignorName));
    lblConsignorDocNo_->setText(Q(rules_.ConsignorDocCaption()));
    txtChallanNo_->setText(Q(f.challanNo));
    txtChallanDate_->SetValue(voucher::ToQDate(f.challanDate));
    chkRG23D_->setVisible(rules_.RG23DOffered());
    chkRG23D_->setChecked(f.rg23d);
    txtRG23DEntryNo_->setVisible(f.rg23d);
    lblRG23DEntryNo_->setVisible(f.rg23d);
    txtRG23DEntryNo_->setText(Q(f.rg23dEntryNo));
    txtTransporterCode_->setText(Q(f.transporterCode));
    txtTransporterName_->setText(Q(f.transporterName));
    txtLRNo_->setText(Q(f.lrNo));
    txtLRDate_->SetValue(voucher::ToQDate(f.lrDate));
    txtFreight_->setText(Q(f.freight));
    txtNumber_->setText(Q(f.voucherNo));
    txtaccount_->setText(Q(f.account));
    txtaccountname_->setText(Q(f.accountName));
    txtInvoiceNo_->setText(Q(f.invoiceNo));
    txtInvoiceDate_->SetValue(voucher::ToQDate(f.invoiceDate));
    txtAmtToPay_->setText(Q(f.amtToPay));
    txtCredit_->setText(Q(f.credit));
    txtDueDate_->setText(Q(f.dueDate));
    txtAmtPaid_->setText(Q(f.amtPaid));
    // Unlike the one-line boxes, the remarks are replaced only when they differ, because
    // setPlainText moves the cursor to the start and clears the undo history.
    if (txtRemarks_->toPlainText().toStdString() != f.remarks) txtRemarks_->setPlainText(Q(f.remarks));
    txtSTForm_->setText(Q(f.stForm));
    txtSalesTax_->setText(Q(ChosenTaxHeadText(rules_.TaxHead())));
    // In RG23D mode N the five duty figures disappear with their captions, and the total quantity
    // stays alone in its row. The boxes are still filled, so they are right as soon as they are
    // shown again.
    const bool duty = rules_.RG23DMode() != "N";
    txtTotalQty_->setText(Q(f.totalQty));
    for (auto [box, text] : {std::pair{txtTotalGAV_, &f.totalGAV}, std::pair{txtTotalDuty_, &f.totalDuty},
                             std::pair{txtEduCess_, &f.eduCess}, std::pair{txtSHEduCess_, &f.shEduCess},
                             std::pair{txtAddlDuty1_, &f.addlDuty}}) {
        box->setText(Q(*text));
        box->setVisible(duty);
    }
    for (QLabel* caption : dutyLabels_) caption->setVisible(duty);
    if (cmbConsignee_->currentIndex() != rules_.Consignees().selected)
        cmbConsignee_->setCurrentIndex(rules_.Consignees().selected);
    if (cmbConsignor_->currentIndex() != rules_.Consignors().selected)
        cmbConsignor_->setCurrentIndex(rules_.Consignors().selected);
    if (cmbPurchaseAccount_->currentIndex() != rules_.Accounts().selected)
        cmbPurchaseAccount_->setCurrentIndex(rules_.Accounts().selected);
    cmdShowDetails_->setVisible(rules_.ShowDetailsVisible());
    lblTaxBooking_->setText(Q(TaxBookingNotice(rules_.TaxHead(), TaxBookingSide::Purchase)));
}

// Locks or opens the entry boxes and the three grids together. The document number and its lookup
// button are not in the list: they are what finds a stored receipt while the rest is locked, and
// EnterMode and ApplyRights look after them. Some boxes below go by Mode() and not by the
// argument, so the mode must already be set when this is called.
void frmStockInward::SetEditable(bool editable) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtDocDate_, cmbConsignee_, txtConsigneeCode_, cmdLookup_[2], chkRG23D_, txtRG23DEntryNo_, cmbConsignor_,
             txtConsignorCode_, cmdLookup_[1], txtChallanNo_, txtChallanDate_, cmdGotoItems_, cmdlkupcode_[1],
             cmdAddRow_, cmdDeleteRow_, txtTransporterCode_, cmdLookup_[3], txtLRNo_, txtLRDate_, txtFreight_,
             txtaccount_, txtInvoiceNo_, txtInvoiceDate_, txtCredit_, txtAmtToPay_, txtRemarks_, cmdlkupcode_[2]})
        w->setEnabled(editable);
    // The outward reference is filled only by its lookup (a typed number
    // would tie the receipt to no outward document), so the box stays read
    // only; it is enabled with its button in New alone.
    txtOutwardRefNo_->setEnabled(Mode() == FormMode::New);
    cmdLookup_[4]->setEnabled(Mode() == FormMode::New);
    txtNumber_->setEnabled(Mode() != FormMode::New);
    // Both conditions are needed: a new receipt has nothing stored to print, and the right may be
    // withheld. The callback in ApplyRights makes the same test, so the button comes out alike
    // whichever runs last.
    cmdPrint_->setEnabled(Mode() != FormMode::New && printRight_);
    rules_.Grid().Lines().SetMode(editable ? GridMode::Normal : GridMode::ReadOnlyRowSelect);
    rules_.Bill().Totals().SetMode(editable ? GridMode::Normal : GridMode::ReadOnlyRowSelect);
    rules_.Bill().Discounts().SetMode(editable ? GridMode::Normal : GridMode::ReadOnlyRowSelect);
}

// The rules change mode first, because what follows asks them for the fields, the OK state and the
// numbering. SetEditable comes before the focus is set, as a disabled box cannot take it.
void frmStockInward::EnterMode(FormMode mode) {
    WaitCursor wait;
    filling_ = true;
    rules_.SetMode(mode);
    filling_ = false;
    SetEditable(mode == FormMode::New || mode == FormMode::Modify);
    ShowFields();
    cmdOK_->setEnabled(rules_.OkEnabled());
    tabSR_->setCurrentIndex(0);
    // A new receipt that gets its number automatically has the number box closed, so the focus
    // starts on the date. In the other cases the clerk starts with the number, to type a new one
    // or to call up a stored one.
    const bool numbered = mode == FormMode::New && rules_.Stock().AutoNumbering;
    txtDocNo_->setEnabled(!numbered);
    cmdLookup_[0]->setEnabled(mode != FormMode::New);
    if (numbered)
        txtDocDate_->setFocus();
    else
        txtDocNo_->setFocus();
    // The result is kept, so once the function has returned true it is not called again by this
    // screen; until then it runs at each entry into New.
    if (mode == FormMode::New && !mastersTold_)
        mastersTold_ = TellFirstMissingMaster(g_.gCompanyDb.get(), {Master::Godown, Master::Product});
}

// Brings in accounts added while the screen was open. The signals of the box are held back during
// the refill, since clearing and adding entries moves its index several times before Fill sets the
// one the rules have selected.
void frmStockInward::RefreshLists() {
    rules_.ReloadAccounts();
    const QSignalBlocker quiet(cmbPurchaseAccount_);
    Fill(cmbPurchaseAccount_, rules_.Accounts());
}

// Shows a stored receipt by its StockID and not by its document number. It is the entry used when
// a voucher opens this screen, and it does what Lookup does after a receipt is picked from the
// document list.
void frmStockInward::DisplayRecordThruQL(const QString& stockId) {
    filling_ = true;
    rules_.DisplayRecordThruQL(stockId.toStdString());
    filling_ = false;
    ShowFields();
    cmdOK_->setEnabled(rules_.OkEnabled());
    FocusAfterRefusal();
}

void frmStockInward::Ok() {
    // A number typed and refused in a grid is named before anything is saved.
    if (RefuseTypedNumbers(*this)) return;
    WaitCursor wait;
    // Switched off before the save so that a second press cannot save twice; printAfterSave lets
    // waiting events through, and a queued click would otherwise be acted on there.
    cmdOK_->setEnabled(false);
    // Boxes without a rule on leaving, such as the invoice number, L.R. number and remarks, may
    // not have been read until now.
    ReadFields();
    filling_ = true;
    const bool saved = rules_.Ok();
    filling_ = false;
    ShowFields();
    // After a refusal OK is always switched on again, so that the clerk can correct the entry and
    // retry. After a save the rules decide.
    cmdOK_->setEnabled(saved ? rules_.OkEnabled() : true);
    if (saved) {
        MarkSaved();
        // Worked out after the save from the mode the screen is then in, by the same test as in
        // EnterMode, because a disabled number box could not take the focus.
        const bool numbered = Mode() == FormMode::New && rules_.Stock().AutoNumbering;
        (numbered ? static_cast<QWidget*>(txtDocDate_) : txtDocNo_)->setFocus();
        return;
    }
    FocusAfterRefusal();
}

// Reached from the button or from printAfterSave. In New mode the button is off, so there a
// receipt gets printed as part of saving it.
void frmStockInward::Print() {
    // What the screen shows is the stored receipt (or the one just saved,
    // before the screen clears): its StockID, number and date.
    const clsStock& stock = rules_.Stock();
    ReportRequest report;
    // False ends the printing without a message from here. A receipt without a date goes out under
    // today's, and the preview question is answered before the call, since it is one of its
    // arguments.
    if (!PrepareReceiptPrint(g_, rules_.Kind(), stock.StockID(), stock.DocNo,
                             rules_.fields.docDate.value_or(Date::Today()), GetPurchaseParameters(g_), preview(),
                             chooseStationery, report))
        return;
    SetMachinePrinter(report);
    report.SetPrintAllowed(printRight_);
    runReport(report);
}

// Turns the place named by the rules into a page and a box. A page of -1 leaves the tabs as they
// are. For AmtToPay, page 4 brings up Payable and then the box gets the focus; the page has to
// come first, as a box on a hidden page cannot show the cursor. None moves nothing, so this can be
// called after a success too.
void frmStockInward::FocusAfterRefusal() {
    QWidget* target = nullptr;
    int page = -1;
    switch (rules_.LastFocus()) {
        case ReceiptFocus::DocNo: target = txtDocNo_; break;
        case ReceiptFocus::DocDate: target = txtDocDate_; break;
        case ReceiptFocus::InvoiceDate: target = txtInvoiceDate_; page = 0; break;
        case ReceiptFocus::ChallanDate: target = txtChallanDate_; page = 0; break;
        case ReceiptFocus::OutwardRef: target = txtOutwardRefNo_; break;
        case ReceiptFocus::InvoiceNo: target = txtInvoiceNo_; break;
        case ReceiptFocus::PurchaseAccount: target = cmbPurchaseAccount_; break;
        case ReceiptFocus::Consignee: target = txtConsigneeCode_; page = 0; break;
        case ReceiptFocus::Consignor: target = txtConsignorCode_; page = 0; break;
        case ReceiptFocus::ChallanNo: target = txtChallanNo_; page = 0; break;
        case ReceiptFocus::Grid: target = ssStkRcpt_; page = 1; break;
        // The tax head box only displays the choice, so the focus goes to the button that opens
        // its list.
        case ReceiptFocus::TaxHead: target = cmdlkupcode_[2]; page = 3; break;
        case ReceiptFocus::Account: target = txtaccount_; page = 0; break;
        case ReceiptFocus::AmtToPay: target = txtAmtToPay_; page = 4; break;
        case ReceiptFocus::VoucherNo: target = txtNumber_; break;
        case ReceiptFocus::None: break;
    }
    if (page >= 0) tabSR_->setCurrentIndex(page);
    if (target) target->setFocus();
}

// Serves three columns of the item grid, and returns false for any other column without opening a
// window. The dialogs work on the line's own collections through pointers, so the line must stay
// in place until the modal window closes.
bool frmStockInward::OpenLineDialog(int column, int row, clsStockItem& line) {
    const GridModel& m = rules_.Grid().Lines();
    const QString total = Q(FormatNumber(rules_.Grid().Number(ircol::kQty, row), "0.00"));
    const int localMode = static_cast<int>(Mode());
    if (column == ircol::kLotNo || column == ircol::kPO) {
        // The order column is refused on the entry row, while the lot column is allowed there.
        if (column == ircol::kPO && row == rules_.Grid().EntryRow()) return false;
        // Made on first use and kept for later lines, so it still holds what the last line put in
        // it; whatever depends on the line has to be set at each opening. It also has this screen
        // as its Qt parent, but the unique_ptr deletes it first, and a deleted child takes itself
        // off its parent's list, so it is not deleted twice.
        if (!lotDialog_) lotDialog_ = std::make_unique<frmLot>(g_, this);
        frmLot& d = *lotDialog_;
        d.LocalMode = localMode;
        if (column == ircol::kLotNo) {
            d.xclsStockItemLots = &line.clsStockItemLots();
            d.StockItemOrMfgrItem = 1;
        } else {
            d.ItemCode = m.Text(ircol::kItemCode, row);
            d.Consignor = rules_.fields.consignorCode;
            d.xclsStockItemPOItems = &line.clsStockItemPOItems();
            d.StockItemOrMfgrItem = 4;
        }
        d.txtTotal->setText(total);
        return showLot(d);
    }
    if (column == ircol::kMfgDoc) {
        if (row == rules_.Grid().EntryRow()) return false;
        if (!mfgDocDialog_) mfgDocDialog_ = std::make_unique<frmMfgDoc>(g_, this);
        frmMfgDoc& d = *mfgDocDialog_;
        d.LocalMode = localMode;
        d.xclsStockItemMfgDocs = &line.clsStockItemMfgDocs();
        // Follows the grid: lots may be entered in the dialog when the lot type cell of this row
        // is not locked.
        d.AllowLotEntry = !m.IsLocked(ircol::kLotType, row);
        d.TxtTotal->setText(total);
        d.txtItemDescription->setText(Q(m.Text(ircol::kItemCode, row) + " - " + m.Text(ircol::kName, row)));
        // These figures are shown as NumberText gives them, while the quantity above is fixed to
        // two decimals: 12.5 appears there as 12.50.
        auto plain = [&](int col) { return Q(NumberText(rules_.Grid().Number(col, row))); };
        d.txtUAV->setText(plain(ircol::kUnitAV));
        d.txtDutyPercent->setText(plain(ircol::kDutyPercent));
        d.txtEduCess->setText(plain(ircol::kEduCessPercent));
        d.txtSHEduCess->setText(plain(ircol::kSHECessPercent));
        return showMfgDoc(d);
    }
    return false;
}

// Opens the list behind a button and takes over the choice. The boxes are read first because
// ShowFields at the end overwrites them. A list closed without a choice returns before that point,
// so nothing on the screen moves. After a choice the matching rule is run, the fields are shown,
// and the focus goes on to the next box to be filled.
void frmStockInward::Lookup(int which) {
    ReadFields();
    PickedRow picked{};
    QWidget* next = nullptr;
    switch (which) {
        case 0:
            picked = pick(rules_.DocumentLookup(), 0);
            // The key stands in a different cell for each list: cell 8 here, 6 for outward
            // documents, 5 for vouchers. Changing the columns of a lookup request means changing
            // these indexes as well.
            if (picked[8].empty()) return;
            filling_ = true;
            rules_.DisplayRecordThruQL(picked[8]);
            filling_ = false;
            FocusAfterRefusal();
            break;
        case 1:
        case 2: {
            CodeNameRequest parties;
            // Without a list for the party type now chosen, the focus goes to the type box, so
            // that another type can be picked first. Number 2 is the consignee and 1 the consignor
            // throughout this case.
            if (!rules_.PartyLookup(which == 2, parties)) {
                (which == 2 ? cmbConsignee_ : cmbConsignor_)->setFocus();
                return;
            }
            const std::string code = RunCodeLookup(g_, std::move(parties), SystemDatabasePassword(), this);
            if (code.empty()) return;
            (which == 2 ? rules_.fields.consigneeCode : rules_.fields.consignorCode) = code;
            // Setting the code alone would leave the party's name as it was. The rule for leaving
            // the box is run by hand, so a picked code is treated like a typed one.
            which == 2 ? rules_.ConsigneeLeft() : rules_.ConsignorLeft();
            next = which == 1 ? static_cast<QWidget*>(txtChallanNo_)
                   : chkRG23D_->isVisible() ? static_cast<QWidget*>(chkRG23D_)
                                            : cmbConsignor_;
            break;
        }
        case 3: {
            const std::string code = RunCodeLookup(g_, rules_.TransporterLookup(), SystemDatabasePassword(), this);
            if (code.empty()) return;
            rules_.fields.transporterCode = code;
            rules_.TransporterLeft();
            next = txtLRNo_;
            break;
        }
        case 4:
            picked = pick(rules_.OutwardLookup(), 0);
            if (picked[6].empty()) return;
            filling_ = true;
            rules_.TakeOutwardDocument(picked[6]);
            filling_ = false;
            break;
        case 10:
            picked = pick(rules_.VoucherLookup(), 3);
            if (picked[5].empty()) return;
            filling_ = true;
            rules_.DisplayRecordThruQL(picked[5]);
            filling_ = false;
            FocusAfterRefusal();
            break;
        case 11:
            picked = pick(rules_.AccountLookup(), 1);
            if (picked[0].empty()) return;
            rules_.fields.account = picked[0];
            rules_.AccountLeft();
            next = cmdGotoItems_;
            break;
        case 12:
            picked = pick(rules_.TaxHeadLookup(), 1);
            if (picked[0].empty()) return;
            // Cell 0 tells whether a head was picked at all, and cell 5 is what the rules are
            // given.
            rules_.TaxHeadChosen(picked[5]);
            // The head's row of the charges, which may stand below those in sight.
            ssTotal_->scrollTo(ssTotal_->IndexOf(1, rules_.Bill().Rows().salesTax));
            break;
        case 13:
            picked = pick(rules_.RemarksLookup(), 0);
            if (picked[0].empty()) return;
            rules_.fields.remarks = picked[0];
            break;
        default:
            return;
    }
    ShowFields();
    cmdOK_->setEnabled(rules_.OkEnabled());
    // Comes after ShowFields, which can show or hide boxes and so decide whether the target can
    // take the focus.
    if (next) next->setFocus();
}

// Runs a box's rule when the box is left, and handles Enter and Insert. A return inside the
// guarded lambda ends only the lambda: leaving a box is never swallowed, and the event goes on to
// ScreenFrame, so Qt can finish moving the focus.
bool frmStockInward::eventFilter(QObject* watched, QEvent* event) {
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            ReadFields();
            if (watched == txtDocNo_) {
                // In New the typed number is the one the receipt will be given, so there is
                // nothing to look up; a blank number finds nothing either. Returning here also
                // skips ShowFields.
                if (Mode() == FormMode::New || rules_.fields.docNo.empty()) return;
                filling_ = true;
                rules_.ShowDocument(rules_.fields.docNo);
                filling_ = false;
                cmdOK_->setEnabled(rules_.OkEnabled());
                FocusAfterRefusal();
            } else if (watched == txtDocDate_) {
                rules_.DateLeft();
            } else if (watched == txtInvoiceDate_) {
                rules_.InvoiceDateLeft();
            } else if (watched == txtConsigneeCode_) {
                rules_.ConsigneeLeft();
            } else if (watched == txtConsignorCode_) {
                rules_.ConsignorLeft();
            } else if (watched == txtChallanNo_) {
                // A blank challan number runs no rule, but the fields are still shown again below.
                if (!rules_.fields.challanNo.empty()) rules_.ChallanLeft();
            } else if (watched == txtTransporterCode_) {
                rules_.TransporterLeft();
            } else if (watched == txtFreight_) {
                rules_.FreightLeft();
            } else if (watched == txtaccount_) {
                rules_.AccountLeft();
            } else if (watched == txtCredit_) {
                rules_.CreditLeft();
            } else if (watched == txtAmtToPay_) {
                rules_.AmtToPayLeft();
            } else {
                return;
            }
            ShowFields();
        });
    } else if (event->type() == QEvent::KeyPress && watched == txtaccount_ &&
               (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
        // Enter in the account does nothing: the code is taken as the box is left.
        return true;
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        // Insert does what the button beside the box does. It goes through click, which does
        // nothing on a disabled button, so a list that is locked in the present mode stays shut;
        // the key is swallowed all the same. In a box without a list the key goes on to
        // ScreenFrame.
        QPushButton* button = watched == txtConsigneeCode_     ? cmdLookup_[2]
                              : watched == txtConsignorCode_   ? cmdLookup_[1]
                              : watched == txtTransporterCode_ ? cmdLookup_[3]
                              : watched == txtaccount_         ? cmdlkupcode_[1]
                              : watched == txtDocNo_           ? cmdLookup_[0]
                                                               : nullptr;
        if (button) {
            button->click();
            return true;
        }
    }
    return ScreenFrame::eventFilter(watched, event);
}

// Describes the print button to the rights check and lets that check call back with the answer.
// What it returns decides whether a stored receipt can be called up by number from the start;
// EnterMode sets the same two controls again once a mode is chosen.
void frmStockInward::ApplyRights() {
    ScreenControl print;
    print.kind = ScreenControl::Kind::CommandButton;
    print.Permission = "P";
    print.setEnabled = [this](bool on) {
        // The answer is kept and not just applied to the button, because SetEditable recomputes
        // the button at each mode change, and Print and printAfterSave ask for the right as well.
        printRight_ = on;
        cmdPrint_->setEnabled(on && Mode() != FormMode::New);
    };
    const bool inquiry = voucher::ApplyModeRights(g_, *this, {print}, rules_.ProgramId().c_str());
    txtDocNo_->setEnabled(inquiry);
    cmdLookup_[0]->setEnabled(inquiry);
}

}  // namespace veltrano

namespace veltrano {

namespace {

using KeptReceiptScreen = KeptVoucherScreen<frmStockInward, &frmStockInward::DisplayRecordThruQL>;

}  // namespace

void RegisterStockInwardScreens(zrmdi& window) {
    // The second text of each pair is not just a label: it is passed to the screen as its document
    // type, from which the rules take their behaviour. Rewording one here changes which document
    // the menu opens.
    static const std::pair<const char*, const char*> menus[] = {
        {"mnuTStkGRNFresh", "GRN (Fresh)"},
        {"mnuTStkGRNReturns", "GRN (Return)"},
        {"mnuTStkMTNInward", "MTN Inward"},
        {"mnuTStkDMemo", "Discrepancy Memo (+ Qty)"},
        {"mnuTPInvoiceChallan", "Purchase Invoice cum Challan"},
        {"mnuTSReturn", "Sales Return [With Value]"},
    };
    for (const auto& [item, caption] : menus) {
        const std::string docType = caption;
        // The type is captured by value, since the screen is made later, when the menu is chosen,
        // and the loop's string is gone by then.
        window.RegisterScreen(item, [docType](zrmdi& w) -> QWidget* { return new frmStockInward(w.Context(), docType); });
    }
    window.VoucherOpeners().Register(DocNoScheme::VoucherScreen::StockInward,
                                     [&window](const DocNoScheme::VoucherTarget& target) {
                                         const ReceiptKind* kind = ReceiptKindOfBill(target.kind);
                                         // The document type named by the voucher comes first,
                                         // then the caption of the kind found for its bill, and
                                         // last the purchase invoice. For example, a target with
                                         // no type and an unknown kind opens as Purchase Invoice
                                         // cum Challan.
                                         const std::string docType =
                                             !target.docType.empty() ? target.docType
                                             : kind                  ? kind->caption
                                                                     : "Purchase Invoice cum Challan";
                                         return std::make_unique<KeptReceiptScreen>(
                                             window, new frmStockInward(window.Context(), docType, &window));
                                     });
}

}  // namespace veltrano
