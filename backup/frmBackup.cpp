/*
 * Builds a four-page Qt window that backs up databases, restores one from a chosen backup file,
 * and keeps backup folders and settings. The constructor wires pages, register and a shared
 * context_; Load must follow it, because entries_, the map from id to database that the lists and
 * combo boxes refer to, is empty until then. Backup and restore both go through RunWork, which
 * locks the pages while the work runs off screen, and progress comes back as queued calls to
 * ShowProgress. Folder and settings edits go to the database through register_, while a backup run
 * takes its settings straight from the page.
 */
#include "backup/frmBackup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "backup/BackupLog.h"
#include "backup/BackupNaming.h"
#include "common/Error.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/ProtectedDatabase.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/OffScreenWork.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {
namespace {

// Holds an entry's comp2FYId, the key into entries_. QComboBox::addItem stores its user data under
// this same role and currentData reads it by default, so lists and combo boxes can share the
// lookup.
constexpr int kIdRole = Qt::UserRole;
// The bar counts a run in thousandths.
constexpr int kProgressSteps = 1000;

// Qt reads the std::string as UTF-8, which is also what toStdString gives back, so an id stored on
// an item still matches its key in entries_.
QString Q(const std::string& text) { return QString::fromStdString(text); }

QPushButton* Button(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// The Close and (disabled) Help buttons every page carries.
QHBoxLayout* CloseHelpRow(frmBackup* window, QWidget* page, int closeIndex, int helpIndex, const QString& closeText) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* close = Button(closeText, QString("cmdClose%1").arg(closeIndex), page);
    auto* help = Button("&Help", QString("cmdHelp%1").arg(helpIndex), page);
    help->setEnabled(false);
    // Going through close() sends the button down the same path as the title bar, so closeEvent
    // can refuse it during a run.
    QObject::connect(close, &QPushButton::clicked, window, Guard([window] { window->close(); }));
    row->addWidget(close);
    row->addWidget(help);
    return row;
}

// An item constructed with a list as its parent adds itself to that list, which then owns it.
void AddEntry(QListWidget* list, const DatabaseEntry& entry) {
    auto* item = new QListWidgetItem(Q(entry.label), list);
    item->setData(kIdRole, Q(entry.comp2FYId));
}

void AddEntry(QComboBox* box, const DatabaseEntry& entry) { box->addItem(Q(entry.label), Q(entry.comp2FYId)); }

}  // namespace

// Puts the result of the restore and the question in one message: the restored text, a blank line,
// then the offer to carry balances into the next year. Restore uses it only when the outcome
// brings advice and a carryForward callback was given.
std::string CarryForwardQuestion(const std::string& restored, const std::string& nextYearLabel) {
    return restored + "\r\n\r\n" + RestoredYearsNextYear(nextYearLabel) +
           ". Carry the restored balances, open bills and advances into it now (3 A/c Bal Trf and 4 AR/AP Trf)?";
}

// Used for the window caption and as the title of the message boxes, including those a RestorePlan
// puts up with the title passed to its Run.
std::string frmBackup::Title() { return std::string(kProductTitle) + " Backup/Restore"; }

frmBackup::frmBackup(std::shared_ptr<Connection> system, BackupWindowOptions options, QWidget* parent)
    : QWidget(parent), system_(std::move(system)), options_(std::move(options)) {
    setObjectName("frmBackup");
    setWindowTitle(Q(Title()));
    // The body reads system_ and options_, not the parameters, which were moved from in the
    // initialiser list.
    register_ = std::make_unique<BackupRegister>(*system_, options_.systemDatabase, options_.dataFolder);
    // A borrowed pointer: register_ keeps ownership and must not be replaced while context_ is in
    // use.
    context_.reg = register_.get();
    context_.logFile = options_.dataFolder / kBackupLogName;
    context_.stateFolder = options_.dataFolder;
    context_.systemPassword = options_.systemPassword;
    // An empty options_.run leaves the tool runner that context_ starts with; assigning it
    // regardless would overwrite that with an empty function.
    if (options_.run) context_.tools.run = options_.run;
    // The pair closes and reopens the same Connection object rather than making a new one, so
    // register_, which was built on *system_, does not have to be rebuilt.
    context_.releaseSystem = [this] { system_->Close(); };
    context_.reopenSystem = [this] { OpenProtected(*system_, options_.systemPassword); };

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabBackup");
    BuildBackupPage();
    BuildRestorePage();
    BuildTargetPage();
    BuildSettingsPage();
    progress_ = new QProgressBar(this);
    progress_->setObjectName("prgBackup");
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(progress_);
    // Connected after the pages are added, because adding the first tab to an empty QTabWidget
    // emits currentChanged and would make FillAvailable query the register during construction.
    connect(tabs_, &QTabWidget::currentChanged, this, Guard([this](int index) { PageChanged(index); }));

    // A fixed border without a maximise button (sized at its first showing).
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    PaintDesignedGrey(*this);
}

// Qt can deliver a show event more than once, for instance when a hidden window is shown again.
// The sized_ flag limits sizing and centring to the first, so a window the user has moved stays
// where it is.
void frmBackup::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (sized_) return;
    sized_ = true;
    // Its design, or what its pages need where that is more, once the lists
    // and boxes hold what Load put in them; the border keeps that size.
    ResizeToDesigned(*this, {TwipsToPixels(6690), TwipsToPixels(3915)});
    setFixedSize(size());
    CentreOnScreen(*this);
}

frmBackup::~frmBackup() = default;

void frmBackup::BuildBackupPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    available_ = new QListWidget(page);
    available_->setObjectName("lstAvailable");
    selected_ = new QListWidget(page);
    selected_->setObjectName("lstSelected");
    for (auto* list : {available_, selected_}) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* toSelected = Button("v", "cmdMove0", page);
    auto* toAvailable = Button("^", "cmdMove1", page);
    // The buttons and the double clicks share MoveSelected, which moves all selected rows of the
    // source list, not just one.
    connect(toSelected, &QPushButton::clicked, this, Guard([this] { MoveSelected(available_, selected_); }));
    connect(toAvailable, &QPushButton::clicked, this, Guard([this] { MoveSelected(selected_, available_); }));
    connect(available_, &QListWidget::itemDoubleClicked, this, Guard([this] { MoveSelected(available_, selected_); }));
    connect(selected_, &QListWidget::itemDoubleClicked, this, Guard([this] { MoveSelected(selected_, available_); }));

    auto* drives = new QGroupBox(page);
    drives->setObjectName("fraDrives0");
    auto* driveRow = new QHBoxLayout(drives);
    local_ = new QRadioButton("&Local", drives);
    local_->setObjectName("optDrives0");
    network_ = new QRadioButton("&Network", drives);
    network_->setObjectName("optDrives1");
    both_ = new QRadioButton("B&oth", drives);
    both_->setObjectName("optDrives2");
    // Radio buttons with the same parent exclude one another, so with this default exactly one of
    // the three is on and StartBackup always finds at least one target. The restore page has its
    // own group box, which keeps its pair independent of this one.
    local_->setChecked(true);
    for (auto* option : {local_, network_, both_}) driveRow->addWidget(option);
    auto* start = Button("Backup", "cmdStartBackup", page);
    connect(start, &QPushButton::clicked, this, Guard([this] { StartBackup(); }));

    layout->addWidget(new QLabel("Available Companies", page), 0, 0);
    layout->addWidget(available_, 1, 0);
    auto* moves = new QHBoxLayout;
    moves->addWidget(toSelected);
    moves->addWidget(toAvailable);
    moves->addStretch();
    layout->addLayout(moves, 2, 0);
    layout->addWidget(new QLabel("Selected Companies", page), 3, 0);
    layout->addWidget(selected_, 4, 0);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(drives);
    bottom->addWidget(start);
    layout->addLayout(bottom, 5, 0);
    layout->addLayout(CloseHelpRow(this, page, 0, 0, "&Close"), 6, 0);
    tabs_->addTab(page, "&1 Backup");
}

void frmBackup::BuildRestorePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    original_ = new QComboBox(page);
    original_->setObjectName("cmbOriginal");
    auto* drives = new QGroupBox(page);
    drives->setObjectName("fraDrives1");
    auto* driveRow = new QHBoxLayout(drives);
    restoreLocal_ = new QRadioButton("&Local", drives);
    restoreLocal_->setObjectName("optDrives3");
    restoreNetwork_ = new QRadioButton("&Network", drives);
    restoreNetwork_->setObjectName("optDrives4");
    restoreLocal_->setChecked(true);
    driveRow->addWidget(restoreLocal_);
    driveRow->addWidget(restoreNetwork_);
    grid_ = new QTableWidget(0, 4, page);
    grid_->setObjectName("ssBackup");
    grid_->setHorizontalHeaderLabels({"File", "Size (Bytes) ", "Date", "Time"});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* restore = Button("Restore", "cmdRestore", page);
    // The activated signal comes only from a choice by the user. Load can clear and fill the box
    // without setting off a search of a backup folder.
    connect(original_, &QComboBox::activated, this, Guard([this] { FillRestoreGrid(); }));
    // One connection serves both buttons: choosing Network switches Local off, and that also emits
    // toggled.
    connect(restoreLocal_, &QRadioButton::toggled, this, Guard([this] { FillRestoreGrid(); }));
    connect(restore, &QPushButton::clicked, this, Guard([this] { Restore(); }));
    // File and size sort ascending; date and time together, newest first.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Guard([this](int column) { SortGrid(column); }));

    layout->addWidget(new QLabel("Available Companies", page));
    layout->addWidget(original_);
    layout->addWidget(drives);
    layout->addWidget(new QLabel("Backup Files", page));
    layout->addWidget(grid_);
    layout->addWidget(restore);
    layout->addLayout(CloseHelpRow(this, page, 3, 3, "Close"));
    tabs_->addTab(page, "&2 Restore");
}

void frmBackup::BuildTargetPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    targetBox_ = new QComboBox(page);
    targetBox_->setObjectName("cmbSCCompany");
    localFolder_ = new QLineEdit(page);
    localFolder_->setObjectName("txtSBDirectory");
    networkFolder_ = new QLineEdit(page);
    networkFolder_->setObjectName("txtNBDirectory");
    auto* browseLocal = Button("...", "cmdLookup0", page);
    auto* browseNetwork = Button("...", "cmdLookup1", page);
    auto* save = Button("&Save", "cmdSave0", page);
    connect(targetBox_, &QComboBox::activated, this, Guard([this] { TargetChosen(); }));
    // Each handler captures its own box by value, so CheckFolder knows which of the two was edited
    // and can treat the local one differently.
    for (QLineEdit* box : {localFolder_, networkFolder_})
        connect(box, &QLineEdit::editingFinished, this, Guard([this, box] { CheckFolder(box); }));
    connect(browseLocal, &QPushButton::clicked, this, Guard([this] { Browse(false); }));
    connect(browseNetwork, &QPushButton::clicked, this, Guard([this] { Browse(true); }));
    connect(save, &QPushButton::clicked, this, Guard([this] { SaveTarget(); }));
    layout->addWidget(new QLabel("Company", page), 0, 0);
    layout->addWidget(targetBox_, 0, 1, 1, 2);
    // The two folders under their frame's caption.
    auto* location = new QGroupBox("Backup Location", page);
    location->setObjectName("fraSBackup");
    auto* folders = new QGridLayout(location);
    folders->addWidget(new QLabel("Local Folder", location), 0, 0);
    folders->addWidget(localFolder_, 0, 1);
    folders->addWidget(browseLocal, 0, 2);
    folders->addWidget(new QLabel("Network Folder", location), 1, 0);
    folders->addWidget(networkFolder_, 1, 1);
    folders->addWidget(browseNetwork, 1, 2);
    layout->addWidget(location, 1, 0, 2, 3);
    layout->addWidget(save, 3, 1);
    layout->addLayout(CloseHelpRow(this, page, 2, 1, "&Close"), 4, 0, 1, 3);
    tabs_->addTab(page, "&3 Set Target");
}

void frmBackup::BuildSettingsPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    cyclic_ = new QCheckBox("Cyclic Back&up", page);
    cyclic_->setObjectName("chkCyclicBackup");
    cyclic_->setChecked(true);
    maxFilesLabel_ = new QLabel("Ma&ximum Files", page);
    maxFilesLabel_->setObjectName("Label4");
    maxFiles_ = new QLineEdit("7", page);
    maxFiles_->setObjectName("txtMaxFiles");
    // Three characters allow at most 999; whether the text is an acceptable number is decided by
    // MaxFilesOf in SettingsOnPage.
    maxFiles_->setMaxLength(3);
    maxFiles_->setAlignment(Qt::AlignRight);
    // The buddy makes the label's Alt+X shortcut move the focus to the edit box.
    maxFilesLabel_->setBuddy(maxFiles_);
    compactSource_ = new QCheckBox("Compac&t Source", page);
    compactSource_->setObjectName("chkCompactSource");
    compactBackup_ = new QCheckBox("Compact Bac&kup", page);
    compactBackup_->setObjectName("chkCompactBackup");
    compactBackup_->setChecked(true);
    auto* save = Button("&Save", "cmdSave1", page);
    connect(cyclic_, &QCheckBox::toggled, this, Guard([this] { CyclicChanged(); }));
    connect(save, &QPushButton::clicked, this, Guard([this] { SaveSettings(); }));
    layout->addWidget(cyclic_, 0, 0);
    layout->addWidget(maxFilesLabel_, 1, 0);
    layout->addWidget(maxFiles_, 1, 1);
    layout->addWidget(compactSource_, 2, 0);
    layout->addWidget(compactBackup_, 3, 0);
    layout->addWidget(save, 4, 1);
    layout->addLayout(CloseHelpRow(this, page, 1, 2, "&Close"), 5, 0, 1, 2);
    tabs_->addTab(page, "&4 Settings");
}

// Refills everything the pages show, starting from the database. Clearing entries_ makes pointers
// handed out earlier by EntryOf dangle, so none may be held across this call.
void frmBackup::Load() {
    // A restore cut short left its database admitting only two sessions.
    RepairCutShortRestores(context_);
    register_->EnsureSystemRow();
    entries_.clear();
    const DatabaseEntry system = register_->SystemEntry();
    entries_[system.comp2FYId] = system;
    for (const auto& entry : register_->ActiveCompanyYears()) entries_[entry.comp2FYId] = entry;
    for (QComboBox* box : {original_, targetBox_}) {
        box->clear();
        AddEntry(box, system);
        for (const auto& entry : register_->ActiveCompanyYears()) AddEntry(box, entry);
    }
    // No company is preselected for a restore: EntryOf gives null until the user picks one, and
    // the grid has nothing to list.
    original_->setCurrentIndex(-1);
    targetBox_->setCurrentIndex(0);
    // Setting the index in code does not emit activated, so the folders of the first entry, the
    // system database, are filled in by this direct call.
    TargetChosen();
    FillAvailable();
    FillOptions();
}

void frmBackup::PageChanged(int index) {
    // Index 0 is the Backup page, the first one added. Coming back to it reloads the available
    // list and empties the selected one, so a selection does not survive a visit to another page.
    if (index == 0) FillAvailable();
}

void frmBackup::FillAvailable() {
    available_->clear();
    selected_->clear();
    for (const auto& entry : register_->RegisteredDatabases()) {
        // emplace leaves an existing key alone, so entries stored by Load are kept and only ids
        // not yet known are added.
        entries_.emplace(entry.comp2FYId, entry);
        AddEntry(available_, entry);
    }
}

// Moves the selected rows to the end of the other list in their present order.
void frmBackup::MoveSelected(QListWidget* from, QListWidget* to) {
    for (int row = 0; row < from->count();) {
        if (!from->item(row)->isSelected()) {
            ++row;
            continue;
        }
        // takeItem removes the row and hands over ownership, which addItem passes to the other
        // list. The row index stays put because the next item slides into its place; advancing it
        // here would skip every second item of a selected block.
        QListWidgetItem* item = from->takeItem(row);
        item->setSelected(false);
        to->addItem(item);
    }
}

// Reads the controls as they stand, saved or not. A maximum that cannot be read stops the caller
// with a message and an empty result only when maxFilesNeeded is set; otherwise the field keeps
// the default of BackupSettings.
std::optional<BackupSettings> frmBackup::SettingsOnPage(bool maxFilesNeeded) {
    BackupSettings s;
    s.cyclic = cyclic_->isChecked();
    const std::optional<long> maxFiles = MaxFilesOf(maxFiles_->text().toStdString());
    if (maxFiles) {
        s.maxFiles = *maxFiles;
    } else if (maxFilesNeeded) {
        Show(kMaxFilesRefused, Icon::Exclamation);
        // CyclicChanged disables the box while cyclic numbering is off, and a disabled widget
        // cannot take the focus.
        if (maxFiles_->isEnabled()) maxFiles_->setFocus();
        return std::nullopt;
    }
    s.compactSource = compactSource_->isChecked();
    s.compactBackup = compactBackup_->isChecked();
    return s;
}

// Runs the selected databases once for each chosen target, local before network, each pass with
// its own message. A message from the first pass does not stop the second.
void frmBackup::StartBackup() {
    std::vector<DatabaseEntry> items;
    for (int row = 0; row < selected_->count(); ++row) {
        auto found = entries_.find(selected_->item(row)->data(kIdRole).toString().toStdString());
        // Ids that are missing from entries_ are left out, so items can be shorter than the list
        // on screen; ShowProgress compares the two counts before it highlights a row.
        if (found != entries_.end()) items.push_back(found->second);
    }
    // Maximum Files counts only for cyclic numbering.
    const auto settings = SettingsOnPage(cyclic_->isChecked());
    if (!settings) return;
    context_.settings = *settings;
    std::vector<BackupTarget> targets;
    if (local_->isChecked() || both_->isChecked()) targets.push_back(BackupTarget::Local);
    if (network_->isChecked() || both_->isChecked()) targets.push_back(BackupTarget::Network);
    const std::size_t count = items.size();
    for (BackupTarget target : targets) {
        selected_->clearSelection();
        shownItem_ = -1;
        // Set again for each target, because RunWork clears the callback when a pass ends.
        context_.progress = [this, count](std::size_t item, double done) {
            // Gives every thousandth of every item its own number, so repeated reports can be
            // dropped. The factor is 1001, not 1000, to keep the end of one item apart from the
            // start of the next: item 0 at 1.0 gives 1000, item 1 at 0.0 gives 1001.
            const long step = static_cast<long>(item) * (kProgressSteps + 1) + std::lround(done * kProgressSteps);
            if (step == lastPosted_) return;
            lastPosted_ = step;
            // The queued call runs in the event loop of the window's thread, where widgets may be
            // touched. It captures by value since the caller has moved on by then.
            QMetaObject::invokeMethod(
                this, [this, item, count, done] { RunGuarded([&] { ShowProgress(item, count, done); }); },
                Qt::QueuedConnection);
        };
        BackupOutcome outcome;
        RunWork([&] { outcome = RunBackup(context_, items, target); });
        if (!outcome.message.empty()) Show(outcome.message, outcome.icon);
    }
}

// Runs one piece of work with the pages locked and the bar at zero. Callers must set
// context_.progress anew for each run that is to report.
void frmBackup::RunWork(const std::function<void()>& work) {
    running_ = true;
    // No step is negative, so the first report, even step 0, counts as new and gets posted.
    lastPosted_ = -1;
    progress_->setValue(0);
    tabs_->setEnabled(false);
    // The destructor undoes the lock also when the work throws; otherwise the pages would stay
    // disabled and closeEvent would go on refusing to close the window.
    struct Over {
        frmBackup* w;
        ~Over() {
            w->running_ = false;
            w->tabs_->setEnabled(true);
            w->context_.progress = nullptr;
        }
    } over{this};
    WaitCursor wait;
    RunOffScreen(work);
}

// Spreads the bar evenly over the items: item 1 of 4, half done, gives 1000 * 1.5 / 4 = 375. A
// fraction outside 0 to 1 is clamped, so an item cannot spill into its neighbour's share.
void frmBackup::ShowProgress(std::size_t item, std::size_t count, double done) {
    if (count == 0) return;
    progress_->setValue(static_cast<int>(
        std::lround(kProgressSteps * (static_cast<double>(item) + std::clamp(done, 0.0, 1.0)) / count)));
    // The database being saved shows selected alone, as the run goes.
    if (count != static_cast<std::size_t>(selected_->count()) || static_cast<long>(item) == shownItem_ ||
        item >= count)
        return;
    // Remembering the row avoids reselecting it on each report for the same item; StartBackup
    // resets it to -1 before each pass.
    shownItem_ = static_cast<long>(item);
    selected_->clearSelection();
    selected_->item(static_cast<int>(item))->setSelected(true);
}

// Ignoring the event keeps the window open while RunWork is active, since the work uses context_
// and reports to this window.
void frmBackup::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Gives null when nothing is chosen or the id is unknown. The pointer leads into entries_ and
// stays good until Load clears the map.
const DatabaseEntry* frmBackup::EntryOf(const QComboBox* box) const {
    if (box->currentIndex() < 0) return nullptr;
    auto found = entries_.find(box->currentData().toString().toStdString());
    return found == entries_.end() ? nullptr : &found->second;
}

// Lists the backups of the chosen database from its registered folder. Rows, table and gridFolder_
// are emptied first, so each early return leaves a consistent empty state for Restore to judge.
void frmBackup::FillRestoreGrid() {
    grid_->setRowCount(0);
    gridRows_.clear();
    gridFolder_.clear();
    const DatabaseEntry* entry = EntryOf(original_);
    if (!entry) return;
    auto row = register_->RowOf(*entry);
    if (!row) return;
    const std::string folder = restoreNetwork_->isChecked() ? row->networkBackupDir : row->backupDir;
    if (folder.empty()) return;
    gridFolder_ = folder;
    const std::string stem = BackupStem(AddressOf(entry->connectionString));
    // A file database whose backups share its folder (the system database's
    // do) is never offered as a backup of itself.
    const DatabaseAddress address = AddressOf(entry->connectionString);
    QDir dir(Q(folder));
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!ListedBackupFile(info.fileName().toStdString(), stem)) continue;
        // With an error code, equivalent returns false instead of throwing when a path cannot be
        // examined, and the file then stays in the list.
        std::error_code ec;
        if (address.kind == DbKind::File &&
            std::filesystem::equivalent(info.filePath().toStdString(), address.file, ec))
            continue;
        gridRows_.push_back({info.fileName(), info.size(), info.lastModified()});
    }
    // A column other than 0 or 1 sorts by date and time, so the newest backup comes first and is
    // the row selected.
    SortGrid(3);
}

// Sorts gridRows_ and rebuilds the table from it, so table row n is always gridRows_[n]; Restore
// depends on that. Sizes compare as numbers, where the cell text would put 1000 before 900. The
// stable sort keeps the earlier order among equals, so equal sizes stay newest first after a date
// sort.
void frmBackup::SortGrid(int column) {
    std::stable_sort(gridRows_.begin(), gridRows_.end(), [column](const GridRow& a, const GridRow& b) {
        if (column == 0) return a.name < b.name;
        if (column == 1) return a.size < b.size;
        return a.when > b.when;
    });
    grid_->setRowCount(0);
    for (const GridRow& row : gridRows_) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        grid_->setItem(r, 0, new QTableWidgetItem(row.name));
        grid_->setItem(r, 1, new QTableWidgetItem(QString::number(row.size)));
        grid_->setItem(r, 2, new QTableWidgetItem(row.when.toString("dd/MM/yy")));
        grid_->setItem(r, 3, new QTableWidgetItem(row.when.toString("HH:mm:ss")));
    }
    if (grid_->rowCount() > 0) grid_->selectRow(0);
}

// Checks the choice, runs the plan, refreshes the grid, and then may offer to carry balances
// forward.
void frmBackup::Restore() {
    const DatabaseEntry* entry = EntryOf(original_);
    if (const std::string refusal = RestoreChoiceRefusal(*register_, entry, restoreNetwork_->isChecked(),
                                                         static_cast<std::size_t>(grid_->rowCount()), gridFolder_);
        !refusal.empty()) {
        Show(refusal, Icon::Information);
        return;
    }
    // Without a current row currentRow returns -1, which becomes the first row. The lines below
    // dereference entry and need a row in the grid, so they rely on RestoreChoiceRefusal, which
    // receives both the entry and the row count, having turned away a null or empty choice.
    const int row = std::max(grid_->currentRow(), 0);
    const std::filesystem::path backup = gridFolder_ / grid_->item(row, 0)->text().toStdString();
    const GridRow& chosenRow = gridRows_.at(static_cast<std::size_t>(row));
    // A copy, so that the plan and the later carry-forward do not depend on the map entry staying
    // in place.
    const DatabaseEntry chosen = *entry;
    RestorePlan plan(context_, chosen, backup, chosenRow.when.toString("dd/MM/yyyy HH:mm:ss").toStdString());
    RestoreDriver driver;
    driver.work = [this](const std::function<void()>& step) { RunWork(step); };
    // The callback is set in this hook because RunWork clears it after each step it runs. A
    // restore has one item, so the step is simply the fraction in thousandths: 0.25 gives 250.
    driver.beforeLoad = [this] {
        context_.progress = [this](std::size_t, double part) {
            const long step = std::lround(part * kProgressSteps);
            if (step == lastPosted_) return;
            lastPosted_ = step;
            QMetaObject::invokeMethod(
                this, [this, part] { RunGuarded([&] { ShowProgress(0, 1, part); }); }, Qt::QueuedConnection);
        };
    };
    const RestoreOutcome outcome = plan.Run(driver, Title());
    if (!outcome.restored) {
        if (!outcome.message.empty()) Show(outcome.message, Icon::Information);
        return;
    }
    const std::string& done = outcome.message;
    const std::string& advice = outcome.advice;
    const std::string& nextYear = outcome.nextYear;
    // This clears gridRows_, so chosenRow is a dangling reference from here on.
    FillRestoreGrid();
    // Without a carryForward callback the advice is still shown as text, as it is when the user
    // answers no.
    if (advice.empty() || !options_.carryForward) {
        Show(done + advice, Icon::Information);
        return;
    }
    // The question comes once the restore is over, so no answer holds it.
    if (Ask(CarryForwardQuestion(done, nextYear), Buttons::YesNo, Answer::Yes, Title()) != Answer::Yes) {
        Show(done + advice, Icon::Information);
        return;
    }
    // Declared outside the block so that the message appears after the pages are enabled again and
    // the wait cursor is gone.
    std::string carried;
    {
        // On this thread: the runs open the year as the program does, and
        // that may speak to the clerk.
        struct Disabled {
            QWidget* tabs;
            ~Disabled() { tabs->setEnabled(true); }
        } disabled{tabs_};
        tabs_->setEnabled(false);
        WaitCursor wait;
        carried = options_.carryForward(chosen);
    }
    Show(carried, Icon::Information);
}

// Shows the saved folders of the chosen database. One without a register row gets the default
// local folder and an empty network folder, both only on the page until SaveTarget runs.
void frmBackup::TargetChosen() {
    const DatabaseEntry* entry = EntryOf(targetBox_);
    if (!entry) return;
    if (auto row = register_->RowOf(*entry)) {
        localFolder_->setText(Q(row->backupDir));
        networkFolder_->setText(Q(row->networkBackupDir));
    } else {
        localFolder_->setText(Q(register_->DefaultLocalFolder(*entry)));
        networkFolder_->clear();
    }
}

// Accepts an empty box and an existing directory, and brings the user back to the box otherwise.
// Surrounding spaces are ignored for the check but stay in the box.
void frmBackup::CheckFolder(QLineEdit* box) {
    const std::string text = box->text().trimmed().toStdString();
    std::error_code ec;
    if (text.empty() || std::filesystem::is_directory(text, ec)) return;
    // The default local folder is made when the target is saved or used.
    const DatabaseEntry* entry = EntryOf(targetBox_);
    if (box == localFolder_ && entry && SameFolder(text, register_->DefaultLocalFolder(*entry))) return;
    Show("Invalid Folder", Icon::Information);
    box->setFocus();
}

void frmBackup::Browse(bool network) {
    const DatabaseEntry* entry = EntryOf(targetBox_);
    if (!entry) return;
    QLineEdit* box = network ? networkFolder_ : localFolder_;
    const std::string stem = BackupStem(AddressOf(entry->connectionString));
    FileRequest request;
    request.title = "Select Location";
    request.filter = "Backup (*)";
    // The dialog asks for a file, so it is offered a backup name built from the current folder and
    // the stem.
    request.startPath = NewBackupFile(box->text().toStdString(), stem, 0 + 1).string();
    auto chosen = CurrentPrompt().SaveFile(request);
    if (!chosen || chosen->empty()) return;
    // Only the folder of the chosen path is kept: picking D:/Backups/abc puts D:/Backups in the
    // box. Setting the text in code does not emit editingFinished, so CheckFolder is not run here.
    box->setText(Q(std::filesystem::path(*chosen).parent_path().string()));
}

void frmBackup::SaveTarget() {
    const DatabaseEntry* entry = EntryOf(targetBox_);
    if (!entry) return;
    std::string refusal;
    const BackupRegister::TargetResult result = register_->SaveTarget(
        *entry, localFolder_->text().toStdString(), networkFolder_->text().toStdString(), &refusal);
    if (result == BackupRegister::TargetResult::FolderRefused) {
        Show(refusal, Icon::Information);
        // The box to return to is found from the wording of the refusal. Rewording that message in
        // the register without the phrase "network folder" would send the focus to the local box.
        const bool network = refusal.find("network folder") != std::string::npos;
        (network ? networkFolder_ : localFolder_)->setFocus();
        return;
    }
    if (result == BackupRegister::TargetResult::LocalFolderRequired) {
        Show("Select Backup Folder", Icon::Information);
        localFolder_->setFocus();
        return;
    }
    Show(kTargetSaved, Icon::Information);
}

void frmBackup::FillOptions() {
    const BackupSettings s = register_->ReadSettings();
    maxFiles_->setText(QString::number(s.maxFiles));
    cyclic_->setChecked(s.cyclic);
    compactSource_->setChecked(s.compactSource);
    compactBackup_->setChecked(s.compactBackup);
    // Called directly because toggled fires only on a change: the box starts checked, so loading a
    // saved true emits nothing and the controls that depend on it would not be brought into line.
    CyclicChanged();
}

// Disabling the box leaves its text in place, and SettingsOnPage still reads it.
void frmBackup::CyclicChanged() {
    const bool on = cyclic_->isChecked();
    maxFiles_->setEnabled(on);
    maxFilesLabel_->setStyleSheet(on ? "color: black" : "color: #FF00FF");
}

void frmBackup::SaveSettings() {
    // Saving demands a valid maximum even with cyclic numbering off, unlike StartBackup, which
    // needs it only when numbering is cyclic.
    if (const auto settings = SettingsOnPage(true)) register_->SaveSettings(*settings);
}

void frmBackup::Show(const std::string& text, Icon icon) { ShowMessage(text, icon, Title()); }

}  // namespace veltrano
