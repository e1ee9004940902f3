// Inside the database layer only: the mark a database file carries of how it
// was last closed, so that a file closed cleanly is opened without reading
// every page of it, and a file that may be damaged is read whole first.
//
// The mark is two integers of the file's header that SQLite leaves to the
// program: the state (PRAGMA user_version) and the stamp (PRAGMA
// application_id). The state says either
// - "closed cleanly": the last program to close the file had seen no failed
//   write and set the file's modification time to the moment the stamp
//   names; or
// - "open": the number of programs that opened the file since it was last
//   closed cleanly and have not closed it, and whether one of them met a
//   failed write since the file was last checked.
// Each program counts once, however many connections it has on the file: its
// first connection counts up once its check passed, its last one counts down
// as it closes. The one that finds, as it closes, that no other connection of
// any program has the file open writes "closed cleanly" when the count comes
// to nothing and no failed write was met; otherwise it writes "open by none",
// which asks the next opener to check. The openers of a crash stay counted
// until a program that found itself alone at its opening, and checked the
// file, counts itself in as the only one.
//
// A file is read whole at its opening (PRAGMA quick_check) unless its state
// says closed cleanly and its modification time is still the stamp's. So:
// - a crash (of the machine or of any program that had the file open) leaves
//   the count above what the closes take off, and the file is checked at its
//   next opening;
// - a failed write (a full disk, an input or output error, a damage met)
//   keeps the last close from writing "closed cleanly";
// - another program that changes the file moves its modification time away
//   from the stamp; one that changes it while this program has it open moves
//   its time of change (or size) away from what this program's own last
//   write left, which the last close checks before it writes "closed
//   cleanly".
// A page that the disk itself spoils later changes neither; it is found when
// a statement reads it (the engine's own error, told as the damaged-file
// text), by the maintenance screen's check and by the backup program, which
// check every page before they copy.
// Read next: SqliteEngine.cpp (where a connection opens and closes a file).
#pragma once

#include <sys/types.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace veltrano::detail {

// The file a path names, as the system knows it (device and inode), so that
// two paths of one file are one file and a file renamed over the path is
// another. Not known for a database without a file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;

    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const std::string& path);

// ---- the connections of this program on each file --------------------------

// A connection of this program opens `file`: true when no connection of the
// program has it open with its check passed, so this one checks the file and
// counts the program in (ProgramCounted).
bool JoinFile(const FileIdentity& file);
// The program's count on `file` (at `path`) is in the file's mark; the
// file's time of change and size as they are now are the program's own.
void ProgramCounted(const FileIdentity& file, const std::string& path);
// From here on every write of this program's connections into a database
// file (a checkpoint copying the log in) notes the time of change and size it
// leaves, so that a close can tell the file as this program left it from one
// another program wrote into while it was open. Once a process, before its
// first connection; harmless again.
void WatchOwnWrites();
// A connection of the program on `file` met a failed write or a damage.
void NoteFault(const FileIdentity& file);
struct Departure {
    bool last = false;     // no other connection of this program has the file open
    bool counted = false;  // the program's count is in the file's mark
    bool fault = false;    // a connection of the program met a failed write
    // The file at the path is not as the program's own last write left it
    // (its time of change or size moved): another program wrote into it.
    bool changed = false;
};
// A connection of the program on `file` (at `path`) closes (or failed to
// open).
Departure LeaveFile(const FileIdentity& file, const std::string& path = {});

// ---- the mark, through the connection that holds the file -----------------

// Whether the file open on `db` was closed cleanly and not changed since:
// its state says so and its modification time (`modified`) is the stamp's.
// Raises the engine's failure (mapped) when the header cannot be read.
bool ClosedCleanlySince(sqlite3* db, const timespec& modified);
// The state of the file at `path` when no other connection of any program
// has it open, read through a connection of its own that takes the file
// alone for that moment and writes nothing; nothing when another has it
// open (or it cannot be read so). Asked before this program's first
// connection reads the file: with the state it gave still in the file when
// the program counts itself in, the openers it counts crashed, and the count
// starts afresh.
std::optional<std::uint32_t> StateWhenAlone(const std::string& path) noexcept;
// Counts this program in once its check has passed: one more opener, and no
// failed write since that check; or, when the file still holds `aloneState`
// (StateWhenAlone), this program as the one opener. Raises the engine's
// failure (mapped).
void CountOpener(sqlite3* db, std::optional<std::uint32_t> aloneState);
// Counts this program out as its last connection closes; `fault` when it met
// a failed write. Returns the moment to set as the file's modification time
// once the connection is closed, when "closed cleanly" was written. Never
// raises: a mark that cannot be written stays "open", and the next opener
// checks the file.
std::optional<timespec> CountCloser(sqlite3* db, bool fault) noexcept;
// Sets the modification time of `path` to `stamp`, when the path still names
// `file` and no write-ahead log of another opener lies beside it.
void StampClosedFile(const std::string& path, const FileIdentity& file, const timespec& stamp) noexcept;
// Clears the mark of a new copy of a database (its source's count and stamp
// mean nothing for it), so that its first opening checks it. Raises the
// engine's failure (mapped).
void ClearMark(sqlite3* db, const std::string& file);

// ---- whole-file checks -----------------------------------------------------

// Reads every page of the file open on `db` (PRAGMA quick_check) and raises
// kErrFileDamaged, in the damaged-file text naming `file`, when a page is
// damaged; the engine's failure (mapped) when it cannot be read.
void CheckEveryPage(sqlite3* db, const std::string& file);
// Counts one whole-file check, whoever ran it.
void CountWholeFileCheck();

}  // namespace veltrano::detail
