/*
 * Builds the ledger window, reads one account's lines for a period through rules_ and shows them
 * with their totals. An account code comes in by typing, checked when the box is left, or from the
 * lookup; Refresh then turns the code, dates and narration filter into grid rows and the four
 * figures. Print comes on after a refresh and goes off again when another account is taken.
 * remembered_ tells a changed code from an unchanged one, and rowTypes_ runs beside the grid rows
 * so that a double click can name the voucher's type. Button and view signals run through Guard,
 * key and focus events through RunGuarded.
 */
#include "app/ledger/frmQuickLedger.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accounts/AccountReports.h"
#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/core/ZRGBL.h"
#include "app/ledger/LedgerRules.h"
#include "app/shell/MainWindow.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/zrlookup.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MdiScreen.h"
#include "platform/ui/HelpText.h"
#include "platform/ui/ScreenButtons.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

QDate ToQ(const Date& d) { return QDate(d.Year(), d.Month(), d.Day()); }
// The result of FromParts is dereferenced unchecked, so the date must be valid; the callers here
// pass what a QDateEdit holds, which is a valid date.
Date FromQ(const QDate& d) { return *Date::FromParts(d.year(), d.month(), d.day()); }

// The box belongs to its Qt parent, so the returned pointer is not for the caller to delete.
QLineEdit* Figure(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setStyleSheet("background: yellow; color: red;");
    return box;
}

}  // namespace

frmQuickLedger::frmQuickLedger(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g), rules_(g) {
    setObjectName("QuickLedger");
    // Closing the window also destroys it, so a pointer to this screen must not be kept past
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Quick Ledger");

    txtFromDate_ = new QDateEdit(ToQ(g.gFYFrom), this);
    txtFromDate_->setObjectName("txtFromDate");
    txtToDate_ = new QDateEdit(ToQ(g.gFYTo), this);
    txtToDate_->setObjectName("txtToDate");
    for (QDateEdit* d : {txtFromDate_, txtToDate_}) {
        d->setDisplayFormat("dd/MM/yyyy");
        d->setCalendarPopup(true);
    }
    chkConsolidated_ = new QCheckBox("Consolidated  Vouchers", this);
    chkConsolidated_->setObjectName("chkConsolidated");
    chkConsolidated_->setChecked(true);
    cmdPrint_ = new QPushButton("Pri&nt", this);
    cmdPrint_->setObjectName("cmdPrint");
    // There is nothing to print before the first Refresh, which turns the button on.
    cmdPrint_->setEnabled(false);
    auto* cmdCloseQL = new QPushButton("&Close", this);
    cmdCloseQL->setObjectName("cmdCloseQL");
    txtaccount_ = new QLineEdit(this);
    txtaccount_->setObjectName("txtaccount");
    // Qt applies this limit to text set from code as well, so a code from the lookup is cut at 7
    // characters like a typed one.
    txtaccount_->setMaxLength(7);
    cmdLkupCode_ = new QPushButton("...", this);
    cmdLkupCode_->setObjectName("cmdLkupCode");
    txtaccountname_ = new QLineEdit(this);
    txtaccountname_->setObjectName("txtaccountname");
    txtaccountname_->setReadOnly(true);
    txtaccountname_->setStyleSheet("background: #c0c0c0;");
    cmdDisplayQL_ = new QPushButton("Refresh", this);
    cmdDisplayQL_->setObjectName("cmdDisplayQL");
    cmdDisplayQL_->setDefault(true);
    auto* cmbFld = new QComboBox(this);
    cmbFld->setObjectName("cmbFld");
    cmbFld->addItem("Narration");
    cmbOpr_ = new QComboBox(this);
    cmbOpr_->setObjectName("cmbOpr");
    // The order matters: Refresh casts the index straight to NarrationMatch, so "contains" is
    // value 0, "begin with" 1 and "end with" 2. A new entry needs its enum value at the same
    // position.
    cmbOpr_->addItems({"contains", "begin with", "end with"});
    txtCriteria_ = new QLineEdit(this);
    txtCriteria_->setObjectName("txtCriteria");
    txtOpening_ = Figure(this, "txtOpening");
    txtDrTotal_ = Figure(this, "txtDrTotal");
    txtCrTotal_ = Figure(this, "txtCrTotal");
    txtClosing_ = Figure(this, "txtClosing");
    chkprintdate_ = new QCheckBox("Print &Date", this);
    chkprintdate_->setObjectName("chkprintdate");
    chkprintdate_->setChecked(true);
    chkprintpage_ = new QCheckBox("Print &Page No.", this);
    chkprintpage_->setObjectName("chkprintpage");
    chkprintpage_->setChecked(true);
    chkTFormat_ = new QCheckBox("&T Format", this);
    chkTFormat_->setObjectName("chkTFormat");
    // The setting has to be the exact text "-1". With any other value the box is hidden and
    // unchecked, and Print then passes tFormat as false.
    const bool tForm = g.GetSetting("LEDGER", "TFORMLEDGER") == "-1";
    chkTFormat_->setVisible(tForm);
    chkTFormat_->setChecked(tForm);
    chkSummary_ = new QCheckBox("Summary", this);
    chkSummary_->setObjectName("chkSummary");
    // The box starts unchecked, so while the switch is off and it stays hidden, Print passes
    // summary as false.
    chkSummary_->setVisible(g.IsSwitchOn("LEDGER", "LEDGERSUMMARY"));

    // The grid grows with the lines, however many the period holds.
    grid_ = std::make_unique<GridModel>(5, 0);
    grid_->SetMode(GridMode::ComputedFigures);  // the books' lines: read, never typed over
    const char* headings[] = {"Date", "Voucher", "Narration", "Dr. Amt.", "Cr. Amt."};
    const double widths[] = {9.08, 9.83, 29.62, 10, 10};
    // Grid columns count from 1 and the two arrays from 0: column 3 takes headings[2],
    // "Narration", and the width 29.62.
    for (int c = 1; c <= 5; ++c) {
        grid_->SetHeading(c, headings[c - 1]);
        grid_->SetColumnWidth(c, widths[c - 1]);
    }
    ssQuickLedger_ = new GridView(*grid_, this);
    ssQuickLedger_->setObjectName("ssQuickLedger");

    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Period - From", this), 0, 0);
    top->addWidget(txtFromDate_, 0, 1);
    top->addWidget(new QLabel("To", this), 0, 2);
    top->addWidget(txtToDate_, 0, 3);
    top->addWidget(chkConsolidated_, 0, 4);
    top->addWidget(cmdPrint_, 0, 5);
    top->addWidget(cmdCloseQL, 0, 6);
    top->addWidget(new QLabel("Ledger &A/c", this), 1, 0);
    top->addWidget(txtaccount_, 1, 1);
    top->addWidget(cmdLkupCode_, 1, 2);
    top->addWidget(txtaccountname_, 1, 3, 1, 3);
    top->addWidget(cmdDisplayQL_, 1, 6);
    top->addWidget(new QLabel("Filter", this), 2, 0);
    top->addWidget(cmbFld, 2, 1);
    top->addWidget(cmbOpr_, 2, 2);
    top->addWidget(txtCriteria_, 2, 3, 1, 2);
    top->addWidget(new QLabel("Opening Bal.", this), 2, 5);
    top->addWidget(txtOpening_, 2, 6);
    auto* bottom = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(chkprintdate_), static_cast<QWidget*>(chkprintpage_),
                       static_cast<QWidget*>(chkTFormat_), static_cast<QWidget*>(chkSummary_)})
        bottom->addWidget(w);
    bottom->addStretch();
    bottom->addWidget(txtDrTotal_);
    bottom->addWidget(txtCrTotal_);
    bottom->addWidget(new QLabel("Closing Bal.", this));
    bottom->addWidget(txtClosing_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(ssQuickLedger_, 1);
    all->addLayout(bottom);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5800)});

    // The three hooks get their working defaults here, so a test replaces them after construction.
    showLookup = [](zrlookup& d) { d.exec(); };
    runReport = RunReportShowingFailure;
    openVoucher = [this](const std::string& number, const std::string& type) {
        // The main window is looked up at each call, not when the screen is built; outside a zrmdi
        // window the call does nothing.
        if (zrmdi* window = zrmdi::Of(this))
            DocNoScheme::OpenVoucherByNumber(g_, window->VoucherOpeners(), number, type);
    };
    // textChanged also fires when code sets or clears the box, so Lookup and AccountLeft switch
    // the Refresh button through here too. Text of blanks alone counts as empty.
    connect(txtaccount_, &QLineEdit::textChanged, this, Guard([this](const QString& text) {
        cmdDisplayQL_->setEnabled(!text.trimmed().isEmpty());
    }));
    txtaccount_->installEventFilter(this);
    SetInsertLookupHint(txtaccount_, kInsertListsHint);
    connect(cmdLkupCode_, &QPushButton::clicked, this, Guard([this] { Lookup(); }));
    connect(cmdDisplayQL_, &QPushButton::clicked, this, Guard([this] { Refresh(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(cmdCloseQL, &QPushButton::clicked, this, Guard([this] { close(); }));
    // A plain workspace window has no default or cancel button of its own:
    // Enter refreshes and Escape closes, as on the screen's dialog form.
    SetScreenButtons(*this, cmdDisplayQL_, cmdCloseQL);
    // Model rows count from 0 and OpenRow from 1, so a double click on the first line calls
    // OpenRow(1).
    connect(ssQuickLedger_, &QAbstractItemView::doubleClicked, this,
            Guard([this](const QModelIndex& index) { OpenRow(index.row() + 1); }));
    // Row 0 stands for the heading, whichever column was double clicked.
    connect(ssQuickLedger_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            Guard([this](int) { OpenRow(0); }));

    // Runs after the buttons and connections exist, because it works on the buttons' enabled state
    // and, through the account box, on the textChanged connection.
    if (g.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"E", cmdDisplayQL_}, "E");
            controls.Add({"P", cmdPrint_}, "P");
            ApplyFormControls(g_, controls, "R0106", SystemDatabasePassword());
            if (!cmdDisplayQL_->isEnabled()) {
                // The box and the lookup go off with the Refresh button: new text from either
                // would fire textChanged and enable that button again.
                txtaccount_->setEnabled(false);
                cmdLkupCode_->setEnabled(false);
            }
            // The right to print is read from the button before it is switched off again to wait
            // for a refresh. Swapping these two lines would leave mayPrint_ false for everybody.
            mayPrint_ = cmdPrint_->isEnabled();
            cmdPrint_->setEnabled(false);
        });
    }
}

// Left to QWidget's destructor, the child view would outlive grid_, since members are destroyed
// before the base class deletes the children. Deleting it here also takes it off the parent's
// list, so it is not deleted twice.
frmQuickLedger::~frmQuickLedger() {
    // The view observes the grid: it goes first.
    delete ssQuickLedger_;
}

bool frmQuickLedger::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtaccount_) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        RunGuarded([this] { Lookup(); });
        // Returning true consumes the key, so the line edit never handles Insert itself. Focus
        // events are passed on below, as the box needs them for its own work.
        return true;
    }
    // Leaving compares the code with what the box held when it was entered.
    if (event->type() == QEvent::FocusIn) remembered_ = txtaccount_->text().toStdString();
    else if (LeavesTheBox(*event)) RunGuarded([this] { AccountLeft(); });
    return QWidget::eventFilter(watched, event);
}

void frmQuickLedger::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceInCornerOnce(*this, placed_);
}

// Trims and capitalises the code, then looks up its title only when it differs from remembered_.
// Typing "ab12 " puts "AB12" in the box and compares that.
void frmQuickLedger::AccountLeft() {
    for (QLineEdit* box : {txtClosing_, txtOpening_, txtCrTotal_, txtDrTotal_}) box->clear();
    const std::string code(TrimBlanks(txtaccount_->text().toStdString()));
    if (code.empty()) {
        txtaccountname_->clear();
        grid_->SetMaxRows(0);
        cmdPrint_->setEnabled(false);
        remembered_.clear();
        return;
    }
    txtaccount_->setText(QString::fromStdString(ToUpperAscii(code)));
    // An unchanged code keeps the rows, the name and the Print button, and costs no title lookup.
    if (ToUpperAscii(code) == remembered_) return;
    // Stored before the title is looked up, so another leave event with the same text ends at the
    // comparison above.
    remembered_ = ToUpperAscii(code);
    cmdPrint_->setEnabled(false);
    grid_->SetMaxRows(0);
    if (auto title = rules_.AccountTitle(code)) {
        txtaccountname_->setText(QString::fromStdString(*title));
        return;
    }
    ShowMessage("Account No. Not Valid", Icon::None);
    // Emptying the box disables the Refresh button through textChanged; remembered_ is emptied
    // below to agree with it.
    txtaccount_->clear();
    txtaccountname_->clear();
    remembered_.clear();
}

void frmQuickLedger::Lookup() {
    const LookupChoice chosen =
        RunCodeNameLookup(g_, QuickLedgerRules::AccountLookup(), SystemDatabasePassword(), this, showLookup);
    // An empty code means nothing was chosen, and the screen stays as it was.
    if (chosen.code.empty()) return;
    txtaccount_->setText(QString::fromStdString(chosen.code));
    txtaccountname_->setText(QString::fromStdString(chosen.name));
    // Leaving the box with this code, when it is in capitals, then counts as no change, and the
    // title is not looked up again.
    remembered_ = chosen.code;
    // The rows shown belong to the account before, so they go, and Print waits for the next
    // Refresh.
    grid_->SetMaxRows(0);
    cmdPrint_->setEnabled(false);
}

// The grid, the figures and the Print button are not touched until rules_.Refresh has returned, so
// an exception there leaves them as they were.
void frmQuickLedger::Refresh() {
    const std::string code(TrimBlanks(txtaccount_->text().toStdString()));
    if (code.empty()) {
        ShowMessage("Please select a valid ledger account.", Icon::Information);
        txtaccount_->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on every way out, an exception included.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // A combo box without a selection has index -1; std::max turns that into 0, "contains", so the
    // cast never gets a negative value.
    const QuickLedgerView view =
        rules_.Refresh(ToUpperAscii(code), FromQ(txtFromDate_->date()), FromQ(txtToDate_->date()),
                       chkConsolidated_->isChecked(), static_cast<NarrationMatch>(std::max(0, cmbOpr_->currentIndex())),
                       txtCriteria_->text().toStdString(), [window = zrmdi::Of(this)](const std::string& text) {
                           if (window) window->SetStatusText(QString::fromStdString(text));
                       });
    txtOpening_->setText(QString::fromStdString(QuickLedgerRules::BalanceText(view.opening)));
    grid_->SetRedraw(false);
    grid_->SetMaxRows(static_cast<int>(view.lines.size()));
    // Rebuilt together with the rows: the type of grid row n is at rowTypes_[n - 1], which OpenRow
    // relies on.
    rowTypes_.clear();
    int row = 1;
    for (const auto& line : view.lines) {
        rowTypes_.push_back(line.voucherType);
        grid_->SetText(1, row, line.date, GridModel::Notify::No);
        grid_->SetText(2, row, line.voucher, GridModel::Notify::No);
        grid_->SetText(3, row, line.narration, GridModel::Notify::No);
        // Debit and credit are optional values: an absent one leaves its cell empty, while a zero
        // that is present is still formatted.
        grid_->SetText(4, row, line.debit ? FormatNumber(*line.debit, "0.00") : "", GridModel::Notify::No);
        grid_->SetText(5, row, line.credit ? FormatNumber(*line.credit, "0.00") : "", GridModel::Notify::No);
        ++row;
    }
    grid_->SetRedraw(true);
    // A long narration shows whole, on as many lines as it needs.
    ssQuickLedger_->resizeRowsToContents();
    txtClosing_->setText(QString::fromStdString(QuickLedgerRules::BalanceText(view.closing)));
    txtDrTotal_->setText(QString::fromStdString(FormatNumber(view.debitTotal, "0.00")));
    txtCrTotal_->setText(QString::fromStdString(FormatNumber(view.creditTotal, "0.00")));
    cmdPrint_->setEnabled(mayPrint_);
}

void frmQuickLedger::Print() {
    QuickLedgerPrint p;
    p.from = FromQ(txtFromDate_->date());
    p.to = FromQ(txtToDate_->date());
    p.printDate = chkprintdate_->isChecked();
    p.printPage = chkprintpage_->isChecked();
    p.tFormat = chkTFormat_->isChecked();
    p.summary = chkSummary_->isChecked();
    ReportRequest report;
    rules_.PrepareReport(p, report);
    report.SetDestination(ReportDestination::Window);
    report.SetWindowMaximized(true);
    SetDefaultPrinter(report);
    // Print can be called without the button, so the request carries the right to print as well.
    report.SetPrintAllowed(mayPrint_);
    runReport(report);
}

void frmQuickLedger::OpenRow(int row) {
    // A row outside 1 to MaxRows, the heading's 0 included, sends the word "Voucher" with an empty
    // type. AccountLeft and Lookup empty the grid but leave rowTypes_ filled; with MaxRows at 0
    // this test keeps those old types from being read.
    if (row < 1 || row > grid_->MaxRows()) {
        openVoucher("Voucher", {});
        return;
    }
    const auto at = static_cast<std::size_t>(row - 1);
    // The grid is reachable from outside through Grid(), so it may hold more rows than rowTypes_;
    // such a row is opened with an empty type.
    openVoucher(grid_->Text(2, row), at < rowTypes_.size() ? rowTypes_[at] : std::string());
}

}  // namespace veltrano
