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
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MenuMap.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/zrcblookup.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

constexpr int kTwipsPerPixel = 15;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

zrcashbank::zrcashbank(ZRGBL& g, int txnType, QWidget* parent)
    : ScreenFrame("Cash - Bank Transactions", parent), g_(g), rules_(g, txnType) {
    setObjectName("zrcashbank");
    txtvoucherno_ = voucher::Field(this, "txtvoucherno", 20);
    for (int i = 0; i < 3; ++i) cmdlkupcode_[i] = voucher::Button(this, ("cmdlkupcode(" + std::to_string(i) + ")").c_str(), "...");
    TxtDate_ = new NullableDateEdit(this);
    TxtDate_->setObjectName("TxtDate");
    cmbClearingNo_ = new QComboBox(this);
    cmbClearingNo_->setObjectName("cmbClearingNo");
    cmbClearingNo_->setEditable(true);
    cmdOK_ = voucher::Button(this, "cmdOK", "&OK");
    txtaccount_ = voucher::Field(this, "txtaccount", 7);
    txtaccountname_ = voucher::Field(this, "txtaccountname", 100, false, true);
    txtBalance_ = voucher::Field(this, "txtBalance", 20, true, true);
    cmdCancel_ = voucher::Button(this, "cmdCancel", "&Cancel");
    txtAmount_ = voucher::Field(this, "txtAmount", 20, true);
    cmbCrDr_ = new QComboBox(this);
    cmbCrDr_->setObjectName("cmbCrDr");
    cmbCrDr_->addItems({"Dr", "Cr"});
    cmbCrDr_->setEnabled(false);
    lblNature_ = new QLabel(this);
    lblNature_->setObjectName("lblNature");
    txtNarration_ = voucher::Field(this, "txtNarration", 100);
    sscashbank_ = new GridView(rules_.Grid().Model(), this);
    sscashbank_->setObjectName("sscashbank");
    cmdAddRow_ = voucher::Button(this, "cmdAddRow", "+");
    cmdDeleteRow_ = voucher::Button(this, "cmdDeleteRow", "-");
    chkNarration_ = new QCheckBox("Display Narration", this);
    chkNarration_->setObjectName("chkNarration");
    txtBal_ = voucher::Field(this, "txtBal", 20, true, true);
    lblBalanceCrDr_ = new QLabel("Cr.", this);
    lblBalanceCrDr_->setObjectName("lblBalanceCrDr");
    TxtTotal_ = voucher::Field(this, "TxtTotal", 20, true);
    TxtTotal_->setReadOnly(true);
    TxtTotal_->setStyleSheet("color: blue; background-color: #ffffe0");
    lblTotalCrDr_ = new QLabel("Cr.", this);
    lblTotalCrDr_->setObjectName("lblTotalCrDr");
    cmdLetter_ = voucher::Button(this, "cmdLetter", "&Letter");
    cmdPrint_ = voucher::Button(this, "cmdPrint", "&Print");
    CmdChequePrint_ = voucher::Button(this, "CmdChequePrint", "C&heque Print");
    SetCancelButton(cmdCancel_);
    SetCloseSetting([&g] { return g.gFormCloseCnf; });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("&Voucher No.", this), 0, 0);
    fields->addWidget(txtvoucherno_, 0, 1);
    fields->addWidget(cmdlkupcode_[0], 0, 2);
    fields->addWidget(new QLabel("Da&te", this), 0, 3);
    fields->addWidget(TxtDate_, 0, 4);
    fields->addWidget(new QLabel("Clearing No.", this), 0, 5);
    fields->addWidget(cmbClearingNo_, 0, 6);
    fields->addWidget(cmdOK_, 0, 7);
    fields->addWidget(new QLabel("&Account", this), 1, 0);
    fields->addWidget(txtaccount_, 1, 1);
    fields->addWidget(cmdlkupcode_[1], 1, 2);
    fields->addWidget(txtaccountname_, 1, 3, 1, 2);
    fields->addWidget(txtBalance_, 1, 5, 1, 2);
    fields->addWidget(cmdCancel_, 1, 7);
    fields->addWidget(new QLabel("Amo&unt", this), 2, 0);
    fields->addWidget(txtAmount_, 2, 1);
    fields->addWidget(cmbCrDr_, 2, 2);
    fields->addWidget(new QLabel("Nature of Transaction", this), 2, 3);
    fields->addWidget(lblNature_, 2, 4, 1, 3);
    fields->addWidget(new QLabel("Na&rration", this), 3, 0);
    fields->addWidget(txtNarration_, 3, 1, 1, 5);
    fields->addWidget(cmdlkupcode_[2], 3, 6);
    auto* rowButtons = new QVBoxLayout;
    rowButtons->addWidget(cmdAddRow_);
    rowButtons->addWidget(cmdDeleteRow_);
    rowButtons->addStretch();
    auto* grid = new QHBoxLayout;
    grid->addWidget(sscashbank_, 1);
    grid->addLayout(rowButtons);
    auto* totals = new QHBoxLayout;
    totals->addWidget(chkNarration_);
    totals->addStretch();
    totals->addWidget(new QLabel("Unadjusted Amount", this));
    totals->addWidget(txtBal_);
    totals->addWidget(lblBalanceCrDr_);
    totals->addWidget(new QLabel("Total", this));
    totals->addWidget(TxtTotal_);
    totals->addWidget(lblTotalCrDr_);
    auto* buttons = new QHBoxLayout;
    for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(m));
    buttons->addStretch();
    buttons->addWidget(cmdLetter_);
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(CmdChequePrint_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addLayout(grid, 1);
    all->addLayout(totals);
    all->addLayout(buttons);
    resize(9600 / kTwipsPerPixel, 5820 / kTwipsPerPixel);

    showBillLookup = [](zrcblookup& d) { d.exec(); };
    runReport = [](ReportRequest& r) {
        const ReportOutcome outcome = r.Run();
        if (!outcome) ShowMessage(outcome.message, Icon::Information);
    };
    saveAndPrint = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return w && w->SaveAndPrintPressed();
    };
    preview = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return !w || w->PreviewPressed();
    };
    rules_.afterSave = [this](const std::string& number) {
        cmdOK_->setEnabled(false);
        if (saveAndPrint()) {
            QCoreApplication::processEvents();
            txtvoucherno_->setText(Q(number));
            PrintVoucher();
        } else if (rules_.mode == FormMode::New) {
            ShowMessage("The Voucher No. Is : " + number, Icon::Information);
        }
        cmdOK_->setEnabled(true);
    };

    // The grid's events.
    GridEvents& events = rules_.Grid().Model().Events();
    events.change = [this](int col, int row) {
        RunGuarded([&] {
            ReadFields();
            rules_.CellChanged(col, row);
            ShowTotals();
        });
    };
    events.leaveCell = [this](int col, int row, int, int, bool& cancel) {
        RunGuarded([&] { GridLeaveCell(col, row, cancel); });
    };
    events.keyDown = [this](int& keyCode, int shift) { RunGuarded([&] { GridKeyDown(keyCode, shift); }); };

    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdlkupcode_[0], &QPushButton::clicked, this, Guard([this] { VoucherLookup(); }));
    connect(cmdlkupcode_[1], &QPushButton::clicked, this, Guard([this] { AccountLookup(); }));
    connect(cmdlkupcode_[2], &QPushButton::clicked, this, Guard([this] { NarrationLookup(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { PrintVoucher(); }));
    connect(cmdLetter_, &QPushButton::clicked, this, Guard([this] { PrintLetter(); }));
    connect(chkNarration_, &QCheckBox::clicked, this, Guard([this](bool on) {
                GridModel& m = rules_.Grid().Model();
                if (!on) {
                    m.SetColumnHidden(vcol::kNarration, true);
                } else if (m.IsColumnHidden(vcol::kNarration)) {
                    m.SetColumnHidden(vcol::kNarration, false);
                    m.SetColumnWidth(vcol::kNarration, kNarrationWidth);
                }
            }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                rules_.AddRowAt(currentRow_);
                const int row = currentRow_ >= 1 && currentRow_ < rules_.Grid().Model().MaxRows() ? currentRow_ : 1;
                billLookupOpen_ = true;
                rules_.Grid().Model().SetActiveCell(vcol::kAccount, row);
                billLookupOpen_ = false;
                sscashbank_->setFocus();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                ReadFields();
                rules_.DeleteRowAt(currentRow_);
                ShowTotals();
                const int row = std::clamp(currentRow_, 1, rules_.Grid().Model().MaxRows());
                billLookupOpen_ = true;
                rules_.Grid().Model().SetActiveCell(vcol::kAccount, row);
                billLookupOpen_ = false;
                sscashbank_->setFocus();
            }));
    connect(txtaccount_, &QLineEdit::textChanged, this, Guard([this](const QString& text) {
                if (!text.isEmpty()) return;
                txtaccountname_->clear();
                txtBalance_->setText("0.00");
            }));
    for (QWidget* w : std::initializer_list<QWidget*>{txtvoucherno_, txtaccount_, txtAmount_, txtNarration_, TxtDate_,
                                                      sscashbank_})
        w->installEventFilter(this);
    SetHelpTags({
        {txtvoucherno_, "Voucher Number.", true},
        {txtaccount_, "Account Number.", true},
        {txtBalance_, "Voucher Date.", true},
        {txtAmount_, "Voucher Date.", true},
        {txtNarration_, "Common Narration.", true},
        {TxtTotal_, "Voucher Date.", true},
        {sscashbank_, "Detailed Entries Of Transactions.", true},
        {cmdOK_, "", true},
        {cmdCancel_, "", true},
        {cmdlkupcode_[0], "", true},
        {cmdlkupcode_[1], "", true},
        {cmdlkupcode_[2], "", true},
        {ModeButton(FormMode::New), "", true},
        {ModeButton(FormMode::Modify), "", true},
        {ModeButton(FormMode::Delete), "", true},
        {ModeButton(FormMode::Inquiry), "", true},
    }, this);

    // Load.
    SetTag(Q(rules_.Tag()));
    CmdChequePrint_->setVisible(rules_.TxnType() == kPayment);
    // The cheque printing screen is not built yet.
    CmdChequePrint_->setEnabled(false);
    CmdChequePrint_->setToolTip(Q(std::string(kNotAvailableYet)));
    rules_.Grid().Model().SetColumnHidden(vcol::kNarration, true);
    RunGuarded([&] {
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

zrcashbank::~zrcashbank() {
    // The view observes the model: it goes before the model does.
    delete sscashbank_;
}

void zrcashbank::ApplyRights() {
    std::vector<ScreenControl> controls;
    const char* letters[] = {"N", "M", "D", "I"};
    const FormMode modes[] = {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry};
    for (int i = 0; i < 4; ++i) {
        QAbstractButton* b = ModeButton(modes[i]);
        controls.push_back({ScreenControl::Kind::CommandButton, letters[i], [b](bool on) { b->setEnabled(on); }});
    }
    controls.push_back({ScreenControl::Kind::CommandButton, "P", [this](bool on) { cmdPrint_->setEnabled(on); }});
    controls.push_back({ScreenControl::Kind::CommandButton, "P", [this](bool on) { cmdLetter_->setEnabled(on); }});
    g_.ApplyScreenRights(controls, rules_.ProgramId(), SystemDatabasePassword());
    printRight_ = cmdPrint_->isEnabled();
    const bool inquiry = ModeButton(FormMode::Inquiry)->isEnabled();
    txtvoucherno_->setEnabled(inquiry);
    cmdlkupcode_[0]->setEnabled(inquiry);
}

// ---- fields -------------------------------------------------------------------

void zrcashbank::ReadFields() {
    CashBankHeader& h = rules_.header;
    h.voucherNo = S(txtvoucherno_);
    h.date = voucher::FromQDate(TxtDate_->Value());
    h.clearingNo = cmbClearingNo_->currentText().toStdString();
    h.account = S(txtaccount_);
    h.accountName = S(txtaccountname_);
    h.balance = S(txtBalance_);
    h.amount = S(txtAmount_);
    h.narration = S(txtNarration_);
}

void zrcashbank::ShowFields() {
    const CashBankHeader& h = rules_.header;
    const QSignalBlocker blockAccount(txtaccount_);
    txtvoucherno_->setText(Q(h.voucherNo));
    TxtDate_->SetValue(voucher::ToQDate(h.date));
    {
        const QSignalBlocker block(cmbClearingNo_);
        cmbClearingNo_->clear();
        for (const ComboEntry& e : rules_.clearingNumbers.entries) cmbClearingNo_->addItem(Q(e.text));
        cmbClearingNo_->setEditText(Q(h.clearingNo));
    }
    txtaccount_->setText(Q(h.account));
    txtaccountname_->setText(Q(h.accountName));
    txtBalance_->setText(Q(h.balance));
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
    const bool print = Mode() != FormMode::New && printRight_;
    cmdPrint_->setEnabled(print);
    cmdLetter_->setEnabled(print);
}

void zrcashbank::EnterMode(FormMode mode) {
    WaitCursor wait;
    rules_.mode = mode;
    ReadFields();
    rules_.ClearForm();
    ShowFields();
    const bool entering = mode == FormMode::New || mode == FormMode::Modify;
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    txtvoucherno_->setEnabled(mode != FormMode::New);
    cmdlkupcode_[0]->setVisible(mode != FormMode::New);
    cmdlkupcode_[1]->setVisible(entering);
    EnableFields(entering);
    if (mode == FormMode::New)
        TxtDate_->setFocus();
    else
        txtvoucherno_->setFocus();
}

// ---- lookups ------------------------------------------------------------------

void zrcashbank::VoucherLookup() {
    const std::string chosen = voucher::PickFromList(g_, rules_.VoucherLookup(), this);
    if (!chosen.empty()) DisplayHeader(Q(chosen));
}

void zrcashbank::AccountLookup() {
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
    if (!chosen.empty()) txtNarration_->setText(Q(chosen));
}

void zrcashbank::DisplayHeader(const QString& voucherNo) {
    if (voucherNo.isEmpty()) return;
    ReadFields();
    rules_.DisplayHeader(voucherNo.toStdString());
    ShowFields();
}

// ---- the grid -------------------------------------------------------------------

void zrcashbank::GridLeaveCell(int col, int row, bool& cancel) {
    if (billLookupOpen_) return;
    ReadFields();
    billLookupOpen_ = true;  // a message from the account check takes the focus
    const CellLeaveOutcome out = rules_.CellLeft(col, row);
    billLookupOpen_ = false;
    cancel = out.cancel;
    ShowTotals();
    // The dialog opens once the grid has settled on its new cell.
    if (out.pickBill) QTimer::singleShot(0, this, Guard([this, row] { PickPendingBill(row); }));
}

void zrcashbank::PickPendingBill(int row) {
    if (billLookupOpen_ || row < 1 || row > rules_.Grid().Model().MaxRows()) return;
    ReadFields();
    if (!rules_.PrepareBillPick(row)) return;
    GridModel& m = rules_.Grid().Model();
    billLookupOpen_ = true;
    // The dialog writes into the grid's current row.
    m.SetActiveCell(vcol::kKind, row);
    {
        zrcblookup dialog(g_, this);
        dialog.lookupType = BillLookupType::CashBank;
        dialog.ssSheet = &m;
        showBillLookup(dialog);
    }
    if (rules_.TakeBillPick(row)) m.SetActiveCell(vcol::kAmount, row);
    billLookupOpen_ = false;
    rules_.ComputeTotals();
    ShowTotals();
}

void zrcashbank::GridKeyDown(int& keyCode, int shift) {
    voucher::GridKeyDown(
        g_, rules_.Grid(), keyCode, shift, this, billLookupOpen_,
        [this] {
            ReadFields();
            return rules_.RowAccountLookup();
        },
        {"Remarks", "Bank Name"});
}

// ---- OK and printing --------------------------------------------------------------

void zrcashbank::Ok() {
    WaitCursor wait;
    // Leaving the cell being edited runs its checks first.
    rules_.Grid().Model().SetActiveCell(1, 1);
    ReadFields();
    const bool saved = rules_.Ok();
    ShowFields();
    if (saved) {
        if (Mode() == FormMode::New)
            TxtDate_->setFocus();
        else
            txtvoucherno_->setFocus();
        return;
    }
    switch (rules_.LastFocus()) {
        case CheckFocus::VoucherNo: txtvoucherno_->setFocus(); break;
        case CheckFocus::Date: TxtDate_->setFocus(); break;
        case CheckFocus::Grid: sscashbank_->setFocus(); break;
        case CheckFocus::None: break;
    }
}

void zrcashbank::PrintVoucher() {
    const std::string number = S(txtvoucherno_);
    if (!CheckPrintable(number)) return;
    ReportRequest report;
    PrepareVoucherPrint(g_, report, number, companyName_, companyAddress_, preview());
    runReport(report);
}

void zrcashbank::PrintLetter() {
    const std::string number = S(txtvoucherno_);
    if (!CheckPrintable(number)) return;
    ReportRequest report;
    PrepareCoveringLetter(g_, report, number, preview());
    runReport(report);
}

// ---- events ---------------------------------------------------------------------------

bool zrcashbank::eventFilter(QObject* watched, QEvent* event) {
    if (auto tag = HelpTagOnFocus(watched, event)) emit helpText(*tag);
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut) {
        RunGuarded([&] {
            if (watched == sscashbank_) {
                if (billLookupOpen_) return;
                currentRow_ = rules_.Grid().Model().ActiveRow();
                return;
            }
            ReadFields();
            if (watched == txtvoucherno_ && Mode() != FormMode::New) {
                DisplayHeader(txtvoucherno_->text());
            } else if (watched == txtaccount_) {
                rules_.AccountLeft();
                ShowFields();
            } else if (watched == txtAmount_) {
                rules_.AmountLeft();
                ShowFields();
            } else if (watched == TxtDate_) {
                rules_.DateStep();
                ShowFields();
            }
        });
    } else if (type == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->selectAll();
    } else if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            if (watched == txtvoucherno_) {
                RunGuarded([&] {
                    const QString remembered = txtvoucherno_->text();
                    txtvoucherno_->clear();
                    VoucherLookup();
                    if (txtvoucherno_->text().isEmpty()) txtvoucherno_->setText(remembered);
                });
                return true;
            }
            if (watched == txtaccount_) {
                RunGuarded([&] { AccountLookup(); });
                return true;
            }
            if (watched == txtNarration_) {
                RunGuarded([&] { NarrationLookup(); });
                return true;
            }
        }
        if (watched == txtAmount_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) return true;
    }
    return ScreenFrame::eventFilter(watched, event);
}

void zrcashbank::closeEvent(QCloseEvent* event) {
    ScreenFrame::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

}  // namespace veltrano
