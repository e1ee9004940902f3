/*
 * Runs the entry of one sales-tax head in a dialog. The constructor builds the widgets, hides the
 * optional ones, connects the handlers and then loads by mode; the tax group decides last which
 * fields show. ShowFields and Fields move the values between the boxes and a TaxHeadFields, on
 * which the rules work without widgets. Post Txn switches between the account boxes and a notice
 * of where the tax is booked. On OK, Validation puts the focus on a failed field, and Save fills
 * the caller's head and has it write itself.
 */
#include "app/tax/frmST.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/zrlookup.h"
#include "app/tax/TaxDialogParts.h"
#include "app/tax/TaxHeadRules.h"
#include "app/tax/clsTax.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "controls/ucCmd.h"
#include "data/core/daWriter.h"
#include "data/system/SystemDatabase.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

using taxdialog::Box;
using taxdialog::Q;

// Captions that the dialog does not touch again pass a null name and get no object name.
QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(caption, parent);
    if (name) l->setObjectName(name);
    return l;
}

std::string S(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

// The dialog keeps the pointer, not a copy, so the head must outlive it. A null head leaves the
// boxes unfilled, and Save then ends in a message.
frmST::frmST(ZRGBL& g, int mode, const QString& caption, clsTax* head, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      LocalMode(mode),
      FormCaption(caption),
      xclsTax(head),
      g_(g) {
    setObjectName("frmST");
    setModal(true);
    txtTaxCode_ = Box(this, "txtTaxCode", 10);
    txtTaxDesc_ = Box(this, "txtTaxDesc", 50);
    txtTaxPercent_ = Box(this, "txtTaxPercent", 6, true);
    txtSetoffFactor_ = Box(this, "txtSetoffFactor", 6, true);
    lblForm_ = Label(this, "lblForm", "Form");
    txtForm_ = Box(this, "txtForm", 10);
    cmbStatus_ = new QComboBox(this);
    cmbStatus_->setObjectName("cmbStatus");
    cmbStatus_->addItems({"Active", "Inactive"});
    cmbPostTxn_ = new QComboBox(this);
    cmbPostTxn_->setObjectName("cmbPostTxn");
    cmbPostTxn_->addItems({"Yes", "No"});
    lblAccCode_ = Label(this, "lblAccCode", "A/c Code");
    txtPostTxnAccCode_ = Box(this, "txtPostTxnAccCode", 7);
    cmdlkupcode_ = new QPushButton("...", this);
    cmdlkupcode_->setObjectName("cmdlkupcode(0)");
    txtPostTxnAccName_ = Box(this, "txtPostTxnAccName", 100);
    txtPostTxnAccName_->setReadOnly(true);
    // EnableTaxFields leaves this box out, so it stays shut in each mode: the title follows from
    // the account, not from typing.
    txtPostTxnAccName_->setEnabled(false);
    lblSurcharge_ = Label(this, "lblSurcharge", "Surcharge");
    txtSurcharge_ = Box(this, "txtSurcharge", 6, true);
    lblTurnoverTax_ = Label(this, "lblTurnoverTax", "Turnover Tax");
    txtTurnoverTax_ = Box(this, "txtTurnoverTax", 6, true);
    ucOKCanc_ = new ucCmd(this);
    ucOKCanc_->SetStyle(QuorlexHorizontal);

    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, nullptr, "Tax Code"), 0, 0);
    grid->addWidget(txtTaxCode_, 0, 1);
    grid->addWidget(txtTaxDesc_, 0, 2, 1, 3);
    grid->addWidget(Label(this, nullptr, "Tax %"), 1, 0);
    grid->addWidget(txtTaxPercent_, 1, 1);
    grid->addWidget(Label(this, nullptr, "Setoff Factor"), 1, 2);
    grid->addWidget(txtSetoffFactor_, 1, 3);
    grid->addWidget(lblForm_, 1, 4);
    grid->addWidget(txtForm_, 1, 5);
    grid->addWidget(Label(this, nullptr, "Status"), 2, 0);
    grid->addWidget(cmbStatus_, 2, 1);
    grid->addWidget(Label(this, nullptr, "Post Txn"), 3, 0);
    grid->addWidget(cmbPostTxn_, 3, 1);
    grid->addWidget(lblAccCode_, 4, 0);
    grid->addWidget(txtPostTxnAccCode_, 4, 1);
    grid->addWidget(cmdlkupcode_, 4, 2);
    grid->addWidget(txtPostTxnAccName_, 4, 3, 1, 3);
    lblTaxBooking_ = Label(this, "lblTaxBooking", "");
    lblTaxBooking_->setWordWrap(true);
    // Lies in the same grid row as the account boxes; PostTxnChanged shows one and hides the
    // other.
    grid->addWidget(lblTaxBooking_, 4, 0, 1, 6);
    grid->addWidget(lblSurcharge_, 5, 0);
    grid->addWidget(txtSurcharge_, 5, 1);
    grid->addWidget(lblTurnoverTax_, 5, 2);
    grid->addWidget(txtTurnoverTax_, 5, 3);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(ucOKCanc_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(line);
    all->addLayout(bar);
    // The starting state, which an unknown tax group keeps for form, surcharge and turnover tax;
    // the account boxes wait for PostTxnChanged.
    for (QWidget* w : std::initializer_list<QWidget*>{txtForm_, lblForm_, lblAccCode_, txtPostTxnAccCode_,
                                                      cmdlkupcode_, txtPostTxnAccName_, lblSurcharge_, txtSurcharge_,
                                                      lblTurnoverTax_, txtTurnoverTax_})
        w->setVisible(false);
    setFixedSize(TwipsToPixels(6240), TwipsToPixels(3225));

    showLookup = [](zrlookup& lookup) { lookup.exec(); };
    // Connected after the items were added, because filling an empty combo box selects its first
    // entry and would call the handler too early.
    connect(cmbPostTxn_, &QComboBox::currentIndexChanged, this, Guard([this](int index) { PostTxnChanged(index); }));
    connect(txtPostTxnAccCode_, &QLineEdit::editingFinished, this, Guard([this] { AccountCodeLeft(); }));
    connect(cmdlkupcode_, &QPushButton::clicked, this, Guard([this] { LookupAccount(); }));
    // The set-off factor is left out: it is shown as plain number text, not as "0.00".
    taxdialog::ReformatRatesOnLeave(this, {txtTaxPercent_, txtSurcharge_, txtTurnoverTax_});
    ucCmd::Events& events = ucOKCanc_->Handlers();
    events.CancelClick = [this](MsgBoxResult&) { reject(); };
    events.Validation = [this](bool& vError) { Validation(vError); };
    events.AddRecord = [this] { AddRecord(); };
    events.EditRecord = [this] { EditRecord(); };

    // Load.
    ucOKCanc_->SetQuorlex(LocalMode);
    setWindowTitle(FormCaption);
    if (LocalMode == 0) {
        ucOKCanc_->SetEnableOK(true);
        cmbStatus_->setCurrentIndex(0);
        cmbPostTxn_->setCurrentIndex(1);
        // A combo box sends no signal when its index is already the one set, so the direct call
        // makes sure the account row matches No.
        PostTxnChanged(1);
        EnableTaxFields(true);
    } else if (LocalMode == 1 || LocalMode == 3) {
        ucOKCanc_->SetEnableOK(LocalMode == 1);
        EnableTaxFields(LocalMode == 1);
        if (xclsTax) ShowFields(ShowTaxHead(*xclsTax));
        if (LocalMode == 1) {
            // Has to follow EnableTaxFields, which opened the box. Save does not write the code on
            // a change, so typing here would have no effect.
            txtTaxCode_->setEnabled(false);
            // A posting account that documents already post to stays as it is.
            if (xclsTax && cmbPostTxn_->currentIndex() == 0 &&
                !PostTxnAccountUnused(CompanyDbOf(g_), xclsTax->PostTxnAccCode)) {
                // Post Txn is locked with the account, because choosing No would empty the account
                // boxes. The test reads the combo box, so it needs ShowFields to have run.
                cmbPostTxn_->setEnabled(false);
                txtPostTxnAccCode_->setEnabled(false);
                cmdlkupcode_->setEnabled(false);
            }
        }
    }
    // This sets visibility and read-only, while the mode sets enabled, so neither undoes the
    // other.
    ArrangeForTaxGroup();
}

void frmST::EnableTaxFields(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtTaxCode_, txtTaxDesc_, txtTaxPercent_, txtSetoffFactor_,
                                                      txtForm_, cmbStatus_, cmbPostTxn_, txtPostTxnAccCode_,
                                                      cmdlkupcode_, txtTurnoverTax_, txtSurcharge_})
        w->setEnabled(enable);
}

void frmST::ArrangeForTaxGroup() {
    if (!xclsTax) return;
    const TaxGroupLayout layout = LayoutForTaxGroup(xclsTax->TaxGroup());
    if (!layout.known) return;
    lblForm_->setVisible(layout.form);
    txtForm_->setVisible(layout.form);
    lblSurcharge_->setVisible(layout.surcharge);
    txtSurcharge_->setVisible(layout.surcharge);
    lblTurnoverTax_->setVisible(layout.turnoverTax);
    txtTurnoverTax_->setVisible(layout.turnoverTax);
    txtTaxPercent_->setReadOnly(layout.percentLocked);
}

// Boxes the tax group hides are read as well, so a surcharge loaded from a head goes back even
// where it is not shown.
TaxHeadFields frmST::Fields() const {
    TaxHeadFields f;
    f.code = S(txtTaxCode_);
    f.description = S(txtTaxDesc_);
    f.percent = S(txtTaxPercent_);
    f.setOffFactor = S(txtSetoffFactor_);
    f.form = S(txtForm_);
    f.statusIndex = cmbStatus_->currentIndex();
    f.postTxnIndex = cmbPostTxn_->currentIndex();
    f.accountCode = S(txtPostTxnAccCode_);
    f.accountName = S(txtPostTxnAccName_);
    f.surcharge = S(txtSurcharge_);
    f.turnoverTax = S(txtTurnoverTax_);
    return f;
}

void frmST::ShowFields(const TaxHeadFields& f) {
    txtTaxCode_->setText(Q(f.code));
    txtTaxDesc_->setText(Q(f.description));
    txtTaxPercent_->setText(Q(f.percent));
    txtSetoffFactor_->setText(Q(f.setOffFactor));
    txtForm_->setText(Q(f.form));
    cmbStatus_->setCurrentIndex(f.statusIndex);
    {
        // Blocks the signal so that PostTxnChanged runs once, by the call below, whether or not
        // the index changes.
        const QSignalBlocker block(cmbPostTxn_);
        cmbPostTxn_->setCurrentIndex(f.postTxnIndex);
    }
    PostTxnChanged(f.postTxnIndex);
    // The account texts come after PostTxnChanged, which at index 1 empties these boxes and would
    // wipe what was just loaded.
    txtPostTxnAccCode_->setText(Q(f.accountCode));
    txtPostTxnAccName_->setText(Q(f.accountName));
    txtTurnoverTax_->setText(Q(f.turnoverTax));
    txtSurcharge_->setText(Q(f.surcharge));
}

// Index 0 shows the account boxes and hides the notice; 1 empties the account and shows the
// notice; -1 shows the notice but keeps the account texts. Going from Yes to No and back therefore
// loses the account entered.
void frmST::PostTxnChanged(int index) {
    if (index == 1) {
        txtPostTxnAccCode_->clear();
        txtPostTxnAccName_->clear();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblAccCode_, txtPostTxnAccCode_, cmdlkupcode_, txtPostTxnAccName_})
        w->setVisible(index == 0);
    lblTaxBooking_->setText(Q(TaxBookingNotice(index == 0, TaxBookingSide::Head)));
    lblTaxBooking_->setVisible(index != 0);
}

// Runs when the code box is left or Enter is pressed in it. A typed "ab12" becomes "AB12" and is
// looked up in that form; a code without an open account is refused and both boxes are emptied, so
// it does not stay to be saved.
void frmST::AccountCodeLeft() {
    if (txtPostTxnAccCode_->text().isEmpty()) {
        txtPostTxnAccName_->clear();
        return;
    }
    const std::string code = ToUpperAscii(S(txtPostTxnAccCode_));
    txtPostTxnAccCode_->setText(Q(code));
    // An account with an empty title still counts as found; only a missing one gives no value.
    if (auto title = OpenAccountTitle(CompanyDbOf(g_), code)) {
        txtPostTxnAccName_->setText(Q(*title));
        return;
    }
    ShowMessage("Please select a valid Account No.", Icon::None);
    txtPostTxnAccCode_->clear();
    txtPostTxnAccName_->clear();
}

void frmST::LookupAccount() {
    // The accounts the code box takes on leaving: open ones filed under a
    // sub-category of the chart (an account the box refuses would otherwise
    // be saved as the posting account straight from the list).
    CodeNameRequest request;
    request.table = "AccountMaster";
    request.joins = {LookupJoin{"CategoryMaster", "Categorycode", "AccountMaster", "Categorycode",
                                {{"Subcategorycode", "Subcategorycode"}}}};
    request.code = LookupField{"AccountMaster", "Accountcode"};
    request.name = LookupField{"AccountMaster", "Accounttitle"};
    request.criteria = {LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)}};
    const LookupChoice chosen =
        RunCodeNameLookup(g_, std::move(request), SystemDatabasePassword(), this, showLookup);
    if (chosen.code.empty()) return;
    // Setting text from code does not raise editingFinished, so AccountCodeLeft does not check
    // this choice.
    txtPostTxnAccCode_->setText(Q(chosen.code));
    txtPostTxnAccName_->setText(Q(chosen.name));
}

// The message comes from ValidateTaxHead; here only the focus is placed. A pass returns before the
// last line, so vError keeps its value.
void frmST::Validation(bool& vError) {
    switch (ValidateTaxHead(Fields())) {
        case TaxHeadFocus::None: return;
        case TaxHeadFocus::Description: txtTaxDesc_->setFocus(); break;
        case TaxHeadFocus::PostTxn: cmbPostTxn_->setFocus(); break;
        case TaxHeadFocus::AccountCode: txtPostTxnAccCode_->setFocus(); break;
    }
    vError = true;
}

void frmST::AddRecord() { Save(true); }
void frmST::EditRecord() { Save(false); }

void frmST::Save(bool add) {
    try {
        // Raised inside the try so that a null head is reported as a message like other failures.
        if (!xclsTax) throw Error(kErrObjectNotSet, "frmST", "Object variable or With block variable not set");
        // Add and Edit build their row from the head, so it is filled first. The code goes along
        // only for a new head; if it is blank there, Add draws one.
        FillTaxHead(Fields(), *xclsTax, add);
        // The model has shown its own failure; the entries stay for another try.
        if (!(add ? xclsTax->Add() : xclsTax->Edit())) return;
        saved_ = true;
        accept();
    } catch (const Error& e) {
        ShowMessage(FailureText(e), Icon::Critical);
    }
}

}  // namespace veltrano
