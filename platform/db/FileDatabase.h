// Whole-file work on databases of the file kind: a consistent copy taken while
// other connections keep writing (backups, the maintenance tools' verified
// copies), a read-only check of a file, and the safe replacement of a
// database file (repair, compaction, restore).
//
// Every replacement follows one path: the file is locked for this program
// alone (another program holding it is refused at once), a new complete copy
// is written beside it under a work name, the copy is checked, and only then
// is the copy renamed over the file in one atomic step. At no moment does the
// file's name point at a half-written database; a failure leaves the file as
// it was and removes the work file.
// Read next: Connection.h, ProtectedDatabase.h (the system database's guard,
// which the check verifies for system database files).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbErrors.h"

namespace veltrano {

class Connection;

// Failure numbers of the whole-file work (kErrFileDamaged: DbErrors.h).
inline constexpr long kErrFileInUse = 3356;       // another program holds the file
inline constexpr long kErrWorkFileExists = 3204;  // the temporary file is already there
inline constexpr long kErrNotFileDatabase = 3170; // a server database or no such file

// Creates `target` empty with mode 0600, so whatever is written into it later
// is this user's alone. An existing file is refused (kErrWorkFileExists): a
// copy never lands on something it did not make.
void CreatePrivateEmptyFile(const std::filesystem::path& target);

// Opens the file database `file` and takes its lock for this connection
// alone, so nobody writes until it is closed. Raises kErrNotFileDatabase when
// there is no such file and kErrFileInUse when another connection (of any
// program) has it open.
std::unique_ptr<Connection> OpenFileAlone(const std::filesystem::path& file);
// The refusal of a file another connection holds: the file and who holds it
// (this program or another, by its name and process), as far as the system
// tells.
std::string FileInUseMessage(const std::filesystem::path& file);

// The problems PRAGMA integrity_check reports on `db`, one a line; empty when sound.
std::string IntegrityProblems(Connection& db);

// Reads every page of the file database open on `db` (PRAGMA quick_check)
// and raises kErrFileDamaged, in the damaged-file text naming the file, when
// one is damaged; does nothing on the server kind, whose server keeps its
// own pages. The check an opening makes only when the file may have been
// left damaged (CleanClose.h), made on demand.
void CheckFilePages(Connection& db);

// How many checks that read a whole file have run in this process: at
// openings, by CheckFilePages and by copies checking their source. Tests
// read it to know whether an opening read the whole file.
std::uint64_t WholeFileChecksRun();

// How many times this process's connections asked the system to flush a
// database file or its write-ahead log to the disk (a flush of a new log
// takes its folder's with it; the folder of a log made at an opening is
// flushed on its own, and counts too). Tests read it to know what an
// opening or a close costs the disk.
std::uint64_t FileFlushesRun();

// Opens the file database `file` as the program opens it and closes it
// again: a file that carries no mark of a clean close (a copy just put in
// place, CleanClose.h) is read whole then, and, found sound, marked closed
// cleanly. Raises kErrFileDamaged (the damaged-file text) when a page is
// damaged.
void OpenAndClose(const std::filesystem::path& file);

// How far a long copy has come, from 0 to 1, told now and then on the
// thread that copies; it must not raise.
using CopyProgress = std::function<void(double done)>;

// Writes a consistent copy of the file database `source` to `target`, a path
// that must not exist yet (kErrWorkFileExists otherwise). The whole copy is
// read inside one read transaction, so other connections may keep committing
// meanwhile and the copy holds exactly what was committed when it began.
// Every page of the source is checked first (in that transaction for a page
// copy) and a damaged source is refused (kErrFileDamaged, the damaged-file
// text naming the source) before anything is written. With
// `compact` the copy is rebuilt without free pages (VACUUM INTO), otherwise
// page by page. The copy gets mode 0600 and keeps no write-ahead log beside
// it. A failure removes whatever was written to `target` and raises.
// `progress`, when given, hears the share of pages copied (for a compacted
// copy, the size written so far against the source's, short of 1 until done).
void CopyFileDatabase(const std::filesystem::path& source, const std::filesystem::path& target, bool compact,
                      const CopyProgress& progress = {});

// Writes a consistent copy of the file database open on `db` to `target` (not
// existing yet) with VACUUM INTO through that connection, outside a
// transaction; the same rules as above. The way to copy a file this program
// holds alone (OpenFileAlone), which no other connection can read.
void CopyOpenDatabase(Connection& db, const std::filesystem::path& target);

// CopyOpenDatabase, then the copy must pass FileDatabaseProblems with
// `requiredTable`; otherwise it is removed and kErrFileDamaged raised.
void CopyOpenDatabaseChecked(Connection& db, const std::filesystem::path& target, std::string_view requiredTable);

// What is wrong with the database file `file`, read without writing anything
// to it or beside it: empty when it opens, passes its integrity check and
// holds the table `requiredTable`. With `guardPassword`, the file's stored
// password hash (DbGuard) must also verify against it.
std::string FileDatabaseProblems(const std::filesystem::path& file, std::string_view requiredTable,
                                 const std::string* guardPassword = nullptr);

// The first column of what `query` (a statement of our own, without values)
// gives on the file database `file`, read as FileDatabaseProblems reads it:
// nothing is written to the file or beside it. Raises kErrFileDamaged when
// the file cannot be read.
std::vector<std::string> FileDatabaseColumn(const std::filesystem::path& file, const std::string& query);
// Every row `query` (a statement of our own, without values) gives on the
// file database `file`, each column as text (nullopt for NULL), read as
// FileDatabaseColumn reads it.
// The same rows handed to `take` one at a time, none held here after it:
// for a table of any size. What `take` raises ends the reading and is
// raised again.
void FileDatabaseEachRow(const std::filesystem::path& file, const std::string& query,
                         const std::function<void(std::vector<std::optional<std::string>>&& row)>& take);
std::vector<std::vector<std::optional<std::string>>> FileDatabaseRows(const std::filesystem::path& file,
                                                                     const std::string& query);

// Replaces `file`, which `locked` holds alone (OpenFileAlone), by a new copy:
// `writeCopy` writes a complete database to the work path it is given (beside
// the file, not existing yet); the copy must pass FileDatabaseProblems with
// `requiredTable`, else kErrFileDamaged is raised. When `keep` is not empty
// the previous file is kept under that name first (an older one is replaced).
// Then the copy is renamed over the file. A failure at any step leaves the file
// as it was and removes the work file.
void ReplaceLockedFile(Connection& locked, const std::filesystem::path& file, std::string_view requiredTable,
                       const std::filesystem::path& keep,
                       const std::function<void(const std::filesystem::path& work)>& writeCopy);

// The temporary file a compaction writes to, and the backup it keeps.
std::filesystem::path CompactWorkFile(const std::filesystem::path& file);
std::filesystem::path CompactBackupFile(const std::filesystem::path& file);

// Compaction: the file is checked, rebuilt by VACUUM INTO, the copy checked,
// the old file kept as CompactBackupFile and the copy put in its place.
// Repair first rebuilds the indexes (REINDEX), which mends the usual damage;
// a file still failing its check is refused untouched (kErrFileDamaged).
void RepairCompanyFile(const std::filesystem::path& file);
void CompactCompanyFile(const std::filesystem::path& file);

}  // namespace veltrano
