#include "platform/db/CleanClose.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <unistd.h>
#include <mutex>
#include <utility>

#include "common/Error.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/FileDatabase.h"

namespace veltrano::detail {

namespace {

// The state word: our letter in the top byte, so a value some other program
// left there is no mark of ours; then what the state is; then, when open, a
// failed write since the last check and the count of openers.
constexpr std::uint32_t kOurs = 0x56000000u;  // 'V'
constexpr std::uint32_t kOursMask = 0xff000000u;
constexpr std::uint32_t kClosedCleanly = 0x00430000u;  // 'C'
constexpr std::uint32_t kOpen = 0x004f0000u;           // 'O'
constexpr std::uint32_t kStateMask = 0x00ff0000u;
constexpr std::uint32_t kFaultSeen = 0x00008000u;
constexpr std::uint32_t kCountMask = 0x00007fffu;

std::uint32_t OpenState(std::uint32_t openers, bool fault) {
    return kOurs | kOpen | (fault ? kFaultSeen : 0u) | (openers & kCountMask);
}
bool IsOurs(std::uint32_t state) { return (state & kOursMask) == kOurs; }
std::uint32_t Openers(std::uint32_t state) {
    return IsOurs(state) && (state & kStateMask) == kOpen ? state & kCountMask : 0u;
}

// A modification time folded into the stamp's 32 bits.
std::uint32_t Fold(const timespec& t) {
    const auto ns = static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
    return static_cast<std::uint32_t>(ns ^ (ns >> 32));
}

std::atomic<std::uint64_t> wholeFileChecks{0};
std::atomic<std::uint64_t> fileFlushes{0};

// What the file's own status says of its last change: its time of change
// (which no program can set back) and its size.
struct Sign {
    timespec changed{};
    off_t size = 0;
    bool operator==(const Sign& o) const {
        return changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec && size == o.size;
    }
};
Sign SignOf(const struct stat& st) { return {st.st_ctim, st.st_size}; }

struct Entry {
    int connections = 0;
    bool checked = false;
    int counts = 0;
    bool fault = false;
    // As the program's own last write (or its opening) left the file.
    std::optional<Sign> own;
    Checked check;
};

struct Registry {
    std::mutex lock;
    std::map<std::pair<dev_t, ino_t>, Entry> files;
};

Registry& Files() {
    static Registry* registry = new Registry;  // outlives connections closed at exit
    return *registry;
}

std::pair<dev_t, ino_t> Key(const FileIdentity& file) { return {file.device, file.inode}; }

std::string FileOf(sqlite3* db) {
    const char* file = sqlite3_db_filename(db, "main");
    return file ? file : "";
}

// One integer of the header.
std::uint32_t HeaderValue(sqlite3* db, const char* pragma) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
    if (rc != SQLITE_OK) throw MapSqliteFailureOf(db, rc, FileOf(db));
    rc = sqlite3_step(st);
    const auto value = rc == SQLITE_ROW ? static_cast<std::uint32_t>(sqlite3_column_int64(st, 0)) : 0u;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) throw MapSqliteFailureOf(db, rc, FileOf(db));
    return value;
}

// The header's integers are signed; our words are written as the same bits.
std::string SetHeader(const char* name, std::uint32_t value) {
    return std::string("PRAGMA ") + name + " = " + std::to_string(static_cast<std::int32_t>(value)) + ";";
}

int Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

}  // namespace

FileIdentity IdentityOf(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, true};
}

bool JoinFile(const FileIdentity& file) {
    Registry& r = Files();
    std::lock_guard<std::mutex> hold(r.lock);
    Entry& e = r.files[Key(file)];
    ++e.connections;
    return !e.checked;
}

void ProgramChecked(const FileIdentity& file, const std::string& path, const Checked& checked) {
    struct stat st;
    const bool known = ::stat(path.c_str(), &st) == 0 && FileIdentity{st.st_dev, st.st_ino, true} == file;
    Registry& r = Files();
    std::lock_guard<std::mutex> hold(r.lock);
    Entry& e = r.files[Key(file)];
    e.checked = true;
    e.check = checked;
    if (known) e.own = SignOf(st);
    else e.own.reset();
}

bool ProgramCounted(const FileIdentity& file) {
    Registry& r = Files();
    std::lock_guard<std::mutex> hold(r.lock);
    auto it = r.files.find(Key(file));
    return it != r.files.end() && it->second.counts > 0;
}

Checked CheckOf(const FileIdentity& file) {
    Registry& r = Files();
    std::lock_guard<std::mutex> hold(r.lock);
    auto it = r.files.find(Key(file));
    return it != r.files.end() ? it->second.check : Checked{};
}

void NoteCountedIn(const FileIdentity& file) {
    Registry& r = Files();
    std::lock_guard<std::mutex> hold(r.lock);
    if (auto it = r.files.find(Key(file)); it != r.files.end()) ++it->second.counts;
}

namespace {

// The program's writes into a database file, seen where SQLite hands them to
// the system: a file of its own wrapping the system's, which notes the sign
// each write or truncation leaves.
struct WatchedFile {
    sqlite3_file base;  // methods: kWatchedMethods
    sqlite3_file* real;
    // The path of a main database file, which SQLite keeps while it is
    // open; null for its logs and scratch files. (A second descriptor of the
    // file would be no way to read its status: closing it would drop every
    // lock the program's connections hold on the file.)
    const char* path;
    // The path of a write-ahead log; null for other files.
    const char* log;
    // The last write into the log was its header, into a log that held
    // nothing.
    bool headerIntoEmpty;
};

// The size of a log's header, the engine's first write into a log it starts.
constexpr int kLogHeaderSize = 32;

sqlite3_vfs* systemVfs = nullptr;

void NoteOwnWrite(const WatchedFile* f) noexcept {
    if (!f->path) return;
    struct stat st;
    if (::stat(f->path, &st) != 0) return;
    Registry& r = Files();
    std::lock_guard<std::mutex> hold(r.lock);
    if (auto it = r.files.find({st.st_dev, st.st_ino}); it != r.files.end() && it->second.own)
        it->second.own = SignOf(st);
}

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<WatchedFile*>(f)->real; }

int WatchedClose(sqlite3_file* f) {
    sqlite3_file* real = Real(f);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}
int WatchedRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), out, n, at);
}
int WatchedWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    auto* w = reinterpret_cast<WatchedFile*>(f);
    bool intoEmpty = false;
    if (w->log && at == 0 && n == kLogHeaderSize) {
        sqlite3_int64 size = -1;
        intoEmpty = w->real->pMethods->xFileSize(w->real, &size) == SQLITE_OK && size == 0;
    }
    const int rc = Real(f)->pMethods->xWrite(Real(f), in, n, at);
    if (w->log) w->headerIntoEmpty = intoEmpty && rc == SQLITE_OK;
    NoteOwnWrite(w);
    return rc;
}
int WatchedTruncate(sqlite3_file* f, sqlite3_int64 size) {
    const int rc = Real(f)->pMethods->xTruncate(Real(f), size);
    NoteOwnWrite(reinterpret_cast<WatchedFile*>(f));
    return rc;
}
int WatchedSync(sqlite3_file* f, int flags) {
    // The engine flushes the header of a log it starts before any entry
    // goes in, so that no entry of the log's earlier run can be read under
    // the new header. A log that held nothing has no earlier entries: a
    // header not yet on the disk leaves the new entries unread, as if never
    // written, until the commit's own flush takes header and entries
    // together. So the first save into an emptied log costs one flush, not
    // two.
    if (auto* w = reinterpret_cast<WatchedFile*>(f); w->log && w->headerIntoEmpty) {
        w->headerIntoEmpty = false;
        return SQLITE_OK;
    }
    fileFlushes.fetch_add(1, std::memory_order_relaxed);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int WatchedFileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int WatchedLock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int WatchedUnlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int WatchedCheckReserved(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int WatchedFileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int WatchedSectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int WatchedDevice(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int WatchedShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int WatchedShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void WatchedShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int WatchedShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
int WatchedFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int WatchedUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

const sqlite3_io_methods kWatchedMethods = {
    3,           WatchedClose,         WatchedRead,        WatchedWrite,      WatchedTruncate,   WatchedSync,
    WatchedFileSize, WatchedLock,      WatchedUnlock,      WatchedCheckReserved, WatchedFileControl,
    WatchedSectorSize, WatchedDevice,  WatchedShmMap,      WatchedShmLock,    WatchedShmBarrier, WatchedShmUnmap,
    WatchedFetch, WatchedUnfetch,
};

// Flushes the folder entry of the file at `path` to the disk.
bool FlushFolderOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const std::string folder = !slash ? "." : slash == path ? "/" : std::string(path, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    fileFlushes.fetch_add(1, std::memory_order_relaxed);
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

int WatchedOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* w = reinterpret_cast<WatchedFile*>(file);
    w->base.pMethods = nullptr;
    w->path = nullptr;
    w->log = nullptr;
    w->headerIntoEmpty = false;
    w->real = static_cast<sqlite3_file*>(sqlite3_malloc(systemVfs->szOsFile));
    if (!w->real) return SQLITE_NOMEM;
    std::memset(w->real, 0, static_cast<size_t>(systemVfs->szOsFile));
    // An empty log kept from an earlier close is opened as the file it is,
    // not as one being made: the system would flush its folder entry, long
    // on the disk, once more with the log's first flush. A log this program
    // must make (another program removed it as it closed) is made by the
    // engine, so that it takes the file's owner and mode, and its folder
    // entry is flushed at once: a session that only reads flushes nothing
    // else, and the log it leaves behind is one whose entry is on the disk,
    // as the next opener, of this program or another, takes an empty log to
    // be. A log with entries (another program's, open) is opened as made.
    int rc = SQLITE_CANTOPEN;
    const bool log = (flags & SQLITE_OPEN_WAL) && (flags & SQLITE_OPEN_CREATE) && name;
    if (log) {
        struct stat st;
        const bool found = ::stat(name, &st) == 0;
        const bool missing = !found && errno == ENOENT;
        const bool kept = found && S_ISREG(st.st_mode) && st.st_size == 0;
        auto closeReal = [w] {
            if (w->real->pMethods) w->real->pMethods->xClose(w->real);
            std::memset(w->real, 0, static_cast<size_t>(systemVfs->szOsFile));
        };
        bool onDisk = kept;
        if (missing && systemVfs->xOpen(systemVfs, name, w->real, flags, outFlags) == SQLITE_OK) {
            closeReal();
            onDisk = FlushFolderOf(name);
        }
        if (onDisk) rc = systemVfs->xOpen(systemVfs, name, w->real, flags & ~SQLITE_OPEN_CREATE, outFlags);
        if (rc != SQLITE_OK) closeReal();
    }
    if (rc != SQLITE_OK) rc = systemVfs->xOpen(systemVfs, name, w->real, flags, outFlags);
    if (rc != SQLITE_OK || !w->real->pMethods) {
        if (w->real->pMethods) w->real->pMethods->xClose(w->real);
        sqlite3_free(w->real);
        w->real = nullptr;
        return rc;
    }
    (void)vfs;
    if ((flags & SQLITE_OPEN_MAIN_DB) && name) w->path = name;
    if (log) w->log = name;
    w->base.pMethods = &kWatchedMethods;
    return SQLITE_OK;
}

}  // namespace

void WatchOwnWrites() {
    static const bool made = [] {
        systemVfs = sqlite3_vfs_find(nullptr);
        if (!systemVfs) return false;
        static sqlite3_vfs watched = *systemVfs;
        watched.zName = "veltrano-watched";
        watched.szOsFile = static_cast<int>(sizeof(WatchedFile));
        watched.xOpen = WatchedOpen;
        return sqlite3_vfs_register(&watched, 1) == SQLITE_OK;
    }();
    (void)made;
}

void NoteFault(const FileIdentity& file) {
    Registry& r = Files();
    std::lock_guard<std::mutex> hold(r.lock);
    if (auto it = r.files.find(Key(file)); it != r.files.end()) it->second.fault = true;
}

Departure LeaveFile(const FileIdentity& file, const std::string& path) {
    struct stat st;
    const bool known = !path.empty() && ::stat(path.c_str(), &st) == 0;
    Registry& r = Files();
    std::lock_guard<std::mutex> hold(r.lock);
    auto it = r.files.find(Key(file));
    if (it == r.files.end()) {
        Departure none;
        none.last = true;
        return none;
    }
    Entry& e = it->second;
    if (--e.connections > 0) return {false, e.checked, e.counts, e.fault, false, {}};
    const bool changed = !known || !e.own || !(*e.own == SignOf(st));
    const Departure d{true, e.checked, e.counts, e.fault, changed, e.check};
    r.files.erase(it);
    return d;
}

bool ClosedCleanlySince(sqlite3* db, const timespec& modified) {
    const std::uint32_t state = HeaderValue(db, "PRAGMA user_version");
    if (state != (kOurs | kClosedCleanly)) return false;
    return HeaderValue(db, "PRAGMA application_id") == Fold(modified);
}

std::optional<std::uint32_t> StateWhenAlone(const std::string& path) noexcept {
    sqlite3* db = nullptr;
    std::optional<std::uint32_t> state;
    try {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
            // A log a crash left stays as it is, for the check to read.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            // Exclusive from the first read, a connection to a file in
            // write-ahead-log mode takes the file's exclusive lock to read
            // it, which is refused while any other connection holds it open.
            // (A file in the other journal mode is read under a shared lock;
            // no connection of this program has one open, since each turns
            // the file to the log at its opening, so any opener it counts
            // crashed.) The header alone is read: the schema is not parsed.
            if (Exec(db, "PRAGMA locking_mode=EXCLUSIVE") == SQLITE_OK) state = HeaderValue(db, "PRAGMA user_version");
        }
    } catch (...) {
        state.reset();
    }
    sqlite3_close_v2(db);
    return state;
}

namespace {

// Whether the write-ahead log beside `file` holds nothing yet (the first
// opening since a close, which removed it).
bool LogIsEmpty(const std::string& file) {
    struct stat st;
    if (::stat((file + "-wal").c_str(), &st) != 0) return errno == ENOENT;
    return st.st_size == 0;
}

}  // namespace

std::uint32_t StateOf(sqlite3* db) { return HeaderValue(db, "PRAGMA user_version"); }

namespace {

// What the mark becomes at a count-in (`in`) or at the counting out of the
// crashed, given what it holds; nothing when it stays.
std::optional<std::uint32_t> Recount(std::uint32_t state, const Checked& checked, bool in) {
    // Nobody counted in or out since this program found the file alone:
    // those still counted had crashed, and the check has read what they
    // left.
    const bool untouched = checked.alone && *checked.alone == state;
    if (!in && !untouched) return std::nullopt;
    const std::uint32_t openers = untouched ? 0 : Openers(state);
    // A failed write marked since the check (another program's close) stays
    // for the next opener to check.
    const bool checkedSince = untouched || (checked.state && *checked.state == state);
    const bool fault = !checkedSince && IsOurs(state) && (state & kFaultSeen) != 0;
    return OpenState(openers + (in ? 1 : 0), fault);
}

// The mark rewritten as Recount says, inside the transaction open on `db`;
// the state it holds after.
std::uint32_t WriteRecount(sqlite3* db, const Checked& checked, bool in, const std::string& file) {
    const std::uint32_t state = HeaderValue(db, "PRAGMA user_version");
    const std::optional<std::uint32_t> written = Recount(state, checked, in);
    if (!written) return state;
    const int rc = Exec(db, SetHeader("user_version", *written));
    if (rc != SQLITE_OK) throw MapSqliteFailureOf(db, rc, file);
    return *written;
}

// The mark rewritten in a transaction of its own. It needs no flush of its
// own: the log is written in order and flushed before the file itself is
// touched, so the first save that reaches the disk takes it with it, and
// one that never reaches it leaves the file as untouched as the crash found
// it. Into an empty log even the flush of the log's own header, which the
// engine makes before the first entry of a log it starts again, is spared:
// with no earlier entries in it no stale entry can be read as new. A log
// with entries (another program has the file open) keeps the header's
// flush; the level cannot change inside a transaction, so a log that
// filled meanwhile is tried again.
std::uint32_t RecountAlone(sqlite3* db, const Checked& checked, bool in) {
    const std::string file = FileOf(db);
    int rc = SQLITE_OK;
    for (int attempt = 0;; ++attempt) {
        const bool empty = attempt == 0 && LogIsEmpty(file);
        Exec(db, empty ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL");
        rc = Exec(db, "BEGIN IMMEDIATE");
        if (rc != SQLITE_OK || !empty || LogIsEmpty(file)) break;
        Exec(db, "ROLLBACK");
    }
    if (rc != SQLITE_OK) {
        Error e = MapSqliteFailureOf(db, rc, file);
        Exec(db, "PRAGMA synchronous=FULL");
        throw e;
    }
    std::uint32_t written = 0;
    try {
        written = WriteRecount(db, checked, in, file);
        rc = Exec(db, "COMMIT");
        if (rc != SQLITE_OK) throw MapSqliteFailureOf(db, rc, file);
    } catch (...) {
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        Exec(db, "PRAGMA synchronous=FULL");
        throw;
    }
    Exec(db, "PRAGMA synchronous=FULL");
    return written;
}

}  // namespace

std::uint32_t CountOpener(sqlite3* db, const Checked& checked) {
    // Inside the first write's own transaction the count commits with it,
    // or is undone with it.
    if (!sqlite3_get_autocommit(db)) return WriteRecount(db, checked, true, FileOf(db));
    return RecountAlone(db, checked, true);
}

void ForgetCrashedOpeners(sqlite3* db, const Checked& checked) noexcept {
    try {
        RecountAlone(db, checked, false);
    } catch (...) {
    }
}

namespace {

// Whether any other connection, of this program or another, has the file
// open on `db`: each holds a shared lock on it for as long as it does, and
// the exclusive lock is refused while one is held. Asked once, without
// waiting; a transaction is open on `db` afterwards when `wait`, or when
// alone.
bool BeginAlone(sqlite3* db, bool wait, bool* begun) {
    sqlite3_busy_handler(db, nullptr, nullptr);
    Exec(db, "PRAGMA locking_mode=EXCLUSIVE");
    const bool alone = Exec(db, "BEGIN IMMEDIATE") == SQLITE_OK;
    *begun = alone;
    if (!alone) {
        Exec(db, "PRAGMA locking_mode=NORMAL");
        sqlite3_busy_timeout(db, kDefaultBusyTimeoutMs);
        if (wait) *begun = Exec(db, "BEGIN IMMEDIATE") == SQLITE_OK;
    }
    return alone;
}

// Writes `write` and commits; false when either failed (the transaction is
// undone).
bool WriteAndCommit(sqlite3* db, const std::string& write) {
    if (Exec(db, write) != SQLITE_OK || Exec(db, "COMMIT") != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        return false;
    }
    return true;
}

// "Closed cleanly", stamped now: the header's words, and the moment.
std::string CleanMark(timespec* now) {
    clock_gettime(CLOCK_REALTIME, now);
    return SetHeader("user_version", kOurs | kClosedCleanly) + SetHeader("application_id", Fold(*now));
}

}  // namespace

std::optional<timespec> CountCloser(sqlite3* db, bool fault, int counts) noexcept {
    try {
        bool begun = false;
        const bool alone = BeginAlone(db, true, &begun);
        if (!begun) return std::nullopt;
        const std::uint32_t state = HeaderValue(db, "PRAGMA user_version");
        const std::uint32_t openers = Openers(state);
        const auto own = static_cast<std::uint32_t>(counts);
        const std::uint32_t left = openers > own ? openers - own : 0;
        const bool faultSeen = fault || (IsOurs(state) && (state & kFaultSeen) != 0);
        std::optional<timespec> stamp;
        std::string write;
        if (alone && openers == own && !faultSeen) {
            timespec now{};
            write = CleanMark(&now);
            stamp = now;
        } else {
            // Alone with openers still counted: they crashed. The count
            // starts afresh, and the next opener checks the file.
            write = SetHeader("user_version", OpenState(alone ? 0 : left, faultSeen));
        }
        if (!WriteAndCommit(db, write)) return std::nullopt;
        return stamp;
    } catch (...) {
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        return std::nullopt;
    }
}

std::optional<timespec> CloseUncounted(sqlite3* db, bool fault, const Checked& checked,
                                       const timespec& modified) noexcept {
    try {
        // The usual end of a report: the file is as its last clean close
        // left it, and stays so without a word written.
        if (!fault && ClosedCleanlySince(db, modified)) return std::nullopt;
        bool begun = false;
        const bool alone = BeginAlone(db, fault, &begun);
        if (!begun) return std::nullopt;
        const std::uint32_t state = HeaderValue(db, "PRAGMA user_version");
        std::string write;
        std::optional<timespec> stamp;
        if (fault) {
            // The writers still counted keep their count; alone, they crashed.
            write = SetHeader("user_version", OpenState(alone ? 0 : Openers(state), true));
        } else {
            // Every writer since counted out without a failed write (the
            // file was sound at this program's opening, or checked then), or
            // nothing changed the mark since this program found the file
            // alone and checked it.
            const bool writersDone = IsOurs(state) && (state & kStateMask) == kOpen && (state & kFaultSeen) == 0 &&
                                     Openers(state) == 0;
            if (writersDone || (checked.alone && *checked.alone == state)) {
                timespec now{};
                write = CleanMark(&now);
                stamp = now;
            }
        }
        if (write.empty()) {
            Exec(db, "COMMIT");
            return std::nullopt;
        }
        if (!WriteAndCommit(db, write)) return std::nullopt;
        return stamp;
    } catch (...) {
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        return std::nullopt;
    }
}

void StampClosedFile(const std::string& path, const FileIdentity& file, const timespec& stamp) noexcept {
    // Another opener that came in since writes "open" first; what its log
    // holds is a sign that the file is no longer as this close left it (the
    // log a close keeps is empty).
    struct stat st;
    if (::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0) return;
    if (!(IdentityOf(path) == file)) return;
    const timespec times[2] = {{0, UTIME_OMIT}, stamp};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void ClearMark(sqlite3* db, const std::string& file) {
    const int rc = Exec(db, SetHeader("user_version", 0) + SetHeader("application_id", 0));
    if (rc != SQLITE_OK) throw MapSqliteFailureOf(db, rc, file);
}

void CheckEveryPage(sqlite3* db, const std::string& file) {
    CountWholeFileCheck();
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc != SQLITE_OK) throw MapSqliteFailureOf(db, rc, file);
    rc = sqlite3_step(check);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const std::string found = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw MapSqliteFailureOf(db, rc, file);
    if (found != "ok") throw Error(kErrFileDamaged, kSqliteSource, FileDamagedText(file), kErrFileDamaged, found);
}

void CountWholeFileCheck() { wholeFileChecks.fetch_add(1, std::memory_order_relaxed); }

}  // namespace veltrano::detail

namespace veltrano {

std::uint64_t WholeFileChecksRun() { return detail::wholeFileChecks.load(std::memory_order_relaxed); }

std::uint64_t FileFlushesRun() { return detail::fileFlushes.load(std::memory_order_relaxed); }

}  // namespace veltrano
