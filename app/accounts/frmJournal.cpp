#include "app/accounts/frmJournal.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include "app/accounts/CashBankPrinting.h"
#include "app/accounts/HelpTags.h"
#include "app/accounts/VoucherDialogs.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/BillTables.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/DocumentPrint.h"
#include "app/shell/MainWindow.h"
#include "app/shell/zrcblookup.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/WaitCursor.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

const char* const kHeadings[] = {"Account", "Name",    "Trn.",           "V. No.",      "V. Year",
                                 "Pending Amt.", "Narration", "Amount", "Cr./Dr.", "TDS Rate(%)",
                                 "Challan Details", "Bank/Branch", "SC", "EduCess", "SHEduCess"};

}  // namespace

frmJournal::frmJournal(ZRGBL& g, QWidget* parent) : ScreenFrame("Journal Entry ", parent), g_(g), rules_(g) {
    setObjectName("frmJournal");
    txtvoucherno_ = voucher::Field(this, "txtvoucherno", 8);
    TxtDate_ = new NullableDateEdit(this);
    TxtDate_->setObjectName("TxtDate");
    txtnarration_ = voucher::Field(this, "txtnarration", 100);
    chkTDS_ = new QCheckBox("This JV has TDS Transaction", this);
    chkTDS_->setObjectName("chkTDS");
    GridModel& m = rules_.Model();
    for (int c = 1; c <= jcol::kHigherEduCess; ++c) m.SetHeading(c, kHeadings[c - 1]);
    ssjournal_ = new GridView(m, this);
    m.SetLookupHint(jcol::kAccount, kInsertListsHint);
    ssjournal_->setObjectName("ssjournal");
    txtdrtotal_ = voucher::Field(this, "txtdrtotal", 20, true, true);
    TxtCrTotal_ = voucher::Field(this, "TxtCrTotal", 20, true, true);
    cmdOK_ = voucher::Button(this, "cmdOK", "O&K");
    cmdCancel_ = voucher::Button(this, "cmdCancel", "&Cancel");
    cmdPrint_ = voucher::Button(this, "cmdPrint", "&Print");
    cmdAddRow_ = voucher::Button(this, "cmdAddRow", "+");
    cmdDeleteRow_ = voucher::Button(this, "cmdDeleteRow", "-");
    cmdlkupcode_ = voucher::Button(this, "cmdlkupcode", "...");
    lblTDS_ = new QLabel(
        "Trn Type: 'T'=TDS, write details against this line; 'I'=For Interest Credit; 'Y'=For Other Credits "
        "attracting TDS;",
        this);
    lblTDS_->setObjectName("lblTDS");
    lblTDS_->setStyleSheet("color: blue");
    lblTDS_->setWordWrap(true);  // the legend must not widen the window
    SetCancelButton(cmdCancel_);
    SetCloseSetting([&g] { return g.gFormCloseCnf; });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("&Voucher No.", this), 0, 0);
    fields->addWidget(txtvoucherno_, 0, 1);
    fields->addWidget(cmdlkupcode_, 0, 2);
    fields->addWidget(new QLabel("D&ate", this), 0, 3);
    fields->addWidget(TxtDate_, 0, 4);
    fields->addWidget(cmdOK_, 0, 5);
    fields->addWidget(new QLabel("Na&rration", this), 1, 0);
    fields->addWidget(txtnarration_, 1, 1, 1, 4);
    fields->addWidget(cmdCancel_, 1, 5);
    fields->addWidget(chkTDS_, 2, 1, 1, 4);
    auto* totals = new QHBoxLayout;
    totals->addWidget(lblTDS_, 1);
    totals->addStretch();
    totals->addWidget(new QLabel("Dr. Total", this));
    totals->addWidget(txtdrtotal_);
    totals->addWidget(new QLabel("Cr. Total", this));
    totals->addWidget(TxtCrTotal_);
    auto* buttons = new QHBoxLayout;
    for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(mode));
    buttons->addStretch();
    buttons->addWidget(cmdAddRow_);
    buttons->addWidget(cmdDeleteRow_);
    buttons->addWidget(cmdPrint_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(ssjournal_, 1);
    all->addLayout(totals);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    runReport = RunInvoiceReport;
    preview = [this] {
        const zrmdi* w = zrmdi::Of(this);
        return !w || w->PreviewPressed();
    };
    showBillLookup = [](zrcblookup& d) { d.exec(); };

    m.Events().change = [this](int col, int row) {
        RunGuarded([&] {
            rules_.CellChanged(col, row);
            ShowTotals();
        });
    };
    m.Events().leaveCell = [this](int col, int row, int, int, bool& cancel) {
        RunGuarded([&] { GridLeaveCell(col, row, cancel); });
    };
    m.Events().keyDown = [this](int& keyCode, int shift) { RunGuarded([&] { GridKeyDown(keyCode, shift); }); };
    connect(ssjournal_, &GridView::focusLeft, this, Guard([this] {
                if (billLookupOpen_) return;
                currentRow_ = rules_.Model().ActiveRow();
                // Back on the first cell, so that the grid is entered at its
                // top next time; the cell left is still checked, but leaving
                // for another control asks for no bill. Leaving for Cancel
                // checks nothing: a refused line's message took the click, and
                // Cancel stayed refused until another account was typed.
                const QScopedValueRollback<bool> noBill(saving_, true);
                const QScopedValueRollback<bool> noCheck(cancelling_, QApplication::focusWidget() == cmdCancel_);
                rules_.Model().SetActiveCell(jcol::kAccount, 1);
            }));
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.AddRowAt(currentRow_);
                GridModel& grid = rules_.Model();
                billLookupOpen_ = true;
                grid.SetActiveCell(jcol::kAccount, std::clamp(currentRow_, 1, grid.MaxRows()));
                billLookupOpen_ = false;
                ssjournal_->setFocus();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteRowAt(currentRow_);
                ShowTotals();
                GridModel& grid = rules_.Model();
                billLookupOpen_ = true;
                grid.SetActiveCell(jcol::kAccount, std::clamp(currentRow_, 1, grid.MaxRows()));
                billLookupOpen_ = false;
                ssjournal_->setFocus();
            }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    KeepRefusedNumbers(*this);
    connect(cmdlkupcode_, &QPushButton::clicked, this, Guard([this] { VoucherList(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { PrintVoucher(); }));
    connect(chkTDS_, &QCheckBox::clicked, this, Guard([this](bool) { ShowTdsColumns(); }));
    for (QWidget* w : std::initializer_list<QWidget*>{txtvoucherno_, txtnarration_, TxtDate_, ssjournal_})
        w->installEventFilter(this);
    // Only the voucher box shows a help text as it gets the focus, and it
    // carries none: the panel empties there and stays as it was elsewhere.
    SetHelpTags({{txtvoucherno_, "", true}}, this);

    // The title carries a trailing blank, so the mode captions and the close
    // question read "Journal Entry  [Add]" and "...form 'Journal Entry '.";
    // until a mode is chosen the window shows its designed caption, spelt
    // as it was designed.
    SetTag("Journal Entry ");
    setWindowTitle("Journal Entry [Inquiry]");
    RunGuarded([&] {
        Recordset par = CompanyDbOf(g_).Query("SELECT \"name\", \"address1\", \"address2\", \"City\" FROM \"Par\"");
        if (!par.Eof()) {
            companyName_ = par["name"].TextOr("");
            companyAddress_ = par["address1"].TextOr("") + " " + par["address2"].TextOr("") + " " +
                              par["City"].TextOr("");
        }
    });
    cmdOK_->setEnabled(false);
    EnableFields(false);
    ShowTdsColumns();
    ShowFields();
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights(); });
}

frmJournal::~frmJournal() {
    // The view observes the model: it goes before the model does.
    delete ssjournal_;
}

void frmJournal::ReadFields() {
    JournalHeaderFields& h = rules_.header;
    h.voucherNo = S(txtvoucherno_);
    h.date = voucher::FromQDate(TxtDate_->Value());
    h.narration = S(txtnarration_);
    h.tds = chkTDS_->isChecked();
}

void frmJournal::ShowFields() {
    const JournalHeaderFields& h = rules_.header;
    txtvoucherno_->setText(Q(h.voucherNo));
    TxtDate_->SetValue(voucher::ToQDate(h.date));
    txtnarration_->setText(Q(h.narration));
    chkTDS_->setChecked(h.tds);
    ShowTdsColumns();
    ShowTotals();
}

void frmJournal::ShowTotals() {
    txtdrtotal_->setText(Q(rules_.DebitTotal()));
    TxtCrTotal_->setText(Q(rules_.CreditTotal()));
}

void frmJournal::ShowTdsColumns() {
    for (int c = jcol::kTdsRate; c <= jcol::kHigherEduCess; ++c)
        rules_.Model().SetColumnHidden(c, !chkTDS_->isChecked());
    lblTDS_->setVisible(chkTDS_->isChecked());
}

void frmJournal::EnableFields(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{TxtDate_, txtnarration_, cmdAddRow_, cmdDeleteRow_, chkTDS_})
        w->setEnabled(enable);
    rules_.Model().SetMode(enable ? GridMode::Normal : GridMode::ReadOnlyRowSelect);
}

void frmJournal::EnterMode(FormMode mode) {
    WaitCursor wait;
    // New clears under the mode it leaves: pressed again in New it keeps the
    // date typed, from any other mode the default date comes back. Its
    // number is shown once the date is left.
    if (mode != FormMode::New) rules_.mode = mode;
    ReadFields();
    rules_.ClearForm();
    rules_.mode = mode;
    ShowFields();
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    txtvoucherno_->setEnabled(mode != FormMode::New);
    cmdlkupcode_->setVisible(mode != FormMode::New);
    EnableFields(mode == FormMode::New || mode == FormMode::Modify);
    if (mode == FormMode::New)
        TxtDate_->setFocus();
    else
        txtvoucherno_->setFocus();
}

void frmJournal::DisplayHeader(const QString& voucherNo) {
    if (voucherNo.isEmpty()) return;
    rules_.DisplayHeader(voucherNo.toStdString());
    ShowFields();
}

void frmJournal::Ok() {
    WaitCursor wait;
    // The save's message and its refusals are modal: a bill dialog queued
    // from here would open over them, listing the bill just paid as pending.
    const QScopedValueRollback<bool> saving(saving_, true);
    rules_.Model().SetActiveCell(1, 1);
    if (RefuseTypedNumbers(*this)) return;
    ReadFields();
    const bool saved = rules_.Ok();
    ShowFields();
    if (saved) MarkSaved();
    if (saved || Mode() != FormMode::New) {
        txtvoucherno_->setFocus();
        return;
    }
    if (rules_.LastFocus() == CheckFocus::Grid) ssjournal_->setFocus();
}

void frmJournal::PrintVoucher() {
    const std::string number = S(txtvoucherno_);
    if (!CheckPrintable(number)) return;
    ReportRequest report;
    PrepareJournalPrint(g_, report, number, companyName_, companyAddress_, preview());
    report.SetPrintAllowed(printAllowed_);
    runReport(report);
}

void frmJournal::ApplyRights() {
    const bool inquiry = voucher::ApplyModeRights(
        g_, *this,
        {{ScreenControl::Kind::CommandButton, "P",
          [this](bool on) {
              printAllowed_ = on;
              cmdPrint_->setEnabled(on);
          }}},
        JournalRules::kProgramId);
    txtvoucherno_->setEnabled(inquiry);
    cmdlkupcode_->setEnabled(inquiry);
}

void frmJournal::VoucherList() {
    std::string code, name;
    if (!voucher::PickCode(g_, rules_.VoucherLookup(), this, code, name)) return;
    DisplayHeader(Q(code));
}

void frmJournal::GridLeaveCell(int col, int row, bool& cancel) {
    if (billLookupOpen_ || cancelling_) return;
    billLookupOpen_ = true;  // a message from the account check takes the focus
    const CellLeaveOutcome out = rules_.CellLeft(col, row);
    billLookupOpen_ = false;
    cancel = out.cancel;
    ShowTotals();
    // The dialog opens once the grid has settled on its new cell.
    if (out.pickBill && !saving_) QTimer::singleShot(0, this, Guard([this, row] { PickPendingBill(row); }));
}

void frmJournal::PickPendingBill(int row) {
    GridModel& m = rules_.Model();
    if (billLookupOpen_ || saving_ || row < 1 || row > m.MaxRows()) return;
    ReadFields();
    if (!rules_.PrepareBillPick(row)) return;
    voucher::RunBillDialog(g_, m, row, jcol::kKind, BillLookupType::Journal, this, billLookupOpen_, showBillLookup, {},
                           [&] {
                               // On at the narration once the row holds its bill, the
                               // cell a journal line is filled in next: left on the kind,
                               // the next move would bring the dialog back.
                               rules_.TakeBillPick(row);
                               if (!m.Text(jcol::kBillNo, row).empty()) m.SetActiveCell(jcol::kNarration, row);
                           });
    rules_.ComputeTotals();
    ShowTotals();
}

void frmJournal::GridKeyDown(int& keyCode, int shift) {
    GridModel& m = rules_.Model();
    if (m.Mode() != GridMode::Normal) return;
    // Ctrl alone: Delete removes the active row (never the entry row),
    // Insert outside the account column puts a blank row above it.
    if (shift == kGridCtrlMask && (keyCode == kGridKeyDelete ||
                                   (keyCode == kGridKeyInsert && m.ActiveCol() != jcol::kAccount))) {
        if (keyCode == kGridKeyDelete)
            rules_.DeleteRowAt(m.ActiveRow());
        else
            rules_.InsertBlankRowAt(m.ActiveRow());
        keyCode = 0;
        ShowTotals();
        return;
    }
    if (keyCode != kGridKeyInsert || m.ActiveCol() != jcol::kAccount) return;
    const int row = m.ActiveRow();
    billLookupOpen_ = true;
    std::string code, name;
    if (voucher::PickCode(g_, rules_.RowAccountLookup(), this, code, name)) {
        rules_.Write(jcol::kAccount, row, code);
        rules_.Write(jcol::kName, row, name);
        rules_.CellChanged(jcol::kAccount, row);
        m.SetActiveCell(jcol::kKind, row);
    } else if (row == m.MaxRows()) {
        // Opened in the entry row, the lookup begins a line even when closed
        // without a choice: the user asked for a line there.
        rules_.AppendEntryRow();
    }
    billLookupOpen_ = false;
    keyCode = 0;
    ShowTotals();
}

bool frmJournal::eventFilter(QObject* watched, QEvent* event) {
    if (auto tag = HelpTagOnFocus(watched, event)) emit helpText(*tag);
    if (watched == txtvoucherno_ && event->type() == QEvent::FocusIn) txtvoucherno_->selectAll();
    if (watched == txtvoucherno_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
        if (key->key() == Qt::Key_Insert && !cmdlkupcode_->isHidden() && cmdlkupcode_->isEnabled()) {
            bool used = false;
            RunGuarded([&] {
                const QString setAside = txtvoucherno_->text();
                txtvoucherno_->clear();
                VoucherList();
                if (txtvoucherno_->text().isEmpty()) txtvoucherno_->setText(setAside);
                used = true;
            });
            return used;
        }
    }
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            if (watched == ssjournal_) {
                if (!billLookupOpen_) currentRow_ = rules_.Model().ActiveRow();
            } else if (watched == txtvoucherno_ && Mode() != FormMode::New) {
                // Only a number other than the one shown is looked up: after
                // a refused Modify the focus is here, and reloading would
                // throw away the corrections being made.
                if (!txtvoucherno_->text().isEmpty() && txtvoucherno_->text().toStdString() != rules_.header.voucherNo)
                    DisplayHeader(txtvoucherno_->text());
            } else if (watched == TxtDate_ && Mode() == FormMode::New) {
                ReadFields();
                rules_.header.voucherNo = rules_.PreviewNumber();
                txtvoucherno_->setText(Q(rules_.header.voucherNo));
            }
        });
    }
    return ScreenFrame::eventFilter(watched, event);
}

void frmJournal::closeEvent(QCloseEvent* event) {
    ScreenFrame::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

}  // namespace veltrano
