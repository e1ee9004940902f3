/*
 * Shows one customer's address, credit limits, outstanding amounts and lists next to a tree of
 * topics. A party code arrives by typing (PartyCodeLeft) or from the lookup dialog
 * (LookupAccount), and both ways end in ShowParty, which reads the figures through profile_ and
 * returns to the ledger panel. Choosing a tree node passes its key and the current code to
 * profile_, which answers with the panel to show. The three panels share one place on the screen,
 * and visiblePanel_ records which of them has to be hidden before another appears.
 */
#include "app/receivables/frmCustProfile.h"

#include <map>

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/frmExtLookup.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/MdiScreen.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

constexpr const char* kProgramId = "R0243";

QString Q(const std::string& s) { return QString::fromStdString(s); }

int Px(int twips) { return TwipsToPixels(twips); }

// Makes a box that displays a value and cannot be typed into; the amounts ask for right alignment
// so that their digits line up.
QLineEdit* Box(QWidget* parent, const char* name, bool rightAligned = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    if (rightAligned) e->setAlignment(Qt::AlignRight);
    return e;
}

// One entry of the topic tree. The key is what NodeClicked passes on, the text is what the user
// sees, and parent is the key of the entry above, or nullptr at the top level.
struct Node {
    const char* key;
    const char* text;
    const char* parent;
};
// A parent must stand before its children, because BuildProfileTree looks it up among the entries
// already made. Keys must be unique, and the ledger account must stay first, since the first node
// is selected whenever panel 1 is shown for a party. Texts may change freely, but keys are handed
// to profile_.ShowNode.
constexpr Node kNodes[] = {
    {"Ledger Account", "Ledger Account", nullptr},
    {"Buyer", "Buyer", nullptr},
    {"Consignee", "Consignee", nullptr},
    {"AR", "Accounts Receivable", nullptr},
    {"OverDue", "Over Due Bills", "AR"},
    {"Due", "Due Bills", "AR"},
    {"Total", "Total Oustanding", "AR"},
    {"Short Payment", "Short Payment", "AR"},
    {"Advances", "Advances", "AR"},
    {"Invoice", "Sales Invoice", nullptr},
    {"All Invoices", "All Invoices", "Invoice"},
    {"Un-billed Invoices", "Un-billed Invoices", "Invoice"},
    {"PO", "Purchase Order", nullptr},
    {"All PO", "All PO", "PO"},
    {"Pending PO", "Pending PO", "PO"},
    {"Quotation", "Quotation", nullptr},
    {"Cheque Return", "Cheque Return", nullptr},
    {"Sales Tax Forms", "Sales Tax Forms", nullptr},
    {"Product Analysis", "Product Analysis", nullptr},
    {"Class-wise", "Class-wise Sales", "Product Analysis"},
    {"Product-wise", "Product-wise Sales", "Product Analysis"},
};

}  // namespace

// Positions are fixed and given in twips; there is no layout object, so SizeControls does the
// stretching later. profile_ is built in the initializer list because the grid view takes its grid
// from it.
frmCustProfile::frmCustProfile(ZRGBL& g, CustomerProfile::Clock clock, QWidget* parent)
    : QWidget(parent),
      g_(g),
      profile_(CompanyDbOf(g), g.gGraceCreditDays, g.gFYFrom, g.gFYTo, std::move(clock)) {
    setObjectName("frmCustProfile");
    setWindowTitle("Customer Profile");
    auto* party = new QLabel("Party", this);
    party->move(Px(60), Px(120));
    txtPartyCode_ = new QLineEdit(this);
    txtPartyCode_->setObjectName("txtPartyCode");
    txtPartyCode_->setMaxLength(10);
    txtPartyCode_->setGeometry(Px(540), Px(60), Px(2055), Px(315));
    cmdLookup_ = new QPushButton("...", this);
    cmdLookup_->setObjectName("cmdLookup(0)");
    cmdLookup_->setGeometry(Px(2640), Px(60), Px(315), Px(315));
    txtPartyName_ = Box(this, "txtPartyName");
    txtPartyName_->setStyleSheet("background-color: #C0C0C0;");
    txtPartyName_->setGeometry(Px(3000), Px(60), Px(6375), Px(315));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(Px(60), Px(450), Px(9315), Px(60));

    tvwCustProf_ = new QTreeWidget(this);
    tvwCustProf_->setObjectName("tvwCustProf");
    tvwCustProf_->setHeaderHidden(true);
    tvwCustProf_->setGeometry(Px(60), Px(600), Px(2895), Px(4755));
    // All three panels take the same rectangle and start hidden, so exactly one shows once
    // ShowPanel has run.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QWidget(this);
        panels_[i]->setObjectName(QString("picCustProfPanel(%1)").arg(i));
        panels_[i]->setGeometry(Px(3000), Px(600), Px(6375), Px(4755));
        panels_[i]->hide();
    }
    // The ledger-account panel.
    QWidget* ledger = panels_[1];
    txtAddress_ = new QPlainTextEdit(ledger);
    txtAddress_->setObjectName("txtAddress");
    txtAddress_->setReadOnly(true);
    txtAddress_->setGeometry(Px(120), Px(120), Px(6075), Px(1035));
    txtContact_ = Box(ledger, "txtContact");
    txtContact_->setGeometry(Px(120), Px(1200), Px(6075), Px(315));
    txtTelephone_ = Box(ledger, "txtTelephone");
    txtTelephone_->setGeometry(Px(120), Px(1560), Px(6075), Px(315));
    auto* frame = new QGroupBox(ledger);
    frame->setGeometry(Px(120), Px(1920), Px(6075), Px(1935));
    // Puts a caption and its box into the frame in one of two ways. Above: "Overdue" at 120, 1200
    // has its box 240 lower, at 120, 1440. Beside: "Balance" at 120, 720 has its box at 1440, 720
    // and its caption 60 lower, at 780, to sit level with the text in the box.
    auto place = [frame](const char* caption, QLineEdit* box, int x, int y, bool above) {
        auto* label = new QLabel(caption, frame);
        box->setParent(frame);
        if (above) {
            label->move(Px(x), Px(y));
            box->setGeometry(Px(x), Px(y + 240), Px(1095), Px(315));
        } else {
            label->move(Px(x), Px(y + 60));
            box->setGeometry(Px(x + 1320), Px(y), Px(1095), Px(315));
        }
    };
    txtCrLimitAmt_ = Box(frame, "txtCrLimitAmt", true);
    txtCrLimitDays_ = Box(frame, "txtCrLimitDays", true);
    txtLedgerBal_ = Box(frame, "txtLedgerBal", true);
    txtOverdue_ = Box(frame, "txtOverdue", true);
    txtDue_ = Box(frame, "txtDue", true);
    txtTotalOS_ = Box(frame, "txtTotalOS", true);
    txtShortPymt_ = Box(frame, "txtShortPymt", true);
    txtAdvances_ = Box(frame, "txtAdvances", true);
    place("Credit Limit (Rs.)", txtCrLimitAmt_, 120, 240, false);
    place("(Days)", txtCrLimitDays_, 2640, 240, false);
    place("Balance", txtLedgerBal_, 120, 720, false);
    // The five boxes of this row are 1200 apart and 1095 wide, which leaves a gap of 105. The last
    // one ends at 6015, just inside the frame's width of 6075.
    place("Overdue", txtOverdue_, 120, 1200, true);
    place("Due", txtDue_, 1320, 1200, true);
    place("Total", txtTotalOS_, 2520, 1200, true);
    place("Short Pymt", txtShortPymt_, 3720, 1200, true);
    place("Advances", txtAdvances_, 4920, 1200, true);
    // The grid panel.
    ssCustProfile_ = new GridView(profile_.Grid(), panels_[2]);
    ssCustProfile_->setObjectName("ssCustProfile");
    ssCustProfile_->setGeometry(Px(60), Px(60), Px(6195), Px(4575));

    showExtLookup = [](frmExtLookup& d) { d.exec(); };
    connect(cmdLookup_, &QPushButton::clicked, this, Guard([this] { LookupAccount(); }));
    // The key is read from the item's user data, not from its visible text, which can differ: "AR"
    // is shown as "Accounts Receivable".
    OnNodeChosen(tvwCustProf_, this,
                 Guard([this](QTreeWidgetItem* item) { NodeClicked(item->data(0, Qt::UserRole).toString()); }));
    txtPartyCode_->installEventFilter(this);
    SetInsertLookupHint(txtPartyCode_, kInsertListsHint);

    // Load: the ledger-account panel over the tree's first node.
    resize(Px(9600), Px(5820));
    // Needs the panels made above, and matches the first tree node that BuildProfileTree selects
    // next.
    ShowPanel(1);
    BuildProfileTree();
    if (g_.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"I", cmdLookup_}, "I");
            ApplyFormControls(g_, controls, kProgramId, SystemDatabasePassword());
        });
        // The code box follows the lookup button, so a user who may not look up a party cannot
        // type one either.
        txtPartyCode_->setEnabled(cmdLookup_->isEnabled());
    }
}

// The grid belongs to profile_, a member that is gone before QWidget deletes its child widgets, so
// the view cannot be left to that later step.
frmCustProfile::~frmCustProfile() {
    // The view observes the rules' grid: it goes first.
    delete ssCustProfile_;
}

void frmCustProfile::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    PlaceInCornerOnce(*this, placed_);
}

// Handles three events of the party box: entering, leaving and the Insert key. Insert alone is
// consumed; the others still reach the box, which needs them for its own focus handling.
bool frmCustProfile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPartyCode_) {
        if (event->type() == QEvent::FocusIn) {
            // With the old code selected, the next typed one replaces it.
            txtPartyCode_->selectAll();
        } else if (LeavesTheBox(*event)) {
            // Every leaving confirms the account again, changed or not.
            RunGuarded([this] { PartyCodeLeft(); });
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
            RunGuarded([this] { cmdLookup_->click(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// SizeControls touches the tree, the panels and the grid, so these must exist before a resize
// event can arrive.
void frmCustProfile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SizeControls();
}

// Rebuilds the tree from kNodes. Clearing deletes the old items, so the method can be repeated
// without doubling the entries.
void frmCustProfile::BuildProfileTree() {
    tvwCustProf_->clear();
    std::map<std::string, QTreeWidgetItem*> byKey;
    for (const Node& n : kNodes) {
        // at() raises for a parent that has not been added yet, so a wrongly ordered table fails
        // here instead of losing a branch.
        QTreeWidgetItem* item = n.parent ? new QTreeWidgetItem(byKey.at(n.parent)) : new QTreeWidgetItem(tvwCustProf_);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, QString(n.key));
        byKey[n.key] = item;
    }
    tvwCustProf_->setCurrentItem(tvwCustProf_->topLevelItem(0));
}

// Accepts 0 to 2. Asking for the panel already on display is harmless: it is hidden and shown
// again.
void frmCustProfile::ShowPanel(int index) {
    panels_[visiblePanel_]->hide();
    visiblePanel_ = index;
    panels_[index]->show();
}

// Leaves the party code and name alone; PartyCodeLeft clears the name itself.
void frmCustProfile::ClearPartyDetails() {
    txtAddress_->clear();
    for (QLineEdit* e : {txtContact_, txtTelephone_, txtCrLimitAmt_, txtCrLimitDays_, txtLedgerBal_, txtOverdue_,
                         txtDue_, txtTotalOS_, txtShortPymt_, txtAdvances_})
        e->clear();
}

// The result is emptied before the dialog opens, so after a cancel its first entry is still empty
// and the party on the screen stays as it was.
void frmCustProfile::LookupAccount() {
    g_.gExtLookupResult = {};
    g_.gExtLookupFindIndex = CustomerProfile::kLookupFindIndex;
    {
        frmExtLookup lookup(g_, CustomerProfile::AccountLookup(), CompanyDbOf(g_), this);
        showExtLookup(lookup);
    }
    if (!g_.gExtLookupResult[0].empty()) {
        // Must come before ShowParty, which takes the code from this box and not from a parameter.
        txtPartyCode_->setText(Q(g_.gExtLookupResult[0]));
        txtPartyName_->setText(Q(g_.gExtLookupResult[1]));
        ShowParty();
    }
    ClearExtLookupGlobals(g_);
}

// An empty box wipes the party's name and details without a message. Otherwise the code is put
// into upper case ("abc1" becomes "ABC1"), confirmed as a debtor and then displayed.
void frmCustProfile::PartyCodeLeft() {
    const std::string typed = txtPartyCode_->text().toStdString();
    if (typed.empty()) {
        txtPartyName_->clear();
        ClearPartyDetails();
        return;
    }
    const std::string code = ToUpperAscii(typed);
    // Written back first, so that ShowParty later reads the same upper-case code that was
    // confirmed here.
    txtPartyCode_->setText(Q(code));
    const auto title = profile_.DebtorTitle(code);
    if (!title) {
        ShowMessage("Party Code Not Valid", Icon::None);
        txtPartyCode_->clear();
        return;
    }
    txtPartyName_->setText(Q(*title));
    ShowParty();
}

// Loads the party whose code is in the box. It goes back to panel 1 and the first node together,
// so the tree and the visible panel agree even if a list was open before.
void frmCustProfile::ShowParty() {
    ShowPanel(1);
    tvwCustProf_->setCurrentItem(tvwCustProf_->topLevelItem(0));
    const std::string code = txtPartyCode_->text().toStdString();
    if (const auto h = profile_.Header(code)) {
        txtAddress_->setPlainText(Q(h->address));
        txtContact_->setText(Q(h->contact));
        txtTelephone_->setText(Q(h->telephone));
        txtCrLimitAmt_->setText(Q(h->creditLimit));
        txtCrLimitDays_->setText(Q(h->creditDays));
        txtLedgerBal_->setText(Q(h->ledgerBalance));
    }
    // The amounts arrive as finished texts and go into the boxes unchanged.
    const ReceivableSummary s = profile_.Summary(code);
    txtOverdue_->setText(Q(s.overdue));
    txtDue_->setText(Q(s.due));
    txtTotalOS_->setText(Q(s.total));
    txtShortPymt_->setText(Q(s.shortPayment));
}

void frmCustProfile::NodeClicked(const QString& key) {
    panels_[visiblePanel_]->hide();
    const ProfilePanel panel = profile_.ShowNode(key.toStdString(), txtPartyCode_->text().toStdString());
    // The enumeration's value is used directly as an index into panels_, so ProfilePanel must keep
    // its values in step with the panel order, from 0 to 2.
    visiblePanel_ = static_cast<int>(panel);
    panels_[visiblePanel_]->show();
}

// Fits the tree, panels and grid to the window. The sizes are worked out in twips at 15 to a
// pixel: a window 640 by 388 pixels is passed as 9600 by 5820, and the answers are turned back
// into pixels by Px. A size that comes back without a value leaves that dimension as it is.
void frmCustProfile::SizeControls() {
    const ProfileSizes s = ProfileSizesFor(width() * 15, height() * 15);
    for (QWidget* w : {static_cast<QWidget*>(tvwCustProf_), panels_[0], panels_[1], panels_[2]}) {
        if (s.panelHeight) w->resize(w->width(), Px(*s.panelHeight));
    }
    if (s.gridHeight) ssCustProfile_->resize(ssCustProfile_->width(), Px(*s.gridHeight));
    // Width changes apply to the panels but not to the tree, which keeps its width at the left
    // edge.
    for (QWidget* w : panels_) {
        if (s.panelWidth) w->resize(Px(*s.panelWidth), w->height());
    }
    if (s.gridWidth) ssCustProfile_->resize(Px(*s.gridWidth), ssCustProfile_->height());
}

}  // namespace veltrano
