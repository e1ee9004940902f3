#include "app/accounts/frmAdvances.h"

#include <algorithm>

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/accounts/HelpTags.h"
#include "app/accounts/VoucherDialogs.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/zrcblookup.h"
#include "common/Prompt.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

constexpr int kTwipsPerPixel = 15;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

frmAdvances::frmAdvances(ZRGBL& g, QWidget* parent) : ScreenFrame(kAdvancesTag, parent), g_(g), rules_(g) {
    setObjectName("frmAdvances");
    txtvoucherno_ = voucher::Field(this, "txtvoucherno", 20);
    for (int i = 0; i < 2; ++i)
        cmdlkupcode_[i] = voucher::Button(this, ("cmdlkupcode(" + std::to_string(i) + ")").c_str(), "...");
    TxtDate_ = new NullableDateEdit(this);
    TxtDate_->setObjectName("TxtDate");
    cmbFY_ = new QComboBox(this);
    cmbFY_->setObjectName("cmbFY");
    cmbFY_->setEditable(true);
    cmdOK_ = voucher::Button(this, "cmdOK", "&OK");
    txtaccount_ = voucher::Field(this, "txtaccount", 7);
    txtaccountname_ = voucher::Field(this, "txtaccountname", 100, false, true);
    TxtBalance_ = voucher::Field(this, "TxtBalance", 20, true, true);
    cmdCancel_ = voucher::Button(this, "cmdCancel", "&Cancel");
    ssAdvances_ = new GridView(rules_.Grid().Model(), this);
    ssAdvances_->setObjectName("ssAdvances");
    cmdAddRow_ = voucher::Button(this, "cmdAddRow", "+");
    cmdDeleteRow_ = voucher::Button(this, "cmdDeleteRow", "-");
    TxtTotal_ = voucher::Field(this, "TxtTotal", 20, true);
    TxtTotal_->setReadOnly(true);
    TxtTotal_->setStyleSheet("color: blue; background-color: #ffffe0");
    lblTotalCrDr_ = new QLabel("Cr.", this);
    lblTotalCrDr_->setObjectName("lblTotalCrDr");
    SetCancelButton(cmdCancel_);
    SetCloseSetting([&g] { return g.gFormCloseCnf; });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("&Voucher No.", this), 0, 0);
    fields->addWidget(txtvoucherno_, 0, 1);
    fields->addWidget(cmdlkupcode_[0], 0, 2);
    fields->addWidget(new QLabel("Da&te", this), 0, 3);
    fields->addWidget(TxtDate_, 0, 4);
    fields->addWidget(new QLabel("FY", this), 0, 5);
    fields->addWidget(cmbFY_, 0, 6);
    fields->addWidget(cmdOK_, 0, 7);
    fields->addWidget(new QLabel("&Account", this), 1, 0);
    fields->addWidget(txtaccount_, 1, 1);
    fields->addWidget(cmdlkupcode_[1], 1, 2);
    fields->addWidget(txtaccountname_, 1, 3, 1, 2);
    fields->addWidget(TxtBalance_, 1, 5, 1, 2);
    fields->addWidget(cmdCancel_, 1, 7);
    auto* rowButtons = new QVBoxLayout;
    rowButtons->addWidget(cmdAddRow_);
    rowButtons->addWidget(cmdDeleteRow_);
    rowButtons->addStretch();
    auto* grid = new QHBoxLayout;
    grid->addWidget(ssAdvances_, 1);
    grid->addLayout(rowButtons);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel("Total", this));
    totals->addWidget(TxtTotal_);
    totals->addWidget(lblTotalCrDr_);
    auto* buttons = new QHBoxLayout;
    for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(m));
    buttons->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addLayout(grid, 1);
    all->addLayout(totals);
    all->addLayout(buttons);
    resize(9600 / kTwipsPerPixel, 5640 / kTwipsPerPixel);

    showBillLookup = [](zrcblookup& d) { d.exec(); };

    GridEvents& events = rules_.Grid().Model().Events();
    events.change = [this](int col, int row) {
        RunGuarded([&] {
            rules_.CellChanged(col, row);
            ShowFields();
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
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.AddRowAt(currentRow_);
                const int row = currentRow_ >= 1 && currentRow_ < rules_.Grid().Model().MaxRows() ? currentRow_ : 1;
                billLookupOpen_ = true;
                rules_.Grid().Model().SetActiveCell(vcol::kAccount, row);
                billLookupOpen_ = false;
                ssAdvances_->setFocus();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteRowAt(currentRow_);
                ShowFields();
                billLookupOpen_ = true;
                rules_.Grid().Model().SetActiveCell(vcol::kAccount,
                                                    std::clamp(currentRow_, 1, rules_.Grid().Model().MaxRows()));
                billLookupOpen_ = false;
                ssAdvances_->setFocus();
            }));
    connect(txtaccount_, &QLineEdit::textChanged, this, Guard([this](const QString& text) {
                if (!text.isEmpty()) return;
                txtaccountname_->clear();
                TxtBalance_->setText("0.00");
            }));
    for (QWidget* w : std::initializer_list<QWidget*>{txtvoucherno_, txtaccount_, TxtDate_, ssAdvances_})
        w->installEventFilter(this);
    SetHelpTags({
        {txtvoucherno_, "Voucher Number.", true},
        {txtaccount_, "Account Number.", true},
        {TxtBalance_, "Voucher Date.", true},
        {TxtTotal_, "Voucher Date.", true},
        {ssAdvances_, "Detailed Entries Of Transactions.", true},
        {cmdOK_, "", true},
        {cmdCancel_, "", true},
        {cmdlkupcode_[0], "", true},
        {cmdlkupcode_[1], "", true},
        {ModeButton(FormMode::New), "", true},
        {ModeButton(FormMode::Modify), "", true},
        {ModeButton(FormMode::Delete), "", true},
        {ModeButton(FormMode::Inquiry), "", true},
    }, this);

    // Load: the year list, the date before the open year and its year; the
    // fields keep their design states.
    for (const std::string& y : rules_.FinancialYears()) cmbFY_->addItem(Q(y));
    cmbFY_->setCurrentIndex(-1);
    rules_.Grid().Model().SetColumnHidden(vcol::kNarration, true);
    cmdOK_->setEnabled(false);
    cmdlkupcode_[1]->setVisible(false);
    txtaccount_->setEnabled(false);
    cmdAddRow_->setEnabled(false);
    cmdDeleteRow_->setEnabled(false);
    ShowFields();
    if (g_.gSecurityActive) {
        RunGuarded([&] {
            std::vector<ScreenControl> controls;
            const char* letters[] = {"N", "M", "D", "I"};
            const FormMode modes[] = {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry};
            for (int i = 0; i < 4; ++i) {
                QAbstractButton* b = ModeButton(modes[i]);
                controls.push_back({ScreenControl::Kind::CommandButton, letters[i], [b](bool on) { b->setEnabled(on); }});
            }
            g_.ApplyScreenRights(controls, kAdvancesProgramId, SystemDatabasePassword());
            const bool inquiry = ModeButton(FormMode::Inquiry)->isEnabled();
            txtvoucherno_->setEnabled(inquiry);
            cmdlkupcode_[0]->setEnabled(inquiry);
        });
    }
}

frmAdvances::~frmAdvances() { delete ssAdvances_; }

void frmAdvances::ReadFields() {
    AdvanceHeader& h = rules_.header;
    h.voucherNo = S(txtvoucherno_);
    h.date = voucher::FromQDate(TxtDate_->Value());
    h.year = cmbFY_->currentText().toStdString();
    h.account = S(txtaccount_);
    h.accountName = S(txtaccountname_);
    h.balance = S(TxtBalance_);
}

void frmAdvances::ShowFields() {
    const AdvanceHeader& h = rules_.header;
    const QSignalBlocker blockAccount(txtaccount_);
    txtvoucherno_->setText(Q(h.voucherNo));
    TxtDate_->SetValue(voucher::ToQDate(h.date));
    cmbFY_->setEditText(Q(h.year));
    txtaccount_->setText(Q(h.account));
    txtaccountname_->setText(Q(h.accountName));
    TxtBalance_->setText(Q(h.balance));
    TxtTotal_->setText(Q(rules_.Total()));
    lblTotalCrDr_->setText(Q(rules_.TotalSide()));
}

void frmAdvances::EnableFields(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtDate_, txtaccount_, cmdAddRow_, cmdDeleteRow_})
        w->setEnabled(enable);
    rules_.Grid().Model().SetMode(enable ? GridMode::Normal : GridMode::ReadOnlyRowSelect);
}

void frmAdvances::EnterMode(FormMode mode) {
    WaitCursor wait;
    rules_.mode = mode;
    ReadFields();
    rules_.ClearForm();
    ShowFields();
    const bool entering = mode == FormMode::New || mode == FormMode::Modify;
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    cmdlkupcode_[0]->setVisible(mode != FormMode::New);
    cmdlkupcode_[1]->setVisible(entering);
    EnableFields(entering);
    txtvoucherno_->setFocus();
}

void frmAdvances::VoucherLookup() {
    ReadFields();
    const std::string chosen = voucher::PickFromList(g_, rules_.VoucherLookup(), this);
    if (!chosen.empty()) DisplayHeader(Q(chosen));
}

void frmAdvances::AccountLookup() {
    std::string code, name;
    if (!voucher::PickCode(g_, rules_.HeaderAccountLookup(), this, code, name)) return;
    txtaccount_->setText(Q(code));
    txtaccountname_->setText(Q(name));
}

void frmAdvances::DisplayHeader(const QString& voucherNo) {
    if (voucherNo.isEmpty()) return;
    ReadFields();
    rules_.DisplayHeader(voucherNo.toStdString());
    ShowFields();
}

void frmAdvances::GridLeaveCell(int col, int row, bool& cancel) {
    if (billLookupOpen_) return;
    ReadFields();
    billLookupOpen_ = true;
    const CellLeaveOutcome out = rules_.CellLeft(col, row);
    billLookupOpen_ = false;
    cancel = out.cancel;
    ShowFields();
    if (out.pickBill) QTimer::singleShot(0, this, Guard([this, row] { PickPendingBill(row); }));
}

void frmAdvances::PickPendingBill(int row) {
    if (billLookupOpen_ || row < 1 || row > rules_.Grid().Model().MaxRows()) return;
    ReadFields();
    if (!rules_.PrepareBillPick(row)) return;
    GridModel& m = rules_.Grid().Model();
    billLookupOpen_ = true;
    m.SetActiveCell(vcol::kKind, row);
    {
        zrcblookup dialog(g_, this);
        dialog.lookupType = BillLookupType::Advances;
        dialog.ssSheet = &m;
        // An advance's own earlier rows are under its own year.
        if (auto year = rules_.YearNumber()) dialog.Rules().voucherYear = *year;
        const VoucherGrid& grid = rules_.Grid();
        dialog.ChequeNumber()->setText(Q(grid.Text(vcol::kInstrumentNo, row)));
        dialog.ChequeDate()->SetValue(QDate::fromString(Q(grid.Text(vcol::kChqDate, row)), "dd/MM/yyyy"));
        dialog.BankName()->setText(Q(grid.Text(vcol::kBank, row)));
        dialog.BranchName()->setText(Q(grid.Text(vcol::kBranch, row)));
        showBillLookup(dialog);
    }
    if (rules_.TakeBillPick(row)) m.SetActiveCell(vcol::kAmount, row);
    billLookupOpen_ = false;
    rules_.ComputeTotals();
    ShowFields();
}

void frmAdvances::GridKeyDown(int& keyCode, int shift) {
    voucher::GridKeyDown(
        g_, rules_.Grid(), keyCode, shift, this, billLookupOpen_,
        [this] {
            ReadFields();
            return rules_.RowAccountLookup();
        },
        {"AttributeValue", "AttributeValue"});
}

void frmAdvances::Ok() {
    WaitCursor wait;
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
        case CheckFocus::Grid: ssAdvances_->setFocus(); break;
        case CheckFocus::None: break;
    }
}

bool frmAdvances::eventFilter(QObject* watched, QEvent* event) {
    if (auto tag = HelpTagOnFocus(watched, event)) emit helpText(*tag);
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut) {
        RunGuarded([&] {
            if (watched == ssAdvances_) {
                if (!billLookupOpen_) currentRow_ = rules_.Grid().Model().ActiveRow();
                return;
            }
            ReadFields();
            if (watched == txtvoucherno_ && Mode() != FormMode::New) {
                DisplayHeader(txtvoucherno_->text());
            } else if (watched == txtaccount_) {
                rules_.AccountLeft();
                ShowFields();
            } else if (watched == TxtDate_) {
                rules_.DateLeft();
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
        }
    }
    return ScreenFrame::eventFilter(watched, event);
}

void frmAdvances::closeEvent(QCloseEvent* event) {
    ScreenFrame::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

}  // namespace veltrano
