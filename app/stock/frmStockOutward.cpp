/*
 * Drives the despatch screen on top of rules_, which holds the document while the boxes and grids
 * show it. A typical handler makes one round: ReadFields copies the boxes into rules_.header, a
 * call on rules_ does the work, and ShowFields writes the header back. Leaving a box or pressing
 * Insert in it comes in through eventFilter, a change of mode through EnterMode, and a save
 * through Ok, which may go on to PrintDocument. The flags displaying_, clearing_ and busy_ hold
 * off nested events during a load, a clearing and a save. The registration at the end ties menu
 * items and the voucher drill-down to the screen.
 */
#include "app/stock/frmStockOutward.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>

#include "platform/ui/ComboData.h"
#include "platform/ui/WholeTextOnFocus.h"
#include "app/core/MissingMasters.h"
#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/ScreenWidgets.h"
#include "app/shell/clsFormControl.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/DocumentPrint.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "app/shell/zrlookup.h"
#include "app/sales/DeliveryNoteRules.h"
#include "app/purchase/PurchaseBill.h"
#include "app/stock/StockOutwardDeliveryNotes.h"
#include "app/stock/StockOutwardPrinting.h"
#include "app/stock/frmLot.h"
#include "app/tax/TaxEditors.h"
#include "app/tax/TaxHeadRules.h"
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
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"

namespace veltrano {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// The accounts' entries: the title padded to 50 characters, then the code.
std::string CodeOfEntry(const QString& entry) { return entry.size() > 50 ? entry.mid(50).toStdString() : ""; }

// Both ReadDefaults and SaveDefaults build their path here, so what one writes the other finds.
// The section comes from the kind, so two kinds share remembered entries just when their
// regSection is the same.
std::string SectionKey(const StockOutwardRules& rules) {
    return std::string(kRegistryRoot) + "\\" + rules.Kind().regSection;
}

// A party-type list index as the registry keeps it, and back.
int IndexOfType(const std::vector<PartyTypeEntry>& types, int type) {
    // The result is a position in the list, not a type number. A type that is not in the list
    // gives -1, which a combo box takes as no choice, so an unset type shows as an empty list box.
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].index == type) return static_cast<int>(i);
    return -1;
}
// Reverses IndexOfType for text read from the registry. The number is compared as a double before
// it is cast, so a negative or oversized entry cannot index outside the list. With three entries,
// "2" gives the third entry's type, while "3" or "-1" gives 0, the value used for no type.
int TypeAtIndex(const std::vector<PartyTypeEntry>& types, const std::string& text) {
    const double i = Val(text);
    return i >= 0 && i < static_cast<double>(types.size()) ? types[static_cast<std::size_t>(i)].index : 0;
}
// Holds a flag up for a scope, also when the scope ends by an error.
class Flagged {
public:
    // The destructor lowers the flag to false and does not restore an earlier value. Two of these
    // nested on the same flag would therefore leave it down as soon as the inner one ends, with
    // the outer scope still running.
    explicit Flagged(bool& flag) : flag_(flag) { flag_ = true; }
    ~Flagged() { flag_ = false; }
    // A copy would lower the flag when it dies, while the first object's scope is still open.
    Flagged(const Flagged&) = delete;
    Flagged& operator=(const Flagged&) = delete;

private:
    // Held by reference, so the flag must outlive the guard. The uses here pass members of the
    // screen to a guard that is local to one of its methods.
    bool& flag_;
};

void ShowAll(std::initializer_list<QWidget*> widgets, bool shown) {
    for (QWidget* w : widgets) w->setVisible(shown);
}

}  // namespace

// The base class is built before rules_ exists, so the caption is taken from StockOutwardKindOf
// directly. rules_ is then ready before the body runs, which needs it to fill the type lists, to
// give the three grids their models and to decide what the kind shows. The body makes the widgets
// first, then the pages, the visibility by kind, the handlers, and last the defaults and rights.
frmStockOutward::frmStockOutward(ZRGBL& g, const std::string& kind, bool withComDtls, QWidget* parent)
    : ScreenFrame(Q(StockOutwardKindOf(kind, withComDtls, g.gMemoCaption).caption), parent),
      g_(g),
      rules_(g, kind, withComDtls) {
    setObjectName("frmStockOutward");
    setProperty("Tag", Q(rules_.Kind().caption));
    // Only the challan cum invoice takes the main window's tax-exclusive rates.
    setProperty("offersReduceByPercent", rules_.Kind().code == "35");
    txtDocNo_ = NamedField(this, "txtDocNo");
    txtDocDate_ = NamedField(this, "txtDocDate");
    txtConsignorCode_ = NamedField(this, "txtConsignorCode");
    txtConsignorName_ = NamedField(this, "txtConsignorName", true);
    txtConsigneeCode_ = NamedField(this, "txtConsigneeCode");
    txtConsigneeName_ = NamedField(this, "txtConsigneeName", true);
    txtaccount_ = NamedField(this, "txtaccount");
    txtaccountname_ = NamedField(this, "txtaccountname", true);
    cmbSalesAccount_ = new QComboBox(this);
    cmbSalesAccount_->setObjectName("cmbSalesAccount");
    txtTransporterCode_ = NamedField(this, "txtTransporterCode");
    txtLRNo_ = NamedField(this, "txtLRNo");
    txtLRDate_ = NamedField(this, "txtLRDate");
    txtFreight_ = NamedField(this, "txtFreight");
    txtDONo_ = NamedField(this, "txtDONo");
    txtDODate_ = NamedField(this, "txtDODate");
    txtDelivery_ = NamedField(this, "txtDelivery");
    txtNoOfPkgs_ = NamedField(this, "txtNoOfPkgs");
    txtComInvNo_ = NamedField(this, "txtComInvNo");
    txtComInvDate_ = NamedField(this, "txtComInvDate");
    txtChallanNo_ = NamedField(this, "txtChallanNo");
    txtChallanDate_ = NamedField(this, "txtChallanDate");
    txtCredit_ = NamedField(this, "txtCredit");
    txtBankCode_ = NamedField(this, "txtBankCode");
    txtPymtTerms_ = NamedField(this, "txtPymtTerms");
    txtOrderNo_ = NamedField(this, "txtOrderNo");
    txtOrderDate_ = NamedField(this, "txtOrderDate");
    txtBrokerCode_ = NamedField(this, "txtBrokerCode");
    txtSalesManCode_ = NamedField(this, "txtSalesManCode");
    txtRemarks_ = NamedField(this, "txtRemarks");
    txtSTForm_ = NamedField(this, "txtSTForm", true);
    txtTotalQty_ = NamedField(this, "txtTotalQty", true);
    txtTotalAmt_ = NamedField(this, "txtTotalAmt", true);
    txtDutyPassedOn_ = NamedField(this, "txtDutyPassedOn", true);
    // Read-only alone would still let Tab stop in the box; without a focus policy it is passed
    // over.
    txtDutyPassedOn_->setFocusPolicy(Qt::NoFocus);
    txtInvoiceDetails_ = NamedField(this, "txtInvoiceDetails", true);
    cmbConsignee_ = new QComboBox(this);
    cmbConsignee_->setObjectName("cmbConsignee");
    // Each entry carries its type number as item data, because the position in the list and the
    // type number are different things. ReadFields and the activated handlers take the type from
    // that data, and ShowFields goes the other way through IndexOfType.
    for (const PartyTypeEntry& e : rules_.ConsigneeTypes()) cmbConsignee_->addItem(Q(e.caption), e.index);
    cmbConsignor_ = new QComboBox(this);
    cmbConsignor_->setObjectName("cmbConsignor");
    for (const PartyTypeEntry& e : rules_.ConsignorTypes()) cmbConsignor_->addItem(Q(e.caption), e.index);
    chkMixedGodown_ = new QCheckBox("Mixed Godown", this);
    chkMixedGodown_->setObjectName("chkMixedGodown");
    lblTaxType_ = new QLabel(this);
    lblTaxType_->setObjectName("lblTaxType");
    lblECCNo_ = new QLabel(this);
    lblECCNo_->setObjectName("lblECCNo");
    lblECCNo_->setVisible(rules_.Kind().code == "32");
    txtaccountbalance_ = NamedField(this, "txtaccountbalance", true);
    txtDueDate_ = NamedField(this, "txtDueDate", true);
    txtAmtRcd_ = NamedField(this, "txtAmtRcd", true);
    cmbStatus_ = new QComboBox(this);
    cmbStatus_->setObjectName("cmbStatus");
    {
        ComboList statuses;
        FillApprovalStatus(statuses, "INVOICE");
        for (const ComboEntry& e : statuses.entries) cmbStatus_->addItem(Q(e.text));
        // Adding the first entry to an empty combo box selects it, so the choice is taken away
        // again. A status of -1 in the header then means that none was chosen.
        cmbStatus_->setCurrentIndex(-1);
    }
    txtBankName_ = NamedField(this, "txtBankName", true);
    cmdComInvLookup_ = NamedButton(this, "cmdLookup(5)", "...");
    cmdBankLookup_ = NamedButton(this, "cmdLookup(6)", "...");
    cmdRemarksLookup_ = NamedButton(this, "cmdlkupcode(0)", "...");
    txtInwardDocNo_ = NamedField(this, "txtInwardDocNo");
    txtInwardDocDate_ = NamedField(this, "txtInwardDocDate", true);
    txtTransporterName_ = NamedField(this, "txtTransporterName", true);
    txtBrokerName_ = NamedField(this, "txtBrokerName", true);
    txtSalesManName_ = NamedField(this, "txtSalesManName", true);
    cmdDocLookup_ = NamedButton(this, "cmdLookup(0)", "...");
    cmdInwardLookup_ = NamedButton(this, "cmdLookup(4)", "...");
    cmdTransporterLookup_ = NamedButton(this, "cmdLookup(3)", "...");
    cmdBrokerLookup_ = NamedButton(this, "cmdlkupcode(3)", "...");
    cmdSalesManLookup_ = NamedButton(this, "cmdlkupcode(4)", "...");
    cmdPick_ = NamedButton(this, "cmdPick", "Pick Using...");
    cmdGotoItems_ = NamedButton(this, "cmdGotoItems", "&Goto Items");
    cmdSaveDefault_ = NamedButton(this, "cmdSaveDefault", "Save as defa&ults");
    cmdShowReceiptDetails_ = MakeDocumentButton(this, DocumentButton::ShowReceiptDetails);
    chkDisplaySpecs_ = new QCheckBox("Display Complete Specification", this);
    chkDisplaySpecs_->setObjectName("chkDisplaySpecs");
    cmdConsignorLookup_ = NamedButton(this, "cmdLookup(1)", "...");
    cmdConsigneeLookup_ = NamedButton(this, "cmdLookup(2)", "...");
    cmdAccountLookup_ = NamedButton(this, "cmdlkupcode(1)", "...");
    cmdTaxHeadLookup_ = NamedButton(this, "cmdlkupcode(2)", "...");
    tabSD_ = new QTabWidget(this);
    tabSD_->setObjectName("tabSD");
    // The three grids are views on models owned by rules_. A rule that changes a line or a total
    // changes what is shown without passing through ShowFields, and the destructor has to remove
    // the views before the models go.
    ssStkDspth_ = new GridView(rules_.Items(), this);
    ssStkDspth_->setObjectName("ssStkDspth");
    ssTotal_ = new GridView(rules_.Totals(), this);
    ssTotal_->setObjectName("ssTotal");
    ssDiscount_ = new GridView(rules_.Discounts(), this);
    ssDiscount_->setObjectName("ssDiscount");
    cmdOK_ = MakeDocumentButton(this, DocumentButton::Ok);
    cmdCancel_ = MakeDocumentButton(this, DocumentButton::Cancel);
    cmdOptions_ = MakeDocumentButton(this, DocumentButton::Options);
    cmdDeleteRow_ = MakeDocumentButton(this, DocumentButton::DeleteRow);
    cmdAddRow_ = MakeDocumentButton(this, DocumentButton::AddRow);
    cmdPrint_ = MakeDocumentButton(this, DocumentButton::Print);
    cmdPrintDO_ = NamedButton(this, "cmdPrintDO", "Print DO");
    // Chooses, for an excise invoice, between its excise and its commercial
    // invoice layout.
    chkExciseInvoice_ = new QCheckBox("Excise Invoice", this);
    chkExciseInvoice_->setObjectName("chkExciseInvoice");
    // Starts ticked for invoice type 42 and is hidden for the others, where it stays unticked.
    // PrintDocument passes its state on as the layout choice, so for those kinds the excise layout
    // is not asked for.
    chkExciseInvoice_->setChecked(rules_.Kind().invoiceType == "42");
    chkExciseInvoice_->setVisible(rules_.Kind().invoiceType == "42");
    cmdPrintDO_->setVisible(rules_.doReqd);
    SetDocumentClosing(*this, g, cmdCancel_);

    auto* head = new QGridLayout;
    auto* lblDocNoCaption = new QLabel(Q(rules_.Kind().numberCaption), this);
    lblDocNoCaption->setObjectName("lblDocNoCaption");
    head->addWidget(lblDocNoCaption, 0, 0);
    head->addWidget(txtDocNo_, 0, 1);
    head->addWidget(new QLabel("Date", this), 0, 2);
    head->addWidget(txtDocDate_, 0, 3);
    head->addWidget(cmdDocLookup_, 0, 4);

    auto* party = new QWidget(this);
    auto* partyLayout = new QGridLayout(party);
    AddCaptionedRow(partyLayout, 0, "Consignor", txtConsignorCode_, cmdConsignorLookup_);
    partyLayout->addWidget(txtConsignorName_, 0, 3);
    partyLayout->addWidget(cmbConsignor_, 0, 4);
    partyLayout->addWidget(chkMixedGodown_, 0, 5);
    AddCaptionedRow(partyLayout, 1, "Consignee", txtConsigneeCode_, cmdConsigneeLookup_);
    partyLayout->addWidget(txtConsigneeName_, 1, 3);
    partyLayout->addWidget(cmbConsignee_, 1, 4);
    partyLayout->addWidget(lblTaxType_, 1, 5);
    partyLayout->addWidget(lblECCNo_, 1, 6);
    QLabel* lblBuyer = AddCaptionedRow(partyLayout, 2, "&Buyer", txtaccount_, cmdAccountLookup_);
    lblBuyer->setBuddy(txtaccount_);
    partyLayout->addWidget(txtaccountname_, 2, 3);
    partyLayout->addWidget(txtaccountbalance_, 2, 4);
    // Invoice type 47 books to a purchase account instead of a sales account. AddAccounts makes
    // the same test when it fills the list, so the caption and the entries have to change
    // together.
    QLabel* lblSalesAccount =
        AddCaptionedRow(partyLayout, 3, rules_.Kind().invoiceType == "47" ? "Purc A/c" : "Sales &A/c.",
                        cmbSalesAccount_);
    lblSalesAccount->setBuddy(cmbSalesAccount_);
    auto* lblStatus = new QLabel("Status", this);
    lblBuyer->setObjectName("lblInvoice(0)");
    lblSalesAccount->setObjectName("lblInvoice(1)");
    lblStatus->setObjectName("lblInvoice(3)");
    partyLayout->addWidget(lblStatus, 3, 3);
    partyLayout->addWidget(cmbStatus_, 3, 4);
    QLabel* lblInvoiceDtls = AddCaptionedRow(partyLayout, 4, "Invoice Dtls", txtInvoiceDetails_);
    lblInwardDocNo_ = AddCaptionedRow(partyLayout, 5, "Inward No.", txtInwardDocNo_, cmdInwardLookup_);
    lblInwardDocNo_->setObjectName("lblInwardDocNo");
    partyLayout->addWidget(txtInwardDocDate_, 5, 3);
    partyLayout->addWidget(cmdGotoItems_, 5, 4);
    // ItemsPage hands back the amount's caption and the foot row through these two pointers. The
    // caption is needed below to hide it together with its box, and the row to append the duty
    // passed on.
    QLabel* lblAmount = nullptr;
    QHBoxLayout* itemsFoot = nullptr;
    QWidget* items = ItemsPage(this, {ssStkDspth_, cmdAddRow_, cmdDeleteRow_, chkDisplaySpecs_, txtTotalQty_,
                                      txtTotalAmt_, "Inv. Amount", &lblAmount, &itemsFoot});
    lblAmount->setObjectName("lblInvoice(2)");
    auto* lblDutyPassedOn = new QLabel("Duty passed on", this);
    lblDutyPassedOn->setObjectName("lblDutyPassedOn");
    itemsFoot->addWidget(lblDutyPassedOn);
    itemsFoot->addWidget(txtDutyPassedOn_);
    auto* transport = new QWidget(this);
    auto* trLayout = new QGridLayout(transport);
    AddCaptionedRow(trLayout, 0, "Transporter", txtTransporterCode_, cmdTransporterLookup_);
    trLayout->addWidget(txtTransporterName_, 0, 3);
    AddCaptionedRow(trLayout, 1, "L.R. No.", txtLRNo_, txtLRDate_);
    AddCaptionedRow(trLayout, 2, "Freight", txtFreight_);
    lblDONo_ = AddCaptionedRow(trLayout, 3, "D.O. No.", txtDONo_, txtDODate_);
    lblDONo_->setObjectName("lblDONo");
    AddCaptionedRow(trLayout, 4, "Delivery", txtDelivery_);
    AddCaptionedRow(trLayout, 5, "No. of Pkgs", txtNoOfPkgs_);
    QLabel* lblChallanNo = AddCaptionedRow(trLayout, 6, "Challan No.", txtChallanNo_, txtChallanDate_);
    lblChallanNo->setObjectName("lblChallanNo");
    auto* charges = new QWidget(this);
    auto* chargesLayout = new QGridLayout(charges);
    chargesLayout->addWidget(ssDiscount_, 0, 0);
    chargesLayout->addWidget(ssTotal_, 0, 1, 3, 1);
    chargesLayout->addWidget(txtSTForm_, 1, 0);
    chargesLayout->addWidget(cmdTaxHeadLookup_, 2, 0);
    lblTaxBooking_ = TaxBookingLabel(charges);
    chargesLayout->addWidget(lblTaxBooking_, 3, 0, 1, 2);
    // The due date stands beside the credit days; the bank, the terms and
    // the commercial invoice follow.
    QGridLayout* recLayout = nullptr;
    QWidget* receivable =
        ReceivablePage(this, {txtCredit_, txtDueDate_, nullptr, nullptr, "Credit Days", nullptr}, &recLayout);
    AddCaptionedRow(recLayout, 1, "Bank", txtBankCode_, cmdBankLookup_);
    recLayout->addWidget(txtBankName_, 1, 3);
    AddCaptionedRow(recLayout, 2, "Payment Terms", txtPymtTerms_);
    recLayout->addWidget(new QLabel("Amt. Recd.", this), 2, 3);
    recLayout->addWidget(txtAmtRcd_, 2, 4);
    QLabel* lblComInvNo = AddCaptionedRow(recLayout, 3, "Comm. In&v. No.", txtComInvNo_, cmdComInvLookup_);
    lblComInvNo->setBuddy(txtComInvNo_);
    lblComInvNo->setObjectName("lblComInvNo");
    auto* lblComInvDate = new QLabel("Date", this);
    lblComInvDate->setObjectName("lblComInvDate");
    recLayout->addWidget(lblComInvDate, 3, 3);
    // The box and its caption are hidden or shown as one group further down; the lookup button
    // beside them has its own condition after this, made of the same two tests.
    recLayout->addWidget(txtComInvDate_, 3, 4);
    // Only an excise invoice with a commercial invoice numbered apart is
    // found by that number.
    cmdComInvLookup_->setVisible(rules_.Kind().code == "32" && rules_.separateComInvNo);
    // The order's date stands beside its number; Alt+B is the buyer's.
    QGridLayout* genLayout = nullptr;
    QWidget* general = GeneralPage(this,
                                   {txtOrderNo_, txtOrderDate_, txtBrokerCode_, cmdBrokerLookup_, txtBrokerName_,
                                    txtSalesManCode_, cmdSalesManLookup_, txtSalesManName_, txtRemarks_, 1, nullptr,
                                    "Broker"},
                                   &genLayout);
    genLayout->addWidget(cmdRemarksLookup_, 3, 2);
    // The order of these calls fixes the page numbers used as plain integers elsewhere: 0 party, 1
    // items, 2 transporter, 3 charges, 4 receivable, 5 general. ShowFields, EnterMode,
    // ShowDisplayed, TabShown, Ok and the Goto Items button depend on them, so a page put in
    // between means changing those too.
    tabSD_->addTab(party, "&1 Party");
    tabSD_->addTab(items, "&2 Item");
    tabSD_->addTab(transport, "&3 Transporter");
    tabSD_->addTab(charges, "&4 Charges");
    tabSD_->addTab(receivable, "&5 Receivable");
    tabSD_->addTab(general, "&6 General");
    // An unpriced despatch keeps the first three pages. A delivery challan with commercial details
    // is not an invoice, yet withComDtls gives it the charges, receivable and general pages.
    // Hiding a page leaves the numbers of the others as they are.
    const bool priced = rules_.Kind().IsInvoice() || withComDtls;
    for (int t : {3, 4, 5}) tabSD_->setTabVisible(t, priced);

    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    buttons->addStretch();
    buttons->addWidget(chkExciseInvoice_);
    for (QPushButton* b :
         {cmdPick_, cmdSaveDefault_, cmdShowReceiptDetails_, cmdPrint_, cmdPrintDO_, cmdOK_, cmdCancel_, cmdOptions_})
        buttons->addWidget(b);
    cmdSaveDefault_->setVisible(rules_.Kind().remembered);
    {
        // What a kind shows beyond the fields every despatch has.
        const StockOutwardKind& k = rules_.Kind();
        const bool invoicing = k.IsInvoice();
        // Captions go in the same group as their boxes, since hiding a box leaves its label
        // standing. For kind "31" without commercial details this shows the invoice details and
        // the account balance but hides the buyer, the sales account and the amount; with them the
        // amount appears as well.
        ShowAll({lblInvoiceDtls, txtInvoiceDetails_}, k.code == "31");
        ShowAll({txtaccountbalance_}, k.code == "31" || invoicing);
        ShowAll({lblChallanNo, txtChallanNo_, txtChallanDate_}, k.code == "32" || k.code == "35");
        ShowAll({lblBuyer, txtaccount_, cmdAccountLookup_, txtaccountname_, lblSalesAccount, cmbSalesAccount_},
                invoicing);
        ShowAll({lblAmount, txtTotalAmt_}, invoicing || withComDtls);
        // The excise invoice tells the duty it passes on, as the register
        // keeps it; a return to the supplier the duty it sends back.
        ShowAll({lblDutyPassedOn, txtDutyPassedOn_}, rules_.DrawsOnRegister());
        lblDutyPassedOn->setText(k.code == "32" ? "Duty passed on" : "Duty sent back");
        ShowAll({lblStatus, cmbStatus_}, invoicing && k.invoiceType != "47");
        ShowAll({lblComInvNo, txtComInvNo_, lblComInvDate, txtComInvDate_}, k.code == "32" && rules_.separateComInvNo);
    }
    cmdShowReceiptDetails_->setVisible(rules_.Kind().IsInvoice());
    // A receipt is taken over only on a challan or a challan cum invoice.
    const bool inward = rules_.Kind().code == "31" || rules_.Kind().code == "35";
    ShowAll({lblInwardDocNo_, txtInwardDocNo_, txtInwardDocDate_, cmdInwardLookup_}, inward);
    // The consignor type decides the rest; a new screen has its first choice.
    chkMixedGodown_->setVisible(false);
    // Setting the index from code does not raise the activated signal, which comes from a choice
    // made by the user. The handler connected to it will not run here, so ConsignorTypeChosen is
    // called by hand.
    cmbConsignor_->setCurrentIndex(IndexOfType(rules_.ConsignorTypes(), rules_.header.consignorType));
    ConsignorTypeChosen();
    // A consignee type the kind leaves unchosen (the returns) is a stop of
    // Tab just before the consignee's code: made after the boxes, the list
    // came after the buyer and the account, so a code typed in the order of
    // the rows met no type. The kinds that choose it keep Tab along the codes.
    if (rules_.InitialConsigneeType() == 0) {
        QWidget* chain[] = {txtConsignorCode_, chkMixedGodown_, cmbConsignee_, txtConsigneeCode_,
                            txtaccount_,       cmbSalesAccount_, cmbStatus_};
        // setTabOrder links a pair, so the loop starts at 1 and joins each box to the one before
        // it. Seven boxes give six links.
        for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
    }
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(tabSD_, 1);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    // The rules need the lot dialog but know nothing of windows, so they call back here. The
    // settings are copied into a dialog that lives for this one call, and they must be in place
    // before ShowModal. Its result goes straight back to the rules, and nothing is copied into
    // settings by this function itself.
    rules_.runLotDialog = [this](LotRules& settings) {
        frmLot dialog(g_, this);
        dialog.StockItemOrMfgrItem = settings.StockItemOrMfgrItem;
        dialog.LocalMode = settings.LocalMode;
        dialog.xclsStockItem = settings.xclsStockItem;
        dialog.xclsStockItemSOItems = settings.xclsStockItemSOItems;
        dialog.ItemCode = settings.ItemCode;
        dialog.Consignor = settings.Consignor;
        dialog.Consignee = settings.Consignee;
        dialog.Accountcode = settings.Accountcode;
        dialog.OutDocDate = settings.OutDocDate;
        dialog.mStockDomain = settings.mStockDomain;
        dialog.txtTotal->setText(Q(settings.txtTotal));
        return dialog.ShowModal();
    };
    // The grid's actions read the header (godown, date, consignee) as typed.
    rules_.Items().Events().change = [this](int col, int row) {
        RunGuarded([&] {
            // A display recalculates the rows it fills; the boxes still hold
            // the cleared screen then, and must not overwrite what it shows.
            if (displaying_) return rules_.ItemChanged(col, row);
            ReadFields();
            rules_.ItemChanged(col, row);
            ShowFields();
        });
    };
    // The same round as for a change. The boxes are read first because the rule behind a cell's
    // button may need the header as it is typed now.
    rules_.Items().Events().buttonClicked = [this](int col, int row) {
        RunGuarded([&] {
            ReadFields();
            rules_.ItemButton(col, row);
            ShowFields();
        });
    };
    // The item list is offered while a document is being entered or changed. The condition is a
    // function, so it is asked again at the time of use and follows later changes of mode.
    OfferItemLookup(rules_.Items(),
                    {socol::kItemCode, [this] { return Mode() == FormMode::New || Mode() == FormMode::Modify; },
                     [this](int row, const PickedItem& item) { ItemPicked(row, item); }},
                    g_, this);
    {
        // Insert on a return's stock cell lists the supplier's register
        // entries of the item; the one picked is drawn first. Cancelled,
        // the line keeps its draw.
        auto before = rules_.Items().Events().keyDown;
        rules_.Items().Events().keyDown = [this, before = std::move(before)](int& keyCode, int shift) {
            if (keyCode == kGridKeyInsert && rules_.Items().ActiveCol() == socol::kStock) {
                const int row = rules_.Items().ActiveRow();
                // Tells whether the list was opened. It stays false when the rules have no
                // register entries to offer for the row, and Insert then goes on to the earlier
                // handler like another key.
                bool listed = false;
                RunGuarded([&] {
                    ReadFields();
                    std::optional<ExtLookupRequest> entries = rules_.RegisterEntryLookup(row);
                    if (!entries) return;
                    // Raised before the list runs, so that Insert counts as used up whether an
                    // entry is picked, the list is cancelled or the lookup ends in an error.
                    listed = true;
                    const std::string picked = RunExtLookup(g_, std::move(*entries), 1, this).at(4);
                    if (!picked.empty()) rules_.RegisterEntryChosen(row, picked);
                    ShowFields();
                });
                if (listed) {
                    // The key code is passed by reference. Setting it to 0 keeps whoever looks at
                    // it after this handler from acting on the same Insert again.
                    keyCode = 0;
                    return;
                }
            }
            if (before) before(keyCode, shift);
        };
    }
    connect(cmdGotoItems_, &QPushButton::clicked, this, Guard([this] {
                // The page is brought up before the focus is set, because a grid on a page that is
                // not shown cannot take the keyboard yet.
                tabSD_->setCurrentIndex(1);
                rules_.Items().SetActiveCell(socol::kItemCode, 1);
                ssStkDspth_->setFocus();
            }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    KeepRefusedNumbers(*this);
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    // Printing goes through these function members and not through direct calls, so another report
    // run, stationery pick or switch can be put in their place once the screen is built. Ok,
    // PrintDocument and PrintDO call them without testing them, so they must not be left empty.
    runReport = RunPlainReport;
    preview = [this] { return PreviewPressedFor(this); };
    saveAndPrint = [this] { return SaveAndPrintPressedFor(this); };
    chooseStationery = StationeryDialog(this);
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(cmdPrintDO_, &QPushButton::clicked, this, Guard([this] { PrintDO(); }));
    connect(cmdOptions_, &QPushButton::clicked, this, Guard([this] {
                // The screen may stand outside a main window, in which case there are no settings
                // to open and the button does nothing.
                if (zrmdi* window = zrmdi::Of(this)) window->ShowCompanySettings(rules_.Kind().optionsPanel);
            }));
    connect(cmdConsignorLookup_, &QPushButton::clicked, this, Guard([this] { LookupConsignor(); }));
    connect(cmdConsigneeLookup_, &QPushButton::clicked, this, Guard([this] { LookupConsignee(); }));
    connect(cmdComInvLookup_, &QPushButton::clicked, this, Guard([this] { LookupComInv(); }));
    connect(cmdBankLookup_, &QPushButton::clicked, this, Guard([this] {
                if (LookupTypedParty(txtBankCode_, "BK")) txtPymtTerms_->setFocus();
            }));
    connect(cmdRemarksLookup_, &QPushButton::clicked, this, Guard([this] { LookupRemarks(); }));
    // The activated signal answers the user's own choice and not setCurrentIndex. ShowFields can
    // therefore set this list from the header without coming back through this handler.
    connect(cmbConsignor_, qOverload<int>(&QComboBox::activated), this, Guard([this](int) {
                rules_.header.consignorType = cmbConsignor_->currentData().toInt();
                ConsignorTypeChosen();
            }));
    // The tick is given to the rules here because ReadFields does not read this check box.
    // ShowFields then sets the box from the header, so the screen shows what the rules accepted.
    connect(chkMixedGodown_, &QCheckBox::clicked, this, Guard([this](bool ticked) {
                ReadFields();
                rules_.SetMixedGodown(ticked);
                ShowFields();
            }));
    connect(cmdAccountLookup_, &QPushButton::clicked, this, Guard([this] { LookupAccount(); }));
    connect(cmdTaxHeadLookup_, &QPushButton::clicked, this, Guard([this] { LookupTaxHead(); }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                rules_.DeleteRow(rules_.Items().ActiveRow());
                ShowFields();
                ssStkDspth_->setFocus();
            }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                rules_.AddRow(rules_.Items().ActiveRow());
                ShowFields();
                ssStkDspth_->setFocus();
            }));
    // The sales account lives in rules_.salesAccount and not in the header, and ReadFields leaves
    // it alone. This handler is how the user's choice reaches the rules.
    connect(cmbSalesAccount_, qOverload<int>(&QComboBox::activated), this,
            Guard([this](int) { rules_.salesAccount = CodeOfEntry(cmbSalesAccount_->currentText()); }));
    connect(cmbConsignee_, qOverload<int>(&QComboBox::activated), this,
            Guard([this](int) { rules_.header.consigneeType = cmbConsignee_->currentData().toInt(); }));
    connect(cmdDocLookup_, &QPushButton::clicked, this, Guard([this] { LookupDocument(); }));
    connect(cmdInwardLookup_, &QPushButton::clicked, this, Guard([this] { LookupInward(); }));
    connect(cmdTransporterLookup_, &QPushButton::clicked, this,
            Guard([this] { LookupTypedParty(txtTransporterCode_, "TR"); }));
    connect(cmdBrokerLookup_, &QPushButton::clicked, this, Guard([this] { LookupTypedParty(txtBrokerCode_, "BR"); }));
    connect(cmdSalesManLookup_, &QPushButton::clicked, this,
            Guard([this] { LookupTypedParty(txtSalesManCode_, "SM"); }));
    connect(cmdPick_, &QPushButton::clicked, this, Guard([this] { PickSalesOrder(); }));
    connect(cmdSaveDefault_, &QPushButton::clicked, this, Guard([this] { SaveDefaults(); }));
    connect(cmdShowReceiptDetails_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                rules_.ShowReceiptDetails();
            }));
    connect(chkDisplaySpecs_, &QCheckBox::toggled, this, Guard([this](bool on) { rules_.DisplaySpecs(on); }));
    // Connected after the pages were added, since the first addTab changes the current page and
    // would have run TabShown on a half-built screen.
    connect(tabSD_, &QTabWidget::currentChanged, this, Guard([this](int tab) { TabShown(tab); }));
    // A box has to be in this list for eventFilter to see it. A new branch in CodeLeft or a new
    // Insert lookup does nothing for a box that is not watched here.
    for (QLineEdit* w : {txtDocNo_, txtDocDate_, txtConsignorCode_, txtConsigneeCode_, txtaccount_, txtInwardDocNo_,
                         txtTransporterCode_, txtBrokerCode_, txtSalesManCode_, txtBankCode_, txtCredit_,
                         txtComInvNo_, txtRemarks_, txtFreight_})
        w->installEventFilter(this);
    // The boxes whose Insert opens their list say so where the clerk looks.
    for (QLineEdit* w : {txtConsignorCode_, txtConsigneeCode_, txtaccount_, txtInwardDocNo_, txtTransporterCode_,
                         txtBrokerCode_, txtSalesManCode_, txtComInvNo_, txtRemarks_}) {
        SetInsertLookupHint(w, kInsertListsHint);
    }
    // Codes and days are typed over whole, however the box was reached.
    SelectWholeTextOnFocus(this, {txtConsignorCode_, txtTransporterCode_, txtaccount_, txtCredit_});

    // The list of accounts is filled before ShowFields runs, which looks for the chosen account
    // among its entries. The button's caption comes after ReadDefaults, because it depends on
    // whether remembered entries are in use.
    RunGuarded([&] {
        RefillKeepingChoice(cmbSalesAccount_, [this](QComboBox& box) { AddAccounts(box); });
        ReadDefaults();
        ShowDefaultsCaption();
    });
    ShowFields();
    // A new screen has no mode yet, so entry stays closed until a mode button is pressed. The
    // rights come last: EnableEntry also sets the number box and its lookup, and would undo what
    // ApplyRights had just withheld.
    cmdOK_->setEnabled(false);
    EnableEntry(false);
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights(); });
}

void frmStockOutward::ReadDefaults() {
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, SectionKey(rules_));
    rules_.defaultSalesAccount = RegModule::ReadRegistryString(key, "Sales Account");
    // Without an open key, or for a kind that remembers nothing, rules_.remembered stays as it
    // was. The sales account above is read for the other kinds as well.
    if (key != 0 && rules_.Kind().remembered) {
        StockOutwardDefaults& d = rules_.remembered;
        // Exactly "Y" switches the entries on. SaveDefaults writes "Y" or an empty text, so the
        // stored values can stay in place while they are out of use.
        d.use = RegModule::ReadRegistryString(key, "Use Defaults") == "Y";
        // The registry holds the position in the type list, not the type number. Reordering the
        // list for a kind, or adding an entry before its end, gives the positions already stored
        // on a machine another meaning.
        d.consigneeType = TypeAtIndex(rules_.ConsigneeTypes(), RegModule::ReadRegistryString(key, "Consignee Type"));
        d.consigneeCode = RegModule::ReadRegistryString(key, "Consignee Code");
        d.consigneeName = RegModule::ReadRegistryString(key, "Consignee Name");
        d.account = RegModule::ReadRegistryString(key, "Account Code");
        d.accountName = RegModule::ReadRegistryString(key, "Account Name");
        d.consignorType = TypeAtIndex(rules_.ConsignorTypes(), RegModule::ReadRegistryString(key, "Consignor Type"));
        d.consignorCode = RegModule::ReadRegistryString(key, "Consignor Code");
        d.consignorName = RegModule::ReadRegistryString(key, "Consignor Name");
        d.transporterCode = RegModule::ReadRegistryString(key, "Transporter Code");
        d.transporterName = RegModule::ReadRegistryString(key, "Transporter Name");
        d.salesAccount = rules_.defaultSalesAccount;
        d.taxId = RegModule::ReadRegistryString(key, "SalesTaxID");
    }
    RegModule::CloseRegistryKey(key);
    // Every kind opens on the tax head remembered by the sales section, the
    // one shared default head; a kind whose own remembered entries are in
    // use opens on the head it saved with them (the cash memo's section is
    // not the sales one, and its saved head would otherwise never be used).
    RegHandle sales = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\Sales");
    rules_.defaultTaxId = RegModule::ReadRegistryString(sales, "SalesTaxID");
    RegModule::CloseRegistryKey(sales);
    // Both conditions count. With the entries in use and a saved head, that head replaces the one
    // from the sales section; with a blank head, or with the entries switched off, the shared head
    // stands even though the saved values are still there.
    if (rules_.remembered.use && !TrimBlanks(rules_.remembered.taxId).empty())
        rules_.defaultTaxId = rules_.remembered.taxId;
}

// Hands the mode buttons and the print button to ApplyScreenRights, each with a way to switch it
// on or off. The print right is also kept in printAllowed_, because EnterMode sets the print
// button again at each change of mode, and Ok and the print methods ask for the right when the
// button itself is not involved.
void frmStockOutward::ApplyRights() {
    // Each kind has its own program id, so its own rights.
    std::vector<ScreenControl> controls = ModeButtonRights(*this);
    controls.push_back({ScreenControl::Kind::CommandButton, "P", [this](bool on) {
                            printAllowed_ = on;
                            cmdPrint_->setEnabled(on);
                        }});
    g_.ApplyScreenRights(controls, rules_.Kind().programId, SystemDatabasePassword());
    // Without the inquiry right no document is picked or typed to be shown.
    const bool inquiry = ModeButton(FormMode::Inquiry)->isEnabled();
    cmdDocLookup_->setEnabled(inquiry);
    txtDocNo_->setEnabled(inquiry);
}

// The deletes cannot be left to Qt's parent and child ownership. The members, rules_ among them,
// are destroyed before the base class deletes its child widgets, so the grids would outlive their
// models for a moment. Deleting a child by hand also takes it off its parent's list, so it is not
// deleted twice.
frmStockOutward::~frmStockOutward() {
    // The views observe the models: they go before the models do.
    delete ssStkDspth_;
    delete ssTotal_;
    delete ssDiscount_;
}

// Takes what the user can type or choose. Names, totals, the due date and the inward date are left
// out because the rules work them out, and reading them back could put an old text over a new
// value. The sales account and the mixed godown tick are left out too, as their own handlers pass
// them on. A new entry box needs a line here and one in ShowFields.
void frmStockOutward::ReadFields() {
    StockOutwardHeader& h = rules_.header;
    h.docNo = S(txtDocNo_);
    h.docDate = S(txtDocDate_);
    h.consignorCode = S(txtConsignorCode_);
    h.consigneeCode = S(txtConsigneeCode_);
    h.account = S(txtaccount_);
    h.transporterCode = S(txtTransporterCode_);
    h.lrNo = S(txtLRNo_);
    h.lrDate = S(txtLRDate_);
    h.freight = S(txtFreight_);
    h.doNo = S(txtDONo_);
    h.doDate = S(txtDODate_);
    h.delivery = S(txtDelivery_);
    h.noOfPkgs = S(txtNoOfPkgs_);
    h.comInvNo = S(txtComInvNo_);
    h.comInvDate = S(txtComInvDate_);
    h.challanNo = S(txtChallanNo_);
    h.challanDate = S(txtChallanDate_);
    h.credit = S(txtCredit_);
    h.bankCode = S(txtBankCode_);
    h.pymtTerms = S(txtPymtTerms_);
    h.orderNo = S(txtOrderNo_);
    h.orderDate = S(txtOrderDate_);
    h.brokerCode = S(txtBrokerCode_);
    h.salesManCode = S(txtSalesManCode_);
    h.remarks = S(txtRemarks_);
    h.inwardDocNo = S(txtInwardDocNo_);
    // The position itself is the status, with -1 for none chosen. The party types below differ:
    // they come from the item data, and no choice becomes 0.
    h.status = cmbStatus_->currentIndex();
    h.consigneeType = cmbConsignee_->currentIndex() < 0 ? 0 : cmbConsignee_->currentData().toInt();
    h.consignorType = cmbConsignor_->currentIndex() < 0 ? 0 : cmbConsignor_->currentData().toInt();
}

// Overwrites the boxes with the header, whatever they hold. A caller must therefore have read the
// boxes, or mean to replace them, as after loading a stored document. It also sets the OK button,
// the page locks and the tax notice, so those follow the rules after each round.
void frmStockOutward::ShowFields() {
    const StockOutwardHeader& h = rules_.header;
    // Pairs each box with the address of its header text, so nothing is copied until setText.
    // Boxes that take their text from elsewhere, such as the duty and the labels, are set after
    // the loop.
    const std::pair<QLineEdit*, const std::string*> boxes[] = {
        {txtDocNo_, &h.docNo},           {txtDocDate_, &h.docDate},         {txtConsignorCode_, &h.consignorCode},
        {txtConsignorName_, &h.consignorName}, {txtConsigneeCode_, &h.consigneeCode},
        {txtConsigneeName_, &h.consigneeName}, {txtaccount_, &h.account},  {txtaccountname_, &h.accountName},
        {txtTransporterCode_, &h.transporterCode}, {txtLRNo_, &h.lrNo},     {txtLRDate_, &h.lrDate},
        {txtFreight_, &h.freight},       {txtDONo_, &h.doNo},               {txtDODate_, &h.doDate},
        {txtDelivery_, &h.delivery},     {txtNoOfPkgs_, &h.noOfPkgs},       {txtComInvNo_, &h.comInvNo},
        {txtComInvDate_, &h.comInvDate}, {txtChallanNo_, &h.challanNo},     {txtChallanDate_, &h.challanDate},
        {txtCredit_, &h.credit},         {txtBankCode_, &h.bankCode},       {txtPymtTerms_, &h.pymtTerms},
        {txtOrderNo_, &h.orderNo},       {txtOrderDate_, &h.orderDate},     {txtBrokerCode_, &h.brokerCode},
        {txtSalesManCode_, &h.salesManCode}, {txtRemarks_, &h.remarks},     {txtSTForm_, &h.stForm},
        {txtTotalQty_, &h.totalQty},     {txtTotalAmt_, &h.totalAmt},       {txtInvoiceDetails_, &h.invoiceDetails},
        {txtInwardDocNo_, &h.inwardDocNo}, {txtInwardDocDate_, &h.inwardDocDate},
        {txtTransporterName_, &h.transporterName}, {txtBrokerName_, &h.brokerName},
        {txtSalesManName_, &h.salesManName}, {txtaccountbalance_, &h.accountBalance},
        {txtDueDate_, &h.dueDate},       {txtBankName_, &h.bankName},       {txtAmtRcd_, &h.amtRcd}};
    for (const auto& [box, text] : boxes) box->setText(Q(*text));
    txtDutyPassedOn_->setText(Q(rules_.DutyPassedOnText()));
    lblTaxType_->setText(Q(h.taxType));
    // A status outside the list, whether -1 or a number from a longer list, shows as no choice.
    // With three entries, 2 selects the last and 3 selects none.
    cmbStatus_->setCurrentIndex(h.status >= 0 && h.status < cmbStatus_->count() ? h.status : -1);
    // Only the excise invoice names the consignee's excise registration.
    if (rules_.Kind().code == "32") lblECCNo_->setText(Q(h.eccCaption));
    cmbConsignee_->setCurrentIndex(IndexOfType(rules_.ConsigneeTypes(), h.consigneeType));
    const int consignorEntry = IndexOfType(rules_.ConsignorTypes(), h.consignorType);
    // The type decides which boxes are visible, and setCurrentIndex does not raise the signal that
    // would see to it. When a loaded document has another consignor type than the screen shows,
    // the boxes are switched here. The test spares that work when the type is the same.
    if (consignorEntry != cmbConsignor_->currentIndex()) {
        cmbConsignor_->setCurrentIndex(consignorEntry);
        ConsignorTypeChosen();
    }
    chkMixedGodown_->setChecked(h.mixedGodown);
    // Entries are matched by the code that stands after the padded title, since that is what
    // rules_.salesAccount holds.
    for (int i = 0; i < cmbSalesAccount_->count(); ++i)
        if (CodeOfEntry(cmbSalesAccount_->itemText(i)) == rules_.salesAccount) cmbSalesAccount_->setCurrentIndex(i);
    cmdOK_->setEnabled(rules_.OkEnabled());
    if (Mode() == FormMode::Modify || Mode() == FormMode::Inquiry) {
        // Once the rules report that the invoice is made, pages 0, 1, 3 and 4 are closed and
        // transporter and general stay open. The value is set both ways, so showing an unlocked
        // despatch after a locked one opens the pages again. EnterMode opens them for the other
        // modes.
        const bool locked = rules_.InvoiceMade();
        for (int t : {0, 1, 3, 4}) tabSD_->setTabEnabled(t, !locked);
    }
    lblTaxBooking_->setText(Q(TaxBookingNotice(rules_.Tax(), TaxBookingSide::Sales)));
}

// Used in place of ShowFields when a stored despatch has just been loaded, by number, from a list
// or by its id. Page 2, the transporter, is one of the two that a locked document leaves open.
void frmStockOutward::ShowDisplayed() {
    ShowFields();
    // A locked document opens on what may still change in it, once, as it is
    // shown: refreshing the fields later (leaving a box of the General tab)
    // leaves the clerk on the tab he works in.
    if ((Mode() == FormMode::Modify || Mode() == FormMode::Inquiry) && rules_.InvoiceMade()) tabSD_->setCurrentIndex(2);
}

// Goes over the line edits that are children of the screen, so a new box is opened for typing
// unless its object name ends in "Name" or it is listed below. The number box is skipped because
// it stays open outside New, where typing a number loads the document. The buttons and boxes after
// the loop that depend on the mode ask rules_.mode, which must be set before the call.
void frmStockOutward::EnableEntry(bool enabled) {
    for (QLineEdit* w : findChildren<QLineEdit*>()) {
        // The boxes that only show a figure (a name, the balance, the due
        // date the credit days give) stay read-only: opened for typing, Tab
        // stopped in them.
        if (w == txtDocNo_ || w->objectName().endsWith("Name", Qt::CaseInsensitive) || w == txtSTForm_ || w == txtTotalQty_ ||
            w == txtTotalAmt_ || w == txtDutyPassedOn_ || w == txtInvoiceDetails_ || w == txtaccountbalance_ || w == txtDueDate_ ||
            w == txtInwardDocDate_)
            continue;
        w->setReadOnly(!enabled);
    }
    for (QPushButton* b : {cmdConsignorLookup_, cmdConsigneeLookup_, cmdAccountLookup_, cmdTaxHeadLookup_})
        b->setEnabled(enabled);
    cmdDeleteRow_->setEnabled(enabled);
    cmdAddRow_->setEnabled(enabled);
    cmbSalesAccount_->setEnabled(enabled);
    cmbStatus_->setEnabled(enabled);
    cmbConsignee_->setEnabled(enabled);
    cmbConsignor_->setEnabled(enabled);
    chkMixedGodown_->setEnabled(enabled);
    for (QPushButton* b : {cmdBankLookup_, cmdRemarksLookup_}) b->setEnabled(enabled);
    for (QPushButton* b :
         {cmdInwardLookup_, cmdTransporterLookup_, cmdBrokerLookup_, cmdSalesManLookup_, cmdGotoItems_})
        b->setEnabled(enabled);
    cmdPick_->setEnabled(rules_.mode == FormMode::New);
    cmdDocLookup_->setEnabled(rules_.mode != FormMode::New);
    // The commercial invoice number is typed for a new invoice only; a
    // stored one is found through its list.
    txtComInvNo_->setReadOnly(rules_.mode != FormMode::New);
    cmdComInvLookup_->setEnabled(rules_.mode != FormMode::New);
    // An excise invoice numbered by the series alone takes no typed number.
    txtDocNo_->setEnabled(rules_.NumberTyped() || rules_.mode != FormMode::New);
    const GridMode mode = enabled ? GridMode::Normal : GridMode::ReadOnlyRowSelect;
    rules_.Items().SetMode(mode);
    rules_.Totals().SetMode(mode);
    rules_.Discounts().SetMode(mode);
}

// The mode goes to the rules first, because EnableEntry asks rules_.mode and ShowFields shows the
// header as SetMode left it. The focus is set last, when the boxes have their final state.
void frmStockOutward::EnterMode(FormMode mode) {
    WaitCursor wait;
    rules_.SetMode(mode);
    EnableEntry(mode == FormMode::New || mode == FormMode::Modify);
    cmdPrint_->setEnabled(mode != FormMode::New && printAllowed_);
    {
        // Going back to the first page raises currentChanged, and TabShown would put the focus on
        // that page's first field. The flag stops it, since the focus for the new mode is chosen
        // further down.
        const Flagged clearing(clearing_);
        tabSD_->setCurrentIndex(0);
    }
    // A locked document may have closed these pages, and ShowFields sets them only in Modify and
    // Inquiry. Without this, New would start with the pages still closed.
    for (int t : {0, 1, 3, 4}) tabSD_->setTabEnabled(t, true);
    ShowFields();
    // When the number comes from the series alone, EnableEntry has disabled the number box for
    // New. A disabled box cannot take the focus, so entry starts at the date.
    if (mode == FormMode::New && !rules_.NumberTyped())
        txtDocDate_->setFocus();
    else
        txtDocNo_->setFocus();
    // Asked in New, where entries that do not exist yet would stop the user. Once the call returns
    // true the screen does not ask again; until then each New repeats the check.
    if (mode == FormMode::New && !mastersTold_)
        mastersTold_ = TellFirstMissingMaster(g_.gCompanyDb.get(), {Master::Godown, Master::Product, Master::TaxHead});
}

// Shared by the first filling and RefreshLists, so both give the same entries. Only the text is
// added, and the code is later cut out of it by CodeOfEntry.
void frmStockOutward::AddAccounts(QComboBox& box) {
    ComboList accounts;
    if (rules_.Kind().invoiceType == "47")
        FillPurchaseAccounts(g_, accounts);
    else
        FillSalesAccounts(g_, accounts);
    for (const ComboEntry& e : accounts.entries) box.addItem(Q(e.text));
}

void frmStockOutward::RefreshLists() {
    RefillKeepingChoice(cmbSalesAccount_, [this](QComboBox& box) { AddAccounts(box); });
}

// The flag covers the loading alone. While rules_ fills the grid, the change handler works out the
// rows without reading the boxes, which still belong to the previous document. ShowDisplayed then
// brings the boxes up to date.
void frmStockOutward::DisplayRecordThruQL(const QString& stockId) {
    {
        const Flagged shown(displaying_);
        rules_.DisplayRecordThruQL(stockId.toStdString());
    }
    ShowDisplayed();
}

void frmStockOutward::ReduceByPercent() {
    RunGuarded([&] {
        rules_.ReduceByPercent();
        ShowFields();
    });
}

void frmStockOutward::Ok() {
    // The save can open dialogs, and their event loops would let a second press of OK in. The flag
    // turns it away even where the disabled button does not, for instance when Ok is called from
    // code.
    if (busy_) return;
    // A number typed and refused in a grid is named before anything is saved.
    if (RefuseTypedNumbers(*this)) return;
    busy_ = true;
    cmdOK_->setEnabled(false);
    WaitCursor wait;
    ReadFields();
    // With Save & Print on, the printed document stands for the success
    // message.
    const bool printAfter = (Mode() == FormMode::New || Mode() == FormMode::Modify) && printAllowed_ && saveAndPrint();
    // Taken before the save, because the header may already be cleared for the next despatch when
    // the printing starts. PrintDocument gets the number and id of the saved one from rules_ for
    // the same reason.
    const std::string docDate = rules_.header.docDate;
    const bool reported = rules_.reportSuccess;
    // Silences the rules' own message for this one save when a printout will follow, and the
    // former setting is put back right after. With reporting on and Save & Print down, the value
    // goes true, false, true; with Save & Print up it stays true throughout.
    rules_.reportSuccess = reported && !printAfter;
    const bool committed = rules_.Ok();
    if (committed) MarkSaved();
    rules_.reportSuccess = reported;
    // Besides the boxes this sets the OK button again from rules_.OkEnabled, which is what ends
    // the disabling above.
    ShowFields();
    busy_ = false;
    // The print after a committed save stands for its message: one that
    // fails says the despatch is stored all the same.
    if (committed && printAfter)
        RunAfterCommit(rules_.SavedName() + " was saved", "its printing", [&] { PrintDocument(true, docDate); });
    // The rules name the field to go to, after a refusal for instance, and the screen finds it.
    // The page comes before the field for two reasons: a field on a hidden page cannot take the
    // focus, and the change of page may run TabShown, which moves the focus to that page's first
    // field.
    switch (rules_.LastFocus()) {
        case OutwardFocus::DocNo: txtDocNo_->setFocus(); break;
        case OutwardFocus::DocDate: txtDocDate_->setFocus(); break;
        case OutwardFocus::Consignee: tabSD_->setCurrentIndex(0); txtConsigneeCode_->setFocus(); break;
        case OutwardFocus::Account: tabSD_->setCurrentIndex(0); txtaccount_->setFocus(); break;
        case OutwardFocus::Consignor: tabSD_->setCurrentIndex(0); txtConsignorCode_->setFocus(); break;
        case OutwardFocus::Lines: tabSD_->setCurrentIndex(1); ssStkDspth_->setFocus(); break;
        case OutwardFocus::ComInvNo: tabSD_->setCurrentIndex(4); txtComInvNo_->setFocus(); break;
        case OutwardFocus::ComInvDate: tabSD_->setCurrentIndex(4); txtComInvDate_->setFocus(); break;
        // The box with the tax head is read-only, so the focus goes to the button that opens the
        // list of heads.
        case OutwardFocus::TaxHead: tabSD_->setCurrentIndex(3); cmdTaxHeadLookup_->setFocus(); break;
        case OutwardFocus::None: break;
    }
}

void frmStockOutward::Print() {
    ReadFields();
    PrintDocument(false, rules_.header.docDate);
}

// With saved set, the id and number come from what was last stored, since the screen may have
// moved on to an empty document. Otherwise they are those of the document shown. When
// PrepareDespatchPrint returns false, nothing is run.
void frmStockOutward::PrintDocument(bool saved, const std::string& docDate) {
    DespatchToPrint despatch;
    despatch.invoiceType = rules_.Kind().invoiceType;
    despatch.stockId = saved ? rules_.SavedStockID() : rules_.StockID();
    despatch.docNo = saved ? rules_.SavedDocNo() : rules_.header.docNo;
    // The date arrives as typed text. One that cannot be read as a date becomes today's, so the
    // report still gets a valid date.
    despatch.docDate = ParseDate(docDate, kDatePattern).value_or(Date::Today());
    despatch.exciseLayout = chkExciseInvoice_->isChecked();
    ReportRequest report;
    if (!PrepareDespatchPrint(g_, despatch, ReadDespatchPrintSettings(g_), preview(), chooseStationery,
                              report))
        return;
    SetMachinePrinter(report);
    report.SetPrintAllowed(printAllowed_);
    runReport(report);
}

// Sets just the id and the number; the other fields of the despatch keep their default values. The
// document is the one on the screen, as this is not called after a save the way PrintDocument is.
void frmStockOutward::PrintDO() {
    ReadFields();
    DespatchToPrint despatch;
    despatch.stockId = rules_.StockID();
    despatch.docNo = rules_.header.docNo;
    ReportRequest report;
    if (!PrepareDeliveryOrderPrint(g_, despatch, preview(), report)) return;
    SetMachinePrinter(report);
    report.SetPrintAllowed(printAllowed_);
    runReport(report);
}

bool frmStockOutward::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Leaving a box is acted on but not swallowed. The event goes on to the base class at the end,
    // so the box still loses its focus in the usual way.
    if (box && LeavesTheBox(*event)) RunGuarded([&] { CodeLeft(box); });
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter loads the typed number even when that despatch is already shown, so it can be used
        // to read the document again. CodeLeft, which answers leaving the box, skips that case. In
        // New the key is left to the base class, because the number there belongs to a document
        // not yet stored.
        if (box == txtDocNo_ && (key == Qt::Key_Return || key == Qt::Key_Enter) && Mode() != FormMode::New) {
            RunGuarded([&] {
                {
                    const Flagged shown(displaying_);
                    rules_.DisplayDespatch(S(txtDocNo_));
                }
                ShowDisplayed();
                // When the rules point back to the number, the user stays in the box and can
                // correct it.
                if (rules_.LastFocus() == OutwardFocus::DocNo) txtDocNo_->setFocus();
            });
            return true;
        }
        if (key == Qt::Key_Insert) {
            RunGuarded([&] {
                if (box == txtConsignorCode_) LookupConsignor();
                if (box == txtConsigneeCode_) LookupConsignee();
                if (box == txtComInvNo_) LookupComInv();
                if (box == txtRemarks_) LookupRemarks();
                if (box == txtaccount_) LookupAccount();
                if (box == txtDocNo_ && Mode() != FormMode::New) LookupDocument();
                if (box == txtInwardDocNo_) LookupInward();
                if (box == txtTransporterCode_) LookupTypedParty(box, "TR");
                if (box == txtBrokerCode_) LookupTypedParty(box, "BR");
                if (box == txtSalesManCode_) LookupTypedParty(box, "SM");
            });
            // Insert ends here for the watched boxes, also for those without a list, such as the
            // freight.
            return true;
        }
    }
    return ScreenFrame::eventFilter(watched, event);
}

void frmStockOutward::TabShown(int tab) {
    // In Inquiry and Delete nothing is typed, so turning a page leaves the focus alone. clearing_
    // is up while EnterMode returns to the first page and chooses the focus itself.
    if (clearing_ || (Mode() != FormMode::New && Mode() != FormMode::Modify)) return;
    QWidget* first[] = {cmbConsignee_, ssStkDspth_, txtTransporterCode_, ssDiscount_, txtCredit_, txtOrderNo_};
    // An invoice's charges open on its tax head while it has none, the one
    // thing the page must be given (from the discounts Tab walked every
    // cell of their grid to reach it).
    if (tab == 3 && rules_.Kind().IsInvoice() && !rules_.Tax() && cmdTaxHeadLookup_->isEnabled()) {
        cmdTaxHeadLookup_->setFocus();
        return;
    }
    // The array follows the page order, one entry to a page. The range test covers -1, which a tab
    // widget gives when it has no current page, and a page added without an entry here.
    if (tab >= 0 && tab < static_cast<int>(std::size(first))) first[tab]->setFocus();
}

// Runs the rule that belongs to the box, such as finding a name for a code. The lookups call it as
// well after putting a code into a box, because setText does not count as leaving it. In Inquiry
// the read-only boxes return at once; the number box is not made read-only, so a document can
// still be opened from it.
void frmStockOutward::CodeLeft(QLineEdit* box) {
    if (box->isReadOnly()) return;
    ReadFields();
    if (box == txtDocDate_) rules_.DocDateLeft();
    if (box == txtFreight_) rules_.FreightLeft();
    // A number typed outside New opens that despatch; the one already on the
    // screen is not read again over what was changed in it since.
    if (box == txtDocNo_ && Mode() != FormMode::New && !rules_.header.docNo.empty() &&
        !rules_.Shows(rules_.header.docNo)) {
        {
            const Flagged shown(displaying_);
            rules_.DisplayDespatch(rules_.header.docNo);
        }
        ShowDisplayed();
        return;
    }
    if (box == txtConsigneeCode_) rules_.ConsigneeLeft();
    if (box == txtConsignorCode_) rules_.ConsignorLeft();
    if (box == txtaccount_) rules_.AccountLeft();
    if (box == txtInwardDocNo_) rules_.InwardDocLeft();
    if (box == txtTransporterCode_) rules_.TransporterLeft();
    if (box == txtBrokerCode_) rules_.BrokerLeft();
    if (box == txtSalesManCode_) rules_.SalesManLeft();
    if (box == txtBankCode_) rules_.BankLeft();
    if (box == txtCredit_) rules_.CreditLeft();
    ShowFields();
}

void frmStockOutward::LookupConsignor() {
    ReadFields();
    const std::string type = rules_.ConsignorLookupType();
    // No type means the rules cannot tell which parties to list, so the user is sent to the type
    // list first.
    if (type.empty()) {
        cmbConsignor_->setFocus();
        return;
    }
    // After a choice the next field is found by what the kind shows. isHidden is asked and not
    // isVisible, because a box on a page that is not in front also counts as not visible, while
    // isHidden tells whether the box itself was switched off.
    if (!LookupParty(txtConsignorCode_, type.c_str())) return;
    // On to what a despatch from this consignor asks next: the consignee
    // while none is given (going on to the items left him and the buyer
    // behind, out of the way of Tab).
    if (!txtInwardDocNo_->isHidden())
        txtInwardDocNo_->setFocus();
    else if (txtConsigneeCode_->text().trimmed().isEmpty() && !txtConsigneeCode_->isReadOnly())
        txtConsigneeCode_->setFocus();
    else if (!txtDONo_->isHidden())
        txtDONo_->setFocus();
    else
        cmdGotoItems_->setFocus();
}

void frmStockOutward::LookupConsignee() {
    ReadFields();
    std::optional<ExtLookupRequest> request = rules_.ConsigneeLookup();
    // Without a request there is no consignee type to list by, and the focus goes to the list
    // where it is chosen.
    if (!request) {
        cmbConsignee_->setFocus();
        return;
    }
    const auto row = RunExtLookup(g_, std::move(*request), 1, this);
    // An empty row means that nothing was picked. The header has been read but not changed, so
    // leaving here keeps what was typed.
    if (row.at(1).empty()) return;
    rules_.ConsigneeChosen(row.at(0));
    ShowFields();
    if (rules_.Kind().IsInvoice())
        txtaccount_->setFocus();
    else
        cmbConsignor_->setFocus();
}

void frmStockOutward::LookupComInv() {
    // The number given to at() is the column of the picked row that holds the wanted key, and it
    // differs from list to list: the document, sales order and tax head lists use 5, this one and
    // the inward list use 4. A change in the columns of a request means changing it here too.
    const std::string stockId = RunExtLookup(g_, rules_.ComInvLookup(), 0, this).at(4);
    if (stockId.empty()) return;
    DisplayRecordThruQL(Q(stockId));
    // As the document list leaves it.
    cmdDocLookup_->setFocus();
}

void frmStockOutward::LookupRemarks() {
    // The choice goes into the box only. The next ReadFields carries it into the header, along
    // with whatever the user adds to it.
    const std::string chosen = RunExtLookup(g_, StockOutwardRules::RemarksLookup(), 0, this).at(0);
    if (!chosen.empty()) txtRemarks_->setText(Q(chosen));
}

// Shows the fields that suit the consignor type. On kind "31" or "35", type 1 shows the mixed
// godown tick and hides the inward document; type 5 does the reverse. A type outside 1 and 4 to 7
// matches neither, and the boxes stay as they are. Only visibility changes here, not the header,
// so ShowFields can call it after a load without harm to the values.
void frmStockOutward::ConsignorTypeChosen() {
    const int t = rules_.header.consignorType;
    const std::string& kind = rules_.Kind().code;
    const bool godown = t == 1;
    const bool direct = t >= 4 && t <= 7;  // goods going straight from a supplier
    if ((kind == "31" || kind == "35") && (godown || direct)) {
        ShowAll({lblInwardDocNo_, txtInwardDocNo_, txtInwardDocDate_, cmdInwardLookup_}, direct);
        chkMixedGodown_->setVisible(godown);
    }
    if (kind == "34" && (godown || direct)) chkMixedGodown_->setVisible(godown);
    if (kind == "37") chkMixedGodown_->setVisible(true);
    // Where delivery orders are not in use their boxes are hidden for each type, and the
    // constructor has already hidden the print button. Where they are, a despatch from a godown
    // shows all four and a direct one hides them.
    if (!rules_.doReqd) {
        ShowAll({lblDONo_, txtDONo_, txtDODate_}, false);
        return;
    }
    if (godown || direct)
        ShowAll({lblDONo_, txtDONo_, txtDODate_, cmdPrintDO_}, godown);
}

void frmStockOutward::LookupDocument() {
    const std::string stockId = RunExtLookup(g_, rules_.DocumentLookup(), 0, this).at(5);
    if (stockId.empty()) return;
    rules_.DisplayRecordThruQL(stockId);
    ShowDisplayed();
    cmdDocLookup_->setFocus();
}

// Lists the parties under the same condition the rules use to check a typed code, so a code picked
// here is one the check looks for too. LookupParty builds its condition from the type alone. The
// result tells the caller whether something was chosen, which the bank button uses to move on.
// partyType must not be null, as it is compared as a string.
bool frmStockOutward::LookupTypedParty(QLineEdit* code, const char* partyType) {
    // The code list of the type's parties, as the typed code is checked.
    const std::string chosen =
        PickCode("PartyMaster", "PartyCode", "PartyName", StockOutwardRules::PartyLookup(partyType).query.where);
    if (chosen.empty()) return false;
    code->setText(Q(chosen));
    CodeLeft(code);
    // On to the field that follows the party chosen.
    const std::string_view type(partyType);
    if (type == "TR") txtLRNo_->setFocus();
    if (type == "BR") txtSalesManCode_->setFocus();
    if (type == "SM") txtRemarks_->setFocus();
    return true;
}

void frmStockOutward::LookupInward() {
    // The boxes are read before the number and date are set below. Read afterwards, the old number
    // still in the box would replace the one just picked.
    ReadFields();
    const auto row = RunExtLookup(g_, rules_.InwardLookup(), 0, this);
    if (row.at(4).empty()) return;
    rules_.header.inwardDocNo = row.at(2);
    // Keeps the first ten characters, so a time after the date is dropped: "31/03/2024 00:00:00"
    // becomes "31/03/2024". A shorter or empty text passes through unchanged.
    rules_.header.inwardDocDate = row.at(3).substr(0, 10);
    rules_.FillFromInwardDocument(row.at(4));
    ShowFields();
}

void frmStockOutward::PickSalesOrder() {
    // The list runs before anything is cleared, so cancelling it leaves the document as it was.
    // After a choice the order matters: the header is read, the parts the pick replaces are
    // cleared, and then the order is filled in.
    const std::string soId = RunExtLookup(g_, rules_.SalesOrderLookup(), 0, this).at(5);
    if (soId.empty()) return;
    ReadFields();
    rules_.ClearForPick();
    rules_.PickFromSalesOrder(soId);
    ShowFields();
    txtDocDate_->setFocus();
}

// One button does both jobs. With the entries in use it switches them off; otherwise it stores the
// present document's values and switches them on. The boxes are read first so that DefaultsToSave
// works from what is on the screen.
void frmStockOutward::SaveDefaults() {
    ReadFields();
    const std::string key = SectionKey(rules_);
    StockOutwardDefaults& d = rules_.remembered;
    if (d.use) {
        // Forgetting keeps the values; only the switch goes.
        RegModule::SaveRegistryValue(key, "Use Defaults", "");
        d.use = false;
    } else {
        // d refers to rules_.remembered, so this replaces the entries in use at once. The types
        // are written below as list positions, the form in which ReadDefaults expects them.
        d = rules_.DefaultsToSave();
        const std::pair<const char*, std::string> values[] = {
            {"Use Defaults", "Y"},
            {"Consignee Type", std::to_string(IndexOfType(rules_.ConsigneeTypes(), d.consigneeType))},
            {"Consignee Code", d.consigneeCode},
            {"Consignee Name", d.consigneeName},
            {"Account Code", d.account},
            {"Account Name", d.accountName},
            {"Sales Account", d.salesAccount},
            {"SalesTaxID", d.taxId},
            {"Consignor Type", std::to_string(IndexOfType(rules_.ConsignorTypes(), d.consignorType))},
            {"Consignor Code", d.consignorCode},
            {"Consignor Name", d.consignorName},
            {"Transporter Code", d.transporterCode},
            {"Transporter Name", d.transporterName}};
        for (const auto& [name, value] : values) RegModule::SaveRegistryValue(key, name, value);
        // The next clearing takes the sales account and tax head just stored.
        ReadDefaults();
    }
    ShowDefaultsCaption();
}

void frmStockOutward::ShowDefaultsCaption() {
    // The caption names what the next press will do, not the present state, so it must be set
    // again after each change of the switch.
    cmdSaveDefault_->setText(rules_.remembered.use ? "Clear defa&ults" : "Save as defa&ults");
}

// The one way to the code and name list for both party lookups. It returns the chosen code, or an
// empty text when nothing was picked, and the callers test for that before they touch a box.
std::string frmStockOutward::PickCode(const char* table, const char* code, const char* name,
                                      std::vector<LookupCondition> criteria) {
    CodeNameRequest r;
    r.table = table;
    r.code = {table, code};
    r.name = {table, name};
    r.criteria = std::move(criteria);
    return RunCodeLookup(g_, std::move(r), SystemDatabasePassword(), this);
}

// A null partyType lists the parties of every type, since no condition is added then. CodeLeft is
// called by hand so that the name is filled in as if the code had been typed.
bool frmStockOutward::LookupParty(QLineEdit* code, const char* partyType) {
    std::vector<LookupCondition> criteria;
    if (partyType) criteria = {LookupCondition{"PartyMaster", "PartyType", LookupOp::Eq, Value(partyType)}};
    const std::string chosen = PickCode("PartyMaster", "PartyCode", "PartyName", std::move(criteria));
    if (chosen.empty()) return false;
    code->setText(Q(chosen));
    CodeLeft(code);
    return true;
}

void frmStockOutward::LookupAccount() {
    const auto row = RunExtLookup(g_, rules_.AccountLookup(), 1, this);
    if (row.at(0).empty()) return;
    // The boxes are read after the list has closed and before the account is set. The other way
    // round, the code still in the box would go back over the chosen one.
    ReadFields();
    rules_.AccountChosen(row.at(0));
    ShowFields();
    cmbSalesAccount_->setFocus();
}

void frmStockOutward::LookupTaxHead() {
    const std::string chosen = RunExtLookup(g_, BillTaxHeadLookup(), 1, this).at(5);
    if (chosen.empty()) return;
    ReadFields();
    // ChooseTaxHead works on the header just read. ShowFields then shows the head's name and also
    // renews the notice that tells where its tax is booked.
    rules_.ChooseTaxHead(chosen);
    ShowFields();
    // The head's row of the charges, which may stand below those in sight.
    ssTotal_->scrollTo(ssTotal_->IndexOf(sitot::kDesc, sitot::kSalesTax));
    ssTotal_->setFocus();
}

void frmStockOutward::TakeDeliveryNote(DeliveryNoteRules& note) {
    // Into the boxes first: the grid's handlers read the header back from them.
    txtConsigneeCode_->setText(Q(note.header.consigneeCode));
    txtConsigneeName_->setText(Q(note.header.consigneeName));
    ReadFields();
    CarryDeliveryNote(note, rules_);
    ShowFields();
}

void frmStockOutward::ItemPicked(int row, const PickedItem& item) {
    const std::string code(TrimBlanks(item.code));
    // A blank code, or one of spaces only, is no choice, and the row stays as it is.
    if (code.empty()) return;
    ReadFields();
    // The cursor moves on to the quantity only when the rules took the item. Otherwise it stays in
    // the row for another try.
    if (rules_.EnterItem(row, code)) rules_.Items().SetActiveCell(socol::kQty, row);
    ShowFields();
    ssStkDspth_->setFocus();
}

// ---- registration ---------------------------------------------------------------

namespace {

// Lets the drill-down build a screen, ask whether the user may look at documents, and only then
// show it. The screen is hidden on construction, so a user without the right does not see it flash
// up. This object does not own the screen; the main window does, as its parent.
class KeptDespatchScreen final : public DocNoScheme::VoucherScreenInstance {
public:
    KeptDespatchScreen(zrmdi& window, frmStockOutward* screen) : screen_(screen), window_(&window) { screen_->hide(); }
    bool IsOpen() const override { return !screen_.isNull(); }
    // The answer is the state of the screen's own inquiry button, which the rights of that kind
    // have already set during construction. A screen that is gone answers no.
    bool InquiryEnabled() override { return screen_ && screen_->ModeButton(FormMode::Inquiry)->isEnabled(); }
    void ShowDocument(const DocNoScheme::VoucherTarget& target) override {
        if (!screen_) return;
        // The window is put up before the document is loaded, so the focus and pages set by the
        // load act on a visible screen.
        if (window_) window_->ShowKeptScreen(screen_);
        screen_->DisplayRecordThruQL(Q(target.argument));
    }

private:
    // Both pointers turn null when their widget is destroyed. The user can close the screen while
    // this object is still kept, and the null then tells the methods above to do nothing.
    QPointer<frmStockOutward> screen_;
    QPointer<zrmdi> window_;
};

}  // namespace

void RegisterStockOutwardScreens(zrmdi& window) {
    // Ties a menu item to a kind. "31" stands here twice: the two items open the same kind of
    // document and differ in the commercial details, which add the priced pages.
    const struct {
        const char* item;
        const char* kind;
        bool comDtls;
    } kinds[] = {{"mnuTStkDC", "31", false},          {"mnuTStkDCComDtl", "31", true},
                 {"mnuTStkDCRtrn", "33", false},      {"mnuTStkMTNOutward", "36", false},
                 {"mnuTStkDMemoOutward", "37", false}, {"mnuTSCashMemo", "34", false},
                 {"mnuTSExciseInvoice", "32", false}, {"mnuTSChallan_cum_Invoice", "35", false},
                 {"mnuTPReturn", "38", false}};
    for (const auto& k : kinds) {
        // The values are copied for the lambda to keep. It runs when the menu item is chosen, long
        // after the table, which is local to this function, has gone.
        const std::string kind = k.kind;
        const bool comDtls = k.comDtls;
        window.RegisterScreen(k.item, [kind, comDtls](zrmdi& w) -> QWidget* {
            auto* screen = new frmStockOutward(w.Context(), kind, comDtls);
            if (kind == "35") w.SetReduceByPercentVisible(true);
            return screen;
        });
    }
    // The drill-down opens a despatch by its id, whose first two characters
    // are its kind.
    window.VoucherOpeners().Register(DocNoScheme::VoucherScreen::StockOutward,
                                     [&window](const DocNoScheme::VoucherTarget& target) {
                                         // A kind given with the target comes first. Otherwise the
                                         // first two characters of the id are used, so "3500012"
                                         // opens kind "35"; an id shorter than two characters
                                         // falls back to "31". The commercial details are not
                                         // asked for on this way in.
                                         std::string kind = target.kind;
                                         if (kind.empty()) kind = target.argument.size() >= 2 ? target.argument.substr(0, 2) : "31";
                                         // The new screen gets the main window as its parent,
                                         // which owns it from then on. The unique pointer governs
                                         // just the small holder, so dropping the holder leaves
                                         // the screen open.
                                         return std::make_unique<KeptDespatchScreen>(
                                             window, new frmStockOutward(window.Context(), kind, false, &window));
                                     });
}

}  // namespace veltrano
