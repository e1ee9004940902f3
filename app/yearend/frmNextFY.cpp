/*
 * Builds the year-end dialog and drives its five runs. The New FY run goes to a worker thread and
 * posts its lines back to the screen, while the other four run on the screen's own thread and let
 * it repaint between lines. The tab number indexes the lists, the Run buttons and the stored runs
 * alike, and one running flag keeps a second run from starting and the dialog from closing. A run
 * asks its questions first, then works, and shows a box only when it fails.
 */
#include "app/yearend/frmNextFY.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmCompany.h"
#include "app/yearend/ArApTransfer.h"
#include "app/yearend/BalanceTransfer.h"
#include "app/yearend/BankRecoTransfer.h"
#include "app/yearend/ClosingStockQuestion.h"
#include "app/yearend/MasterSync.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/system/ServerAdministration.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

QDate ToQDate(const Date& d) { return QDate(d.Year(), d.Month(), d.Day()); }
// The result is dereferenced untested, so the date must be a real calendar day; the one caller
// passes what a QDateEdit holds.
Date FromQDate(const QDate& d) { return *Date::FromParts(d.year(), d.month(), d.day()); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    b->setAutoDefault(false);
    b->setMinimumHeight(40);
    return b;
}

QListWidget* StatusList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

// A failure's box, plain with its OK button: its number as the title, with
// one leading blank when not negative; numbers 0 and 20 show nothing.
void ShowFailure(long number, const std::string& text) {
    // The callers in this screen show a failure numbered 0 themselves, so from them it is number
    // 20 that ends here in silence.
    if (number == 0 || number == 20) return;
    ShowMessage(text, Icon::None, (number >= 0 ? " " : "") + std::to_string(number));
}

}  // namespace

// Builds the widgets first, then sets the runs, then fills in the proposed year. The order
// matters: SetTabRun touches buttons the loop has made, and ListDocumentsOwed needs both the New
// FY list and the two year texts.
frmNextFY::frmNextFY(ZRGBL& g, NewYearSetup setup, QWidget* parent)
    : QDialog(parent), g_(g), setup_(std::move(setup)) {
    setObjectName("frmNextFY");
    setStyleSheet("QDialog { background: #d4d0c8; }");
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabNextFY");
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(tabs_);

    // 1 New FY
    auto* newFy = new QWidget(tabs_);
    tabs_->addTab(newFy, "&1 New FY");
    auto* layout = new QVBoxLayout(newFy);
    auto* dates = new QHBoxLayout;
    txtFYFrom_ = new QDateEdit(newFy);
    txtFYFrom_->setObjectName("txtFYFrom");
    txtFYFrom_->setDisplayFormat("dd/MM/yyyy");
    txtFYFrom_->setCalendarPopup(true);
    txtFYTo_ = new QDateEdit(newFy);
    txtFYTo_->setObjectName("txtFYTo");
    txtFYTo_->setDisplayFormat("dd/MM/yyyy");
    txtFYTo_->setCalendarPopup(true);
    dates->addWidget(new QLabel("FY - From", newFy));
    dates->addWidget(txtFYFrom_);
    dates->addWidget(new QLabel("To", newFy));
    dates->addWidget(txtFYTo_);
    dates->addStretch(1);
    layout->addLayout(dates);
    layout->addWidget(new QLabel("New DB File Name", newFy));
    auto* file = new QHBoxLayout;
    txtNewDBFileName_ = new QLineEdit(newFy);
    txtNewDBFileName_->setObjectName("txtNewDBFileName");
    QPushButton* choose = Button(newFy, "cmdNewDBFileName", "...");
    // Undoes the height of 40 that Button gives, so the small button does not stretch the row of
    // the file name.
    choose->setMinimumHeight(0);
    file->addWidget(txtNewDBFileName_, 1);
    file->addWidget(choose);
    layout->addLayout(file);
    lists_[NewFY] = StatusList(newFy, "lstStatusNextFY");
    layout->addWidget(lists_[NewFY], 1);
    auto* bottom = new QHBoxLayout;
    txtStatusNextFY_ = new QLineEdit(newFy);
    txtStatusNextFY_->setObjectName("txtStatusNextFY");
    txtStatusNextFY_->setReadOnly(true);
    txtStatusNextFY_->setStyleSheet("color: red");
    runs_[NewFY] = Button(newFy, "cmdRun", "&Run");
    bottom->addWidget(txtStatusNextFY_, 1);
    bottom->addWidget(runs_[NewFY]);
    layout->addLayout(bottom);

    // Tabs 2 to 5: buttons at the top, the status list below.
    struct OtherTab {
        Tab tab;
        const char* caption;
        const char* instructions;  // object name, or nullptr
        const char* run;
        const char* list;
    };
    // The rows stand in the order of the Tab values, so that a page's position in the tab widget
    // agrees with its index in lists_, runs_ and tabRuns_. A new tab needs a row here, a Tab value
    // and room in those three arrays.
    const OtherTab others[] = {
        {BankReco, "&2 Bank Reco Trf", nullptr, "cmdRunBankReco", "lstStatusBankReco"},
        {AccBalTrf, "&3 A/c Bal Trf", "cmdPrerequisites", "cmdRunAccBalTrf", "lstStatusAccBalTrf"},
        {ARAPTrf, "&4 AR/AP Trf", "cmdARAPInstr", "cmdRunARAPTrf", "lstARAPTrf"},
        {MstSync, "&5 Master Sync", "cmdMstSyncInstr", "cmdMstSyncRun", "lstStatusMstSync"},
    };
    for (const OtherTab& o : others) {
        auto* page = new QWidget(tabs_);
        tabs_->addTab(page, o.caption);
        auto* v = new QVBoxLayout(page);
        auto* buttons = new QHBoxLayout;
        if (o.instructions) {
            QPushButton* help = Button(page, o.instructions, "Instructions");
            help->setStyleSheet("background: #ffffe1");
            // Only the A/c Bal Trf tab has instructions to show so far.
            help->setEnabled(o.tab == AccBalTrf);
            if (o.tab == AccBalTrf) connect(help, &QPushButton::clicked, this, Guard([this] { ShowInstructions(); }));
            buttons->addWidget(help);
        }
        runs_[o.tab] = Button(page, o.run, "&Run");
        // Stays off until SetTabRun gives the tab its work.
        runs_[o.tab]->setEnabled(false);
        // Copied because the click comes long after the loop: a reference to the row would point
        // into an array that is gone by then.
        const Tab tab = o.tab;
        connect(runs_[o.tab], &QPushButton::clicked, this, Guard([this, tab] {
            if (!tabRuns_[tab] || running_) return;
            SetRunning(true);
            // The destructor turns the buttons on again however the run ends, also when it throws,
            // so a failure cannot leave the screen locked and impossible to close.
            struct Done {
                frmNextFY* screen;
                ~Done() { screen->SetRunning(false); }
            } done{this};
            tabRuns_[tab](*this);
        }));
        buttons->addWidget(runs_[o.tab]);
        buttons->addStretch(1);
        v->addLayout(buttons);
        lists_[o.tab] = StatusList(page, o.list);
        v->addWidget(lists_[o.tab], 1);
    }

    SetTabRun(BankReco, [](frmNextFY& s) {
        s.RunTransferTab(BankReco, yearend::kBankRecoQuestion, yearend::RunBankRecoTransfer);
    });
    // The run carries the closing stock as the New FY run does, so it asks
    // the same question first.
    SetTabRun(AccBalTrf, [](frmNextFY& s) {
        // Both questions are asked here, so RunTransferTab gets an empty one and does not ask
        // again.
        if (!s.ClosingStockAgreed(yearend::kBalanceTransferQuestion)) return;
        s.RunTransferTab(AccBalTrf, {}, yearend::RunBalanceTransfer);
    });
    SetTabRun(ARAPTrf, [](frmNextFY& s) {
        s.RunTransferTab(ARAPTrf, yearend::kArApQuestion, yearend::RunArApTransfer);
    });
    SetTabRun(MstSync, [](frmNextFY& s) {
        s.RunTransferTab(MstSync, yearend::kMasterSyncQuestion, yearend::RunMasterSync);
    });

    connect(choose, &QPushButton::clicked, this, Guard([this] { ChooseFile(); }));
    connect(runs_[NewFY], &QPushButton::clicked, this, Guard([this] { RunNewYear(); }));

    // Load: the next year proposed from the open one.
    const yearend::YearDates current{g_.gFYFrom, g_.gFYTo};
    // The proposal starts from the end of the open year, not from its dates as a pair. The caption
    // and the year texts are made from it once, so editing the dates later changes what NextYear
    // returns but not what the caption says.
    const yearend::YearDates next = yearend::ProposeNextYear(g_.gFYTo);
    txtFYFrom_->setDate(ToQDate(next.from));
    txtFYTo_->setDate(ToQDate(next.to));
    setWindowTitle(Q(yearend::TransferCaption(current, next)));
    currentFYText_ = yearend::YearsText(current.from, current.to);
    nextFYText_ = yearend::YearsText(next.from, next.to);
    txtNewDBFileName_->setText(Q(yearend::TargetTextOf(g_.gNextFYDB)));
    ListDocumentsOwed();
    // A fixed dialog: the layout above is drawn for this one size.
    setFixedSize(560, 420);
    CentreOnScreen(*this);
}

yearend::YearDates frmNextFY::NextYear() const { return {FromQDate(txtFYFrom_->date()), FromQDate(txtFYTo_->date())}; }

QString frmNextFY::NewDBFileName() const { return txtNewDBFileName_->text(); }

// Must run on the screen's thread, as it touches a widget; the New FY worker reaches it through a
// queued call. Selecting the last row also scrolls it into view.
void frmNextFY::AddStatus(Tab tab, const std::string& text) {
    QListWidget* list = lists_[tab];
    list->addItem(Q(text));
    list->setCurrentRow(list->count() - 1);
}

// A failed read becomes a line in the list instead of an error, so the screen still opens and its
// runs stay available. With nothing owed the list stays empty.
void frmNextFY::ListDocumentsOwed() {
    std::vector<std::string> owed;
    try {
        owed = ZRTRANS::DocumentsOwedToNextYear(g_);
    } catch (const Error&) {
        AddStatus(NewFY, "The documents owed to the next year could not be read.");
        return;
    }
    if (owed.empty()) return;
    AddStatus(NewFY, "Saved in " + currentFYText_ + " but not yet in " + nextFYText_ +
                         " (the Run of 3 A/c Bal Trf, or of any tab from 2 to 5, carries them):");
    for (const std::string& name : owed) AddStatus(NewFY, name);
}

// A call for NewFY is ignored, since that button is wired to RunNewYear. An empty function
// switches the tab's button off. A run set while another is going on is stored, and its button
// comes on when SetRunning(false) is called.
void frmNextFY::SetTabRun(Tab tab, std::function<void(frmNextFY&)> run) {
    if (tab == NewFY) return;
    tabRuns_[tab] = std::move(run);
    runs_[tab]->setEnabled(static_cast<bool>(tabRuns_[tab]) && !running_);
}

bool frmNextFY::ClosingStockAgreed(const std::string& question) {
    // No is the default answer here and below, so a stray Enter starts nothing.
    if (Ask(question, Buttons::YesNo, Answer::No, Icon::Question) != Answer::Yes) return false;
    std::string stock;
    {
        // The inner block ends the wait cursor before the second box can appear.
        WaitCursor wait;
        stock = yearend::ClosingStockQuestion(CompanyDbOf(g_), g_.gFYTo);
    }
    // An empty text means there is nothing to ask about the stock, and the first Yes is then
    // enough.
    return stock.empty() || Ask(stock, Buttons::YesNo, Answer::No, Icon::Exclamation) == Answer::Yes;
}

// Returns only when the run has ended, which is why the hooks may hold this and the request may
// live on the stack. It does not set the running flag itself; the click handler that calls it
// does.
void frmNextFY::RunTransferTab(Tab tab, const std::string& question, const TransferRunner& run) {
    if (!question.empty() && Ask(question, Buttons::YesNo, Answer::No, Icon::Question) != Answer::Yes) return;
    yearend::TransferRequest request;
    request.target = txtNewDBFileName_->text().toStdString();
    request.serverPassword = setup_.companyPassword;
    yearend::TransferHooks hooks;
    hooks.status = [this, tab](const std::string& line) {
        AddStatus(tab, line);
        // The list shows each line while the run goes on.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    hooks.ask = [](const std::string& text) {
        return Ask(text, Buttons::YesNo, Answer::No, Icon::Question) == Answer::Yes;
    };
    WaitCursor wait;
    const yearend::TransferOutcome outcome = run(g_, request, hooks);
    // Released before any box is shown, so that the user answers it with the normal cursor.
    wait.Release();
    if (outcome.ok) return;
    // Number 0 marks a failure told in words alone; any other number becomes the title of the box.
    if (outcome.number == 0) {
        ShowMessage(outcome.message, Icon::Exclamation);
    } else {
        ShowFailure(outcome.number, outcome.message);
    }
}

void frmNextFY::SetRunning(bool running) {
    running_ = running;
    runs_[NewFY]->setEnabled(!running);
    // Each button comes back only if its tab has a run: with an empty tabRuns_ entry it stays off
    // even when nothing is running.
    for (int tab = BankReco; tab <= MstSync; ++tab) runs_[tab]->setEnabled(!running && tabRuns_[tab]);
}

// Cancelling leaves the box as it was. For a file company, choosing "Next" gives "Next.mdb"; if
// that file exists, Yes puts the path in the box and No empties it. For a server company the path
// is taken without looking for a file.
void frmNextFY::ChooseFile() {
    const bool server = g_.IsServerKind();
    FileRequest request;
    request.title = "Select Company";
    request.filter = server ? "Company (*.mdf)" : "Company (*.mdb)";
    request.startPath = txtNewDBFileName_->text().toStdString();
    request.confirmOverwrite = false;  // asked below, where No empties the box
    std::optional<std::string> chosen = CurrentPrompt().SaveFile(request);
    if (!chosen || chosen->empty()) return;
    std::string path = *chosen;
    const std::string extension = server ? ".mdf" : ".mdb";
    // Only a name with no extension gets one; any extension already there is kept.
    if (std::filesystem::path(path).extension().empty()) path += extension;
    std::error_code ec;
    // The overload with an error code does not throw: a path that cannot be examined counts as not
    // existing.
    if (!server && std::filesystem::exists(path, ec)) {
        const Answer answer =
            Ask("File Already Exists. Do You Want To Overwrite ?", Buttons::YesNo, Answer::No, Icon::Question);
        txtNewDBFileName_->setText(answer == Answer::Yes ? Q(path) : QString());
        return;
    }
    txtNewDBFileName_->setText(Q(path));
}

void frmNextFY::ShowInstructions() {
    const std::string year = currentFYText_;
    CurrentPrompt().Board("",
                          "1. Ensure that Accounting Balancing is done for the FY: " + year + "\r\n\r\n" +
                              "2. Run Balance Sheet for FY " + year + " and note Net Profit\r\n\r\n" +
                              "3. Run Account Transfer\r\n\r\n" +
                              "4. Change opening balance of Net Profit account in LIABILITIES-Net Profit to the value "
                              "as noted in step 2.");
}

// Opens the administrator's connection and closes it at once, to learn before the long run whether
// the sign-in works. The question hook returns nothing on Cancel, which is kept apart from an
// empty password.
bool frmNextFY::AdministratorSignsIn() {
    const AskPassword ask = [](const std::string& question) -> std::optional<std::string> {
        const InputAnswer answer = CurrentPrompt().SecretInput(question, kProductTitle);
        if (answer.cancelled) return std::nullopt;
        return answer.text;
    };
    try {
        WaitCursor wait;
        Connection admin =
            OpenServerAdministration(setup_.adminConnectionString, setup_.adminPassword, ask, !setup_.givenDatabase);
        admin.Close();
        return true;
    } catch (const Error& e) {
        ShowMessage(FailureText(e), Icon::Exclamation);
        return false;
    }
}

// Everything that can stop the run comes before SetRunning(true): the administrator's sign-in, the
// refusal check, then the questions. After that the work goes to a thread while a local event loop
// keeps the screen alive, and the method returns only when the thread has ended.
void frmNextFY::RunNewYear() {
    if (running_) return;
    yearend::NewYearRequest request;
    request.year = NextYear();
    request.target = txtNewDBFileName_->text().toStdString();
    request.emptyTemplate = setup_.emptyTemplate;
    request.adminConnectionString = setup_.adminConnectionString;
    request.adminPassword = setup_.adminPassword;
    request.companyPassword = setup_.companyPassword;
    request.givenDatabase = setup_.givenDatabase;
    if (g_.IsServerKind() && !AdministratorSignsIn()) return;
    // Copied again because the sign-in may have filled in the password after the request took its
    // first copy.
    request.adminPassword = setup_.adminPassword;

    // Refused before the question, so a wrong target never gets a Yes.
    std::string refusal;
    {
        WaitCursor wait;
        refusal = yearend::RefusalOf(g_, request);
    }
    if (!refusal.empty()) {
        ShowMessage(refusal, Icon::Exclamation);
        return;
    }
    if (!ClosingStockAgreed(yearend::kNewYearQuestion)) return;

    SetRunning(true);
    WaitCursor wait;
    // Guarded pointers, because the event loop below lets other things happen: a window destroyed
    // meanwhile reads as null instead of dangling.
    QPointer<zrmdi> window(zrmdi::Of(this));
    if (window) window->SetStatusText("Creating New Financial Year ...");
    QPointer<frmNextFY> self(this);
    yearend::RunHooks hooks;
    // Each step shows in the list and, while it works, in the red box.
    hooks.status = [self](const std::string& line) {
        // The hook is called on the worker thread, where widgets must not be touched. The call is
        // queued to the screen's thread and carries its own copy of the line, so the worker goes
        // on without waiting.
        QMetaObject::invokeMethod(self, [self, line] {
            if (!self) return;
            self->AddStatus(NewFY, line);
            self->txtStatusNextFY_->setText(Q(line));
        }, Qt::QueuedConnection);
    };
    // The stock documents as they are judged show in the red box alone.
    hooks.progress = [self](const std::string& line) {
        QMetaObject::invokeMethod(self, [self, line] {
            if (self) self->txtStatusNextFY_->setText(Q(line));
        }, Qt::QueuedConnection);
    };
    // The registration's objects may show a box: they run here, the worker
    // waiting.
    hooks.onScreenThread = [self](const std::function<void()>& work) {
        // The work may be captured by reference because the worker stands still until it is done.
        // This needs the event loop below to be running, and a call from the screen's own thread
        // would wait for itself forever.
        QMetaObject::invokeMethod(self, [&work] { work(); }, Qt::BlockingQueuedConnection);
    };
    yearend::RunOutcome outcome;
    // The run holds the company's connections alone until it ends: the
    // screen only shows its lines meanwhile.
    std::unique_ptr<QThread> worker(QThread::create([&] { outcome = yearend::RunNewYear(g_, request, hooks); }));
    QEventLoop loop;
    // Connected before the start, so the end of even a very short run is not missed: the signal
    // comes from the other thread and is queued until the loop takes it.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The finished signal is sent just before the thread is really over. Only after this wait is
    // the outcome read.
    worker->wait();
    // Delivers the status lines still queued for this screen. Without it a late line could fill
    // the red box again after it has been cleared.
    QCoreApplication::sendPostedEvents(this);
    txtStatusNextFY_->clear();
    if (window) window->SetStatusText("Ready");
    SetRunning(false);
    wait.Release();
    if (outcome.ok) {
        // A server company also gets a data source written for its new database; a file company
        // needs only the name put back in the box.
        if (g_.IsServerKind()) WriteCompanyDataSource(outcome.nextFyDb, g_.gSqlServer);
        txtNewDBFileName_->setText(Q(yearend::TargetTextOf(outcome.nextFyDb)));
        return;
    }
    if (outcome.number == 0) {
        ShowMessage(outcome.message, Icon::Exclamation);
    } else {
        ShowFailure(outcome.number, outcome.message);
    }
}

// Covers the window's close button; reject below covers Escape, which a QDialog handles without a
// close event. Both must refuse while a run is going on, since the run writes to this screen's
// widgets.
void frmNextFY::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmNextFY::reject() {
    if (running_) return;
    QDialog::reject();
}

}  // namespace veltrano
