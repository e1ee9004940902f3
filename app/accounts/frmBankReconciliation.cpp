/*
 * Lists the book lines of a bank account, lets them be marked as cleared by hand or matched
 * against a loaded statement, and saves or reports them. The handlers copy the boxes into rules_,
 * call a rule and show the outcome from rules_.Rows(); grid row r stands for element r - 1 of that
 * list, so the two must keep the same order. Edits in the grid go the other way through
 * BookCellChanged, which filling_ silences while the code itself writes cells. RunMatching and
 * UpdateBook work on the same rows in memory, and Save hands them to the rules to be stored.
 */
#include "app/accounts/frmBankReconciliation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/accounts/BankAccounts.h"
#include "app/accounts/VoucherDialogs.h"
#include "app/core/ZRGBL.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/clsFormControl.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"
#include "platform/ui/WholeTextOnFocus.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The date must be valid, since the optional from FromParts is dereferenced without a test. The
// callers pass the date of a QDateEdit, which holds a valid date at all times.
Date FromQDate(const QDate& d) { return *Date::FromParts(d.year(), d.month(), d.day()); }
QDate ToQDate(const Date& d) { return QDate(d.Year(), d.Month(), d.Day()); }

QDateEdit* DateBox(QWidget* parent, const char* name) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat("dd/MM/yyyy");
    box->setCalendarPopup(true);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

std::string Amount(double v) { return FormatNumber(v, "0.00"); }

// A typed clearing date: "dd/MM/yy" or "dd/MM/yyyy", from 1 January 1990
// to 31 December 2100 as the cell takes them.
std::optional<Date> TypedDate(std::string_view text) {
    // The first pattern that fits wins, and the short one is tried only when the long one fails. A
    // year out of range gives the same empty result as text that is no date: "31/12/1989" parses,
    // but 1989 is below 1990, so nullopt comes back and the caller needs just one message for both
    // cases.
    auto d = ParseDate(text, kDatePattern);
    if (!d) d = ParseDate(text, kShortDatePattern);
    if (d && (d->Year() < 1990 || d->Year() > 2100)) return std::nullopt;
    return d;
}

// These stand in the order of the rows of the column settings grid. ReadColumns passes rows 1 to 5
// to StatementColumns by position, so a change of order here needs the same change there.
const char* const kFieldNames[] = {"Txn Date", "Particulars", "Instrument No.", "Dr. Amt.", "Cr. Amt."};

}  // namespace

frmBankReconciliation::frmBankReconciliation(ZRGBL& g, QWidget* parent)
    : frmBankReconciliation(g, Date::Today(), parent) {}

frmBankReconciliation::frmBankReconciliation(ZRGBL& g, const Date& today, QWidget* parent)
    : ScreenFrame(kBankRecoCaption, parent), g_(g), rules_(g, today) {
    setObjectName("frmBankReconciliation");
    SetCaptionSuffix(FormMode::Inquiry, "");
    SwitchMode(FormMode::Inquiry);
    // The default runner shows a message only when the outcome tests false. Report calls whatever
    // this member holds at that moment, so a replacement takes effect at the next press.
    runReport = [](ReportRequest& r) {
        const ReportOutcome outcome = r.Run();
        if (!outcome) ShowMessage(outcome.message, Icon::Information);
    };
    Build();
    // Build must have run by now, as the entries below take the addresses of its buttons. With
    // security off the block is skipped, and printAllowed_ keeps its initial true.
    if (g_.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"N", cmdSave_}, "N");
            controls.Add({"I", cmdDisplay_}, "I");
            controls.Add({"N", cmdRunAutoReco_}, "AN");
            controls.Add({"P", cmdReport_}, "P");
            // This entry points to a bool instead of a button: the right is written into
            // printAllowed_, and Report passes it on with the request.
            controls.Add({"P", &printAllowed_}, "PV");
            ApplyFormControls(g_, controls, kBankRecoProgramId, SystemDatabasePassword());
        });
    }
}

// The models are members, and members are destroyed before the QWidget base deletes its child
// widgets. Left to their parent tabs, the views would therefore outlive the models. Deleting a
// child also takes it off its parent's list, so it is not deleted a second time.
frmBankReconciliation::~frmBankReconciliation() {
    // The views observe the models: they go first.
    delete ssTransactions_;
    delete ssBankStmt_;
    delete ssColSettings_;
}

// Runs once from the constructor. It makes the three tabs, fills the fixed parts of the grids,
// puts the default dates into the boxes and connects the signals last.
void frmBankReconciliation::Build() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabBankReco");

    // Criteria.
    auto* criteria = new QWidget(tabs_);
    txtaccount_ = new QLineEdit(criteria);
    txtaccount_->setObjectName("txtaccount");
    txtaccount_->setMaxLength(7);
    auto* lookup = Button(criteria, "cmdlkupcode0", "...");
    txtaccountname_ = new QLineEdit(criteria);
    txtaccountname_->setObjectName("txtaccountname");
    txtaccountname_->setReadOnly(true);
    txtaccountname_->setMaxLength(100);
    txtBalance_ = new QLineEdit("0.00", criteria);
    txtBalance_->setObjectName("txtBalance");
    txtBalance_->setReadOnly(true);
    txtBalance_->setAlignment(Qt::AlignRight);
    txtFrom_ = DateBox(criteria, "txtFrom");
    txtTo_ = DateBox(criteria, "txtTo");
    cmbDW_ = new QComboBox(criteria);
    cmbDW_->setObjectName("cmbDW");
    // ReadBoxes casts the index of this list straight to BankTxnFilter, and that of the Clr Type
    // list to BankClearFilter. The entries must therefore stay in the order of those enums; index
    // 2, "Both", is the choice at the start.
    cmbDW_->addItems({"Cheque Payment", "Cheque Receipt", "Both"});
    cmbDW_->setCurrentIndex(2);
    cmbClrType_ = new QComboBox(criteria);
    cmbClrType_->setObjectName("cmbClrType");
    cmbClrType_->addItems({"All", "Cleared", "Uncleared"});
    cmbClrType_->setCurrentIndex(0);
    cmdDisplay_ = Button(criteria, "cmdDisplay", "&Display");
    cmdDisplay_->setDefault(true);
    auto* cl = new QGridLayout(criteria);
    cl->addWidget(new QLabel("&Bank", criteria), 0, 0);
    cl->addWidget(txtaccount_, 0, 1);
    cl->addWidget(lookup, 0, 2);
    cl->addWidget(txtaccountname_, 0, 3, 1, 3);
    cl->addWidget(new QLabel("Balance", criteria), 1, 0);
    cl->addWidget(txtBalance_, 1, 1);
    cl->addWidget(new QLabel("&From", criteria), 2, 0);
    cl->addWidget(txtFrom_, 2, 1);
    cl->addWidget(new QLabel("&To", criteria), 2, 2);
    cl->addWidget(txtTo_, 2, 3);
    cl->addWidget(new QLabel("Txn Type", criteria), 3, 0);
    cl->addWidget(cmbDW_, 3, 1);
    cl->addWidget(new QLabel("Clr Type", criteria), 3, 2);
    cl->addWidget(cmbClrType_, 3, 3);
    cl->addWidget(cmdDisplay_, 4, 3);
    cl->setRowStretch(5, 1);
    tabs_->addTab(criteria, "Criteria");

    // Book lines.
    auto* bookTab = new QWidget(tabs_);
    const char* headings[] = {"Date", "V. No.", "FY", "Sr. No.", "A/c No", "Particulars", "Chq #",
                              "Txn", "Cr. Amount", "Dr. Amount", "Total", "Clr", "Clr Date"};
    // Grid columns count from 1 and the array from 0, so column 12, kCleared, takes headings[11],
    // "Clr". The headings follow the order of the bcol enum. Its last two columns, kMarked and
    // kMarkDate, are not part of the grid until RunMatching widens it.
    for (int c = 1; c <= 13; ++c) book_.SetHeading(c, headings[c - 1]);
    // The lines are the books': only the clearing mark and its date take keys.
    book_.SetMode(GridMode::ComputedFigures);
    // Grey sets off the columns kDate to kTotal, which take no keys, from the two that do.
    for (int c = 1; c <= 11; ++c) book_.SetColors(c, kGridAll, std::nullopt, 0xD3D3D3);
    book_.SetLocked(bcol::kCleared, kGridAll, false);
    book_.SetLocked(bcol::kClearDate, kGridAll, false);
    book_.SetCellKind(bcol::kCleared, kGridAll, GridCellKind::CheckBox());
    // A plain text cell of ten characters, enough for dd/MM/yyyy. The text is checked in
    // BookCellChanged, which also takes the short form of the year.
    book_.SetCellKind(bcol::kClearDate, kGridAll, GridCellKind::Text(10));
    const std::pair<int, double> widths[] = {{bcol::kDate, 6.37}, {bcol::kCheque, 5}, {bcol::kCrAmount, 7.75},
                                             {bcol::kDrAmount, 7.75}, {bcol::kTotal, 8}, {bcol::kCleared, 2.5}};
    for (const auto& [c, w] : widths) book_.SetColumnWidth(c, w);
    book_.SetColumnHidden(bcol::kYear, true);
    // The check box starts unticked and sends no toggled signal for that, so the matching column
    // state is set by hand.
    ShowMoreDetails(false);
    book_.Events().change = [this](int col, int row) { RunGuarded([&] { BookCellChanged(col, row); }); };
    ssTransactions_ = new GridView(book_, bookTab);
    ssTransactions_->setObjectName("ssTransactions");
    chkShowMoreDetails_ = new QCheckBox("Show More Details", bookTab);
    chkShowMoreDetails_->setObjectName("chkShowMoreDetails");
    txtClearingDate_ = DateBox(bookTab, "txtClearingDate");
    cmdSave_ = Button(bookTab, "cmdSave", "&Save");
    cmdReport_ = Button(bookTab, "cmdReport", "&Report");
    auto* bl = new QVBoxLayout(bookTab);
    bl->addWidget(ssTransactions_, 1);
    auto* brow = new QHBoxLayout;
    brow->addWidget(chkShowMoreDetails_);
    brow->addWidget(new QLabel("Cl&earing Date", bookTab));
    brow->addWidget(txtClearingDate_);
    brow->addStretch();
    brow->addWidget(cmdSave_);
    brow->addWidget(cmdReport_);
    bl->addLayout(brow);
    tabs_->addTab(bookTab, "Bank Book Transaction");

    // Statement.
    auto* autoTab = new QWidget(tabs_);
    ssBankStmt_ = new GridView(statementGrid_, autoTab);
    ssBankStmt_->setObjectName("ssBankStmt");
    columns_.SetHeading(1, "Field Name");
    columns_.SetHeading(2, "Col #");
    columns_.SetLocked(1, kGridAll, true);
    columns_.SetCellKind(2, kGridAll, GridCellKind::Integer(0, 99));
    // The settings start with the statement's columns in the order of the field names, so
    // "Instrument No." is looked for in column 3 until the user types another number.
    for (int r = 1; r <= 5; ++r) {
        columns_.SetText(1, r, kFieldNames[r - 1], GridModel::Notify::No);
        columns_.SetText(2, r, std::to_string(r), GridModel::Notify::No);
    }
    ssColSettings_ = new GridView(columns_, autoTab);
    ssColSettings_->setObjectName("ssColSettings");
    auto* load = Button(autoTab, "cmdLoadBankStmt", "Load Bank Statement...");
    cmdRunAutoReco_ = Button(autoTab, "cmdRunAutoReco", "Run");
    auto* search = Button(autoTab, "cmdSearchAuto", "Search...");
    auto* update = Button(autoTab, "cmdUpdateAutoReco", "Update Bank Book");
    auto* al = new QHBoxLayout(autoTab);
    al->addWidget(ssBankStmt_, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(ssColSettings_, 1);
    for (QPushButton* b : {load, cmdRunAutoReco_, search, update}) side->addWidget(b);
    al->addLayout(side, 1);
    tabs_->addTab(autoTab, "Auto Reconciliation");

    chkPrintDate_ = new QCheckBox("Print Date", this);
    chkPrintDate_->setObjectName("chkPrintDate");
    chkPrintPage_ = new QCheckBox("Print Page No.", this);
    chkPrintPage_->setObjectName("chkPrintPage");
    auto* columnsLabel = new QLabel("80 Columns", this);
    columnsLabel->setStyleSheet("color: blue");
    auto* close = Button(this, "cmdClose", "&Close");
    SetCancelButton(close);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkPrintDate_);
    bottom->addWidget(chkPrintPage_);
    bottom->addWidget(columnsLabel);
    bottom->addStretch();
    bottom->addWidget(close);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabs_, 1);
    all->addLayout(bottom);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5800)});

    // The dates go in before the signals are connected. Otherwise the first setDate would run
    // PeriodChanged, which reads all three boxes and would replace the defaults in rules_ with the
    // start values of the boxes not yet set.
    txtFrom_->setDate(ToQDate(rules_.from));
    txtTo_->setDate(ToQDate(rules_.to));
    txtClearingDate_->setDate(ToQDate(rules_.clearingDate));

    connect(cmdDisplay_, &QPushButton::clicked, this, Guard([this] { Display(); }));
    connect(cmdSave_, &QPushButton::clicked, this, Guard([this] { Save(); }));
    connect(cmdReport_, &QPushButton::clicked, this, Guard([this] { Report(); }));
    connect(load, &QPushButton::clicked, this, Guard([this] { LoadStatement(); }));
    connect(cmdRunAutoReco_, &QPushButton::clicked, this, Guard([this] { RunMatching(); }));
    connect(search, &QPushButton::clicked, this, Guard([this] { Search(); }));
    connect(update, &QPushButton::clicked, this, Guard([this] { UpdateBook(); }));
    connect(close, &QPushButton::clicked, this, Guard([this] { this->close(); }));
    connect(lookup, &QPushButton::clicked, this, Guard([this] { AccountLookup(); }));
    // Insert in the account box presses its lookup button.
    auto* insert = new QShortcut(QKeySequence(Qt::Key_Insert), txtaccount_);
    // The shortcut works only while the account box itself has the focus, so Insert keeps its
    // meaning in the grids and other boxes.
    insert->setContext(Qt::WidgetShortcut);
    connect(insert, &QShortcut::activated, lookup, &QPushButton::click);
    SetInsertLookupHint(txtaccount_, kInsertListsHint);
    // The box has no help text of its own: entering it empties the panel.
    SetHelpTagText(txtaccount_, QString());
    SelectWholeTextOnFocus(this, {txtaccount_});
    // The Clearing Date box follows the period, so a tick never proposes a
    // day before From or after To.
    for (QDateEdit* box : {txtFrom_, txtTo_})
        connect(box, &QDateEdit::dateChanged, this, Guard([this](const QDate&) { PeriodChanged(); }));
    connect(chkShowMoreDetails_, &QCheckBox::toggled, this, Guard([this](bool on) { ShowMoreDetails(on); }));
    // editingFinished comes on Enter as well as on loss of focus, so the account is also checked
    // when Enter is pressed in the box.
    connect(txtaccount_, &QLineEdit::editingFinished, this, Guard([this] { AccountLeft(); }));
    // textEdited is sent for the user's typing but not for setText, so the account name is not
    // wiped when AccountLeft or AccountLookup writes the code.
    connect(txtaccount_, &QLineEdit::textEdited, this, Guard([this](const QString& text) {
                if (text.isEmpty()) txtaccountname_->clear();
            }));
}

// Has to run before a rule that depends on the criteria, since rules_ knows nothing of the
// widgets.
void frmBankReconciliation::ReadBoxes() {
    rules_.account = txtaccount_->text().toStdString();
    rules_.from = FromQDate(txtFrom_->date());
    rules_.to = FromQDate(txtTo_->date());
    rules_.clearingDate = FromQDate(txtClearingDate_->date());
    rules_.txnFilter = static_cast<BankTxnFilter>(cmbDW_->currentIndex());
    rules_.clearFilter = static_cast<BankClearFilter>(cmbClrType_->currentIndex());
}

// Takes over the three dates only, leaving the account and the two filters in rules_ as they were.
// Writing the clearing date box does not start another round, because only the From and To boxes
// are connected to this method.
void frmBankReconciliation::PeriodChanged() {
    rules_.from = FromQDate(txtFrom_->date());
    rules_.to = FromQDate(txtTo_->date());
    rules_.clearingDate = FromQDate(txtClearingDate_->date());
    if (rules_.KeepClearingDateInPeriod()) txtClearingDate_->setDate(ToQDate(rules_.clearingDate));
}

// The rule may change the code, the name and the balance, so all three boxes are written again
// from rules_.
void frmBankReconciliation::AccountLeft() {
    ReadBoxes();
    rules_.AccountLeft();
    txtaccount_->setText(Q(rules_.account));
    txtaccountname_->setText(Q(rules_.accountName));
    txtBalance_->setText(Q(rules_.balance));
    // If the rule leaves no rows, the grid has to be emptied as well. If rows remain, the grid
    // already shows them.
    if (rules_.Rows().empty()) ShowRows();
}

// Only the two boxes are filled here. The rules get the code with the next ReadBoxes, when the box
// is left or Display is pressed.
void frmBankReconciliation::AccountLookup() {
    std::string code, name;
    if (!voucher::PickCode(g_, BankAccountLookup(), this, code, name)) return;
    txtaccount_->setText(Q(code));
    txtaccountname_->setText(Q(name));
}

void frmBankReconciliation::Display() {
    WaitCursor wait;
    ReadBoxes();
    // The code as typed: the check runs when the box is left.
    rules_.account = txtaccount_->text().toStdString();
    rules_.Display();
    txtBalance_->setText(Q(rules_.balance));
    ShowRows();
}

// Writes just the cells that can change after a list is loaded: the clearing mark and date, and
// the matching result. The row r counts from 1 and must not exceed the number of rows, as the
// index is not tested.
void frmBankReconciliation::ShowRow(int r) {
    const BookRow& b = rules_.Rows()[static_cast<std::size_t>(r - 1)];
    const auto n = GridModel::Notify::No;
    book_.SetText(bcol::kCleared, r, b.cleared ? "1" : "0", n);
    book_.SetText(bcol::kClearDate, r, ShortDateText(b.clearingDate), n);
    // The two mark columns exist only once RunMatching has widened the grid from 13 to 15 columns;
    // before that there is no cell to write.
    if (book_.MaxCols() >= bcol::kMarkDate) {
        book_.SetText(bcol::kMarked, r, b.marked ? "Y" : "", n);
        // A marked row shows its statement date in the short form if the text can be read as a
        // date, and otherwise the text just as the statement gave it. An unmarked row shows
        // nothing.
        auto date = StatementDate(b.markDateText);
        book_.SetText(bcol::kMarkDate, r, b.marked ? (date ? ShortDateText(date) : b.markDateText) : "", n);
    }
}

// Refills the whole grid from the rules. It is cut to no rows before it grows to the new size, so
// that cells of the earlier list are not carried over. An empty list leaves the grid without rows.
void frmBankReconciliation::ShowRows() {
    filling_ = true;
    const auto& rows = rules_.Rows();
    book_.SetMaxRows(0);
    book_.SetMaxRows(static_cast<int>(rows.size()));
    const auto n = GridModel::Notify::No;
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        const BookRow& b = rows[static_cast<std::size_t>(r - 1)];
        book_.SetText(bcol::kDate, r, ShortDateText(b.date), n);
        book_.SetText(bcol::kVoucherNo, r, b.voucherNo, n);
        book_.SetText(bcol::kYear, r, std::to_string(b.year), n);
        book_.SetText(bcol::kEntryNo, r, std::to_string(b.entryNo), n);
        book_.SetText(bcol::kAccountNo, r, b.accountNo, n);
        book_.SetText(bcol::kParticulars, r, b.title, n);
        book_.SetText(bcol::kCheque, r, b.cheque, n);
        book_.SetText(bcol::kTxn, r, b.txnType, n);
        // An amount stands in one of the two columns and the other is blank: a credit of 500 gives
        // "500.00" under Cr. Amount and nothing under Dr. Amount.
        book_.SetText(bcol::kCrAmount, r, b.credit ? Amount(b.amount) : "", n);
        book_.SetText(bcol::kDrAmount, r, b.credit ? "" : Amount(b.amount), n);
        book_.SetText(bcol::kTotal, r, Amount(b.total), n);
        ShowRow(r);
    }
    filling_ = false;
}

// Shows or hides four detail columns. Particulars gives up part of its width for them, going from
// 22 to 17, and gets it back when they are hidden. Redraw is off meanwhile, so the steps are not
// seen one by one.
void frmBankReconciliation::ShowMoreDetails(bool on) {
    book_.SetRedraw(false);
    const std::pair<int, double> details[] = {
        {bcol::kVoucherNo, 5.375}, {bcol::kEntryNo, 2.875}, {bcol::kAccountNo, 5.875}, {bcol::kTxn, 3.125}};
    for (const auto& [c, w] : details) {
        book_.SetColumnHidden(c, !on);
        if (on) book_.SetColumnWidth(c, w);
    }
    book_.SetColumnWidth(bcol::kParticulars, on ? 17 : 22);
    book_.SetRedraw(true);
}

// Takes a user's edit into the rules. Changes made while filling_ is set are the code's own, and a
// row outside the list has no book line behind it; both are ignored, as are columns other than Clr
// and Clr Date.
void frmBankReconciliation::BookCellChanged(int col, int row) {
    if (filling_ || row < 1 || row > static_cast<int>(rules_.Rows().size())) return;
    if (col == bcol::kCleared) {
        // The date in the Clearing Date box goes along with the tick, as the date the rule can
        // give to the row.
        rules_.ClearedEdited(row - 1, book_.Text(col, row) == "1", FromQDate(txtClearingDate_->date()));
    } else if (col == bcol::kClearDate) {
        const std::string text(TrimBlanks(book_.Text(col, row)));
        // A blank cell is a valid entry and takes the date away, unlike text that cannot be read
        // as a date.
        if (text.empty()) {
            rules_.ClearingDateEdited(row - 1, std::nullopt);
        } else if (auto date = TypedDate(text)) {
            rules_.ClearingDateEdited(row - 1, date);
        } else {
            // No rule is called for a bad date. The loop below then writes the stored date back
            // over what was typed.
            ShowMessage("Please Enter A Valid Date.", Icon::Information);
        }
    } else {
        return;
    }
    filling_ = true;
    // All rows are shown again, not just the edited one, so a row that the rule changed along with
    // it is up to date too. filling_ keeps these writes from coming back here as edits.
    for (int r = 1; r <= static_cast<int>(rules_.Rows().size()); ++r) ShowRow(r);
    filling_ = false;
}

void frmBankReconciliation::Save() {
    WaitCursor wait;
    zrmdi* window = zrmdi::Of(this);
    // The rules report their progress through this function. It does nothing when the screen is
    // not inside a main window, where zrmdi::Of gives null.
    const auto status = [window](const std::string& text) {
        if (window) window->SetStatusText(QString::fromStdString(text));
    };
    // A failed save has said why; the job is over all the same.
    const bool saved = rules_.Save(status);
    if (!saved) status("Ready");
    ShowRows();
    // The clearing dates are stored: closing now loses nothing.
    if (saved) MarkSaved();
}

void frmBankReconciliation::Report() {
    WaitCursor wait;
    ReadBoxes();
    ReportRequest report;
    // When the request cannot be prepared, nothing is run. The criteria were read just before, so
    // the report follows the boxes as they stand, even if Display was not pressed after a change.
    if (!rules_.PrepareReport(report, chkPrintDate_->isChecked(), chkPrintPage_->isChecked())) return;
    report.SetDestination(ReportDestination::Window);
    report.SetPrintAllowed(printAllowed_);
    runReport(report);
}

void frmBankReconciliation::LoadStatement() {
    const auto path = CurrentPrompt().OpenFile({"Select Bank Statement File", "Tab Seperated (*.txt)", ""});
    if (!path || TrimBlanks(*path).empty()) return;
    try {
        // statement_ is assigned only after the whole file has been read. If reading throws, the
        // earlier statement stays in memory and in its grid.
        statement_ = ReadStatementFile(*path);
    } catch (const Error& e) {
        ShowMessage("Error Number : " + std::to_string(e.Number()) + "\n" + FailureText(e), Icon::Information);
        return;
    }
    ShowStatement();
}

// Once there are results, the grid gets one more column than the statement: six fields make seven
// columns, with the result in column 7. results runs parallel to rows, so if it is not empty it
// needs an entry for each row. Field counts rows from 0 and columns from 1.
void frmBankReconciliation::ShowStatement() {
    const int width = statement_.width + (statement_.results.empty() ? 0 : 1);
    statementGrid_.SetMaxRows(0);
    statementGrid_.SetMaxCols(width);
    statementGrid_.SetMaxRows(static_cast<int>(statement_.rows.size()));
    for (std::size_t i = 0; i < statement_.rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        for (int c = 1; c <= statement_.width; ++c)
            statementGrid_.SetText(c, r, statement_.Field(i, c), GridModel::Notify::No);
        if (!statement_.results.empty())
            statementGrid_.SetText(width, r, statement_.results[i], GridModel::Notify::No);
    }
}

// The settings are read afresh for each Run and Search, so an edited column number counts from the
// next press.
StatementColumns frmBankReconciliation::ReadColumns() const {
    auto col = [this](int row) { return static_cast<int>(Val(columns_.Text(2, row))); };
    return StatementColumns{col(1), col(2), col(3), col(4), col(5)};
}

void frmBankReconciliation::RunMatching() {
    // The grid is widened first, because ShowRow leaves out the mark columns while they do not
    // exist. It stays that wide afterwards.
    book_.SetMaxCols(bcol::kMarkDate);
    StatementMatcher matcher(rules_.Rows());
    // The callback puts a running number into the button's caption, such as "Run (12)"; the plain
    // caption returns after the run. Both grids are then refilled, since the run may add results
    // to the statement and marks to the book rows.
    matcher.Run(statement_, ReadColumns(),
                [this](int i) { cmdRunAutoReco_->setText("Run (" + QString::number(i) + ")"); });
    cmdRunAutoReco_->setText("Run");
    ShowStatement();
    ShowRows();
}

void frmBankReconciliation::Search() {
    InputAnswer answer =
        CurrentPrompt().Input("Please enter the search string", "Search In Bank Statement", "");
    // Cancelling counts as an empty search text; the search is still called with it.
    if (answer.cancelled) answer.text.clear();
    const StatementColumns columns = ReadColumns();
    // SearchStatement reports rows counted from 0 and the grid counts from 1, so row 0 becomes
    // grid row 1. The cursor goes to the date column, whichever field matched.
    SearchStatement(statement_, columns, answer.text,
                    [&](int row) { statementGrid_.SetActiveCell(columns.date, row + 1); });
}

// The update is given only the row list in memory; writing to the books goes through Save.
void frmBankReconciliation::UpdateBook() {
    UpdateBankBook(rules_.Rows());
    ShowRows();
}

}  // namespace veltrano
