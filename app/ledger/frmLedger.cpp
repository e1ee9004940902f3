/*
 * Builds one screen that serves as ledger, trial balance or schedule by showing, hiding and
 * relabelling the same controls for the mode that rules_ reports. Preparing hands the picked
 * accounts and the period to rules_. Each output then makes sure something is prepared, fills a
 * ReportRequest from the choices on the screen, sets a destination and passes the request to
 * runReport. The window output also leaves its printer in three fields that the printer output
 * reads later.
 */
#include "app/ledger/frmLedger.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/accounts/AccountReports.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/ledger/LedgerRules.h"
#include "app/ledger/frmAccountPicker.h"
#include "app/shell/MainWindow.h"
#include "app/shell/clsFormControl.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/ConfigFolders.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MdiScreen.h"

namespace veltrano {

namespace {

QDate ToQ(const Date& d) { return QDate(d.Year(), d.Month(), d.Day()); }
// The result of FromParts is dereferenced unchecked, so d must be a valid date. The callers here
// pass QDateEdit dates, and such a box holds a valid date at all times.
Date FromQ(const QDate& d) { return *Date::FromParts(d.year(), d.month(), d.day()); }

QDateEdit* DateBox(QWidget* parent, const char* name, const Date& value) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat("dd/MM/yyyy");
    box->setCalendarPopup(true);
    box->setDate(ToQ(value));
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, bool ticked) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setChecked(ticked);
    return c;
}

// The working date: today inside the open year, else the year's last day.
Date WorkingDate(const ZRGBL& g) { return DocNoScheme::DefaultReportDate(g, Date::Today()); }

}  // namespace

frmLedger::frmLedger(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g), rules_(g) {
    setObjectName("Ledger");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(rules_.Caption()));
    const LedgerMode mode = rules_.Mode();

    picker_ = new frmAccountPicker(CompanyDbOf(g), true, this);
    cmdledger_ = Button(this, "cmdledger", QString::fromStdString(rules_.ButtonCaption()));
    cmdonscreen_ = Button(this, "cmdonscreen", "&Window");
    cmdtoprinter_ = Button(this, "cmdtoprinter", "&Printer");
    cmdtofile_ = Button(this, "cmdtofile", "&File");
    cmdClose_ = Button(this, "cmdClose", "E&xit");
    cmbtofile_ = new QComboBox(this);
    cmbtofile_->setObjectName("cmbtofile");
    // The position in this list is what ToFile() hands to ApplyExportFormat, so the entries must
    // stay in the order ExportFormatNames gives.
    for (const auto& name : ExportFormatNames()) cmbtofile_->addItem(QString::fromStdString(name));
    cmbtofile_->setCurrentIndex(2);  // Text
    lblwidth_ = new QLabel(mode == LedgerMode::TrialBalance ? "132 Columns" : "80 Columns", this);
    lblwidth_->setObjectName("lblwidth");

    fradate_ = new QGroupBox(mode == LedgerMode::Schedule ? "Criteria" : "Date", this);
    fradate_->setObjectName("fradate");
    const Date working = WorkingDate(g);
    // The index is the meaning Period() reads: 0 is All, 1 a single date, 2 a range. In the
    // schedule, option 1 is labelled Upto but still comes out as PeriodOption::For.
    const char* options[] = {"&All", mode == LedgerMode::Schedule ? "Upto" : "F&or", "Fro&m"};
    for (int i = 0; i < 3; ++i) {
        // Sharing fradate_ as parent makes the three radio buttons exclude one another, so ticking
        // one clears the others without extra code.
        optdate_[i] = new QRadioButton(options[i], fradate_);
        optdate_[i]->setObjectName(QString("optdate(%1)").arg(i));
    }
    txtForDate_ = DateBox(fradate_, "txtForDate", working);
    txtFromDate_ = DateBox(fradate_, "txtFromDate", g.gFYFrom);
    txtToDate_ = DateBox(fradate_, "txtToDate", working);
    auto* lblTo = new QLabel("To", fradate_);
    auto* dates = new QGridLayout(fradate_);
    dates->addWidget(optdate_[0], 0, 0);
    dates->addWidget(optdate_[1], 1, 0);
    dates->addWidget(txtForDate_, 1, 1);
    dates->addWidget(optdate_[2], 2, 0);
    dates->addWidget(txtFromDate_, 2, 1);
    dates->addWidget(lblTo, 2, 2);
    dates->addWidget(txtToDate_, 2, 3);

    txtTitle_ = new QLineEdit("Account Balances", this);
    txtTitle_->setObjectName("txtTitle");
    cmbCrDr_ = new QComboBox(this);
    cmbCrDr_->setObjectName("cmbCrDr");
    cmbCrDr_->addItems({"Cr. Only", "Dr. Only", "Both"});
    cmbCrDr_->setCurrentIndex(0);
    txtSchedule_ = new QLineEdit(this);
    txtSchedule_->setObjectName("txtSchedule");
    auto* lblTitle = new QLabel("Title", this);
    auto* lblSch = new QLabel("Schedule", this);
    lblSch->setObjectName("lblSch");

    chkprintdate_ = Check(this, "chkprintdate", "Print &Date", true);
    chkprintpage_ = Check(this, "chkprintpage", "Print &Page No.", true);
    chkConsolidated_ = Check(this, "chkConsolidated", "Consolidated  Vouchers", true);
    chkNarration_ = Check(this, "chkNarration", "Narration", true);
    chkEachOnNewPage_ = Check(this, "chkEachOnNewPage", "Each Ledger on New Page", true);
    chkTFormat_ = Check(this, "chkTFormat", "T-Format", false);
    chkSummary_ = Check(this, "chkSummary", "Summary", false);

    const bool ledger = mode == LedgerMode::Ledger;
    // Hiding a box leaves its tick alone. In the trial balance and the schedule these three stay
    // ticked, and Prepare() and Output() still read them as true.
    for (QWidget* w : {static_cast<QWidget*>(chkConsolidated_), static_cast<QWidget*>(chkNarration_),
                       static_cast<QWidget*>(chkEachOnNewPage_)})
        w->setVisible(ledger);
    const bool tForm = ledger && g.IsSwitchOn("LEDGER", "TFORMLEDGER");
    chkTFormat_->setVisible(tForm);
    chkTFormat_->setChecked(tForm);
    chkSummary_->setVisible(ledger && g.IsSwitchOn("LEDGER", "LEDGERSUMMARY"));
    chkSummary_->setChecked(false);
    const bool schedule = mode == LedgerMode::Schedule;
    for (QWidget* w : {static_cast<QWidget*>(txtTitle_), static_cast<QWidget*>(lblTitle),
                       static_cast<QWidget*>(cmbCrDr_), static_cast<QWidget*>(txtSchedule_),
                       static_cast<QWidget*>(lblSch)})
        w->setVisible(schedule);
    // The schedule keeps just the single date, so its option must be ticked here; otherwise
    // Period() would find neither option 0 nor 1 ticked and return FromTo with the hidden dates.
    if (schedule) {
        for (QWidget* w : {static_cast<QWidget*>(optdate_[0]), static_cast<QWidget*>(optdate_[2]),
                           static_cast<QWidget*>(txtFromDate_), static_cast<QWidget*>(txtToDate_),
                           static_cast<QWidget*>(lblTo)})
            w->hide();
        optdate_[1]->setChecked(true);
    } else {
        optdate_[0]->setChecked(true);
    }

    auto* options1 = new QGridLayout;
    options1->addWidget(lblTitle, 0, 0);
    options1->addWidget(txtTitle_, 0, 1);
    options1->addWidget(cmbCrDr_, 1, 1);
    options1->addWidget(lblSch, 2, 0);
    options1->addWidget(txtSchedule_, 2, 1);
    int row = 3;
    for (QCheckBox* c : {chkprintdate_, chkprintpage_, chkConsolidated_, chkNarration_, chkEachOnNewPage_,
                         chkTFormat_, chkSummary_})
        options1->addWidget(c, row++, 0, 1, 2);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel("File &Type :", this));
    fileRow->addWidget(cmbtofile_, 1);
    fileRow->addWidget(lblwidth_);
    auto* right = new QVBoxLayout;
    right->addWidget(fradate_);
    right->addLayout(options1);
    right->addLayout(fileRow);
    right->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(picker_, 3);
    middle->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdledger_, cmdonscreen_, cmdtoprinter_, cmdtofile_, cmdClose_}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addLayout(middle, 1);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5800)});

    runReport = RunReportShowingFailure;
    // This button prepares on every click, which is how changed accounts, dates or consolidation
    // reach the prepared data. The output buttons prepare only when nothing is prepared yet.
    connect(cmdledger_, &QPushButton::clicked, this, Guard([this] { Prepare(); }));
    connect(cmdonscreen_, &QPushButton::clicked, this, Guard([this] { ToWindow(); }));
    connect(cmdtoprinter_, &QPushButton::clicked, this, Guard([this] { ToPrinter(); }));
    connect(cmdtofile_, &QPushButton::clicked, this, Guard([this] { ToFile(); }));
    connect(cmdClose_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(chkSummary_, &QCheckBox::toggled, this, Guard([this](bool on) { SummaryClicked(on); }));

    if (g.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"E", cmdledger_}, "E");
            controls.Add({"I", cmdonscreen_}, "I");
            controls.Add({"P", cmdtoprinter_}, "P");
            controls.Add({"P", cmdtofile_}, "FP");
            // This entry takes the address of a flag in place of a button. ToWindow() passes that
            // flag to the report, so the right also governs the viewer.
            controls.Add({"P", &printAllowed_}, "PV");
            ApplyFormControls(g_, controls, rules_.ProgramId(), SystemDatabasePassword());
        });
    }
}

frmLedger::~frmLedger() = default;

LedgerPeriod frmLedger::Period() const {
    LedgerPeriod p;
    // Option 1 is tested first, then 0, and whatever is left counts as a range. The three dates
    // are filled in whichever option is ticked, so a reader must go by the option to know which of
    // them apply.
    p.option = optdate_[1]->isChecked() ? PeriodOption::For
               : optdate_[0]->isChecked() ? PeriodOption::All : PeriodOption::FromTo;
    p.forDate = FromQ(txtForDate_->date());
    p.fromDate = FromQ(txtFromDate_->date());
    p.toDate = FromQ(txtToDate_->date());
    return p;
}

LedgerOutput frmLedger::Output() const {
    LedgerOutput o;
    o.period = Period();
    o.printDate = chkprintdate_->isChecked();
    o.printPage = chkprintpage_->isChecked();
    o.eachOnNewPage = chkEachOnNewPage_->isChecked();
    o.narration = chkNarration_->isChecked();
    o.tFormat = chkTFormat_->isChecked();
    o.summary = chkSummary_->isChecked();
    o.title = txtTitle_->text().toStdString();
    o.schedule = txtSchedule_->text().toStdString();
    // The list order must match ScheduleSide: Cr. Only gives 0, Dr. Only 1 and Both 2. A combo box
    // with nothing selected reports -1, which the max turns into 0, so the cast gets no negative
    // value.
    o.side = static_cast<ScheduleSide>(std::max(0, cmbCrDr_->currentIndex()));
    return o;
}

bool frmLedger::Prepare() {
    zrmdi* window = zrmdi::Of(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor takes the cursor back on each way out, an exception from rules_ included. Qt
    // stacks override cursors, so every set needs its restore or the wait cursor would stay.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // Accounts, period and consolidation are all that the preparation takes from the screen.
    // Narration, T-Format, title and the print choices are read by Output() at each output, so the
    // next one picks them up as they stand.
    return rules_.Prepare(picker_->ChosenAccounts(), Period(), chkConsolidated_->isChecked(),
                          [window](const std::string& s) {
                              if (window) window->SetStatusText(QString::fromStdString(s));
                          });
}

// The || stops at existing work, so the accounts are read and rules_ runs only when needed. A
// refused Prepare() gives false, and the caller ends without output.
bool frmLedger::EnsurePrepared() { return rules_.Prepared() || Prepare(); }

void frmLedger::ToWindow() {
    if (!EnsurePrepared()) return;
    ReportRequest report;
    rules_.PrepareReport(Output(), report);
    report.SetDestination(ReportDestination::Window);
    report.SetWindowTitle(rules_.Caption());
    report.SetWindowMaximized(true);
    // The order matters: SetDefaultPrinter works on the request first, and the three reads after
    // it keep the printer for a later ToPrinter() of this screen.
    SetDefaultPrinter(report);
    printerDriver_ = report.PrinterDriver();
    printerName_ = report.PrinterName();
    printerPort_ = report.PrinterPort();
    report.SetPrintAllowed(printAllowed_);
    runReport(report);
}

void frmLedger::ToPrinter() {
    if (!EnsurePrepared()) return;
    ReportRequest report;
    rules_.PrepareReport(Output(), report);
    report.SetDestination(ReportDestination::Printer);
    report.SetPrinter(printerDriver_, printerName_, printerPort_);
    runReport(report);
}

void frmLedger::ToFile() {
    // Preparing comes before the dialog, so a refused preparation never asks for a file name. The
    // report is built after the dialog, so a cancel leaves nothing half made.
    if (!EnsurePrepared()) return;
    FileRequest request;
    request.title = "Select Output File Name";
    request.filter = "All (*);;Text (*.TXT)";
    request.startPath = DataFolder().string();
    const std::optional<std::string> file = CurrentPrompt().SaveFile(request);
    if (!file) return;  // cancelled: no message
    ReportRequest report;
    rules_.PrepareReport(Output(), report);
    report.SetDestination(ReportDestination::File);
    report.SetPrintFileName(*file);
    ApplyExportFormat(cmbtofile_->currentIndex(), report);
    runReport(report);
}

void frmLedger::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceInCornerOnce(*this, placed_);
}

// Runs on ticking and on unticking. Ticking clears Consolidated, Narration and T-Format; unticking
// ticks the first two again but leaves T-Format clear, even where the screen opened with it
// ticked.
void frmLedger::SummaryClicked(bool on) {
    chkConsolidated_->setChecked(!on);
    chkNarration_->setChecked(!on);
    chkTFormat_->setChecked(false);
}

}  // namespace veltrano
