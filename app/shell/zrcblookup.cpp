/*
 * Builds the modal "Bill Adjustment" dialog and passes each user action to the BillAdjustment
 * rules object, which holds the grid model and works out the figures. Caller arguments must be in
 * place before LoadForm first runs, because it lays out the panels by lookup type, lists the bills
 * and fills the totals just once. From then on a grid change refreshes the totals. OK either takes
 * a single bill, settles, or writes the bills and cheque details into the caller's sheet, and
 * closing the dialog drops the pointer to that sheet.
 */
#include "app/shell/zrcblookup.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/frmExtLookup.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"

namespace veltrano {

namespace {

// 1440 twips to the inch at 96 pixels to the inch gives 15.
constexpr int kTwipsPerPixel = 15;

// Read-only rather than disabled, so the figure can still be focused and copied while only code
// changes it. The parent owns the box.
QLineEdit* LockedNumberBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// A blank date field yields an invalid QDate, which becomes nullopt here, so the rules see "no
// date" and not a made-up one.
std::optional<Date> DateOf(const QDate& d) {
    if (!d.isValid()) return std::nullopt;
    return Date::FromParts(d.year(), d.month(), d.day());
}

}  // namespace

zrcblookup::zrcblookup(ZRGBL& g, QWidget* parent) : QDialog(parent), g_(g) {
    setObjectName("zrcblookup");
    setWindowTitle("Bill Adjustment");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    txtCriteria_ = new QLineEdit(this);
    txtCriteria_->setObjectName("txtCriteria");
    txtAccountBalance_ = LockedNumberBox(this, "txtAccountBalance");
    SSCBLookup_ = new GridView(rules_.Sheet(), this);
    SSCBLookup_->setObjectName("SSCBLookup");
    txtBalAmt_ = LockedNumberBox(this, "txtBalAmt");
    txtAdjNow_ = LockedNumberBox(this, "txtAdjNow");
    cmdAutoAdjust_ = new QPushButton("&Adjust...", this);
    cmdAutoAdjust_->setObjectName("cmdAutoAdjust");
    // Push buttons in a QDialog are auto-default unless told otherwise; turning that off on this
    // and the other side buttons keeps Enter for OK.
    cmdAutoAdjust_->setAutoDefault(false);

    picChqDtls_ = new QWidget(this);
    picChqDtls_->setObjectName("picChqDtls");
    txtChqNo_ = new QLineEdit(picChqDtls_);
    txtChqNo_->setObjectName("txtChqNo");
    txtChqNo_->setMaxLength(10);
    txtChqDate_ = new NullableDateEdit(picChqDtls_);
    txtChqDate_->setObjectName("txtChqDate");
    txtBankName_ = new QLineEdit(picChqDtls_);
    txtBankName_->setObjectName("txtBankName");
    txtBankName_->setMaxLength(60);
    txtBankName_->installEventFilter(this);
    SSCBLookup_->installEventFilter(this);
    cmdlkupcode_ = new QPushButton("...", picChqDtls_);
    cmdlkupcode_->setObjectName("cmdlkupcode");
    cmdlkupcode_->setAutoDefault(false);
    txtBranchName_ = new QLineEdit(picChqDtls_);
    txtBranchName_->setObjectName("txtBranchName");
    txtBranchName_->setMaxLength(60);
    auto* cheque = new QGridLayout(picChqDtls_);
    cheque->setContentsMargins(0, 0, 0, 0);
    cheque->addWidget(new QLabel("C&heque/DD No.", picChqDtls_), 0, 0);
    cheque->addWidget(txtChqNo_, 0, 1);
    cheque->addWidget(new QLabel("Date", picChqDtls_), 0, 2);
    cheque->addWidget(txtChqDate_, 0, 3);
    cheque->addWidget(new QLabel("Bank Name", picChqDtls_), 1, 0);
    cheque->addWidget(txtBankName_, 1, 1, 1, 2);
    cheque->addWidget(cmdlkupcode_, 1, 3);
    cheque->addWidget(new QLabel("Branch Name", picChqDtls_), 2, 0);
    cheque->addWidget(txtBranchName_, 2, 1, 1, 3);

    chkMultiSelect_ = new QCheckBox("&Use Multiple Selection", this);
    chkMultiSelect_->setObjectName("chkMultiSelect");
    chkMultiSelect_->setChecked(true);
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(txtCriteria_);
    top->addStretch();
    top->addWidget(new QLabel("A/c. Balance", this));
    top->addWidget(txtAccountBalance_);
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel("Balance Amount", this));
    totals->addWidget(txtBalAmt_);
    totals->addWidget(new QLabel("Adjust Now", this));
    totals->addWidget(txtAdjNow_);
    totals->addWidget(cmdAutoAdjust_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkMultiSelect_);
    bottom->addStretch();
    bottom->addWidget(cmdOK_);
    bottom->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSCBLookup_);
    layout->addLayout(totals);
    layout->addWidget(picChqDtls_);
    layout->addLayout(bottom);

    connect(txtCriteria_, &QLineEdit::textChanged, this,
            Guard([this](const QString& text) { rules_.Search(text.toStdString()); }));
    connect(cmdAutoAdjust_, &QPushButton::clicked, this, Guard([this] { AutoAdjust(); }));
    connect(cmdlkupcode_, &QPushButton::clicked, this, Guard([this] { OpenBankList(); }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The model's own change handler is copied before it is replaced, and runs first, so
    // RefreshTotals reads figures that already include the edit. Dropping the inner call would cut
    // the rules off from grid edits.
    auto change = rules_.Sheet().Events().change;
    rules_.Sheet().Events().change = [this, change](int col, int row) {
        RunGuarded([&] {
            change(col, row);
            RefreshTotals();
        });
    };
    rules_.Sheet().Events().doubleClick = [this](int, int) { RunGuarded([this] { Ok(); }); };
}

zrcblookup::~zrcblookup() {
    // The view observes the grid model in rules_, which goes before the
    // dialog's children do: the view goes first.
    delete SSCBLookup_;
}

// The flag goes up before the work, so a nested call returns at once and a later call never lists
// the bills twice. Set lookupType beforehand: a change after the first call no longer reaches the
// layout or rules_.
void zrcblookup::LoadForm() {
    if (loaded_) return;
    loaded_ = true;
    rules_.lookupType = lookupType;
    const int type = static_cast<int>(lookupType);
    // Amounts to "hidden for types 2, 3 and 4": type 3 fails all four tests, while 0 or 6 shows
    // the panel just as 1 and 5 do.
    picChqDtls_->setVisible(type == 1 || type == 5 || type < 1 || type > 5);
    chkMultiSelect_->setVisible(type != 3);
    if (type >= 1 && type <= 4) chkMultiSelect_->setChecked(true);
    // The designed size, 6255 twips wide, shorter where the cheque panel is hidden.
    const int heightTwips = type == 1 ? 6015 : (type >= 2 && type <= 4) ? 4530 : 5610;
    // The width is 6255 / 15 = 417 pixels; the height is 6015 / 15 = 401 for type 1, 4530 / 15 =
    // 302 for types 2 to 4, and 5610 / 15 = 374 otherwise.
    resize(6255 / kTwipsPerPixel, heightTwips / kTwipsPerPixel);
    txtChqDate_->Clear();
    rules_.Load(g_);
    RefreshTotals();
    txtAccountBalance_->setText(QString::fromStdString(rules_.AccountBalance()));
}

QLineEdit* zrcblookup::ChequeNumber() {
    LoadForm();
    return txtChqNo_;
}
NullableDateEdit* zrcblookup::ChequeDate() {
    LoadForm();
    return txtChqDate_;
}
QLineEdit* zrcblookup::BankName() {
    LoadForm();
    return txtBankName_;
}
QLineEdit* zrcblookup::BranchName() {
    LoadForm();
    return txtBranchName_;
}

// Copies finished texts from the rules and calculates nothing, so the boxes are only as fresh as
// the last call. It has to follow Load or a grid change.
void zrcblookup::RefreshTotals() {
    txtBalAmt_->setText(QString::fromStdString(rules_.BalanceAmountText()));
    txtAdjNow_->setText(QString::fromStdString(rules_.AdjustNowText()));
}

// Does nothing new when a cheque field accessor has already loaded the form, which is how values
// written before exec() survive.
void zrcblookup::showEvent(QShowEvent* event) {
    RunGuarded([this] { LoadForm(); });
    QDialog::showEvent(event);
}

// Accept, reject and the close button all end here, so a caller that runs the same dialog again
// must set ssSheet again.
void zrcblookup::done(int result) {
    ssSheet = nullptr;  // released with the dialog, as every caller expects
    QDialog::done(result);
}

// The cancelled flag travels with the text, so the rules can tell a cancelled prompt from an empty
// answer.
void zrcblookup::AutoAdjust() {
    InputAnswer answer = CurrentPrompt().Input("Please enter amount to be adjusted", "Auto Bill Adjustment", "");
    rules_.AutoAdjust(BillAdjustment::AmountFromAnswer(answer.cancelled, answer.text));
}

// The first answer wins: the caller's own check, then a yes while security is off, then a no when
// there is no session or system database to ask.
bool zrcblookup::HasModifyRight() const {
    if (modifyRight) return modifyRight();
    if (!g_.gSecurityActive) return true;
    // Asked afresh on the session's own system database connection, which
    // stays open: the holder does not close what it did not open.
    if (!g_.gCurrentSession || !g_.gSystemDb) return false;
    // The session needs the connection before it can look up permissions, and the permissions of
    // the settlement program before it is asked for "M".
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(g_.gSystemDb);
    g_.gCurrentSession->Initial(holder);
    g_.gCurrentSession->GetPermission(kBillSettlementProgramId);
    return g_.gCurrentSession->HasRight("M");
}

// Loads first because callers may run it without showing the dialog. With multiple selection off,
// the single bill is taken whatever the lookup type, and neither the settlement nor the cheque
// step runs.
void zrcblookup::Ok() {
    LoadForm();
    if (!chkMultiSelect_->isChecked()) {
        rules_.SelectSingle(g_);
        accept();
        return;
    }
    switch (lookupType) {
        case BillLookupType::Settlement:
            // A refused or failed settlement keeps the dialog open with its ticks.
            if (!rules_.Settle(g_, HasModifyRight())) return;
            break;
        case BillLookupType::CashBank:
        case BillLookupType::Note:
        case BillLookupType::Journal:
        case BillLookupType::Advances:
            // Without a calling sheet nothing is written and the dialog is still accepted.
            if (ssSheet) {
                // The fields are read even when their panel is hidden, so text a caller put there
                // still goes along.
                ChequeDetails cheque{txtChqNo_->text().toStdString(), DateOf(txtChqDate_->Value()),
                                     txtBankName_->text().toStdString(), txtBranchName_->text().toStdString()};
                rules_.WriteIntoCaller(*ssSheet, ssSheet->ActiveRow(), cheque);
            }
            break;
    }
    // Comes last because accepting runs done(), which clears ssSheet.
    accept();
}

// The chosen bank comes back through the session's shared lookup result, not from the dialog
// object. That result is emptied before the list opens, so an earlier lookup's value cannot pass
// for a choice, and cleared again afterwards for the next user of it.
void zrcblookup::OpenBankList() {
    ExtLookupRequest request;
    request.query.table = "AttributeDtls";
    request.query.columns = {LookupColumn{"", "AttributeValue", "Bank Name", "", 0, false}};
    request.query.where = {LookupCondition{"", "AttributeType", LookupOp::Eq, std::string("BK")}};
    request.query.sortBy = {LookupField{"", "AttributeValue"}};
    g_.gExtLookupFindIndex = 0;
    g_.gExtLookupResult = {};
    frmExtLookup lookup(g_, std::move(request), CompanyDbOf(g_), this);
    lookup.exec();
    // An empty first result means nothing was picked, and the bank name already typed stays.
    if (!g_.gExtLookupResult[0].empty()) txtBankName_->setText(QString::fromStdString(g_.gExtLookupResult[0]));
    ClearExtLookupGlobals(g_);
}

bool zrcblookup::eventFilter(QObject* watched, QEvent* event) {
    // Space, or Enter, on any cell of a bill's row ticks it or clears its
    // tick, as a click on the tick does; without multiple selection Enter
    // takes the row the cursor stands on.
    if (watched == SSCBLookup_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool space = key->key() == Qt::Key_Space;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so that bit is masked out before the
        // comparison. Keypad Enter therefore counts as plain, while Ctrl+Space keeps its Ctrl bit
        // and goes on to the default handling.
        if ((space || enter) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (enter && !chkMultiSelect_->isChecked()) {
                RunGuarded([this] { Ok(); });
                return true;
            }
            GridModel& sheet = rules_.Sheet();
            const int row = sheet.ActiveRow();
            // Rows count from 1, and a row without a bill number has nothing to tick.
            if (row >= 1 && row <= sheet.MaxRows() && !sheet.Text(BillAdjustment::kColBillNo, row).empty()) {
                RunGuarded([&] { sheet.SetText(BillAdjustment::kColTick, row, rules_.IsTicked(row) ? "0" : "1"); });
            }
            // The key is consumed even when no bill was toggled; otherwise Enter could travel on
            // to the dialog and press the default OK.
            return true;
        }
    }
    // Insert in the bank name box is the keyboard's way to the "..." button.
    if (watched == txtBankName_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        RunGuarded([this] { OpenBankList(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace veltrano
