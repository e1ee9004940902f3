// The backup register of the system database: one BackupFiles row per
// database backed up (its local and network backup folders and the last
// backup number written to each) and the one BackupOptions row (Cyclic
// Backup, Maximum Files, Compact Source, Compact Backup). Also the lists of
// databases the backup window offers.
//
// The system database's own row is the row with an empty Comp2FYId; its
// FileName follows where the program opened the database (the file's path,
// or the connection string of a system database on the installation's
// server), so moving the database never leaves it without its row. A
// company-year's row is found by its Comp2FYId; when one id has several rows,
// the first by FileName counts everywhere. Every value is bound, so a path or an id holding an apostrophe
// matches as itself.
// Read next: BackupNaming.h (what the numbers name), BackupRun.h.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backup/BackupNaming.h"
#include "platform/db/Connection.h"

namespace veltrano {

// A database the backup window lists: the system database or a company-year.
struct DatabaseEntry {
    // "Company(Year)"; the system database's path, or "<database> on <server>"
    // for one on the installation's server.
    std::string label;
    std::string comp2FYId;         // empty for the system database
    std::string connectionString;  // how to reach it
    bool IsSystem() const { return comp2FYId.empty(); }
};

struct RegisterRow {
    std::string fileName;
    std::string backupDir;
    std::string networkBackupDir;
    long lastFileNumber = 0;
    long lastNetworkFileNumber = 0;
    std::string comp2FYId;
};

struct BackupSettings {
    bool cyclic = true;
    long maxFiles = kDefaultMaxFiles;  // a whole number from 1 up
    bool compactSource = false;
    bool compactBackup = true;
};

// What the backup window says when Maximum Files is no whole number from 1 up.
inline constexpr const char* kMaxFilesRefused = "Maximum Files must be a whole number from 1 up.";

// The Maximum Files box's number: a whole number from 1 up, blanks around it
// allowed; nothing for a blank, zero or any other text ("12a", "-1", "1.5").
std::optional<long> MaxFilesOf(const std::string& text);

// Whether two folder texts name one folder, a trailing separator or not.
bool SameFolder(const std::string& a, const std::string& b);

// The session the backup program keeps its register in, for `system` (the
// installation's system database as its desk opened it): a file's own
// connection as it is; on a server, since the desks' role only reads the
// system database, a session of the server administrator's own
// (ServerAdminRole), his password asked through `ask` when the server wants
// one and not kept. Raises kErrServerAdministration when he cannot sign in.
std::shared_ptr<Connection> RegisterSession(
    const std::shared_ptr<Connection>& system,
    const std::function<std::optional<std::string>(const std::string& question)>& ask);

class BackupRegister {
public:
    // `system` is the open system database, `systemDatabase` the connection
    // string it was opened with (a file's or a server's), `dataFolder` the
    // installation's data folder (the default backup folder of a server
    // database, the system database's included, is its "Backup").
    BackupRegister(Connection& system, std::string systemDatabase, std::filesystem::path dataFolder);
    // A path is no connection string: refused when built, not at the first backup.
    BackupRegister(Connection& system, const std::filesystem::path& systemPath, std::filesystem::path dataFolder) = delete;

    // At start-up: the system database's row is made (folder: the default
    // local folder) or made to follow where it was opened; the options row is
    // written with the initial settings only when the table is empty.
    void EnsureSystemRow();

    // The program's own connection to the system database (the one it keeps
    // open, and the one a restore of it lets go).
    Connection& SystemConnection() { return db_; }

    DatabaseEntry SystemEntry() const;
    // Active company-years of active companies, both kinds of database, by
    // company id and year name.
    std::vector<DatabaseEntry> ActiveCompanyYears();
    // The system database, then every active company-year and every other
    // one that has a register row, by company id and year name.
    std::vector<DatabaseEntry> RegisteredDatabases();

    // The database path a register row carries for `entry`: the file of a
    // file database, the connection string of a server one.
    std::string RegisterName(const DatabaseEntry& entry) const;
    std::optional<RegisterRow> RowOf(const DatabaseEntry& entry);

    // The folders a new row gets: the database's own folder (file kind) or the
    // data folder's "Backup" (server kind, the system database's too); no
    // network folder.
    std::string DefaultLocalFolder(const DatabaseEntry& entry) const;
    // Makes `folder` when it is `entry`'s default local folder and missing (a
    // fresh installation has no data folder "Backup" yet); false when it is
    // still no folder afterwards.
    bool MakeDefaultFolder(const DatabaseEntry& entry, const std::string& folder) const;

    // Why Backup could not write into `folder` (empty when it can): it is no
    // folder (a missing default local folder is made first), or nothing can
    // be written in it. The words name the folder, never a file.
    std::string FolderRefusal(const DatabaseEntry& entry, const std::string& folder, bool network) const;

    enum class TargetResult { Saved, LocalFolderRequired, FolderRefused };
    // The Set Target page's Save: adds the entry's row with both folders as
    // typed (the default local folder made when missing), or rewrites an
    // existing row's folders (an empty local folder is refused: kept on an
    // existing row, left empty on a new one; the network folder is written
    // even then, empty when empty). The numbers of an existing row stay.
    // A folder Backup could not use (FolderRefusal) saves nothing: the
    // result is FolderRefused and `refusal`, when given, says why.
    TargetResult SaveTarget(const DatabaseEntry& entry, const std::string& localFolder,
                            const std::string& networkFolder, std::string* refusal = nullptr);

    // The stored options; a stored Maximum Files that is no whole number from
    // 1 up reads as kDefaultMaxFiles, never as 0.
    BackupSettings ReadSettings();
    enum class SettingsResult { Saved, MaxFilesRefused };
    // The Settings page's Save, in one transaction: the options row, then the
    // register pruned to the system database's row and one row per existing
    // company-year (rows of deleted company-years and second rows of one id go).
    // A Maximum Files below 1 is refused and nothing is written.
    SettingsResult SaveSettings(const BackupSettings& settings);

    // Stores `number` as the last backup number of `row`'s local or network folder.
    void StoreNumber(const RegisterRow& row, bool network, long number);

    // Every row's last backup numbers, and the same put back on the rows
    // that are there (by file name) after a restore of the system database
    // brought the older numbers of its backup.
    std::vector<RegisterRow> Numbers();
    void PutNumbersBack(const std::vector<RegisterRow>& numbers);

private:
    std::vector<DatabaseEntry> CompanyYears(const std::string& sql);

    Connection& db_;
    std::string systemDatabase_;
    std::filesystem::path dataFolder_;
};

}  // namespace veltrano
