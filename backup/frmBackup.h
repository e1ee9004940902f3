// The backup program's one window: four pages on the tab control tabBackup.
// "&1 Backup" backs up the chosen databases to their local folders, network
// folders or both; "&2 Restore" lists a database's backups (newest first) and
// puts one back; "&3 Set Target" keeps each database's two folders;
// "&4 Settings" the options of the run. The rules live in BackupRegister,
// BackupRun and RestorePlan (the order of a restore's checks and
// questions); this class shows them, and once a restore is over asks
// whether to carry the year forward (the carry is the program's,
// BackupWindowOptions::carryForward, run on this thread). Every list item
// keeps its Comp2FYId as item data (empty for the system database). A
// backup or a restore runs on a thread of its own: the window keeps
// repainting, the database being saved is the one selected in "Selected
// Companies", the bar below the pages (prgBackup) shows how far the run has
// come, and the pages and the window's closing wait until it ends.
// Read next: BackupRun.h, BackupRegister.h.
#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backup/BackupRun.h"
#include "backup/RestorePlan.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QCloseEvent;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace veltrano {

class Connection;

struct BackupWindowOptions {
    std::string systemDatabase;        // the connection string `system` was opened with
    std::string systemPassword;
    std::filesystem::path dataFolder;  // the log and a server database's default folder
    ToolRunner run;                    // how the server's tools are started (empty: the plain runner)
    // After a restore of a year that has a next year: carries the restored
    // balances, open bills and advances into it (the year-end's transfers)
    // and says what became of it. Unset: the restore only tells how.
    std::function<std::string(const DatabaseEntry& restored)> carryForward;
};

// The offer after such a restore, below what the restore said.
std::string CarryForwardQuestion(const std::string& restored, const std::string& nextYearLabel);

// What Set Target's Save says once the folders are written.
inline constexpr const char* kTargetSaved = "Backup target saved.";

class frmBackup : public QWidget {
    Q_OBJECT
public:
    // `system` is open (OpenProtected, with the installation's server password
    // when on the server); the window closes and reopens it only around the
    // restore or compaction of the system database itself.
    frmBackup(std::shared_ptr<Connection> system, BackupWindowOptions options, QWidget* parent = nullptr);
    ~frmBackup() override;

    // The start-up: the register's system row, the lists, the options.
    void Load();

    static std::string Title();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildBackupPage();
    void BuildRestorePage();
    void BuildTargetPage();
    void BuildSettingsPage();
    void PageChanged(int index);

    void FillAvailable();
    void MoveSelected(QListWidget* from, QListWidget* to);
    void StartBackup();
    // The options as the Settings page shows them. Nothing, after showing
    // kMaxFilesRefused, when Maximum Files counts (`maxFilesNeeded`) and is no
    // whole number from 1 up; when it does not count, a bad text reads as the
    // default.
    std::optional<BackupSettings> SettingsOnPage(bool maxFilesNeeded);

    const DatabaseEntry* EntryOf(const QComboBox* box) const;
    void FillRestoreGrid();
    void SortGrid(int column);
    void Restore();

    void TargetChosen();
    // A folder typed into a folder box must exist ("Invalid Folder" otherwise).
    void CheckFolder(QLineEdit* box);
    void Browse(bool network);
    void SaveTarget();
    void FillOptions();
    void CyclicChanged();
    void SaveSettings();

    void Show(const std::string& text, Icon icon);

    // `work` on its own thread, the pages disabled and the bar shown
    // meanwhile; what it raises comes back here.
    void RunWork(const std::function<void()>& work);
    // Posted by the work's thread: item `item` of `count` has come `done`
    // of its way (a new item is selected alone in Selected Companies when
    // `count` counts its rows).
    void ShowProgress(std::size_t item, std::size_t count, double done);

    std::shared_ptr<Connection> system_;
    BackupWindowOptions options_;
    std::unique_ptr<BackupRegister> register_;
    BackupContext context_;
    // Every database the window knows, by Comp2FYId ("" the system database).
    std::map<std::string, DatabaseEntry> entries_;

    bool sized_ = false;
    QTabWidget* tabs_ = nullptr;
    QListWidget* available_ = nullptr;
    QListWidget* selected_ = nullptr;
    QRadioButton* local_ = nullptr;
    QRadioButton* network_ = nullptr;
    QRadioButton* both_ = nullptr;
    QComboBox* original_ = nullptr;
    QRadioButton* restoreLocal_ = nullptr;
    QRadioButton* restoreNetwork_ = nullptr;
    QTableWidget* grid_ = nullptr;
    std::filesystem::path gridFolder_;
    struct GridRow {
        QString name;
        qint64 size = 0;
        QDateTime when;
    };
    std::vector<GridRow> gridRows_;
    QComboBox* targetBox_ = nullptr;
    QLineEdit* localFolder_ = nullptr;
    QLineEdit* networkFolder_ = nullptr;
    QCheckBox* cyclic_ = nullptr;
    QLabel* maxFilesLabel_ = nullptr;
    QLineEdit* maxFiles_ = nullptr;
    QCheckBox* compactSource_ = nullptr;
    QCheckBox* compactBackup_ = nullptr;
    QProgressBar* progress_ = nullptr;
    bool running_ = false;
    // The last figure posted by the work's thread (item and thousandths),
    // so each step is posted once; touched by that thread only while it runs.
    long lastPosted_ = -1;
    long shownItem_ = -1;
};

}  // namespace veltrano
