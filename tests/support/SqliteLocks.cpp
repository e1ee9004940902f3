/*
 * Compares two views of this process under /proc, the files it has open and the POSIX locks it
 * holds, matched by device and inode. Which missing lock counts as a loss depends on the file's
 * role, and repeated looks keep only the losses that last. The rest forks children to try a lock
 * or to hold one, because a process's own POSIX locks never conflict with each other.
 */
#include "tests/support/SqliteLocks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

namespace veltrano::test {
namespace {

using FileId = std::pair<dev_t, ino_t>;

enum class Role { Database, Wal, Shm, Journal };

struct OpenFile {
    std::string path;
    Role role = Role::Database;
    bool walMode = false;  // a database whose header says write-ahead log
};

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The side files by their names; a database by its header, read through the
// descriptor already open (pread moves no file position and opens nothing).
bool Classify(int fd, const std::string& path, OpenFile& file) {
    file.path = path;
    // Side files are settled by name before the header is read, since they do not begin with a
    // database header.
    for (auto [tail, role] : {std::pair{"-wal", Role::Wal}, {"-shm", Role::Shm}, {"-journal", Role::Journal}}) {
        if (EndsWith(path, tail)) {
            file.role = role;
            return true;
        }
    }
    unsigned char header[20] = {};
    // An empty file, or one shorter than 20 bytes, is not taken for a database.
    if (::pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) return false;
    // Sixteen bytes: the fifteen letters and the zero byte that ends them in the file too.
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return false;
    file.role = Role::Database;
    // Bytes 18 and 19 are the format's write and read versions; 2 in both means write-ahead log, 1
    // a rollback journal.
    file.walMode = header[18] == 2 && header[19] == 2;
    return true;
}

// The files this process holds POSIX locks on, from /proc/locks (lines
// "1: POSIX  ADVISORY  READ 1234 fe:00:5678 128 128"; a "->" line is a
// waiter, not a holder).
std::set<FileId> LockedByThisProcess() {
    std::set<FileId> locked;
    std::ifstream in("/proc/locks");
    const std::string pid = std::to_string(::getpid());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string number, kind, mode, access, owner, id;
        words >> number >> kind;
        // The arrow stands where the kind should be and shifts the later words, so such a line is
        // dropped before they are read.
        if (kind == "->") continue;
        words >> mode >> access >> owner >> id;
        if (kind != "POSIX" || owner != pid) continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        // Device numbers are hexadecimal and the inode decimal: "fe:00:5678" gives major 254,
        // minor 0, inode 5678.
        if (std::sscanf(id.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
        locked.insert({makedev(major, minor), static_cast<ino_t>(inode)});
    }
    return locked;
}

std::map<FileId, OpenFile> OpenSqliteFiles() {
    std::map<FileId, OpenFile> files;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return files;
    const int own = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are no numbers, and the descriptor this listing itself uses.
        if (end == entry->d_name || *end != '\0' || fd == own) continue;
        struct stat st {};
        if (::fstat(static_cast<int>(fd), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const FileId id{st.st_dev, st.st_ino};
        // Several descriptors of one file make one entry, since locks belong to the file and the
        // process.
        if (files.count(id)) continue;
        char target[4096];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        // readlink writes no ending zero, so the path is built from the length it returns.
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        OpenFile file;
        if (Classify(static_cast<int>(fd), std::string(target, static_cast<size_t>(n)), file)) files[id] = file;
    }
    ::closedir(dir);
    return files;
}

}  // namespace

std::vector<std::string> UnlockedSqliteFiles() {
    const std::map<FileId, OpenFile> files = OpenSqliteFiles();
    const std::set<FileId> locked = LockedByThisProcess();
    // A database whose -journal is open is inside a write and must hold a lock
    // whatever its mode.
    std::set<std::string> journalled;
    // Cuts the eight characters of "-journal": "/t/a.db-journal" marks "/t/a.db".
    for (const auto& [id, file] : files)
        if (file.role == Role::Journal) journalled.insert(file.path.substr(0, file.path.size() - 8));

    std::vector<std::string> unlocked;
    for (const auto& [id, file] : files) {
        bool lost = false;
        switch (file.role) {
            case Role::Database:
                lost = (file.walMode || journalled.count(file.path)) && !locked.count(id);
                break;
            case Role::Shm:
                lost = !locked.count(id);
                break;
            case Role::Wal:
            case Role::Journal: {
                // Never locked themselves: their database's lock guards them.
                const std::string database = file.path.substr(0, file.path.rfind('-'));
                struct stat st {};
                // Asking by name opens no descriptor, so no lock is dropped. A side file whose
                // database is gone counts as lost.
                lost = ::stat(database.c_str(), &st) != 0 || !locked.count({st.st_dev, st.st_ino});
                break;
            }
        }
        if (lost) unlocked.push_back(file.path);
    }
    return unlocked;
}

std::vector<std::string> LastingUnlockedSqliteFiles(int samples) {
    std::vector<std::string> lasting = UnlockedSqliteFiles();
    for (int i = 1; i < samples && !lasting.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::vector<std::string> now = UnlockedSqliteFiles();
        // Drops a file as soon as one look misses it, so nothing is ever added after the first
        // look. Five samples sleep at most four times, 200 ms in all.
        std::erase_if(lasting, [&now](const std::string& file) {
            return std::find(now.begin(), now.end(), file) == now.end();
        });
    }
    return lasting;
}

bool AnotherProcessCould(OtherProgram what, const std::string& file) {
    // Built before the fork, because the child must not allocate memory.
    const std::string shm = file + "-shm";
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = what == OtherProgram::Write ? 120 : 128;
    lock.l_len = 1;
    // The child has its own locks, so closing its descriptor leaves the parent's in place; opening
    // and closing the -shm here would drop them.
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls safe after fork in a threaded program; the child's
        // locks go with it.
        const int fd = ::open(shm.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) ::_exit(0);
        ::_exit(::fcntl(fd, F_SETLK, &lock) == 0 ? 0 : 1);
    }
    int status = 0;
    // The child exits with 1 only when the lock is refused. A failed fork or wait, or a child that
    // ended abnormally, also answers true.
    if (child < 0 || ::waitpid(child, &status, 0) != child) return true;
    return !WIFEXITED(status) || WEXITSTATUS(status) == 0;
}

// Two pipes tie the child to this object: `ready` carries one byte saying whether the lock was
// got, `release` stays open for as long as it is to be held. When a pipe, the fork or the lock
// fails, Pid() stays -1, so a caller can tell.
HeldByAnotherProcess::HeldByAnotherProcess(const std::string& file) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 1073741826;  // SQLite's shared range, as a reader holds it
    lock.l_len = 510;
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls safe after fork in a threaded program; the lock goes
        // when the parent closes its end of `release`.
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        const char held = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        char none;
        // Nothing is ever written to this pipe. The read returns 0 once every write end is closed,
        // which is why the child closed its own copy first.
        while (::read(release[0], &none, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char held = 'n';
    // Waits until the child has tried the lock, so a positive Pid() means it is already held.
    if (child > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y') child_ = child;
    ::close(ready[0]);
    // A child refused the lock still waits on `release`; closing that end first lets it exit,
    // otherwise the wait would never return.
    if (child > 0 && child_ < 0) {
        ::close(release_);
        // Keeps the destructor from closing the same number again.
        release_ = -1;
        ::waitpid(child, nullptr, 0);
    }
}

HeldByAnotherProcess::~HeldByAnotherProcess() {
    // Must come before the wait, as the child exits only when this end closes. Once the wait
    // returns, the child and its lock are gone.
    if (release_ >= 0) ::close(release_);
    if (child_ > 0) ::waitpid(static_cast<pid_t>(child_), nullptr, 0);
}

std::string DescribeUnlocked(const std::vector<std::string>& files) {
    if (files.empty()) return "(none)";
    std::string text;
    for (const std::string& file : files) text += (text.empty() ? "" : ", ") + file;
    return text;
}

}  // namespace veltrano::test
