/*
 * Puts the cash and bank voucher screen on top of VoucherForm and leaves the voucher's state and
 * arithmetic to rules_. Typed text goes into rules_.header through ReadFields, the rules work on
 * it, and ShowFields writes header, clearing numbers and totals back to the widgets. Prints start
 * from the voucher number on the screen and pass through replaceable hooks for preview and output.
 * Which buttons are enabled depends on the mode, the print right and whether a cheque hand-off has
 * been set.
 */
#include "app/accounts/zrcashbank.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/accounts/CashBankPrinting.h"
#include "app/accounts/HelpTags.h"
#include "app/accounts/VoucherDialogs.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/DocumentPrint.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MenuMap.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/zrcblookup.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

// The rules work with std::string and the widgets with QString; both helpers convert through
// UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

zrcashbank::zrcashbank(ZRGBL& g, int txnType, QWidget* parent)
    : VoucherForm(g, "Cash - Bank Transactions", parent), rules_(g, txnType) {
    setObjectName("zrcashbank");
    MakeNumberFields(3);
    cmbClearingNo_ = new QComboBox(this);
    cmbClearingNo_->setObjectName("cmbClearingNo");
    cmbClearingNo_->setEditable(true);
    MakeAccountFields("txtBalance");
    txtAmount_ = voucher::Field(this, "txtAmount", 20, true);
    cmbCrDr_ = new QComboBox(this);
    cmbCrDr_->setObjectName("cmbCrDr");
    // The order matters: ShowFields selects index 0 for debit and 1 for credit. The box only
    // displays the side held in the header; it is disabled here and again in EnableFields, and
    // ReadFields does not read it.
    cmbCrDr_->addItems({"Dr", "Cr"});
    cmbCrDr_->setEnabled(false);
    lblNature_ = new QLabel(this);
    lblNature_->setObjectName("lblNature");
    txtNarration_ = voucher::Field(this, "txtNarration", 100);
    MakeGrid("sscashbank");
    chkNarration_ = new QCheckBox("Display Narration", this);
    chkNarration_->setObjectName("chkNarration");
    txtBal_ = voucher::Field(this, "txtBal", 20, true, true);
    lblBalanceCrDr_ = new QLabel("Cr.", this);
    lblBalanceCrDr_->setObjectName("lblBalanceCrDr");
    MakeTotal();
    cmdLetter_ = voucher::Button(this, "cmdLetter", "&Letter");
    cmdPrint_ = voucher::Button(this, "cmdPrint", "&Print");
    CmdChequePrint_ = voucher::Button(this, "CmdChequePrint", "C&heque Print");

    QGridLayout* fields = HeaderLayout("Clearing No.", cmbClearingNo_);
    fields->addWidget(new QLabel("Amo&unt", this), 2, 0);
    fields->addWidget(txtAmount_, 2, 1);
    fields->addWidget(cmbCrDr_, 2, 2);
    fields->addWidget(new QLabel("Nature of Transaction", this), 2, 3);
    fields->addWidget(lblNature_, 2, 4, 1, 3);
    fields->addWidget(new QLabel("Na&rration", this), 3, 0);
    fields->addWidget(txtNarration_, 3, 1, 1, 5);
    fields->addWidget(cmdlkupcode_[2], 3, 6);
    auto* totals = new QHBoxLayout;
    totals->addWidget(chkNarration_);
    totals->addStretch();
    totals->addWidget(new QLabel("Unadjusted Amount", this));
    totals->addWidget(txtBal_);
    totals->addWidget(lblBalanceCrDr_);
    totals->addWidget(new QLabel("Total", this));
    totals->addWidget(TxtTotal_);
    totals->addWidget(lblTotalCrDr_);
    QHBoxLayout* buttons = ModeButtons();
    buttons->addWidget(cmdLetter_);
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(CmdChequePrint_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addLayout(GridLayout(), 1);
    all->addLayout(totals);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    runReport = RunPlainReport;
    // Both hooks ask the main window at the moment of the call, so they follow its current
    // buttons. Without a main window the answers differ: nothing is printed after a save, while a
    // report asked for is previewed.
    saveAndPrint = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return w && w->SaveAndPrintPressed();
    };
    preview = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return !w || w->PreviewPressed();
    };
    // Called with the number of the saved voucher. OK is disabled first because processEvents
    // delivers waiting clicks, and a second click on OK would otherwise start another save.
    rules_.afterSave = [this](const std::string& number) {
        cmdOK_->setEnabled(false);
        if (saveAndPrint()) {
            QCoreApplication::processEvents();
            // PrintVoucher takes its number from this field, so the field has to be set before the
            // call.
            txtvoucherno_->setText(Q(number));
            PrintVoucher();
        } else if (rules_.mode == FormMode::New) {
            // Only New needs the message, as the number is not entered by the user there; when the
            // voucher is printed the message is left out.
            ShowMessage("The Voucher No. Is : " + number, Icon::Information);
        }
        cmdOK_->setEnabled(true);
    };

    connect(cmdlkupcode_[2], &QPushButton::clicked, this, Guard([this] { NarrationLookup(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { PrintVoucher(); }));
    connect(cmdLetter_, &QPushButton::clicked, this, Guard([this] { PrintLetter(); }));
    connect(CmdChequePrint_, &QPushButton::clicked, this, Guard([this] { PrintCheques(); }));
    connect(chkNarration_, &QCheckBox::clicked, this, Guard([this](bool on) {
                GridModel& m = rules_.Grid().Model();
                if (!on) {
                    m.SetColumnHidden(vcol::kNarration, true);
                } else if (m.IsColumnHidden(vcol::kNarration)) {
                    // The standard width is set only when the column goes from hidden to shown, so
                    // a column that is already visible keeps its present width.
                    m.SetColumnHidden(vcol::kNarration, false);
                    m.SetColumnWidth(vcol::kNarration, kNarrationWidth);
                }
            }));
    ConnectCommon({txtvoucherno_, txtaccount_, txtAmount_, txtNarration_, TxtDate_, gridView_});
    SetCommonHelpTags();
    SetHelpTags({
        {txtAmount_, "Voucher Date.", true},
        {txtNarration_, "Common Narration.", true},
        {cmdlkupcode_[2], "", true},
    }, this);
    SetInsertLookupHint(txtNarration_, kInsertListsHint);

    // Load.
    SetTag(Q(rules_.Tag()));
    CmdChequePrint_->setVisible(rules_.TxnType() == kPayment);
    // Enabled once the main window says where cheques go.
    CmdChequePrint_->setEnabled(false);
    // Matches the unticked Display Narration box; the click handler changes the column only from
    // here on.
    rules_.Grid().Model().SetColumnHidden(vcol::kNarration, true);
    RunGuarded([&] {
        // With no row in Par both strings keep their initial values. The two address columns are
        // joined by one space: "Dock Road" and "Unit 4" give "Dock Road Unit 4".
        Recordset par = CompanyDbOf(g_).Query("SELECT \"name\", \"address1\", \"address2\" FROM \"Par\"");
        if (!par.Eof()) {
            companyName_ = par["name"].TextOr("");
            companyAddress_ = par["address1"].TextOr("") + " " + par["address2"].TextOr("");
        }
    });
    cmdOK_->setEnabled(false);
    cmdlkupcode_[1]->setVisible(false);
    EnableFields(false);
    ShowFields();
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights(); });
}

// Members such as rules_ are destroyed before the QWidget base deletes the child widgets, so the
// view would otherwise outlive its model. Deleting a child also takes it off its parent's list, so
// it is not deleted twice.
zrcashbank::~zrcashbank() {
    // The view observes the model: it goes before the model does.
    delete gridView_;
}

void zrcashbank::ApplyRights() {
    VoucherForm::ApplyRights(
        {{ScreenControl::Kind::CommandButton, "P", [this](bool on) { cmdPrint_->setEnabled(on); }},
         {ScreenControl::Kind::CommandButton, "P", [this](bool on) { cmdLetter_->setEnabled(on); }}},
        rules_.ProgramId());
    // The right is kept apart from the button because EnableFields switches the button with the
    // mode as well. It must be read after the base call, which applies the rights to the buttons.
    printRight_ = cmdPrint_->isEnabled();
}

// ---- fields -------------------------------------------------------------------

void zrcashbank::ReadFields() {
    CashBankHeader& h = rules_.header;
    ReadHeader(h);
    // The box is editable, so this can be a number that is not in its list.
    h.clearingNo = cmbClearingNo_->currentText().toStdString();
    h.amount = S(txtAmount_);
    h.narration = S(txtNarration_);
}

// Overwrites every header field from the rules, so typed text that has not been through ReadFields
// is lost.
void zrcashbank::ShowFields() {
    const CashBankHeader& h = rules_.header;
    ShowHeader(h);
    {
        // Refilling the list changes the current item, and the blocker keeps those signals from
        // being taken for user input. The text is set last because the first item added to an
        // empty box becomes current: with entries A1 and C12 and a header of C12, the box would
        // otherwise show A1.
        const QSignalBlocker block(cmbClearingNo_);
        cmbClearingNo_->clear();
        for (const ComboEntry& e : rules_.clearingNumbers.entries) cmbClearingNo_->addItem(Q(e.text));
        cmbClearingNo_->setEditText(Q(h.clearingNo));
    }
    txtAmount_->setText(Q(h.amount));
    txtNarration_->setText(Q(h.narration));
    cmbCrDr_->setCurrentIndex(h.credit ? 1 : 0);
    lblNature_->setText(Q(rules_.Nature()));
    ShowTotals();
}

void zrcashbank::ShowTotals() {
    const CashBankTotals& t = rules_.Totals();
    TxtTotal_->setText(Q(t.total));
    lblTotalCrDr_->setText(Q(t.totalSide));
    txtBal_->setText(Q(t.unadjusted));
    lblBalanceCrDr_->setText(Q(t.unadjustedSide));
}

void zrcashbank::EnableFields(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtDate_, cmbClearingNo_, txtaccount_, txtAmount_, txtNarration_,
                                                      cmdlkupcode_[2], cmdAddRow_, cmdDeleteRow_})
        w->setEnabled(enable);
    cmbCrDr_->setEnabled(false);
    rules_.Grid().Model().SetMode(enable ? GridMode::Normal : GridMode::ReadOnlyRowSelect);
    // Depends on Mode() and not on enable, so the new mode must be in force before this runs. In
    // New it is false whatever the right; in other modes it equals printRight_.
    const bool print = Mode() != FormMode::New && printRight_;
    cmdPrint_->setEnabled(print);
    cmdLetter_->setEnabled(print);
    // Not governed by the print right, but like the prints never in New.
    CmdChequePrint_->setEnabled(Mode() != FormMode::New && chequeHandOff_);
}

void zrcashbank::ModeEntered(FormMode mode) {
    // In New the number comes out of the save, so its field is closed and entry starts at the
    // date; otherwise work starts from the number.
    txtvoucherno_->setEnabled(mode != FormMode::New);
    if (mode == FormMode::New)
        TxtDate_->setFocus();
    else
        txtvoucherno_->setFocus();
}

// ---- lookups ------------------------------------------------------------------

void zrcashbank::AccountLookup() {
    // Saves what has been typed so far, since ShowFields below rewrites all fields. A cancelled
    // lookup returns before anything on the screen changes.
    ReadFields();
    std::string code, name;
    if (!voucher::PickCode(g_, rules_.HeaderAccountLookup(), this, code, name)) return;
    rules_.AccountChosen(code, name);
    ShowFields();
    lblNature_->setText(Q(rules_.Nature()));
    txtAmount_->setFocus();
}

void zrcashbank::NarrationLookup() {
    const std::string chosen = voucher::PickFromList(g_, voucher::AttributeLookup("CB", "Remarks"), this);
    // The chosen text replaces the whole narration; an empty result leaves it alone. The header
    // gets it at the next ReadFields.
    if (!chosen.empty()) txtNarration_->setText(Q(chosen));
}

BillLookupType zrcashbank::BillType() const { return BillLookupType::CashBank; }

// ---- printing --------------------------------------------------------------

void zrcashbank::PrintVoucher() {
    const std::string number = S(txtvoucherno_);
    if (!CheckPrintable(number)) return;
    ReportRequest report;
    PrepareVoucherPrint(g_, report, number, companyName_, companyAddress_, preview());
    // The right travels with the report because afterSave comes here without going through the
    // Print button. The report is a local object, so a replaced runReport must not keep a
    // reference to it after returning.
    report.SetPrintAllowed(printRight_);
    runReport(report);
}

void zrcashbank::PrintLetter() {
    const std::string number = S(txtvoucherno_);
    if (!CheckPrintable(number)) return;
    ReportRequest report;
    PrepareCoveringLetter(g_, report, number, preview());
    report.SetPrintAllowed(printRight_);
    runReport(report);
}

void zrcashbank::SetChequeHandOff(ChequeHandOff handOff) {
    chequeHandOff_ = std::move(handOff);
    // Set here too, so that a hand-off arriving after the mode was entered takes effect at once.
    // An empty function disables the button again.
    CmdChequePrint_->setEnabled(Mode() != FormMode::New && chequeHandOff_);
}

void zrcashbank::PrintCheques() {
    // Without a hand-off the voucher check is not run at all. ReadFields follows so that the
    // account passed on is the one on the screen.
    if (!chequeHandOff_ || !CheckChequeVoucher(S(txtvoucherno_))) return;
    ReadFields();
    chequeHandOff_(rules_.header.account, GroupCheques(rules_.Grid()));
}

// ---- events ---------------------------------------------------------------------------

void zrcashbank::FieldLeft(QObject* watched) {
    if (watched == txtAmount_) {
        rules_.AmountLeft();
        ShowFields();
    } else if (watched == TxtDate_) {
        rules_.DateStep();
        ShowFields();
    }
}

bool zrcashbank::FieldKey(QObject* watched, const QKeyEvent& key) {
    // Only plain Insert opens the list, which leaves Shift+Insert to the line edit as paste.
    if (watched == txtNarration_ && key.key() == Qt::Key_Insert && key.modifiers() == Qt::NoModifier) {
        RunGuarded([&] { NarrationLookup(); });
        return true;
    }
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // tested.
    return watched == txtAmount_ && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

}  // namespace veltrano
