// Whether this process still holds the locks SQLite took on every file it
// has open. POSIX advisory locks belong to the process, not to a descriptor:
// closing any descriptor of a database file, however it was opened (a copy,
// a hash, a file dialog sniffing the file's type), drops every lock the
// process holds on it, the connection keeps the file open unlocked, and a
// second program then believes nobody has it open.
//
// What an idle write-ahead-log connection keeps locked, found by reading
// /proc/locks beside a live connection: a read lock on the database file's
// shared range (bytes 1073741826-1073742335) and a read lock on byte 128 of
// the -shm file (the "still in use" byte that stops another program from
// resetting the shared memory); the -wal file itself is never locked, and a
// rollback-journal database is unlocked between transactions.
// Read next: platform/db/FileDatabase.h (the program's whole-file work).
#pragma once

#include <string>
#include <vector>

namespace veltrano::test {

// The SQLite files this process has open (found through /proc/self/fd) whose
// locks it has lost: a database in write-ahead-log mode (or one whose -journal
// is open) holding no lock of this process, a -shm holding none, and a -wal
// or -journal whose database holds none. Empty when every file is as SQLite
// left it. Touches the files only through the descriptors already open, so
// looking never drops a lock itself.
std::vector<std::string> UnlockedSqliteFiles();

// The files UnlockedSqliteFiles names in each of up to `samples` looks a
// twentieth of a second apart: a write that another thread of the program is
// finishing between the two /proc reads of one look (its -journal still open,
// its lock already gone) is not a lost lock; a lost lock stays lost.
std::vector<std::string> LastingUnlockedSqliteFiles(int samples = 5);

// What another program could do to the write-ahead-log database `file` at
// this moment, tried from a child process with the lock SQLite itself takes
// on the file's -shm: start a write (byte 120, the write lock), or take the
// in-use byte (128) alone, which SQLite takes only when it believes nobody
// else has the file open and then resets the shared memory under the feet
// of those who have. True also when there is no -shm to lock.
enum class OtherProgram { Write, ResetSharedMemory };
bool AnotherProcessCould(OtherProgram what, const std::string& file);

// Another program holding the write-ahead-log database `file` as an idle
// connection of it does (a read lock on the database's shared range), from a
// child process for as long as this lives; `Pid()` names that process, whose
// name is this program's.
class HeldByAnotherProcess {
public:
    explicit HeldByAnotherProcess(const std::string& file);
    ~HeldByAnotherProcess();
    HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
    HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;
    long Pid() const { return child_; }

private:
    long child_ = -1;
    int release_ = -1;
};

// The same list as one line for a failure message, "(none)" when empty.
std::string DescribeUnlocked(const std::vector<std::string>& files);

}  // namespace veltrano::test
