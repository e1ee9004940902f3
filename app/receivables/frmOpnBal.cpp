/*
 * Builds the opening balances screen and relabels its tabs for the chosen party. A lookup writes
 * its answer into the shared globals object, LookupParty copies it into the party boxes, and
 * SetTabCaptions then asks the company database which side the party is on. Until a party is found
 * the tabs carry the sales captions.
 */
#include "app/receivables/frmOpnBal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/receivables/OpeningBills.h"
#include "app/shell/frmExtLookup.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {
// Needs all four tabs in place, since it retitles them by index, and it also brings the first tab
// to the front.
void Caption(QTabWidget* tabs, bool sales) {
    const TabCaptions captions = OpeningBillCaptions(sales);
    for (int i = 0; i < 4; ++i) tabs->setTabText(i, QString::fromStdString(captions[i]));
    tabs->setCurrentIndex(0);
}
}  // namespace

frmOpnBal::frmOpnBal(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g) {
    setObjectName("frmOpnBal");
    setWindowTitle("Opening Balances");
    txtPartyCode_ = new QLineEdit(this);
    txtPartyCode_->setObjectName("txtPartyCode");
    txtPartyCode_->setMaxLength(10);
    cmdLookup_ = new QPushButton("...", this);
    cmdLookup_->setObjectName("cmdLookup(0)");
    txtPartyName_ = new QLineEdit(this);
    txtPartyName_->setObjectName("txtPartyName");
    txtPartyName_->setReadOnly(true);
    txtPartyName_->setStyleSheet("background-color: #C0C0C0;");
    tabOpnBal_ = new QTabWidget(this);
    tabOpnBal_->setObjectName("tabOpnBal");
    auto* first = new QWidget;
    vaSpread1_ = new GridView(sheet_, first);
    vaSpread1_->setObjectName("vaSpread1");
    (new QVBoxLayout(first))->addWidget(vaSpread1_);
    tabOpnBal_->addTab(first, "");
    // Only the first page holds the grid; these three exist to carry captions.
    for (int i = 1; i < 4; ++i) tabOpnBal_->addTab(new QWidget, "");

    auto* party = new QHBoxLayout;
    party->addWidget(new QLabel("Party", this));
    party->addWidget(txtPartyCode_);
    party->addWidget(cmdLookup_);
    party->addWidget(txtPartyName_, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(party);
    all->addWidget(tabOpnBal_, 1);
    resize(TwipsToPixels(9600), TwipsToPixels(5820));

    // exec returns once the dialog is closed, so the result can be read straight after the call. A
    // replacement must likewise finish before it returns, because the dialog is destroyed right
    // afterwards.
    showExtLookup = [](frmExtLookup& d) { d.exec(); };
    connect(cmdLookup_, &QPushButton::clicked, this, Guard([this] { LookupParty(); }));
    Caption(tabOpnBal_, true);
}

// Members are destroyed before the QWidget base deletes its child widgets, so without the explicit
// delete the grid would outlive sheet_.
frmOpnBal::~frmOpnBal() {
    // The view observes the sheet: it goes first.
    delete vaSpread1_;
}

void frmOpnBal::LookupParty() {
    // Emptied first so that an answer left by an earlier lookup is not taken for a new choice; an
    // empty first entry afterwards leaves both boxes and the captions as they were.
    g_.gExtLookupResult = {};
    g_.gExtLookupFindIndex = 1;
    {
        frmExtLookup lookup(g_, OpeningBillsLookup(), CompanyDbOf(g_), this);
        showExtLookup(lookup);
    }
    if (!g_.gExtLookupResult[0].empty()) {
        txtPartyCode_->setText(QString::fromStdString(g_.gExtLookupResult[0]));
        txtPartyName_->setText(QString::fromStdString(g_.gExtLookupResult[1]));
        SetTabCaptions();
    }
    ClearExtLookupGlobals(g_);
}

void frmOpnBal::SetTabCaptions() {
    // The condition tests whether an answer came back, not what it is: a purchase-side party
    // yields false inside the result and still gets its captions.
    if (const auto sales = PartyOnSalesSide(CompanyDbOf(g_), txtPartyCode_->text().toStdString()))
        Caption(tabOpnBal_, *sales);
}

}  // namespace veltrano
