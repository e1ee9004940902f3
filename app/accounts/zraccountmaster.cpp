/*
 * Runs the ledger account screen: a category tree picks the sub-category, the fields show or take
 * one account in it, and a covering panel edits the opening balances of many accounts at once.
 * Node, account type and debit or credit side come from the tree's selected key, so a selection
 * has to be in place before NodeClick, ProposeCode or Ok can do their work. DisplayAccount
 * remembers the stored balances and the change count; PreviewClosing computes from the first, and
 * modifying and deleting pass on the second. In the panel rows_ holds the data and the grid only
 * shows it: an edit goes from cell to row, then to the recomputed closing and the totals.
 */
#include "app/accounts/zraccountmaster.h"

#include <cmath>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accounts/AccountReports.h"
#include "app/accounts/AccountRules.h"
#include "app/accounts/HelpTags.h"
#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/zrbank.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/clsFormControl.h"
#include "app/core/ZRGBL_Records.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/CustomerInfo.h"
#include "app/shell/MainWindow.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/zrcblookup.h"
#include "app/shell/zrlookup.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

// The parent given here owns the box, so nobody deletes it by hand. The length limit applies to
// typing and to setText alike: a longer text set by code is cut to maxLength.
QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool right = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (right) e->setAlignment(Qt::AlignRight);
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Q and S carry text between the boxes and the data layer as UTF-8, so titles with accented
// letters pass both ways unchanged.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// Numbered from 1, as the grid's calls below count columns. The last four repeat opening and
// closing as they were read; they stay hidden and are not touched when the user edits.
enum BalanceColumn { kCode = 1, kTitle, kOpening, kOBSide, kClosing, kCBSide, kReadOpening, kReadOBSide, kReadClosing, kReadCBSide };
constexpr std::uint32_t kRed = 0x0000FF;  // red 255, green 0, blue 0 as the grid stores colours (BGR)

}  // namespace

// The order matters: widgets, layouts, panel, callables and connections come first and the load
// steps last. ClearFields reaches into customer_ and most boxes, so it cannot run before they
// exist. As the signals are already connected by then, load steps that set the side box have to
// block it.
zraccountmaster::zraccountmaster(ZRGBL& g, QWidget* parent) : ScreenFrame("Ledger Account", parent), g_(g) {
    setObjectName("zraccountmaster");
    tree_ = new CategoryTreeView(this);
    chkShowCategoryOrder_ = new QCheckBox("Show Category Order", this);
    chkShowCategoryOrder_->setObjectName("chkShowCategoryOrder");
    lblAccountCategory_ = new QLabel("Balance Sheet", this);
    lblAccountCategory_->setObjectName("lblAccountCategory");
    txtCode_ = Field(this, "txtCode", 7);
    cmdlkupcode_ = Button(this, "cmdlkupcode(0)", "...");
    txtMap_ = Field(this, "txtMap", 7);
    cmdMap_ = Button(this, "cmdMap", "&View Group");
    txtAccountTitle_ = Field(this, "txtAccountTitle", 50);
    txtDescription_ = Field(this, "txtDescription", 50);
    txtopeningbalance_ = Field(this, "txtopeningbalance", 20, true);
    cmbCrDr_ = new QComboBox(this);
    cmbCrDr_->setObjectName("cmbCrDr");
    cmbCrDr_->addItems({"Dr", "Cr"});
    txtClosingBalance_ = Field(this, "txtClosingBalance", 20, true);
    txtClosingBalance_->setReadOnly(true);
    // The closing balance is never typed. It is filled by DisplayAccount, PreviewClosing and
    // ClearFields, which is why EnableFields leaves it out.
    txtClosingBalance_->setEnabled(false);
    lblClsBalCrDr_ = new QLabel("Cr", this);
    lblClsBalCrDr_->setObjectName("lblClsBalCrDr");
    // Hidden and placed in no layout, yet still in use: DisplayAccount fills it and FieldValues
    // reads it back, so an account's depreciation survives a Modify although the user never sees
    // it.
    txtdepreciation_ = Field(this, "txtdepreciation", 20, true);
    txtdepreciation_->setVisible(false);
    ChkClosed_ = new QCheckBox("Closed", this);
    ChkClosed_->setObjectName("ChkClosed");
    cmdOK_ = Button(this, "cmdOK", "O&K");
    cmdCancel_ = Button(this, "cmdCancel", "&Cancel");
    cmdmore_ = Button(this, "cmdmore", "Mor&e ...");
    cmdOpeningBal_ = Button(this, "cmdOpeningBal", "&Balance ...");
    cmdBillSettlement_ = Button(this, "cmdBillSettlement", "Bill Settlement");
    cmdRefresh_ = Button(this, "cmdRefresh", "&Refresh");
    lblOpeningBalSum_ = new QLabel("Opening Balances", this);
    lblOpeningBalSum_->setObjectName("lblOpeningBalSum");
    SetCancelButton(cmdCancel_);

    auto* fields = new QGridLayout;
    // r is the current grid row. Each new line of fields raises it with ++r in its first
    // addWidget, and the widgets after it reuse r, so a new line has to follow the same pattern.
    int r = 0;
    fields->addWidget(new QLabel("Account Cod&e", this), r, 0);
    fields->addWidget(txtCode_, r, 1);
    fields->addWidget(cmdlkupcode_, r, 2);
    fields->addWidget(new QLabel("Group Ledger", this), ++r, 0);
    fields->addWidget(txtMap_, r, 1);
    fields->addWidget(cmdMap_, r, 2);
    fields->addWidget(new QLabel("Account Title", this), ++r, 0);
    fields->addWidget(txtAccountTitle_, r, 1, 1, 3);
    fields->addWidget(new QLabel("Description", this), ++r, 0);
    fields->addWidget(txtDescription_, r, 1, 1, 3);
    fields->addWidget(new QLabel("Opening &Balance", this), ++r, 0);
    fields->addWidget(txtopeningbalance_, r, 1);
    fields->addWidget(cmbCrDr_, r, 2);
    fields->addWidget(new QLabel("Closing Balance", this), ++r, 0);
    fields->addWidget(txtClosingBalance_, r, 1);
    fields->addWidget(lblClsBalCrDr_, r, 2);
    fields->addWidget(ChkClosed_, ++r, 1);
    fields->addWidget(lblOpeningBalSum_, ++r, 0, 1, 3);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdmore_, cmdOpeningBal_, cmdBillSettlement_, cmdRefresh_}) side->addWidget(b);
    auto* buttons = new QHBoxLayout;
    for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry, FormMode::Report})
        buttons->addWidget(CreateModeButton(m));
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* left = new QVBoxLayout;
    left->addWidget(tree_);
    left->addWidget(chkShowCategoryOrder_);
    auto* right = new QVBoxLayout;
    right->addWidget(lblAccountCategory_);
    right->addLayout(fields);
    right->addLayout(side);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);
    // A twip is 1/1440 inch. PlaceAtTopLeft repeats the same two figures, so a change of size has
    // to be made in both places.
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    // The opening-balances panel, covering the screen while open.
    panOpeningBal_ = new QWidget(this);
    panOpeningBal_->setObjectName("panOpeningBal");
    panOpeningBal_->setAutoFillBackground(true);
    // Ten columns and no rows yet; FillBalanceGrid sets the row count for each list it loads.
    grid_ = std::make_unique<GridModel>(10, 0);
    const char* headers[] = {"Code", "Title", "Opening", "Cr./Dr.", "Closing", "Cr./Dr.", "Opening", "Cr./Dr.", "Closing", "Cr./Dr."};
    const double widths[] = {8, 29.5, 10, 5.5, 10, 5.5, 0, 0, 0, 0};
    // Columns count from 1 and the two arrays from 0, hence c - 1. From column 7 on the column is
    // hidden instead of sized, so the zero widths at the end are never applied.
    for (int c = 1; c <= 10; ++c) {
        grid_->SetHeading(c, headers[c - 1]);
        if (c >= 7) grid_->SetColumnHidden(c, true);
        else grid_->SetColumnWidth(c, widths[c - 1]);
        const bool number = c == kOpening || c == kClosing || c == kReadOpening || c == kReadClosing;
        // Columns 3, 5, 7 and 9 take numbers, 1 and 2 text, and 4, 6, 8 and 10 the Cr or Dr
        // choice.
        grid_->SetCellKind(c, kGridAll, number ? GridCellKind::Number(2, -99999999, 99999999)
                                               : (c == kCode || c == kTitle ? GridCellKind::Text(100)
                                                                            : GridCellKind::ComboBox("Cr\tDr")));
        // Only the opening amount and its side can be edited; the closing follows from them in
        // BalanceCellChanged.
        grid_->SetLocked(c, kGridAll, !(c == kOpening || c == kOBSide));
    }
    // Writes made with Notify::No are meant to stay out of this handler, so code that fills cells
    // passes that flag and leaves the handler to the user's edits.
    grid_->Events().change = [this](int col, int row) { RunGuarded([&] { BalanceCellChanged(col, row); }); };
    ssOBalance_ = new GridView(*grid_, panOpeningBal_);
    ssOBalance_->setObjectName("ssOBalance");
    cmbSort_ = new QComboBox(panOpeningBal_);
    cmbSort_->setObjectName("cmbSort");
    txtCriteria_ = Field(panOpeningBal_, "txtCriteria", 50);
    txtObDr_ = Field(panOpeningBal_, "txtObDr", 20, true);
    txtObCr_ = Field(panOpeningBal_, "txtObCr", 20, true);
    txtCbDr_ = Field(panOpeningBal_, "txtCbDr", 20, true);
    txtCbCr_ = Field(panOpeningBal_, "txtCbCr", 20, true);
    for (QLineEdit* e : {txtObDr_, txtObCr_, txtCbDr_, txtCbCr_}) e->setReadOnly(true);
    cmdSave_ = Button(panOpeningBal_, "cmdSave", "&Save");
    cmdUndoAll_ = Button(panOpeningBal_, "cmdUndoAll", "&Undo All");
    cmdClose_ = Button(panOpeningBal_, "cmdClose", "Cl&ose");
    cmdNewReport_ = Button(panOpeningBal_, "cmdNewReport", "Report");
    auto* panTop = new QHBoxLayout;
    panTop->addWidget(cmbSort_);
    panTop->addWidget(txtCriteria_);
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel("Opening Balance", panOpeningBal_), 0, 0);
    totals->addWidget(txtObDr_, 0, 1);
    totals->addWidget(txtObCr_, 0, 2);
    totals->addWidget(new QLabel("Closing Balance", panOpeningBal_), 1, 0);
    totals->addWidget(txtCbDr_, 1, 1);
    totals->addWidget(txtCbCr_, 1, 2);
    auto* panButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdSave_, cmdUndoAll_, cmdNewReport_, cmdClose_}) panButtons->addWidget(b);
    auto* pan = new QVBoxLayout(panOpeningBal_);
    pan->addLayout(panTop);
    pan->addWidget(ssOBalance_, 1);
    pan->addLayout(totals);
    pan->addLayout(panButtons);
    panOpeningBal_->hide();

    customer_ = new CustomerInfo(g_, this);
    // More, BillSettlement and the report code open their windows through these members, so
    // another callable can be put in their place without touching those methods.
    showBank = [](zrbank& d) { d.exec(); };
    showBillLookup = [](zrcblookup& d) { d.exec(); };
    showCustomer = [](CustomerInfo& d) { d.exec(); };
    // Only sets the destination and runs. The print right and any selection have to be on the
    // request before it gets here.
    runReport = [](ReportRequest& r) {
        r.SetDestination(ReportDestination::Window);
        r.Run();
    };

    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    // Rebuilds the tree and reads the tally anew, then goes to Inquiry, which clears the fields.
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] {
        RunGuarded([&] {
            DisplayCategoryTree();
            ShowOpeningTally();
            SwitchMode(FormMode::Inquiry);
        });
    });
    // The order of the nodes changes, so the tree is built again; the fields are emptied first
    // because the account shown belongs to the earlier selection.
    connect(chkShowCategoryOrder_, &QCheckBox::clicked, this, [this] {
        RunGuarded([&] {
            ClearFields();
            DisplayCategoryTree();
        });
    });
    connect(tree_, &CategoryTreeView::nodeClicked, this, [this] { RunGuarded([&] { NodeClick(); }); });
    connect(cmdmore_, &QPushButton::clicked, this, [this] { RunGuarded([&] { More(); }); });
    connect(cmdBillSettlement_, &QPushButton::clicked, this, [this] { RunGuarded([&] { BillSettlement(); }); });
    connect(cmdMap_, &QPushButton::clicked, this, [this] { RunGuarded([&] { ViewGroup(); }); });
    // The lookup lists only accounts of the selected sub-category, so a category node or no
    // selection is refused first. An empty result leaves the screen as it was; a chosen code is
    // loaded as if it had been typed.
    connect(cmdlkupcode_, &QPushButton::clicked, this, [this] {
        RunGuarded([&] {
            const std::string key = tree_->SelectedKey();
            if (LevelOfKey(key) != NodeLevel::SubCategory) {
                ShowMessage("Please Select a Valid Sub Category", Icon::Information);
                return;
            }
            CodeNameRequest request;
            request.table = "AccountMaster";
            request.code = LookupField{"", "Accountcode"};
            request.name = LookupField{"", "Accounttitle"};
            request.criteria = {LookupCondition{"", "Categorycode", LookupOp::Eq, CategoryCodeFromKey(key)},
                                LookupCondition{"", "Subcategorycode", LookupOp::Eq, GetCodeFromKey(key)}};
            const std::string chosen = RunCodeLookup(g_, std::move(request), SystemDatabasePassword(), this);
            if (chosen.empty()) return;
            txtCode_->setText(Q(chosen));
            DisplayAccount();
        });
    });
    // This signal also fires when code changes the index, not just the user. Code that must not
    // start a preview therefore sets the box under a QSignalBlocker.
    connect(cmbCrDr_, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([&] { PreviewClosing(); }); });
    connect(cmdOpeningBal_, &QPushButton::clicked, this, [this] {
        RunGuarded([&] {
            QMenu menu(this);
            QAction* sub = menu.addAction("&Sub Category");
            QAction* cat = menu.addAction("&Category");
            QAction* all = menu.addAction("&All");
            // exec returns null when the menu is dismissed. Null equals none of the three actions,
            // so the panel then stays closed.
            QAction* chosen = menu.exec(cmdOpeningBal_->mapToGlobal(QPoint(0, cmdOpeningBal_->height())));
            if (chosen == cat) OpenBalancePanel(BalanceChoice::Category);
            else if (chosen == sub) OpenBalancePanel(BalanceChoice::SubCategory);
            else if (chosen == all) OpenBalancePanel(BalanceChoice::All);
        });
    });
    // activated comes only from a choice by the user, so code that sets the sort order has to call
    // FillBalanceGrid itself, as OpenBalancePanel does.
    connect(cmbSort_, &QComboBox::activated, this, [this] { RunGuarded([&] { FillBalanceGrid(); }); });
    connect(txtCriteria_, &QLineEdit::textChanged, this, Guard([this](const QString& t) { SearchBalances(t); }));
    connect(cmdSave_, &QPushButton::clicked, this, [this] { RunGuarded([&] { SaveBalances(); }); });
    connect(cmdUndoAll_, &QPushButton::clicked, this, Guard([this] { UndoAllBalances(); }));
    connect(cmdClose_, &QPushButton::clicked, this, Guard([this] { CloseBalancePanel(); }));
    connect(cmdNewReport_, &QPushButton::clicked, this, [this] { RunGuarded([&] { BalanceReport(); }); });
    // The three boxes watched here are the ones with work to do on leaving: loading the account,
    // tidying the amount and putting the group code in capitals.
    txtCode_->installEventFilter(this);
    SetInsertLookupHint(txtCode_, kInsertListsHint);
    txtopeningbalance_->installEventFilter(this);
    txtMap_->installEventFilter(this);
    SetHelpTags({
        {txtCode_, "Account Code.", true},
        {txtAccountTitle_, "Account Title.", true},
        {txtDescription_, "Description For The Account.", true},
        {txtopeningbalance_, "Opening Balance.", true},
        {ChkClosed_, "", true},
        {cmdOK_, "", true},
        {cmdCancel_, "", true},
        {cmdmore_, "", true},
        {ModeButton(FormMode::New), "New", true},
        {ModeButton(FormMode::Modify), "", true},
        {ModeButton(FormMode::Delete), "", true},
        {ModeButton(FormMode::Inquiry), "", true},
        {ModeButton(FormMode::Report), "", true},
        {txtMap_, "Account Code.", false},
        {cmbCrDr_, "Credit or Debit.", false},
        {txtClosingBalance_, "Closing Balance.", false},
        {txtdepreciation_, "Depreciation.", false},
    }, this);

    // Load.
    cmdOK_->setEnabled(false);
    // Both buttons wait for a click on a sub-category, when NodeClick sets them by the account
    // type.
    cmdmore_->setEnabled(false);
    cmdBillSettlement_->setEnabled(false);
    EnableFields(false);
    ChkClosed_->setEnabled(true);  // as designed: only a mode button disables it
    ClearFields();
    {
        // The screen opens on "Dr"; only a clearing afterwards turns it to "Cr".
        const QSignalBlocker block(cmbCrDr_);
        cmbCrDr_->setCurrentIndex(0);
    }
    RunGuarded([&] { DisplayCategoryTree(); });
    // Has an effect only while security is active. The tally below is read whatever the rights
    // are.
    RecheckRights();
    RunGuarded([&] { ShowOpeningTally(); });
}

// Members are destroyed before the QWidget base deletes its children, so without this delete grid_
// would go while its view still lived. Deleting a child takes it off its parent's list, so it is
// not deleted a second time.
zraccountmaster::~zraccountmaster() {
    // The view observes the model: it goes before the model does.
    delete ssOBalance_;
}

// Without an open company database the tree and the path label stay as they are. Otherwise the
// label is set after the rebuild, from whatever selection the tree then has.
void zraccountmaster::DisplayCategoryTree() {
    if (!g_.gCompanyDb) return;
    tree_->Rebuild(*g_.gCompanyDb, chkShowCategoryOrder_->isChecked());
    lblAccountCategory_->setText(Q(tree_->SelectedPath()));
}

// Empties the visible fields and also the particulars held out of sight: the shared bank record,
// its two flags and the customer dialog. Without that, the particulars of one account could be
// saved with the next. The code is wiped too, so callers that need it copy it first or propose it
// again.
void zraccountmaster::ClearFields() {
    txtCode_->clear();
    txtAccountTitle_->clear();
    txtDescription_->clear();
    txtopeningbalance_->setText("0.00");
    {
        // The side of the node last clicked: an asset's opening is proposed
        // as a debit also once New has cleared the fields again.
        const QSignalBlocker block(cmbCrDr_);
        // Only -1 proposes Dr (index 0); any other value, such as 0, gives Cr (index 1).
        cmbCrDr_->setCurrentIndex(mCategoryCrDr == -1 ? 0 : 1);
    }
    txtClosingBalance_->setText("0.00");
    lblClsBalCrDr_->setText("Cr");
    txtdepreciation_->setText("0.00");
    ChkClosed_->setChecked(false);
    txtMap_->clear();
    g_.gBankInfo = BankInfo{};
    bankLoaded_ = false;
    bankOpened_ = false;
    customer_->ClearAllFields();
}

// The account code is not in this list, because EnterMode treats it the opposite way: it is locked
// in New, when the other fields open, and free in Delete and Inquiry, when they are locked.
void zraccountmaster::EnableFields(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtAccountTitle_, txtDescription_, txtopeningbalance_, cmbCrDr_,
                                                      txtdepreciation_, ChkClosed_, txtMap_})
        w->setEnabled(enable);
}

// Sets up the screen for the mode entered. Each mode that works on an account starts from empty
// fields, while Report leaves them untouched and only runs the account list.
void zraccountmaster::EnterMode(FormMode mode) {
    switch (mode) {
        case FormMode::New:
            ClearFields();
            // Has to come after ClearFields, which would wipe the proposed code. The user cannot
            // type over it, as the box is disabled below.
            ProposeCode();
            cmdlkupcode_->setVisible(false);
            cmdOK_->setEnabled(true);
            txtCode_->setEnabled(false);
            EnableFields(true);
            txtAccountTitle_->setFocus();
            break;
        case FormMode::Modify:
        case FormMode::Delete:
        case FormMode::Inquiry:
            ClearFields();
            cmdlkupcode_->setVisible(true);
            // Inquiry has nothing to confirm, so OK is off there. Delete keeps it on although its
            // fields are locked.
            cmdOK_->setEnabled(mode != FormMode::Inquiry);
            txtCode_->setEnabled(true);
            EnableFields(mode == FormMode::Modify);
            txtCode_->setFocus();
            break;
        case FormMode::Report: {
            ReportRequest report;
            PrepareAccountListReport(g_, report);
            report.SetPrintAllowed(printAllowed_);
            runReport(report);
            break;
        }
    }
}

// Read from the tree each time and not kept, so it always matches the present selection. Callers
// that move the selection have to ask again, as DisplayAccount does.
AccountNode zraccountmaster::Node() const {
    const std::string key = tree_->SelectedKey();
    AccountNode n;
    n.categoryCode = CategoryCodeFromKey(key);
    n.subCategoryCode = GetCodeFromKey(key);
    n.side = SideOfKey(key);
    return n;
}

// Codes are proposed within a sub-category, so any other node empties the box. The final number is
// the one AddAccount returns, and Ok shows that one.
void zraccountmaster::ProposeCode() {
    const std::string key = tree_->SelectedKey();
    if (LevelOfKey(key) != NodeLevel::SubCategory) {
        txtCode_->clear();
        return;
    }
    const AccountNode n = Node();
    txtCode_->setText(Q(GetNewAccountCode(g_, true, n.categoryCode, n.subCategoryCode)));
}

// The side is matched as well as the two codes. With no such row, or with a null type, the result
// is 0.
int zraccountmaster::GetAccountType() const {
    const AccountNode n = Node();
    Recordset rs = g_.gCompanyDb->Query(
        "SELECT \"Accounttype\" FROM \"CategoryMaster\" WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ? AND "
        "\"Crdr\" = ?",
        {n.categoryCode, n.subCategoryCode, n.side});
    return rs.Eof() ? 0 : static_cast<int>(rs["Accounttype"].IntOr(0));
}

// Brings the screen in line with the selected node: type, particulars buttons, proposed code, side
// and path. It clears the code box, so a caller that wants to keep a code has to save it
// beforehand.
void zraccountmaster::NodeClick() {
    ClearFields();
    const std::string key = tree_->SelectedKey();
    if (LevelOfKey(key) == NodeLevel::SubCategory) {
        mAccountType = GetAccountType();
        // The type decides which particulars can be opened: banks, loans, agents and sundry
        // accounts have the More button, and sundry accounts alone have bill settlement as well.
        switch (mAccountType) {
            case kBank: case kLoans: case kAgents:
                cmdmore_->setEnabled(true);
                cmdBillSettlement_->setEnabled(false);
                break;
            case kSundry:
                cmdmore_->setEnabled(true);
                cmdBillSettlement_->setEnabled(true);
                break;
            case kNormal: case kCash: case kPurchase: case kSales:
                cmdmore_->setEnabled(false);
                cmdBillSettlement_->setEnabled(false);
                break;
            default: break;
        }
        ClearFields();
        // The code depends on the sub-category, so in New each click on another one needs a fresh
        // proposal after the clearing.
        if (Mode() == FormMode::New) ProposeCode();
    }
    // ClearFields above still used the side of the node clicked before, so the box is set again
    // here once the new side is known: 0 shows Cr and -1 shows Dr.
    if (key.size() != 2) {
        mCategoryCrDr = SideOfKey(key);
        // A side the box already shows is no change, and previews nothing.
        if (mCategoryCrDr == 0) cmbCrDr_->setCurrentIndex(1);
        if (mCategoryCrDr == -1) cmbCrDr_->setCurrentIndex(0);
    }
    lblAccountCategory_->setText(Q(tree_->SelectedPath()));
}

// Passes the mode buttons and the print right to the security check, then derives the other
// controls from what it left enabled. The reading of the buttons therefore has to stay after
// ApplyScreenRights.
void zraccountmaster::ApplyRights() {
    std::vector<ScreenControl> controls = ModeButtonRights(*this);
    controls.push_back(ButtonRight(ModeButton(FormMode::Report), "P"));
    // This entry has no button of its own. Its callback keeps the print right for later reports
    // and switches the panel's report button with it.
    controls.push_back({ScreenControl::Kind::CommandButton, "P", [this](bool on) {
                            printAllowed_ = on;
                            cmdNewReport_->setEnabled(on);
                        }});
    g_.ApplyScreenRights(controls, kLedgerAccountProgramId, SystemDatabasePassword());
    // Finding and viewing accounts hangs on the Inquiry right: without it the tree, the code box,
    // the lookup, Refresh and the balance panel are all closed.
    const bool inquiry = ModeButton(FormMode::Inquiry)->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdlkupcode_, txtCode_, cmdOpeningBal_, chkShowCategoryOrder_,
                                                      cmdRefresh_, tree_})
        w->setEnabled(inquiry);
    const bool modify = ModeButton(FormMode::Modify)->isEnabled();
    // The panel changes stored balances, so saving there needs the same right as Modify. A user
    // without it can still open the panel to look.
    cmdSave_->setEnabled(modify);
    cmdUndoAll_->setEnabled(modify);
    // A mode whose letter the user no longer holds is left for Inquiry.
    if (Mode() != FormMode::Inquiry && ModeButton(Mode()) && !ModeButton(Mode())->isEnabled())
        SwitchMode(FormMode::Inquiry);
}

// While security is off nothing is applied, and printAllowed_ keeps the value it had.
void zraccountmaster::RecheckRights() {
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights(); });
}

// Opens New on a given node. The selection comes first because NodeClick reads the key from the
// tree, and New comes last because its code proposal needs the sub-category.
void zraccountmaster::CreateAccountAt(const QString& path, int nodeIndex) {
    lblAccountCategory_->setText(path);
    tree_->SelectIndex(nodeIndex);
    // The node's type and side drive the particulars buttons and the save.
    NodeClick();
    // The account is made under this screen's own New right, not the
    // chart's that sent the clerk here.
    if (!SwitchMode(FormMode::New)) ShowMessage(RightRefusal(FormMode::New).toStdString(), Icon::Exclamation);
}

// Loads the account whose code is in the box. It looks first in the selected node and then, except
// in New, in the whole chart. Besides the boxes it fills the remembered balances and the change
// count that previews and saves rely on.
void zraccountmaster::DisplayAccount() {
    if (txtCode_->text().isEmpty()) return;
    txtCode_->setText(txtCode_->text().toUpper());
    auto stored = LoadAccount(*g_.gCompanyDb, Node(), S(txtCode_));
    if (!stored && Mode() != FormMode::New) {
        // The clerk need not open the tree down to the account's group: the
        // code finds the account, and the tree follows it.
        const std::string code = S(txtCode_);
        // NodeClick empties the code box, so the code is held in a local and put back. The second
        // load calls Node() again, as the selection has moved by then.
        if (auto group = AccountGroupOf(*g_.gCompanyDb, code);
            group && tree_->SelectSubCategory(group->categoryCode, group->subCategoryCode)) {
            NodeClick();
            txtCode_->setText(Q(code));
            stored = LoadAccount(*g_.gCompanyDb, Node(), code);
        }
    }
    if (!stored) {
        ShowMessage("Account Does Not Exist.", Icon::Exclamation);
        // Clearing also removes the code that was not found, so OK cannot go on with it.
        ClearFields();
        return;
    }
    const AccountFields& f = stored->fields;
    txtCode_->setText(Q(f.code));
    txtAccountTitle_->setText(Q(f.title));
    txtDescription_->setText(Q(f.description));
    txtMap_->setText(Q(f.map));
    txtopeningbalance_->setText(Q(AmountText(f.openingBal)));
    // The opening, its side and the signed closing are kept as stored. PreviewClosing starts from
    // them at each edit, so repeated edits do not add up.
    mOpeningBal = f.openingBal;
    {
        // Unblocked, this would start a preview while mOBCrDr and mClosingBal still belong to the
        // account shown before.
        const QSignalBlocker block(cmbCrDr_);
        cmbCrDr_->setCurrentIndex(f.obCredit ? 1 : 0);
    }
    mOBCrDr = f.obCredit;
    // The box shows the amount without a sign and the label beside it carries the side; the signed
    // value stays in mClosingBal.
    txtClosingBalance_->setText(Q(AmountText(std::fabs(stored->closingBal))));
    mClosingBal = stored->closingBal;
    // Handed to ModifyAccount and DeleteAccount with the save, so it has to be the count read
    // together with the values on screen.
    shownChangeCount_ = stored->changeCount;
    lblClsBalCrDr_->setText(f.cbCredit ? "Cr" : "Dr");
    txtdepreciation_->setText(Q(AmountText(f.depreciation)));
    ChkClosed_->setChecked(f.closed);
    // An account with no customer record gets empty particulars, so nothing stays in the dialog
    // from the account before.
    PartyMoreInfo info;
    if (auto c = LoadCustomerInfo(*g_.gCompanyDb, f.code)) info = *c;
    // The e-mail and URL boxes are neither stored nor read here: they keep
    // their text, as a clearing of the dialog leaves it.
    const PartyMoreInfo shown = customer_->Values();
    info.email = shown.email;
    info.url = shown.url;
    // Limit, days and lock come from the account itself and replace whatever the customer record
    // brought.
    info.creditLimit = FormatNumber(f.creditLimit, "0.####");
    info.creditDays = std::to_string(f.creditDays);
    info.creditLock = f.creditLock;
    customer_->SetValues(info);
    customer_->DisplayCreditLock(f.creditLock, static_cast<int>(stored->creditLockLevel));
    customer_->CreditLockLevelReqd = static_cast<int>(stored->creditLockLevel);
    // Bank particulars are not loaded here. They are reset, so those of the account before cannot
    // be taken for this one's.
    g_.gBankInfo = BankInfo{};
    bankLoaded_ = false;
    bankOpened_ = false;
}

// Gathers the boxes as they stand, checking nothing. Amounts go through LeadingAmount, the closing
// stays an unsigned amount with its side apart, and a fraction in the credit days is cut off by
// the cast.
AccountFields zraccountmaster::FieldValues() const {
    AccountFields f;
    f.code = S(txtCode_);
    f.title = S(txtAccountTitle_);
    f.description = S(txtDescription_);
    f.map = S(txtMap_);
    f.openingBal = LeadingAmount(S(txtopeningbalance_));
    f.obCredit = cmbCrDr_->currentIndex() == 1;
    f.closingAmount = LeadingAmount(S(txtClosingBalance_));
    f.cbCredit = lblClsBalCrDr_->text() == "Cr";
    f.depreciation = LeadingAmount(S(txtdepreciation_));
    f.closed = ChkClosed_->isChecked();
    const PartyMoreInfo info = customer_->Values();
    f.creditLimit = LeadingAmount(info.creditLimit);
    f.creditDays = static_cast<long>(LeadingAmount(info.creditDays));
    f.creditLock = info.creditLock;
    return f;
}

// Checks the selection, the code and the title, then does the work of the mode. An exception from
// any step is shown here, and the clearing that follows a save is then skipped, so the entries
// stay on screen.
void zraccountmaster::Ok() {
    try {
        const std::string key = tree_->SelectedKey();
        if (LevelOfKey(key) != NodeLevel::SubCategory) {
            ShowMessage("Please Select a Valid Sub Category", Icon::Information);
            return;
        }
        if ((Mode() == FormMode::Modify || Mode() == FormMode::Delete) && txtCode_->text().trimmed().isEmpty()) {
            ShowMessage("Please Enter A Valid Account Code", Icon::Information);
            txtCode_->setFocus();
            return;
        }
        if (txtAccountTitle_->text().trimmed().isEmpty()) {
            ShowMessage("Please Enter A Valid Account Name", Icon::Information);
            txtAccountTitle_->setFocus();
            return;
        }
        const AccountNode node = Node();
        const AccountFields f = FieldValues();
        // An empty question means there is nothing to confirm. The tests below rely on that: with
        // an empty text the left side of || is true and no prompt appears.
        const std::string question = OpeningBalanceQuestion(node.side, f.openingBal);
        switch (Mode()) {
            case FormMode::New: {
                // Asked before anything is written. The early return keeps the entries and skips
                // the tally.
                if (OneAccountLimitReached(*g_.gCompanyDb, node.categoryCode, node.subCategoryCode)) {
                    ShowMessage("Only One Account Permitted In This Category.", Icon::Information);
                    return;
                }
                if (question.empty() || Ask(question, Buttons::YesNo, Answer::Yes, kProductTitle) == Answer::Yes) {
                    const std::string code =
                        AddAccount(g_, node, f, mAccountType, customer_->Values(), g_.gBankInfo);
                    // The code returned may differ from the one proposed, so it is the one
                    // announced. With an empty code nothing is announced.
                    if (!code.empty()) {
                        txtCode_->setText(Q(code));
                        ShowMessage("Account Number Is : " + code, Icon::Information);
                    }
                }
                // Reached after a No as well, so a declined opening balance also empties the
                // entry. ProposeCode has to follow the clearing, which wipes the code.
                ClearFields();
                MarkSaved();  // cleared: nothing typed is left to lose
                ProposeCode();
                txtAccountTitle_->setFocus();
                break;
            }
            case FormMode::Modify:
                if (question.empty() || Ask(question, Buttons::YesNo, Answer::Yes, kProductTitle) == Answer::Yes) {
                    // Bank particulars are written only when they were opened
                    // for this account; otherwise the stored row stays.
                    const bool bankTouched = bankOpened_ && g_.gBankInfo.accountcode == f.code;
                    // The null pointer is how ModifyAccount learns that no bank particulars came
                    // with this save.
                    ModifyAccount(g_, node, f, shownChangeCount_, mAccountType, customer_->Values(),
                                  bankTouched ? &g_.gBankInfo : nullptr);
                }
                ClearFields();
                MarkSaved();
                txtCode_->setFocus();
                break;
            case FormMode::Delete: OkDelete(); break;
            default: break;
        }
        // A save can change the sum of the openings, so the tally is read again after it.
        ShowOpeningTally();
    } catch (...) {
        ReportCurrentException();
    }
}

// Deletes in steps that can each stop it: the in-use check, the reason, then the delete with its
// own check. The first check spares the user from giving a reason for an account that cannot go.
void zraccountmaster::OkDelete() {
    std::string text;
    const std::string code = S(txtCode_);
    if (CheckAccountInUse(g_, code, text)) {
        CurrentPrompt().Board("Message Board", "Cannot Delete Account. Account Is In Use.\r\n" + text);
        ClearFields();
        txtCode_->setFocus();
        return;
    }
    InputAnswer reason =
        CurrentPrompt().Input("You are About to Delete Record !!!\r\n Please Give Reason For Deletion!", kProductTitle, "");
    if (reason.cancelled) {
        ClearFields();
        txtCode_->setFocus();
        return;
    }
    // Unlike a cancel, a blank reason keeps the account on screen, so OK can be pressed again
    // without looking it up anew.
    if (QString::fromStdString(reason.text).trimmed().isEmpty()) {
        txtCode_->setFocus();
        ShowMessage("Please Specify Reason to Delete the Record", Icon::Critical);
        return;
    }
    // In use is asked again inside the delete: a posting may have come since.
    if (!DeleteAccount(g_, Node(), code, shownChangeCount_, mAccountType, reason.text, text) && !text.empty())
        CurrentPrompt().Board("Message Board", "Cannot Delete Account. Account Is In Use.\r\n" + text);
    ClearFields();
    txtCode_->setFocus();
}

// Opens the particulars that go with the account type. Nothing is stored here: the values wait in
// gBankInfo or in customer_ until Ok passes them on.
void zraccountmaster::More() {
    if (mAccountType == kBank) {
        g_.gScreenMode = static_cast<int>(Mode());
        // Ok compares this code with the account being modified before it lets the bank
        // particulars be written.
        g_.gBankInfo.accountcode = S(txtCode_);
        zrbank dialog(g_, txtAccountTitle_->text(), bankLoaded_, this);
        showBank(dialog);
        // With nothing loaded and nothing edited the flag stays false, and a later Modify leaves
        // the stored bank row alone.
        bankOpened_ = bankLoaded_ || dialog.edited;
    } else if (HasCustomerParticulars(mAccountType)) {
        customer_->LocalMode = static_cast<int>(Mode());
        showCustomer(*customer_);
    }
}

// Does nothing, without a message, unless a sundry account is open in Modify. The query then makes
// sure the code is really stored, as the box may hold one just typed.
void zraccountmaster::BillSettlement() {
    const std::string code = txtCode_->text().trimmed().toStdString();
    if (code.empty() || mAccountType != kSundry || Mode() != FormMode::Modify) return;
    if (g_.gCompanyDb->Query("SELECT 1 FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {code}).Eof()) return;
    const auto kind = BillSettlementKind(mCategoryCrDr);
    if (!kind) {
        ShowMessage("Bills can be settled only for accounts under Liability or Assets.", Icon::Information);
        return;
    }
    // The request travels in the shared g_ fields, so they are filled before the dialog is built
    // and loaded. The voucher number is cleared so that none is left from an earlier lookup.
    g_.gBillLookupVoucherType = "2";
    g_.gBillLookupKind = *kind;
    g_.gBillLookupAccount = code;
    g_.gBillLookupVoucherNo.clear();
    zrcblookup dialog(g_, this);
    dialog.lookupType = BillLookupType::Settlement;
    dialog.LoadForm();
    showBillLookup(dialog);
}

// Lists the accounts that have the code in the group box as their AccountMap. The box is read as
// it stands, so a group just typed can be viewed before saving; with no match only the heading
// appears.
void zraccountmaster::ViewGroup() {
    std::string list = "AccountCode  AccountTitle\r\n" + std::string(52, '-') + "\r\n";
    Recordset rs = g_.gCompanyDb->Query(
        "SELECT \"Accountcode\", \"Accounttitle\" FROM \"AccountMaster\" WHERE \"AccountMap\" = ? ORDER BY "
        "\"Accounttitle\"",
        {S(txtMap_)});
    for (; !rs.Eof(); rs.MoveNext())
        list += rs["Accountcode"].TextOr("") + "   " + rs["Accounttitle"].TextOr("") + "\r\n";
    CurrentPrompt().Board("Group of Accounts Information", list);
}

// Puts the typed amount into standard form first, because in New the preview copies the text of
// the box as it is.
void zraccountmaster::OpeningBalanceLeft() {
    txtopeningbalance_->setText(Q(AmountText(LeadingAmount(S(txtopeningbalance_)))));
    PreviewClosing();
}

// In New there are no postings yet, so the closing is the opening with its side. In Modify it is
// worked out from the stored figures and the edited opening. Other modes keep the stored closing
// on screen.
void zraccountmaster::PreviewClosing() {
    if (Mode() == FormMode::New) {
        txtClosingBalance_->setText(txtopeningbalance_->text());
        lblClsBalCrDr_->setText(cmbCrDr_->currentText());
    } else if (Mode() == FormMode::Modify) {
        // The qualifier is needed: inside the class the plain name finds this method and not the
        // free function that does the sum.
        const double x = veltrano::PreviewClosing(mClosingBal, mOpeningBal, mOBCrDr,
                                                  LeadingAmount(S(txtopeningbalance_)), cmbCrDr_->currentIndex() == 1);
        // The sign becomes the side: -250 shows as 250 with Dr, 250 as Cr, and zero counts as Cr.
        txtClosingBalance_->setText(Q(AmountText(std::fabs(x))));
        lblClsBalCrDr_->setText(x >= 0 ? "Cr" : "Dr");
    }
}

// Handles leaving, keys and focus for the watched boxes. Returning true swallows the event; the
// rest goes on to the frame, so its own handling still works.
bool zraccountmaster::eventFilter(QObject* watched, QEvent* event) {
    if (auto tag = HelpTagOnFocus(watched, event)) emit helpText(*tag);
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            // Leaving the code box loads the account, which also replaces anything on screen by
            // the stored values.
            if (watched == txtCode_) DisplayAccount();
            if (watched == txtopeningbalance_) OpeningBalanceLeft();
            if (watched == txtMap_) txtMap_->setText(txtMap_->text().toUpper());
        });
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtCode_ && key->key() == Qt::Key_Insert) {
            cmdlkupcode_->click();
            return true;
        }
        // Enter is kept in the amount box, so it does not travel on and set off anything else in
        // the screen.
        if (watched == txtopeningbalance_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) return true;
    } else if (event->type() == QEvent::FocusIn && watched == txtopeningbalance_) {
        txtopeningbalance_->selectAll();
    }
    return ScreenFrame::eventFilter(watched, event);
}

// --- the opening-balances panel ---

void zraccountmaster::PlaceAtTopLeft() {
    // Opening and closing the panel both give the screen back its designed
    // size in the main window's corner, wherever the user had moved it.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The space the sub-window adds around the screen, measured before the resize. A frame of 650
    // by 420 around a screen of 640 by 388 gives 10 by 32, which is added again to the new size.
    const QSize border = frame ? frame->size() - size() : QSize();
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});
    if (frame) {
        frame->resize(size() + border);
        frame->move(0, 0);
    }
}

// The screen gets its designed size first, since the panel takes its geometry from rect(), and is
// then raised above the other controls.
void zraccountmaster::OpenBalancePanel(BalanceChoice choice) {
    balanceChoice_ = choice;
    PlaceAtTopLeft();
    panOpeningBal_->setGeometry(rect());
    panOpeningBal_->show();
    panOpeningBal_->raise();
    const QSignalBlocker block(cmbSort_);
    cmbSort_->clear();
    cmbSort_->addItems({"Category Wise", "Title Wise"});
    // The list starts title wise. The signals are blocked, so the fill is called directly below.
    cmbSort_->setCurrentIndex(1);
    FillBalanceGrid();
}

// Reads the list from the database again and redraws it. rows_ is replaced as a whole, so edits
// not yet saved do not carry over to a new sort order.
void zraccountmaster::FillBalanceGrid() {
    const WaitCursor wait;
    rows_.clear();
    if (cmbSort_->currentIndex() >= 0) {
        rows_ = FillOpeningBalances(*g_.gCompanyDb, balanceChoice_, tree_->SelectedKey(), cmbSort_->currentIndex() == 1);
    }
    // Lets BalanceCellChanged ignore changes reported while rows and cells are being set up; it
    // would otherwise take half-filled rows for edits.
    filling_ = true;
    grid_->SetMaxRows(static_cast<int>(rows_.size()));
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) ShowBalanceRow(i);
    filling_ = false;
    ssOBalance_->setFocus();
    ShowTotals();
}

// Copies one row of data to the grid. Data counts from 0 and grid rows from 1, so index 4 is shown
// in row 5; the search and the edit handler rely on the same shift.
void zraccountmaster::ShowBalanceRow(int index) {
    const BalanceRow& r = rows_[index];
    const int row = index + 1;
    const auto no = GridModel::Notify::No;
    grid_->SetText(kCode, row, r.code, no);
    grid_->SetText(kTitle, row, r.title, no);
    grid_->SetValue(kOpening, row, r.opening, no);
    grid_->SetText(kOBSide, row, r.obCredit ? "Cr" : "Dr", no);
    grid_->SetValue(kClosing, row, r.closingAmount, no);
    grid_->SetText(kCBSide, row, r.cbCredit ? "Cr" : "Dr", no);
    grid_->SetValue(kReadOpening, row, r.readOpening, no);
    grid_->SetText(kReadOBSide, row, r.readOBCredit ? "Cr" : "Dr", no);
    grid_->SetValue(kReadClosing, row, r.readClosing, no);
    grid_->SetText(kReadCBSide, row, r.readCBCredit ? "Cr" : "Dr", no);
    // The colour follows the figures as read and not the edited ones, so it does not change while
    // the user types.
    grid_->SetColors(kOpening, row, r.readOBCredit ? std::optional<std::uint32_t>(kRed) : std::nullopt, std::nullopt);
    // readClosing is signed and zero or more is a credit, so a nil closing is shown in red too.
    grid_->SetColors(kClosing, row, r.readClosing >= 0 ? std::optional<std::uint32_t>(kRed) : std::nullopt,
                     std::nullopt);
}

// Carries an edit from the grid into rows_, where the closing is recomputed, and writes the result
// back. Only the two editable columns count, and a row outside the data is ignored.
void zraccountmaster::BalanceCellChanged(int col, int row) {
    if (filling_ || (col != kOpening && col != kOBSide)) return;
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    BalanceRow& r = rows_[row - 1];
    r.opening = grid_->Value(kOpening, row);
    r.obCredit = grid_->Text(kOBSide, row) == "Cr";
    RecomputeClosing(r);
    // Written without notification, so the handler does not call itself for its own changes.
    grid_->SetValue(kClosing, row, r.closingAmount, GridModel::Notify::No);
    grid_->SetText(kCBSide, row, r.cbCredit ? "Cr" : "Dr", GridModel::Notify::No);
    ShowTotals();
}

// Adds up rows_ and not the cells, so an edit has to reach rows_ before this is called.
void zraccountmaster::ShowTotals() {
    const BalanceTotals t = ComputeTotals(rows_);
    txtObDr_->setText(Q(FormatNumber(t.obDr, "0.00")));
    txtObCr_->setText(Q(FormatNumber(t.obCr, "0.00")));
    txtCbDr_->setText(Q(FormatNumber(t.cbDr, "0.00")));
    txtCbCr_->setText(Q(FormatNumber(t.cbCr, "0.00")));
}

// The rows are drawn again after the save, so the grid shows what the save left in rows_. The
// tally on the main screen is read anew, as the openings may have changed.
void zraccountmaster::SaveBalances() {
    const WaitCursor wait;
    // The screen's help texts reach the main window's status panel.
    SaveOpeningBalances(g_, rows_, [this](const std::string& text) { emit helpText(Q(text)); });
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) ShowBalanceRow(i);
    ShowTotals();
    ShowOpeningTally();
}

void zraccountmaster::ShowOpeningTally() {
    // Read again after every save of this screen: a warning that no longer
    // holds would send the person looking for a difference that is gone.
    if (g_.gCompanyDb) lblOpeningBalSum_->setText(Q(CheckOpeningTally(*g_.gCompanyDb)));
}

// Works on the rows in memory and redraws them, without reading the list again.
void zraccountmaster::UndoAllBalances() {
    UndoAll(rows_);
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) ShowBalanceRow(i);
    ShowTotals();
}

// Only hides the panel, without a question or a save. The next opening fills rows_ afresh.
void zraccountmaster::CloseBalancePanel() {
    panOpeningBal_->hide();
    PlaceAtTopLeft();
}

// Scrolls to the match while the user types. A negative index means no title fits, and the list
// then stays where it is.
void zraccountmaster::SearchBalances(const QString& text) {
    const int index = FindTitle(rows_, text.toStdString());
    if (index >= 0) grid_->SetTopRow(index + 1);
}

// Uses the same account list as Report mode, narrowed to the panel's choice, the selected node and
// the answer about nil balances. With no rows there is nothing to print, so the question is not
// asked.
void zraccountmaster::BalanceReport() {
    ReportRequest report;
    PrepareAccountListReport(g_, report);
    if (rows_.empty()) return;
    const bool includeNil =
        Ask("Do You Want To Include Nil Balance Accounts?", Buttons::YesNo, Answer::Yes) == Answer::Yes;
    const std::string key = tree_->SelectedKey();
    report.SetSelectionFormula(
        OpeningReportSelection(balanceChoice_, includeNil, CategoryCodeFromKey(key), GetCodeFromKey(key)));
    report.SetPrintAllowed(printAllowed_);
    runReport(report);
}

// The frame decides first and may refuse the close; "Ready" is sent only once the event is still
// accepted after that.
void zraccountmaster::closeEvent(QCloseEvent* event) {
    ScreenFrame::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

}  // namespace veltrano
