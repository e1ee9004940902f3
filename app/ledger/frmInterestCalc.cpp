/*
 * Runs the interest screen: the user picks accounts, calculates interest up to a date, and sends
 * payable and receivable statements to a window, a printer or a file. Calculate and Output are
 * joined by the session key: the first passes it to the calculation, the second to the reports,
 * and Output never calculates by itself. The 15H panel is a separate path that loads exemption
 * flags for the chosen accounts into a grid and saves them back with the change counts they were
 * read with. The destructor clears the session's interest rows.
 */
#include "app/ledger/frmInterestCalc.h"

#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accounts/AccountReports.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/ledger/InterestReports.h"
#include "app/ledger/LedgerRules.h"
#include "app/ledger/frmAccountPicker.h"
#include "app/shell/MainWindow.h"
#include "app/shell/clsFormControl.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/ConfigFolders.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MdiScreen.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"
#include "platform/ui/WholeTextOnFocus.h"

namespace veltrano {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Grid columns count from 1, and their order must match the headings array in the constructor,
// which is read at c - 1.
enum Col { kCat = 1, kSub, kCode, kTitle, k15H, kNoTds };

}  // namespace

frmInterestCalc::frmInterestCalc(ZRGBL& g, QWidget* parent)
    : QWidget(parent), g_(g), session_(NewWorkSessionKey(g.gUserId)) {
    setObjectName("InterestCalc");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Interest Calculation");

    // The picker reads the company database as it is built, so this screen needs an open company.
    picker_ = new frmAccountPicker(CompanyDbOf(g), false, this);
    cmdcalculate_ = Button(this, "cmdcalculate", "&Calculate");
    auto* cmdonscreen = Button(this, "cmdonscreen", "&Window");
    auto* cmdtoprinter = Button(this, "cmdtoprinter", "&Printer");
    auto* cmdtofile = Button(this, "cmdtofile", "&File");
    auto* cmdClose = Button(this, "cmdClose", "E&xit");
    cmd15h_ = Button(this, "cmd15h", "15&H ...");
    cmbtofile_ = new QComboBox(this);
    cmbtofile_->setObjectName("cmbtofile");
    for (const auto& name : ExportFormatNames()) cmbtofile_->addItem(QString::fromStdString(name));
    // Preselects the third format. Output passes the box's index to ApplyExportFormat, so the
    // names must stay in the order ExportFormatNames gives.
    cmbtofile_->setCurrentIndex(2);
    TxtDate_ = new QLineEdit(QString::fromStdString(g.FYToText()), this);
    TxtDate_->setObjectName("TxtDate");
    // Ten characters are just enough for dd/MM/yyyy.
    TxtDate_->setMaxLength(10);
    SetHelpTagText(TxtDate_, "Voucher Date.");
    SelectWholeTextOnFocus(this, {TxtDate_});
    txtTotalDays_ = new QLineEdit(QString::number(YearDays(g)), this);
    txtTotalDays_->setObjectName("txtTotalDays");
    txtTotalDays_->setMaxLength(10);
    chkInterestOption_ = new QCheckBox(
        "For accounts where interest rate is not specified use Default Interest Rate", this);
    chkInterestOption_->setObjectName("chkInterestOption");
    chkInterestOption_->setChecked(true);
    chkPrintDate_ = new QCheckBox("Print &Date", this);
    chkPrintDate_->setObjectName("chkPrintDate");
    chkPrintDate_->setChecked(true);
    // Stays 0 when Par has no row or no rate. The figure only feeds the label; the calculation is
    // told whether to use the default rate, not what it is.
    double defaultRate = 0;
    if (g.gCompanyDb) {
        Recordset par = g.gCompanyDb->OpenRecordset(R"(SELECT "interestonloan" FROM "Par")", {}, RecordsetType::Snapshot);
        if (!par.Eof()) defaultRate = par["interestonloan"].DoubleOr(0.0);
    }
    auto* lblInterestRate = new QLabel(QString::fromStdString(NumberText(defaultRate) + "%"), this);
    lblInterestRate->setObjectName("lblInterestRate");

    pan15H_ = new QGroupBox("15H / No TDS", this);
    pan15H_->setObjectName("pan15H");
    grid_ = std::make_unique<GridModel>(6, 0);
    const char* headings[] = {"Cat.", "S.Cat.", "Code", "Title", "15H", "No TDS"};
    for (int c = 1; c <= 6; ++c) grid_->SetHeading(c, headings[c - 1]);
    ss15H_ = new GridView(*grid_, pan15H_);
    ss15H_->setObjectName("ss15H");
    auto* cmdMarkAll = Button(pan15H_, "cmdMarkAll", "&Mark All");
    auto* cmdSave = Button(pan15H_, "cmdSave", "&Save");
    auto* cmdclose15h = Button(pan15H_, "cmdclose15h", "Cl&ose");
    auto* panLayout = new QVBoxLayout(pan15H_);
    panLayout->addWidget(ss15H_, 1);
    auto* panButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdMarkAll, cmdSave, cmdclose15h}) panButtons->addWidget(b);
    panLayout->addLayout(panButtons);
    // pan15H_ is in no layout of the screen, so its place is set here and its size in resizeEvent.
    pan15H_->hide();
    // The panel lies over the picker rather than in the layout beside it.
    pan15H_->move(TwipsToPixels(60), TwipsToPixels(960));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Interest Upto", this), 0, 0);
    fields->addWidget(TxtDate_, 0, 1);
    fields->addWidget(new QLabel("Total Days", this), 1, 0);
    fields->addWidget(txtTotalDays_, 1, 1);
    fields->addWidget(lblInterestRate, 2, 1);
    fields->addWidget(chkInterestOption_, 3, 0, 1, 2);
    fields->addWidget(chkPrintDate_, 4, 0, 1, 2);
    fields->addWidget(cmd15h_, 5, 0);
    fields->addWidget(new QLabel("File &Type :", this), 6, 0);
    fields->addWidget(cmbtofile_, 6, 1);
    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(picker_, 1);
    middle->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch();
    middle->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdcalculate_, cmdonscreen, cmdtoprinter, cmdtofile, cmdClose}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addLayout(middle, 1);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5800)});

    // Output sends each report through this callable and stops when it returns false. It can be
    // replaced after construction to run reports another way.
    runReport = RunReportShowingFailure;
    connect(cmdcalculate_, &QPushButton::clicked, this, Guard([this] { Calculate(); }));
    connect(cmdonscreen, &QPushButton::clicked, this, Guard([this] { Output(0); }));
    connect(cmdtoprinter, &QPushButton::clicked, this, Guard([this] { Output(1); }));
    connect(cmdtofile, &QPushButton::clicked, this, Guard([this] { Output(2); }));
    connect(cmdClose, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmd15h_, &QPushButton::clicked, this, Guard([this] { Show15H(); }));
    connect(cmdMarkAll, &QPushButton::clicked, this, Guard([this] { MarkAll(); }));
    connect(cmdSave, &QPushButton::clicked, this, Guard([this] { Save15H(); }));
    connect(cmdclose15h, &QPushButton::clicked, this, Guard([this] { Close15H(); }));
    TxtDate_->installEventFilter(this);

    if (g.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"E", cmdcalculate_}, "E");
            controls.Add({"I", cmdonscreen}, "I");
            controls.Add({"P", cmdtoprinter}, "P");
            controls.Add({"P", cmdtofile}, "FP");
            // This entry is a flag, not a button. Output hands it to every window or printer
            // report through SetPrintAllowed.
            controls.Add({"P", &printAllowed_}, "PV");
            ApplyFormControls(g_, controls, "R0114", SystemDatabasePassword());
            // The 15H button has no entry of its own and follows Calculate's right, so it must be
            // set after ApplyFormControls has decided that one.
            cmd15h_->setEnabled(cmdcalculate_->isEnabled());
        });
    }
}

// Members such as grid_ are destroyed before QWidget's destructor deletes the child widgets, so a
// view left to Qt would outlive its model. The clearing of the session's rows may fail, and its
// exception must not leave a destructor.
frmInterestCalc::~frmInterestCalc() {
    // The view observes the grid: it goes first.
    delete ss15H_;
    if (!g_.gCompanyDb) return;
    try {
        ClearInterest(g_, session_);
    } catch (...) {
        // Left for the compaction's purge.
    }
}

// Return and Enter in the date box are consumed here and go no further. Leaving the box tidies the
// date but lets the event pass on, so the focus moves as usual.
bool frmInterestCalc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtDate_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        } else if (LeavesTheBox(*event)) {
            // Guarded, since Qt does not support exceptions thrown through its event handling.
            RunGuarded([this] { DateLeft(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Accepts short forms and writes them out in full: 5/4/2024 becomes 05/04/2024. Text that is no
// date empties the box.
void frmInterestCalc::DateLeft() {
    const auto d = ParseDate(TxtDate_->text().trimmed().toStdString(), "d/M/yyyy");
    TxtDate_->setText(d ? QString::fromStdString(FormatDate(*d, "dd/MM/yyyy")) : QString());
}

void frmInterestCalc::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The placed_ flag keeps later shows from moving a window that the user has put elsewhere.
    PlaceInCornerOnce(*this, placed_);
}

void frmInterestCalc::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Stretches the panel from its own top to the picker's bottom, but never below its minimum
    // size. With the picker's bottom at 399 and the panel's top at 64, the height is 335 unless
    // the minimum is larger.
    pan15H_->resize(std::max(picker_->width(), pan15H_->minimumSizeHint().width()),
                    std::max(picker_->geometry().bottom() - pan15H_->y(), pan15H_->minimumSizeHint().height()));
}

// Reads the boxes as they stand at output time, not as they were at the last Calculate. A date
// that cannot be read falls back to the last day of the financial year.
InterestOutput frmInterestCalc::OutputRequest() const {
    InterestOutput o;
    o.sessionKey = session_;
    o.upto = ParseDate(TxtDate_->text().trimmed().toStdString(), "dd/MM/yyyy").value_or(g_.gFYTo);
    o.totalDays = txtTotalDays_->text().toStdString();
    o.printDate = chkPrintDate_->isChecked();
    return o;
}

// The date and total days go over as typed, and a refusal by CalculateInterest puts the cursor
// back in the date box.
void frmInterestCalc::Calculate() {
    InterestRequest r;
    r.sessionKey = session_;
    r.accounts = picker_->ChosenAccounts();
    r.upto = TxtDate_->text().toStdString();
    r.totalDays = txtTotalDays_->text().toStdString();
    r.useDefaultRate = chkInterestOption_->isChecked();
    // May be null when the screen is not inside the main window, which is why the status callback
    // tests it.
    zrmdi* window = zrmdi::Of(this);
    // Starts empty: the hourglass appears only when CalculateInterest calls the second callback,
    // and goes when this method ends, whichever way it does.
    std::optional<WaitCursor> wait;
    if (!CalculateInterest(
            g_, r,
            [window](const std::string& s) {
                if (window) window->SetStatusText(QString::fromStdString(s));
            },
            [&wait] { wait.emplace(); }))
        TxtDate_->setFocus();
}

void frmInterestCalc::Show15H() {
    WaitCursor wait;
    pan15H_->show();
    pan15H_->raise();
    // Lets the empty panel be painted before the read, which holds up the event loop.
    QCoreApplication::processEvents();
    const auto rows = ReadExemptions(CompanyDbOf(g_), picker_->ChosenAccounts());
    grid_->SetMaxRows(static_cast<int>(rows.size()));
    shownCounts_.clear();
    int row = 1;
    for (const auto& r : rows) {
        // Remembers the change count each row was read with; Save15H sends it back beside the
        // flags.
        shownCounts_[r.code] = r.changeCount;
        grid_->SetText(kCat, row, r.category);
        grid_->SetText(kSub, row, r.subCategory);
        grid_->SetText(kCode, row, r.code);
        grid_->SetText(kTitle, row, r.title);
        // The two flags are check boxes whose cell text is "1" for ticked and "0" for clear.
        // MarkAll and Save15H rely on the same texts.
        for (int c : {k15H, kNoTds}) grid_->SetCellKind(c, row, GridCellKind::CheckBox());
        grid_->SetText(k15H, row, r.form15H ? "1" : "0");
        grid_->SetText(kNoTds, row, r.noTds ? "1" : "0");
        ++row;
    }
}

// Ticks the 15H column only; No TDS stays as it was. Nothing reaches the database before Save.
void frmInterestCalc::MarkAll() {
    for (int row = 1; row <= grid_->MaxRows(); ++row) grid_->SetText(k15H, row, "1");
}

void frmInterestCalc::Save15H() {
    WaitCursor wait;
    std::vector<ExemptionRow> rows;
    for (int row = 1; row <= grid_->MaxRows(); ++row) {
        ExemptionRow r;
        r.code = grid_->Text(kCode, row);
        // A row without a code names no account to save to.
        if (r.code.empty()) continue;
        r.form15H = grid_->Text(k15H, row) == "1";
        r.noTds = grid_->Text(kNoTds, row) == "1";
        r.changeCount = shownCounts_[r.code];
        rows.push_back(std::move(r));
    }
    // When the save does not succeed, the panel keeps its ticks and the old counts.
    if (!SaveExemptions(CompanyDbOf(g_), rows)) return;
    // Takes over the counts as SaveExemptions left them in the rows, so a second Save from the
    // open panel does not send those of the first read.
    for (const auto& r : rows) shownCounts_[r.code] = r.changeCount;
}

void frmInterestCalc::Close15H() {
    pan15H_->hide();
    // The panel lies over the picker rather than in the layout beside it.
    pan15H_->move(TwipsToPixels(60), TwipsToPixels(960));
    // Drops unsaved ticks along with the rows. The next Show15H reads everything again for the
    // accounts chosen by then.
    grid_->SetMaxRows(0);
}

// The destination is 0 for a window, 1 for the printer and 2 for a file. A file is written by one
// WriteInterestFile call, outside the loop over the two statements.
void frmInterestCalc::Output(int destination) {
    const InterestOutput o = OutputRequest();
    if (destination == 2) {
        FileRequest request;
        request.title = "Select Output File Name";
        request.filter = "All (*);;Text (*.TXT)";
        request.startPath = DataFolder().string();
        const std::optional<std::string> file = CurrentPrompt().SaveFile(request);
        // A cancelled file dialog ends the output without a message.
        if (!file) return;
        // This request is never run; it only carries the chosen export format to the file writer.
        ReportRequest format;
        ApplyExportFormat(cmbtofile_->currentIndex(), format);
        const ReportOutcome outcome = WriteInterestFile(g_, o, *file, format.Format());
        ShowReportFailure(outcome, true);
        return;
    }
    // Payable first; a statement that fails ends the output, so the
    // receivable one is not produced after it.
    for (bool payable : {true, false}) {
        ReportRequest report;
        PrepareInterestReport(g_, o, payable, report);
        report.SetDestination(destination == 0 ? ReportDestination::Window : ReportDestination::Printer);
        if (destination == 0) {
            SetDefaultPrinter(report);
            // The printer set for a window report is kept in the members, and a later output to
            // the printer uses those same three values.
            printerDriver_ = report.PrinterDriver();
            printerName_ = report.PrinterName();
            printerPort_ = report.PrinterPort();
        } else {
            report.SetPrinter(printerDriver_, printerName_, printerPort_);
        }
        report.SetPrintAllowed(printAllowed_);
        if (!runReport(report)) return;
    }
}

}  // namespace veltrano
