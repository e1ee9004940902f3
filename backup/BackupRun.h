// The backup run and the restore, without any window: what the Backup button
// and the Restore button of the backup window do.
//
// A backup is written under a hidden work name in the target folder (mode
// 0600), checked, and only then renamed to its number; so a failure leaves the
// folder's old files, the register's number and the log as they were. A file
// database is read whole before it is copied, and a damaged one is refused in
// the damaged-file text, so no damaged file is backed up over a good backup;
// it is copied online (platform/db/FileDatabase.h), a server database
// dumped by the server's own tool (platform/db/ServerArchive.h); either way
// the copy holds one committed state while other users keep working. A file
// backup counts only when it opens read-only, passes its integrity check and
// holds its parameter table (Par; the system database's MstUser, whose
// password guard must verify); a server archive only when its table of
// contents and its whole content read back (and for the system database,
// when the guard it holds verifies the installation's password: restored, it
// would otherwise shut every desk out).
//
// A restore checks the chosen backup first, refuses a database in use, keeps
// the current database as a checked "<stem>.BAK" and only then puts the backup
// in its place: a file database by a checked copy renamed over it, whose
// pages are read once more where it now lies before the restore ends, a server
// database in one transaction of the server's restore tool. A server backup
// first marks its database with the company-year, or as the installation's
// system database (the database's comment, which the dump carries); a server
// restore takes only an archive dumped from the same database under that
// mark, and keeps the database to itself from before the current one is kept
// until the restore ends (ExclusiveUse in BackupRun.cpp), so nothing saved in
// between is lost to both. The system database on the installation's server
// is one such server database: dumped and restored by the tools, never copied
// as a file, and refused while any other desk is connected to it. A failure
// of the server or its tools is told in our words; theirs stay with the error
// (Error::EngineText).
//
// External programs get argument lists, never a shell line; the server
// password is the installation's for the database's role, else the user's
// libpq password file's.
// The window's restore goes through RestorePlan.h, which reads a private
// copy of the chosen file from the first check to the load.
// Read next: RestorePlan.h, BackupRegister.h, BackupNaming.h, BackupLog.h.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backup/BackupRegister.h"
#include "common/Prompt.h"
#include "platform/db/ServerArchive.h"

namespace veltrano {

// Everything a run or a restore works with.
struct BackupContext {
    BackupRegister* reg = nullptr;
    BackupSettings settings;
    std::filesystem::path logFile;
    // The program's private folder (the data folder), where a server restore
    // records the connection limit it lowered until it has put it back.
    std::filesystem::path stateFolder;
    // The system database's password: a system database backup must carry it.
    std::string systemPassword;
    // The server's dump and restore tools and how to start them; no password
    // is set here: each run takes the installation's for the database's role
    // (data/system/ServerLogin.h), else the tools read the user's libpq
    // password file.
    ServerTools tools;
    // Around work that needs the system database alone (the compaction of its
    // file, its restore on either engine): the program's own connection is
    // closed and opened again.
    std::function<void()> releaseSystem;
    std::function<void()> reopenSystem;
    // Told which item of a run is being written (from 0), or 0 for a
    // restore, and how far its work has come (0 to 1); called on the thread
    // that does the work, so it only hands the figures on.
    std::function<void(std::size_t item, double done)> progress;
    // The server administrator's password for one restore of a company
    // database the administrator owns (RestoreNeedsAdministrator): set by the
    // window just before, cleared by it just after; empty: libpq's password
    // file. Never written anywhere.
    std::string administratorPassword;
};

enum class BackupTarget { Local, Network };

struct BackupOutcome {
    bool completed = false;   // every item was processed
    std::string message;      // what the window shows
    Icon icon = Icon::Information;
    std::vector<std::filesystem::path> written;
};

// One run over `items`, in order, to the local or the network folders. A
// failure ends the run at its item: the items before it stay written,
// recorded and logged. Items without a register row are passed over and named
// in the completion message.
BackupOutcome RunBackup(BackupContext& context, const std::vector<DatabaseEntry>& items, BackupTarget target);

// What a backup of `label` that could not be written into `folder` tells for
// the failure `number` (a full disk, a folder that takes no file, a fault of
// its disk, or any other): the backup folder and its disk, what to do, never
// the work file nor "document".
std::string BackupWriteFailureText(long number, const std::filesystem::path& folder, const std::string& label);

// Said under a damaged backup: what can be done instead.
inline constexpr const char* kDamagedBackupAdvice =
    "Nothing was restored and the books are as they were. Choose an older backup in the list, or choose Network "
    "to list the backups in the network folder.";

// The problems of a backup file of `entry`'s kind; empty when it is sound.
std::string BackupFileProblems(BackupContext& context, const DatabaseEntry& entry,
                               const std::filesystem::path& backupFile);

// What stands in the way of restoring `backupFile` over `entry`, checked
// before the person is asked: the backup file itself chosen, a damaged backup
// ("The backup file '<path>' is damaged and cannot be restored.", the
// problems as a backup's, and kDamagedBackupAdvice), a server archive that is not this company-year's ("The file
// '<path>' is not a backup of <label> and cannot be restored."), one holding
// more than the database's tables and their rows (a definition of its own,
// the rows of a table that is not the program's, a row or a sequence past
// what the program writes; each named), a database in use. Empty when the
// restore may go on.
std::string RestoreRefusal(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& backupFile);

// The restore itself, after the person said yes: the current database is kept
// as a checked "<stem>.BAK" (beside the file, or in the local backup folder
// for a server database), the backup put in its place, the restore logged.
// Returns the message to show; raises veltrano::Error on failure, leaving the
// database as it was. A server database's sessions are ended for the restore
// and no new one is admitted until it is over (superusers excepted).
std::string RestoreBackup(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& backupFile);

// The same two for the private copy `copy` of the backup `chosen` (see
// RestorePlan.h): the checks and the load read the copy alone, the
// messages and the log name the file the person chose.
std::string RestoreRefusal(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& copy,
                           const std::filesystem::path& chosen);
std::string RestoreBackup(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& copy,
                          const std::filesystem::path& chosen);

// The next financial year the company-year `entry` has now (its Par's
// NextFYDB), told before a restore replaces anything: a backup taken before
// the year-end knows nothing of it. Empty for the system database, a year
// with none, or one that cannot be read.
std::string NextYearBeforeRestore(BackupContext& context, const DatabaseEntry& entry);

// The company-year that `nextYear` (a Par's NextFYDB) reaches, as the
// register names it ("Company(Year)"), or empty when no registered year is
// it: the clerk is told the company and year, never where the database is.
std::string NextYearLabel(BackupContext& context, const std::string& nextYear);
// "The restored year's next financial year is <label>", or without a name
// where the register has none.
std::string RestoredYearsNextYear(const std::string& label);

// What the restore question adds for a year with a next year `nextYear`,
// named by its `label` (NextYearLabel).
std::string NextYearRestoreWarning(const std::string& nextYear, const std::string& label);

// After the restore of a year that had the next year `nextYear`: the
// restored year names it again when the backup did not (its transfers would
// otherwise look for no next year), and the text returned tells how to carry
// the restored balances forward. Empty when `nextYear` is.
std::string KeepNextYearAfterRestore(BackupContext& context, const DatabaseEntry& entry, const std::string& nextYear);

// Whether restoring `entry` must be done as the server's administrator
// (INI GLOBAL/ServerAdminRole): a company or the system database on a server
// that the role the desks sign in as does not own, whose tables that role may
// not drop. The dump before the restore and every backup still run as the
// desks' role.
bool RestoreNeedsAdministrator(BackupContext& context, const DatabaseEntry& entry);

// What restoring the system database's backup `backupFile` would change in
// the system database, one line a row added, changed or removed, in every
// table the program reads (settings, the company register and its years,
// the backup register, programs, users, groups, memberships and rights):
// each archived row is held against the live row with the same key as the
// server finds it (without case) and every value the program could read
// otherwise is named (but the numbers of the last backups written), a
// password never shown and a database named by its name alone. Both engines: a server archive is read from its rows, never
// run; a file backup is read without writing to it. Empty for a company
// database (no table of a company's books says who may do what) and for a
// backup that changes nothing.
// The archive is read a table at a time, its rows streamed past the live
// ones and none kept, so that the memory spent is bounded whatever its
// size; it is read as its load will write it, or refused (raising
// kErrFileDamaged, ArchiveRows.h). At most kShownSystemDifferences lines are
// kept, every one counted.
inline constexpr std::size_t kShownSystemDifferences = 200;
struct SystemArchiveDifferences {
    std::vector<std::string> lines;  // the first kShownSystemDifferences, table by table
    std::size_t count = 0;           // every line, shown or not
    std::vector<std::pair<std::string, std::size_t>> byTable;  // each table with any, and how many
};
SystemArchiveDifferences CompareSystemArchive(BackupContext& context, const DatabaseEntry& entry,
                                              const std::filesystem::path& backupFile);
// The lines alone.
std::vector<std::string> SystemArchiveBeyondUsers(BackupContext& context, const DatabaseEntry& entry,
                                                  const std::filesystem::path& backupFile);
// The tables of the system database that comparison weighs: all but the
// marks of saves and the password guard.
std::vector<std::string> SystemTablesCompared();
// The question the administrator is asked before such an archive is
// restored, naming each of `beyond`.
std::string SystemArchiveBeyondQuestion(const std::filesystem::path& backupFile,
                                        const std::vector<std::string>& beyond);
// The same for differences past what is shown: how many there are, of
// which tables, the first of them, and how many more.
std::string SystemArchiveBeyondQuestion(const std::filesystem::path& backupFile,
                                        const SystemArchiveDifferences& differences);

// Puts back the connection limit of each server database whose restore was
// cut short (the program killed or the connection lost before the limit was
// raised again), as the restore recorded it in the context's state folder;
// run at each start of the backup program. A record whose database cannot be
// reached stays for the next start. Returns how many limits were put back.
int RepairCutShortRestores(BackupContext& context) noexcept;

// Where the current database is kept by a restore.
std::filesystem::path KeptDatabaseFile(BackupContext& context, const DatabaseEntry& entry);

// Why the backup program cannot work on this installation yet, in our words:
// one set up by an earlier version whose system database is not yet the
// administrator's alone (the main program's or the security manager's first
// start as ADMIN takes it over; the backup program does not, since it would
// back up and restore what a desk may still change). None when it is ready.
inline constexpr const char* kInstallationNotYetTakenOverText =
    "This installation was set up by an earlier version of the program, and its system database is not yet the "
    "server administrator's. Start the program (or the security manager) once as ADMIN, which takes it over, then "
    "start the backup program again.";
std::optional<std::string> InstallationNotReadyForBackup(Connection& system);

}  // namespace veltrano
