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
// - "open": the number of programs that wrote into the file since it was
//   last closed cleanly and have not closed it, and whether one of them met
//   a failed write since the file was last checked.
// A program counts itself in just before its first write into the file, not
// at its opening: one that only reads leaves the file as it found it,
// whatever becomes of the program, so it needs no count, and a session that
// wrote nothing leaves nothing in the log for its close to copy into the
// file. Each program counts once, however many connections it has on the
// file; its last connection counts it out as it closes. The one that finds,
// as it closes, that no other connection of any program has the file open
// writes "closed cleanly" when the count comes to nothing and no failed
// write was met; otherwise it writes "open by none", which asks the next
// opener to check. A program that wrote nothing writes no mark at its close
// while the file is still closed cleanly; found alone, it marks the file
// closed cleanly when every writer since has counted out without a failed
// write, or when nothing was counted in or out since it found the file alone
// at its opening (and checked it). The openers of a crash stay counted until
// a program that found itself alone at its opening, and checked the file,
// counts the crashed out.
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
// program has it open with its check passed, so this one checks the file
// (ProgramChecked).
bool JoinFile(const FileIdentity& file);
// What a program's check of a file found: the state StateWhenAlone gave
// before it, when the program found the file alone; the state of the mark
// the check passed on.
struct Checked {
    std::optional<std::uint32_t> alone;
    std::optional<std::uint32_t> state;
};
// The program's check of `file` (at `path`) passed, finding `checked`; the
// file's time of change and size as they are now are the program's own.
void ProgramChecked(const FileIdentity& file, const std::string& path, const Checked& checked);
// Whether the program's count on `file` is in the file's mark (committed).
bool ProgramCounted(const FileIdentity& file);
// What the program's check of `file` found.
Checked CheckOf(const FileIdentity& file);
// One more count-in of the program is committed in the file's mark (two
// connections of the program may each have written one at the same moment).
void NoteCountedIn(const FileIdentity& file);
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
    bool checked = false;  // the program's check of the file passed
    int counts = 0;        // the program's count-ins in the file's mark
    bool fault = false;    // a connection of the program met a failed write
    // The file at the path is not as the program's own last write left it
    // (its time of change or size moved): another program wrote into it.
    bool changed = false;
    Checked check;  // as ProgramChecked was told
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
// Counts this program in before its first write: one more opener, with the
// failed write the mark holds unless it holds what the program's check
// passed on (`checked`); or, when the file still holds the state the
// program found it alone in, this program as the one opener. Outside a
// transaction the count is a transaction of its own; inside one it is
// written there, and goes to the disk with that transaction's commit.
// Returns the state written. Raises the engine's failure (mapped).
std::uint32_t CountOpener(sqlite3* db, const Checked& checked);
// After a check of a file the program found alone (`checked`), and that
// still holds the state it was found in: the openers the mark counts
// crashed, and are counted out, with the failed write it holds, so that the
// last close marks the file closed cleanly whichever program it is. Never
// raises: a mark not written keeps them, and the file is checked again.
void ForgetCrashedOpeners(sqlite3* db, const Checked& checked) noexcept;
// The state of the file open on `db` (its mark's state word). Raises the
// engine's failure (mapped).
std::uint32_t StateOf(sqlite3* db);
// Counts this program out as its last connection closes: `counts` count-ins
// (NoteCountedIn) are taken off; `fault` when it met a failed write. Returns
// the moment to set as the file's modification time once the connection is
// closed, when "closed cleanly" was written. Never raises: a mark that
// cannot be written stays "open", and the next opener checks the file.
std::optional<timespec> CountCloser(sqlite3* db, bool fault, int counts) noexcept;
// The close of a program that wrote nothing into the file (no count-in of
// its own) and checked it at its opening (`checked` as ProgramChecked was
// told): writes nothing while the file is still closed cleanly as its
// modification time (`modified`) shows; a fault is marked for the next
// opener; found alone, the file is marked closed cleanly when the mark
// allows it (CleanClose.h, above). Returns the stamp as CountCloser does.
// Never raises.
std::optional<timespec> CloseUncounted(sqlite3* db, bool fault, const Checked& checked,
                                       const timespec& modified) noexcept;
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
