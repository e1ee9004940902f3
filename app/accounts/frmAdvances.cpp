/*
 * Builds the advance voucher window on top of VoucherForm and moves text between its widgets and
 * the AdvanceRules object rules_. ReadFields copies the boxes into rules_.header, and ShowFields
 * writes the header and the totals back, so typed text has to be read before ShowFields runs or it
 * is overwritten. The grid rows take neither path: they live in the model inside rules_.
 */
#include "app/accounts/frmAdvances.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/zrcblookup.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"

namespace veltrano {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

frmAdvances::frmAdvances(ZRGBL& g, QWidget* parent) : VoucherForm(g, kAdvancesTag, parent), rules_(g) {
    setObjectName("frmAdvances");
    MakeNumberFields(2);
    cmbFY_ = new QComboBox(this);
    cmbFY_->setObjectName("cmbFY");
    cmbFY_->setEditable(true);
    MakeAccountFields("TxtBalance");
    MakeGrid("ssAdvances");
    MakeTotal();

    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel("Total", this));
    totals->addWidget(TxtTotal_);
    totals->addWidget(lblTotalCrDr_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(HeaderLayout("FY", cmbFY_));
    all->addLayout(GridLayout(), 1);
    all->addLayout(totals);
    all->addLayout(ModeButtons());
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5640)});
    // As designed, no mode button is bold until the first is used.
    for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry}) {
        QFont font = ModeButton(m)->font();
        font.setBold(false);
        ModeButton(m)->setFont(font);
    }

    ConnectCommon({txtvoucherno_, txtaccount_, TxtDate_, gridView_});
    SetCommonHelpTags();

    // Load: the year list, the date before the open year and its year; the
    // fields keep their design states.
    for (const std::string& y : rules_.FinancialYears()) cmbFY_->addItem(Q(y));
    // Adding the first item to an empty combo box selects it, so the selection is taken off again.
    // ShowFields below then puts the header's year into the edit part.
    cmbFY_->setCurrentIndex(-1);
    rules_.Grid().Model().SetColumnHidden(vcol::kNarration, true);
    cmdOK_->setEnabled(false);
    cmdlkupcode_[1]->setVisible(false);
    txtaccount_->setEnabled(false);
    cmdAddRow_->setEnabled(false);
    cmdDeleteRow_->setEnabled(false);
    ShowFields();
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights({}, kAdvancesProgramId); });
}

frmAdvances::~frmAdvances() {
    // The view observes the model: it goes before the model does.
    delete gridView_;
}

// The year is taken as text from the editable box, so it may be blank or a year that the list does
// not hold.
void frmAdvances::ReadFields() {
    ReadHeader(rules_.header);
    rules_.header.year = cmbFY_->currentText().toStdString();
}

// setEditText changes only the text, not the selected entry, so a year outside the list can be
// shown as well.
void frmAdvances::ShowFields() {
    ShowHeader(rules_.header);
    cmbFY_->setEditText(Q(rules_.header.year));
    TxtTotal_->setText(Q(rules_.Total()));
    lblTotalCrDr_->setText(Q(rules_.TotalSide()));
}

void frmAdvances::EnableFields(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtDate_, txtaccount_, cmdAddRow_, cmdDeleteRow_})
        w->setEnabled(enable);
    rules_.Grid().Model().SetMode(enable ? GridMode::Normal : GridMode::ReadOnlyRowSelect);
}

void frmAdvances::AccountLookup() {
    std::string code, name;
    // A pick that returns false leaves both boxes as they were.
    if (!voucher::PickCode(g_, rules_.HeaderAccountLookup(), this, code, name)) return;
    txtaccount_->setText(Q(code));
    txtaccountname_->setText(Q(name));
}

BillLookupType frmAdvances::BillType() const { return BillLookupType::Advances; }

// When YearNumber gives no value, the dialog keeps the voucher year it came with. A cheque date
// that does not fit dd/MM/yyyy becomes an invalid QDate and is handed on as such.
void frmAdvances::PrepareBillDialog(zrcblookup& dialog, int row) {
    // An advance's own earlier rows are under its own year.
    if (auto year = rules_.YearNumber()) dialog.Rules().voucherYear = *year;
    const VoucherGrid& grid = rules_.Grid();
    dialog.ChequeNumber()->setText(Q(grid.Text(vcol::kInstrumentNo, row)));
    dialog.ChequeDate()->SetValue(QDate::fromString(Q(grid.Text(vcol::kChqDate, row)), "dd/MM/yyyy"));
    dialog.BankName()->setText(Q(grid.Text(vcol::kBank, row)));
    dialog.BranchName()->setText(Q(grid.Text(vcol::kBranch, row)));
}

// Only leaving the date box matters here. The header must already hold the typed text at this
// point, because ShowFields rewrites the boxes from it after DateLeft.
void frmAdvances::FieldLeft(QObject* watched) {
    if (watched != TxtDate_) return;
    rules_.DateLeft();
    ShowFields();
}

}  // namespace veltrano
