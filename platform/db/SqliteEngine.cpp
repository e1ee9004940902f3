// The file kind: one SQLite database file per connection, opened in WAL mode
// with synchronous=FULL (company and system databases survive a power cut),
// foreign keys on, and a busy timeout so that a second program instance waits
// for a writer instead of failing at once.

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/Error.h"
#include "common/AsciiText.h"
#include "platform/db/CleanClose.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/Engine.h"
#include "platform/db/LockWaits.h"
#include "platform/db/SqliteFolding.h"
#include "platform/db/SqliteFunctions.h"

namespace veltrano::detail {

namespace {

// The database file a failure is told against: the connection's own name for
// it, else `fallback` (an open that failed may leave none).
std::string FileOf(sqlite3* db, const std::string& fallback) {
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    return file && *file ? std::string(file) : fallback;
}

// A failed write or a damage met on a file: the close of the program's last
// connection to it then leaves it to be checked at its next opening.
bool FaultOfTheFile(int ext) {
    switch (ext & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return true;
        default: return false;
    }
}

Error MapError(sqlite3* db, int rc, const std::string& path = {}) {
    const std::string file = FileOf(db, path);
    if (db && FaultOfTheFile(sqlite3_extended_errcode(db))) NoteFault(IdentityOf(file));
    return MapSqliteFailureOf(db, rc, file);
}

// Whether an I/O error means the disk has no room: the shared-memory file
// beside a database in WAL mode (32 KB, made at the first read) that could
// not be given its size, or a system call that failed for want of space or
// of the user's quota.
bool NoRoom(int ext, int systemErrno) {
    return ext == SQLITE_IOERR_SHMSIZE || systemErrno == ENOSPC || systemErrno == EDQUOT;
}

}  // namespace

// The library counts every allocation it makes under a lock all connections
// share, for figures nothing here reads; a save makes a thousand of them.
void UseSqliteProcessSettings() {
    static const bool given = (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0), WatchOwnWrites(), true);
    (void)given;
}

// The one place where SQLite's result codes become our numbers.
Error MapSqliteFailure(int ext, std::string message, const std::string& file, int systemErrno) {
    long number = kErrEngine;
    switch (ext) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_ROWID: number = kErrDuplicateKey; break;
        case SQLITE_CONSTRAINT_NOTNULL: number = kErrValueRequired; break;
        case SQLITE_CONSTRAINT_FOREIGNKEY: number = kErrRelatedRecord; break;
        case SQLITE_CONSTRAINT_CHECK:
            // The schema's width checks carry a name of their own, which the
            // message ends with ("CHECK constraint failed: vt_width_Code").
            if (message.find(std::string(": ") + kWidthCheckPrefix) != std::string::npos)
                return Error(kErrFieldTooSmall, kSqliteSource, kTextFieldTooSmall);
            number = kErrValidationRule;
            break;
        default:
            switch (ext & 0xff) {
                case SQLITE_BUSY:
                case SQLITE_LOCKED: number = kErrLocked; break;
                case SQLITE_FULL:
                    return Error(kErrDiskFull, kSqliteSource, DiskFullText(file), kErrDiskFull, std::move(message));
                case SQLITE_IOERR:
                    if (NoRoom(ext, systemErrno))
                        return Error(kErrDiskFull, kSqliteSource, DiskFullText(file), kErrDiskFull,
                                     std::move(message));
                    return Error(kErrFileIo, kSqliteSource, FileIoText(file), kErrFileIo, std::move(message));
                case SQLITE_READONLY:
                case SQLITE_PERM:
                    return Error(kErrFileReadOnly, kSqliteSource, FileReadOnlyText(file), kErrFileReadOnly,
                                 std::move(message));
                case SQLITE_CANTOPEN:
                    return Error(kErrFileCannotOpen, kSqliteSource, FileCannotOpenText(file), kErrFileCannotOpen,
                                 std::move(message));
                case SQLITE_CORRUPT:
                case SQLITE_NOTADB:
                    return Error(kErrFileDamaged, kSqliteSource, FileDamagedText(file), kErrFileDamaged,
                                 std::move(message));
                default: break;
            }
    }
    return EngineFailure(number, kSqliteSource, std::move(message));
}

Error MapSqliteFailureOf(sqlite3* db, int rc, const std::string& file) {
    if (!db) return MapSqliteFailure(rc, sqlite3_errstr(rc), file);
    return MapSqliteFailure(sqlite3_extended_errcode(db), sqlite3_errmsg(db), file, sqlite3_system_errno(db));
}

namespace {

// How a column's declared type shapes the values read from it: SQLite keeps
// Booleans as integers and dates as text, and a REAL column may hand back an
// integer; reading by declared type gives both engines the same values.
// Text: a column of text affinity, which holds only text or Null, so the
// value's type need not be asked.
enum class Shape { AsStored, Boolean, Date, Double, Text };

Shape ShapeOf(const char* declType) {
    if (!declType) return Shape::AsStored;
    // Asked for every column of every statement run, so the type is raised
    // to capitals once rather than for each word looked for.
    const std::string t = ToUpperAscii(declType);
    auto has = [&t](std::string_view word) { return t.find(word) != std::string::npos; };
    if (has("BOOL")) return Shape::Boolean;
    if (has("DATE") || has("TIME")) return Shape::Date;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Shape::Text;
    if (has("REAL") || has("DOUB") || has("FLOA") || has("NUMERIC") || has("DECIMAL") || has("MONEY") ||
        has("CURRENCY"))
        return Shape::Double;
    return Shape::AsStored;
}

// The column is fetched once and read through its sqlite3_value: one library
// call fewer per read than the sqlite3_column_* family, which looks the
// column up again each time. Such an unprotected value may be read this way
// because a connection is only ever used from one thread (it is opened
// without a mutex).
template <typename Sink>
void ReadColumn(sqlite3_stmt* st, int i, Shape shape, Sink&& out) {
    sqlite3_value* v = sqlite3_column_value(st, i);
    const int type = sqlite3_value_type(v);
    if (shape == Shape::Text) {
        // Text affinity turns numbers into text on the way in; only Null and
        // text (or a blob, read as its bytes) come back.
        if (type == SQLITE_NULL) {
            out.Null();
            return;
        }
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (!p) throw Error(kErrEngine, kSqliteSource, "Out of memory reading a text value.");
        out.Text(p, static_cast<size_t>(sqlite3_value_bytes(v)));
        return;
    }
    switch (type) {
        case SQLITE_NULL: out.Null(); return;
        case SQLITE_INTEGER: {
            sqlite3_int64 n = sqlite3_value_int64(v);
            if (shape == Shape::Boolean) out.Bool(n != 0);
            else if (shape == Shape::Double) out.Double(static_cast<double>(n));
            else out.Int(n);
            return;
        }
        case SQLITE_FLOAT: out.Double(sqlite3_value_double(v)); return;
        default: {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            size_t size = static_cast<size_t>(sqlite3_value_bytes(v));
            if (!p && size > 0) throw Error(kErrEngine, kSqliteSource, "Out of memory reading a text value.");
            if (shape == Shape::Date) {
                if (auto d = SqlDate::ParseIso(std::string_view(p ? p : "", size))) {
                    out.Date(*d);
                    return;
                }
            }
            out.Text(p ? p : "", size);
        }
    }
}

// How long a bound text must last: copied by the engine (a cursor's
// values may be gone before its statement is stepped), or read where the
// caller keeps it, for a statement stepped to its end and reset before the
// values go (Run): a save binds some hundred texts, and each copy was an
// allocation and a free.
enum class Binding { Copied, Borrowed };

void Bind(sqlite3* db, sqlite3_stmt* st, int index, const Value& v, Binding binding) {
    int rc = SQLITE_OK;
    switch (v.GetType()) {
        case Value::Type::Null: rc = sqlite3_bind_null(st, index); break;
        case Value::Type::Text: {
            const std::string& s = *v.TextPtr();
            rc = sqlite3_bind_text64(st, index, s.data(), s.size(),
                                     binding == Binding::Borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case Value::Type::Integer: rc = sqlite3_bind_int64(st, index, v.AsInt()); break;
        case Value::Type::Double: rc = sqlite3_bind_double(st, index, v.AsDouble()); break;
        case Value::Type::Boolean: rc = sqlite3_bind_int(st, index, v.AsBool() ? 1 : 0); break;
        case Value::Type::Date: {
            std::string s = v.AsDate().Iso();
            rc = sqlite3_bind_text64(st, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
    }
    if (rc != SQLITE_OK) throw MapError(db, rc);
}

// Every parameter of the statement is bound, so nothing bound for an
// earlier run of a kept statement is ever read again.
void BindAll(sqlite3* db, sqlite3_stmt* st, const Params& params, Binding binding) {
    int expected = sqlite3_bind_parameter_count(st);
    if (expected != static_cast<int>(params.size()))
        throw Error(kErrEngine, kSqliteSource,
                    "The statement has " + std::to_string(expected) + " parameters but " +
                        std::to_string(params.size()) + " values were given.");
    for (int i = 0; i < expected; ++i) Bind(db, st, i + 1, params[static_cast<size_t>(i)], binding);
}

// Where a connection's statements are prepared and stepped, so that the
// first write into the file can count the program in first (SqliteEngine).
class StatementGate {
public:
    virtual int Prepare(const char* sql, int size, unsigned flags, sqlite3_stmt** st, const char** tail) = 0;
    virtual int Step(sqlite3_stmt* st) = 0;

protected:
    ~StatementGate() = default;
};

sqlite3_stmt* PrepareOne(sqlite3* db, StatementGate& gate, const std::string& sql, unsigned flags) {
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    int rc = gate.Prepare(sql.c_str(), static_cast<int>(sql.size()), flags, &st, &tail);
    if (rc != SQLITE_OK) throw MapError(db, rc);
    if (!st) throw Error(kErrEngine, kSqliteSource, "The statement is empty.");
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
            sqlite3_finalize(st);
            throw Error(kErrEngine, kSqliteSource, "Only one statement may be run at a time.");
        }
    }
    return st;
}

// A statement of its own, so the reader may run other statements (the same
// text included) while it moves. Finalizing it after the connection closed
// is allowed: sqlite3_close_v2 waits for it.
class SqliteCursor final : public Cursor {
public:
    SqliteCursor(sqlite3* db, StatementGate& gate, std::string_view sql, const Params& params)
        : db_(db), gate_(gate) {
        st_ = PrepareOne(db, gate, std::string(sql), 0);
        try {
            BindAll(db, st_, params, Binding::Copied);
        } catch (...) {
            sqlite3_finalize(st_);
            throw;
        }
        int ncol = sqlite3_column_count(st_);
        for (int i = 0; i < ncol; ++i) {
            columns_.push_back({sqlite3_column_name(st_, i), {}, {}});
            shapes_.push_back(ShapeOf(sqlite3_column_decltype(st_, i)));
        }
    }
    ~SqliteCursor() override { sqlite3_finalize(st_); }

    bool Next(Value* row) override {
        if (done_) return false;
        int rc = gate_.Step(st_);
        if (rc == SQLITE_DONE) {
            done_ = true;
            sqlite3_reset(st_);  // gives up the read snapshot at once
            return false;
        }
        if (rc != SQLITE_ROW) {
            done_ = true;
            Error e = MapError(db_, rc);
            sqlite3_reset(st_);
            throw e;
        }
        for (size_t i = 0; i < shapes_.size(); ++i) ReadColumn(st_, static_cast<int>(i), shapes_[i], ValueSink{row[i]});
        return true;
    }

private:
    sqlite3* db_;
    StatementGate& gate_;
    sqlite3_stmt* st_ = nullptr;
    std::vector<Shape> shapes_;
    bool done_ = false;
};

std::atomic<std::uint64_t> lockWaitsBegun{0};

// What a connection waiting for another's lock knows: its timeout, and the
// write-ahead log it watches for the saves of others.
struct LockWait {
    int timeoutMs = kDefaultBusyTimeoutMs;
    std::string log;  // the database file's "-wal"; empty for none
    // The log as last seen, and how long the wait had lasted then.
    timespec changed{};
    off_t size = -1;
    long long sinceMs = 0;
};

// Whether the log changed since `wait` last looked; a commit always writes
// to it.
bool LogMoved(LockWait& wait) {
    struct stat now;
    if (wait.log.empty() || stat(wait.log.c_str(), &now) != 0) return false;
    const bool moved = now.st_size != wait.size || now.st_mtim.tv_sec != wait.changed.tv_sec ||
                       now.st_mtim.tv_nsec != wait.changed.tv_nsec;
    wait.size = now.st_size;
    wait.changed = now.st_mtim;
    return moved;
}

// The engine's own wait for a lock, done here so that each wait that begins
// is counted. It waits as long as other connections' saves keep going
// through (their commits move the log) and gives up once the lock has been
// held for the timeout with no save finished. The engine wakes no waiter
// when a lock is let go: the first to look again takes it. With pauses
// growing to 100 ms, a clerk who had waited longest looked least often, and
// of eight clerks saving at once on a loaded machine one was refused after
// ten seconds in which the others had saved hundreds of documents. Pauses of
// 25 ms at most and the moving log keep every waiter in the race.
int WaitForLock(void* state, int count) {
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25};
    static constexpr int kTotals[] = {0, 1, 3, 8, 18, 33, 53};
    constexpr int kSteps = static_cast<int>(std::size(kDelays));
    auto& wait = *static_cast<LockWait*>(state);
    if (count == 0) {
        lockWaitsBegun.fetch_add(1, std::memory_order_relaxed);
        LogMoved(wait);
        wait.sinceMs = 0;
    }
    int delay = kDelays[kSteps - 1];
    long long prior = kTotals[kSteps - 1] + static_cast<long long>(delay) * (count - (kSteps - 1));
    if (count < kSteps) {
        delay = kDelays[count];
        prior = kTotals[count];
    }
    if (count > 0 && LogMoved(wait)) wait.sinceMs = prior;
    const long long held = prior - wait.sinceMs;
    if (held + delay > wait.timeoutMs) {
        if (held >= wait.timeoutMs) return 0;
        delay = static_cast<int>(wait.timeoutMs - held);
    }
    sqlite3_sleep(delay);
    return 1;
}

// Whether an action the engine is about to compile into a statement writes
// into the database file itself (its tables, indexes, schema or header);
// the connection's own temporary tables, and files attached beside it (a
// copy being written), are no part of it. Anything the list does not know
// to leave the file alone counts as a write.
bool OutsideTheFile(const char* schema) { return schema && sqlite3_stricmp(schema, "main") != 0; }

bool PragmaWrites(const char* name, const char* argument) {
    // Settings of the connection and questions: they write nothing into the
    // file whatever they are given.
    static constexpr const char* kHarmless[] = {
        "analysis_limit", "automatic_index", "busy_timeout", "cache_size", "cache_spill", "case_sensitive_like",
        "cell_size_check", "checkpoint_fullfsync", "collation_list", "compile_options", "data_version",
        "database_list", "defer_foreign_keys", "foreign_key_check", "foreign_key_list", "foreign_keys",
        "freelist_count", "fullfsync", "function_list", "hard_heap_limit", "ignore_check_constraints", "index_info",
        "index_list", "index_xinfo", "integrity_check", "journal_size_limit", "legacy_alter_table", "locking_mode",
        "max_page_count", "mmap_size", "module_list", "page_count", "pragma_list", "query_only", "quick_check",
        "read_uncommitted", "recursive_triggers", "reverse_unordered_selects", "secure_delete", "shrink_memory",
        "soft_heap_limit", "synchronous", "table_info", "table_list", "table_xinfo", "temp_store", "threads",
        "trusted_schema", "wal_autocheckpoint", "wal_checkpoint"};
    if (!name) return true;
    for (const char* harmless : kHarmless)
        if (sqlite3_stricmp(name, harmless) == 0) return false;
    // Any other one writes when given a value; these two even without.
    return argument || sqlite3_stricmp(name, "optimize") == 0 || sqlite3_stricmp(name, "incremental_vacuum") == 0;
}

// The engine's own table of the schema: a statement that changes the schema
// also names its own action (a table, an index, a view or a trigger made,
// dropped or altered), and the engine also reports the schema table written
// where nothing is (a virtual table declaring its columns).
bool SchemaTable(const char* table) {
    return table && (sqlite3_stricmp(table, "sqlite_master") == 0 || sqlite3_stricmp(table, "sqlite_schema") == 0 ||
                     sqlite3_stricmp(table, "sqlite_temp_master") == 0 ||
                     sqlite3_stricmp(table, "sqlite_temp_schema") == 0);
}

bool WritesTheFile(int action, const char* third, const char* fourth, const char* schema) {
    switch (action) {
        case SQLITE_DELETE:
        case SQLITE_INSERT:
        case SQLITE_UPDATE: return !SchemaTable(third) && !OutsideTheFile(schema);
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_VIEW:
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_VIEW:
        case SQLITE_DROP_VTABLE:
        case SQLITE_REINDEX:
        case SQLITE_ANALYZE: return !OutsideTheFile(schema);
        case SQLITE_ALTER_TABLE: return !OutsideTheFile(third);
        case SQLITE_PRAGMA: return PragmaWrites(third, fourth) && !OutsideTheFile(schema);
        default: return false;
    }
}

// VACUUM without INTO, as the statement at `sql` begins (it ends at its
// semicolon or at the end of the text).
bool IsRebuildInPlace(const char* sql) {
    while (*sql == ' ' || *sql == '\t' || *sql == '\r' || *sql == '\n') ++sql;
    const char next = sql[6];
    const bool word = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || (next >= '0' && next <= '9') ||
                      next == '_';
    if (sqlite3_strnicmp(sql, "VACUUM", 6) != 0 || word) return false;
    const char* end = std::strchr(sql, ';');
    const std::string statement = ToUpperAscii(end ? std::string(sql, end) : std::string(sql));
    return statement.find("INTO") == std::string::npos;
}

// The first word of a statement, in capitals.
std::string FirstWord(std::string_view sql) {
    size_t at = 0;
    while (at < sql.size() && (sql[at] == ' ' || sql[at] == '\t' || sql[at] == '\r' || sql[at] == '\n')) ++at;
    size_t end = at;
    while (end < sql.size() && ((sql[end] >= 'A' && sql[end] <= 'Z') || (sql[end] >= 'a' && sql[end] <= 'z'))) ++end;
    return ToUpperAscii(std::string(sql.substr(at, end - at)));
}

// How many pages the write-ahead log gathers before a commit copies them
// into the file (about 40 MB at the 4 KB page). A save dirties leaf pages
// spread over many indexes, and the spread widens as the file grows; copying
// every thousand pages, the engine's default, wrote each hot page again every
// thirty-odd saves, so a save cost more the larger the company was. Ten
// thousand lets one copy serve some three hundred saves.
constexpr int kWalCheckpointPages = 10000;

// The pages each connection keeps in memory, in KiB. The engine's own 2 MB
// holds less than the indexes a report walks in a company of a year's
// documents, so a ledger or a statement read the same pages from the disk
// again pass after pass and cost more the larger the books were; 64 MB
// holds the hot part of the books of a large company, and is taken only as
// pages are read.
constexpr int kPageCacheKiB = 64 * 1024;
//
// Scratch data (the undo record a statement keeps inside a transaction in
// case it fails halfway, sorts, temporary tables) stays in memory: an insert
// into a table with several indexes outgrows the engine's in-memory limit
// for that record, and each one then created, wrote and removed a file of its
// own, which cost a document save more than all its rows did.

// A program counts itself in the file's mark (CleanClose.h) just before its
// first write, not at its opening: a report that only reads leaves the file
// as it found it and its close copies nothing into it. The write is found
// where the engine compiles it: until the program is counted, the
// connection's authorizer refuses any action that writes into the file; the
// statement is then prepared (or, prepared earlier, stepped) again once the
// count is in. Inside a transaction the count is written in it and is the
// program's only once that transaction commits; a rollback to a savepoint
// may undo it, so a commit after one makes sure it is still there.
class SqliteEngine final : public Engine, public StatementGate {
public:
    explicit SqliteEngine(const std::string& path) {
        UseSqliteProcessSettings();
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            Error e = MapError(db_, rc, path);
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw e;
        }
        try {
            sqlite3_extended_result_codes(db_, 1);
            // The write-ahead log is kept beside the file, emptied, when the
            // last connection closes, instead of being removed: a log made
            // afresh at each opening cost the disk a flush of the folder as
            // well as of the log, at every opening of a company.
            int keepLog = 1;
            sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
            UseQuickFolding(db_);
            UseProgramFunctions(db_);
            // Until the file is found sound a close copies nothing into it
            // from a log a crash left beside it: a refused file stays as it
            // was found.
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            file_ = FileOf(db_, path);
            identity_ = IdentityOf(file_);
            // Another program's opening or last close holds the file alone
            // for a moment (CleanClose.h): the check waits that out as a
            // save does, instead of refusing the file as in use.
            lockWait_.log = file_.empty() ? std::string() : file_ + "-wal";
            SetBusyTimeout(kDefaultBusyTimeoutMs);
            // The program's other connections to the file count for this one.
            const bool first = !identity_.known || JoinFile(identity_);
            joined_ = identity_.known;
            std::optional<std::uint32_t> aloneState;
            if (first && identity_.known) aloneState = StateWhenAlone(file_);
            const bool checkedWhole = first && CheckOpening();
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            Command("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;"
                    " PRAGMA temp_store=MEMORY;"
                    " PRAGMA cache_size=-" + std::to_string(kPageCacheKiB) + ";"
                    " PRAGMA wal_autocheckpoint=" + std::to_string(kWalCheckpointPages) + ";");
            if (identity_.known && !sqlite3_db_readonly(db_, "main")) {
                if (first) {
                    const Checked checked{aloneState, StateOf(db_)};
                    ProgramChecked(identity_, file_, checked);
                    if (checkedWhole && aloneState) ForgetCrashedOpeners(db_, checked);
                }
                counted_ = ProgramCounted(identity_);
                sqlite3_set_authorizer(db_, Gate, this);
                sqlite3_commit_hook(db_, OnCommit, this);
                sqlite3_rollback_hook(db_, OnRollback, this);
                gated_ = true;
            }
        } catch (...) {
            if (joined_) LeaveFile(identity_);
            sqlite3_close_v2(db_);
            throw;
        }
    }

    ~SqliteEngine() override {
        for (auto& [sql, kept] : cache_) sqlite3_finalize(kept.st);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        std::optional<timespec> stamp;
        if (joined_) {
            // Only the program's last connection counts it out, and only on
            // the file it counted in: a file renamed over the path since is
            // another database, and the log by the path's name is that one's.
            // A file another program wrote into while this one had it open
            // is left to be read whole at its next opening, as after a
            // failed write.
            const Departure d = LeaveFile(identity_, file_);
            struct stat st;
            if (gated_ && d.last && d.checked && IdentityOf(file_) == identity_ && ::stat(file_.c_str(), &st) == 0) {
                // The count-out needs no flush of its own: the closing copy
                // of the log into the file flushes the log first, and a
                // count-out lost to a crash before then leaves the file to
                // be checked, as any crash does.
                marking_ = true;
                sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
                if (d.counts > 0)
                    stamp = CountCloser(db_, d.fault || d.changed, d.counts);
                else
                    stamp = CloseUncounted(db_, d.fault || d.changed, d.check, st.st_mtim);
            }
        }
        // The log the closing copy has emptied is cut to nothing, so that
        // the one kept holds nothing of this file for whatever next takes
        // the path.
        sqlite3_exec(db_, "PRAGMA journal_size_limit=0", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
        if (stamp) StampClosedFile(file_, identity_, *stamp);
    }

    DbKind Kind() const override { return DbKind::File; }
    bool FailureAbortsTransaction() const override { return false; }
    bool InTransaction() const override { return !sqlite3_get_autocommit(db_); }
    void SetBusyTimeout(int milliseconds) override {
        lockWait_.timeoutMs = milliseconds;
        sqlite3_busy_handler(db_, milliseconds > 0 ? WaitForLock : nullptr, &lockWait_);
    }
    // Takes the write lock at once, waiting out another writer, instead of
    // failing later when a read transaction tries to become a write one.
    void BeginCommand() override {
        undoneBy_.reset();
        Step("BEGIN IMMEDIATE");
    }
    void CommitCommand() override { Step("COMMIT"); }
    void SavepointCommand(const std::string& name) override { Step("SAVEPOINT " + name); }
    void ReleaseCommand(const std::string& name) override { Step("RELEASE SAVEPOINT " + name); }
    // A full disk (and a few other faults) makes the engine roll the whole
    // transaction back by itself; what was to be undone is undone already,
    // and a ROLLBACK then would fail and leave the connection unusable. A
    // transaction that ended any other way is still reported by the failing
    // ROLLBACK: what it left behind is not known.
    void RollbackCommand() override {
        if (!InTransaction() && undoneBy_) {
            undoneBy_.reset();
            return;
        }
        Command("ROLLBACK");
    }
    // A level nested in a transaction the engine undid went with it: its
    // savepoint is no more, and the outer level's rollback ends the rest.
    void RollbackToCommand(const std::string& name) override {
        if (!InTransaction() && undoneBy_) return;
        Engine::RollbackToCommand(name);
    }
    const Error* UndoneBy() const override { return InTransaction() || !undoneBy_ ? nullptr : &*undoneBy_; }

    // The statements of `sql` one after another, their rows passed over.
    void Command(std::string_view sql) override {
        const std::string text(sql);
        const bool open = InTransaction();
        for (const char* at = text.c_str(); *at;) {
            sqlite3_stmt* st = nullptr;
            const char* tail = nullptr;
            BeforeStatement(std::string_view(at));
            int rc = Prepare(at, -1, 0, &st, &tail);
            if (rc != SQLITE_OK) throw Failed(rc, open);
            at = tail ? tail : "";
            if (!st) continue;
            while ((rc = Step(st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                Error e = Failed(rc, open);
                sqlite3_finalize(st);
                AfterStatement();
                throw e;
            }
            sqlite3_finalize(st);
            AfterStatement();
        }
    }

    ResultSet Run(std::string_view sql, const Params& params, bool wantOrigins) override {
        BeforeStatement(sql);
        Kept& kept = Prepare(sql);
        sqlite3_stmt* st = kept.st;
        // Leave the statement reset whatever happens, so the kept statement
        // holds no lock. The texts bound are the caller's, read until then;
        // the next run binds every parameter again before it steps.
        struct Reset {
            sqlite3_stmt* st;
            ~Reset() { sqlite3_reset(st); }
        } reset{st};

        BindAll(db_, st, params, Binding::Borrowed);

        const bool open = InTransaction();
        sqlite3_int64 changesBefore = sqlite3_total_changes64(db_);
        // The first step comes before the columns are read: a cached statement
        // whose tables changed shape is prepared again by that step, and only
        // then describes the columns it now returns.
        int rc = Step(st);
        AfterStatement();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw Failed(rc, open);
        ResultSet result;
        DescribeColumns(kept, wantOrigins);
        const int ncol = static_cast<int>(kept.shapes.size());
        const std::vector<Shape>& shapes = kept.shapes;
        result.columns.reserve(kept.columns.size());
        for (const ColumnInfo& c : kept.columns) {
            if (wantOrigins) result.columns.push_back(c);
            else result.columns.push_back(ColumnInfo{c.name, {}, {}});
        }
        result.rows.SetWidth(static_cast<size_t>(ncol));
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
            Cell* row = result.rows.AppendRow();
            for (int i = 0; i < ncol; ++i)
                ReadColumn(st, i, shapes[static_cast<size_t>(i)], CellSink{result.rows, row[i]});
        }
        AfterStatement();
        if (rc != SQLITE_DONE) throw Failed(rc, open);
        // sqlite3_changes64 keeps the count of the last data change, so a
        // statement that changed nothing (DDL) must not report it.
        result.affected = sqlite3_total_changes64(db_) != changesBefore ? sqlite3_changes64(db_) : 0;
        return result;
    }

    std::unique_ptr<Cursor> OpenCursor(std::string_view sql, const Params& params) override {
        return std::make_unique<SqliteCursor>(db_, *this, sql, params);
    }

    TableInfo Describe(const std::string& tableId) override {
        TableInfo info;
        info.quotedName = Dialect::QuoteIdentifier(tableId);
        ResultSet rs = Run("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", {Value(tableId)}, false);
        for (size_t r = 0; r < rs.RowCount(); ++r) info.key.push_back(rs.At(r, 0).AsText());
        return info;
    }

private:
    // One statement that returns no rows, kept prepared: a save begins,
    // nests and commits several levels, and parsing each of these texts
    // anew cost more than running it.
    void Step(const std::string& sql) {
        BeforeStatement(sql);
        sqlite3_stmt* st = Prepare(sql).st;
        const bool open = InTransaction();
        int rc = SQLITE_OK;
        try {
            rc = Step(st);
        } catch (...) {
            sqlite3_reset(st);
            throw;
        }
        AfterStatement();
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
            sqlite3_reset(st);
            return;
        }
        Error e = Failed(rc, open);
        sqlite3_reset(st);
        throw e;
    }

    // ---- the count-in at the first write -----------------------------------

    // The connection's authorizer: refuses, while the program is not counted,
    // an action that writes into the file, and notes that the count is owed.
    static int Gate(void* self, int action, const char* third, const char* fourth, const char* schema,
                    const char*) {
        auto* e = static_cast<SqliteEngine*>(self);
        if (e->counted_ || e->marking_ || !WritesTheFile(action, third, fourth, schema)) return SQLITE_OK;
        if (ProgramCounted(e->identity_)) {
            e->counted_ = true;
            return SQLITE_OK;
        }
        e->owed_ = true;
        return SQLITE_DENY;
    }
    // A commit with a count-in a rollback to a savepoint may have undone is
    // turned into a rollback; BeforeStatement makes sure of it before every
    // commit it sees, so this is the last guard only.
    static int OnCommit(void* self) {
        auto* e = static_cast<SqliteEngine*>(self);
        return e->markInTransaction_ && e->markUnsure_ ? 1 : 0;
    }
    static void OnRollback(void* self) {
        auto* e = static_cast<SqliteEngine*>(self);
        if (!e->markInTransaction_) return;
        e->markInTransaction_.reset();
        e->markUnsure_ = false;
        e->counted_ = false;
        // The statements prepared since the count went in were let through
        // without being asked about; the next step of each must ask again.
        e->askAgain_ = true;
    }

    // Whether `rc` is the authorizer's refusal for a count owed; if so the
    // program is counted in now, and the statement may be tried again.
    bool CountedAfterRefusal(int rc) {
        if ((rc & 0xff) != SQLITE_AUTH || !owed_) return false;
        owed_ = false;
        CountIn();
        return true;
    }

    void CountIn() {
        if (ProgramCounted(identity_)) {
            counted_ = true;
            return;
        }
        Marking marking(marking_);
        const bool inside = InTransaction();
        const std::uint32_t written = CountOpener(db_, CheckOf(identity_));
        if (inside) {
            markInTransaction_ = written;
            markUnsure_ = false;
        } else {
            NoteCountedIn(identity_);
        }
        counted_ = true;
    }

    // Before a statement runs: a rollback may undo a count-in of the open
    // transaction, and a commit must then take it again.
    void BeforeStatement(std::string_view sql) {
        if (!markInTransaction_) return;
        const std::string word = FirstWord(sql);
        if (word == "ROLLBACK") {
            markUnsure_ = true;
        } else if (markUnsure_ && (word == "COMMIT" || word == "END" || word == "RELEASE")) {
            Marking marking(marking_);
            if (StateOf(db_) != *markInTransaction_) markInTransaction_ = CountOpener(db_, CheckOf(identity_));
            markUnsure_ = false;
        }
    }
    // After it: the transaction that holds a count-in committed.
    void AfterStatement() {
        if (markInTransaction_ && sqlite3_get_autocommit(db_)) {
            markInTransaction_.reset();
            NoteCountedIn(identity_);
        }
    }

    struct Marking {
        explicit Marking(bool& flag) : flag(flag), was(flag) { flag = true; }
        ~Marking() { flag = was; }
        bool& flag;
        bool was;
    };

    int Prepare(const char* sql, int size, unsigned flags, sqlite3_stmt** st, const char** tail) override {
        // Rebuilding the file in place writes it through no statement the
        // authorizer is asked about; a copy written elsewhere (INTO) leaves
        // it alone.
        if (gated_ && !counted_ && IsRebuildInPlace(sql)) CountIn();
        for (;;) {
            owed_ = false;
            const int rc = sqlite3_prepare_v3(db_, sql, size, flags, st, tail);
            if (rc == SQLITE_OK || !CountedAfterRefusal(rc)) return rc;
        }
    }
    // A statement prepared before the count was owed is prepared again by
    // its step when the schema changed since (a temporary table made drops
    // every prepared statement of the connection); refused then, nothing of
    // it ran.
    int Step(sqlite3_stmt* st) override {
        if (askAgain_) {
            // Setting the authorizer again marks every prepared statement of
            // the connection to be prepared anew at its next step (one that
            // is reading runs on to its end), and so asked about again.
            askAgain_ = false;
            sqlite3_set_authorizer(db_, Gate, this);
        }
        owed_ = false;
        int rc = sqlite3_step(st);
        if (CountedAfterRefusal(rc)) {
            sqlite3_reset(st);
            owed_ = false;
            rc = sqlite3_step(st);
        }
        return rc;
    }

    // A statement kept prepared, and what its columns were found to be.
    struct Kept {
        sqlite3_stmt* st = nullptr;
        // The engine's count of the statement's preparations when the
        // columns were described (-1: never), and whether their tables were.
        int describedAt = -1;
        bool origins = false;
        std::vector<Shape> shapes;
        std::vector<ColumnInfo> columns;
    };

    Kept& Prepare(std::string_view sql) {
        if (auto it = cache_.find(sql); it != cache_.end()) return it->second;
        std::string key(sql);
        sqlite3_stmt* st = PrepareOne(db_, *this, key, SQLITE_PREPARE_PERSISTENT);
        Kept kept;
        kept.st = st;
        return cache_.emplace(std::move(key), std::move(kept)).first->second;
    }

    // The columns of a kept statement, stepped once: described again only
    // when the engine prepared it anew since (the tables it reads changed
    // shape within the session), or when their tables are asked for the
    // first time. A save runs the same few dozen statements each time, and
    // reading every column's declared type and name each run cost as much
    // as some of the statements.
    void DescribeColumns(Kept& kept, bool wantOrigins) {
        sqlite3_stmt* st = kept.st;
        const int prepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (kept.describedAt == prepared && (kept.origins || !wantOrigins)) return;
        const int ncol = sqlite3_column_count(st);
        kept.shapes.assign(static_cast<size_t>(ncol), Shape::AsStored);
        kept.columns.assign(static_cast<size_t>(ncol), ColumnInfo{});
        for (int i = 0; i < ncol; ++i) {
            ColumnInfo& c = kept.columns[static_cast<size_t>(i)];
            c.name = sqlite3_column_name(st, i);
            kept.shapes[static_cast<size_t>(i)] = ShapeOf(sqlite3_column_decltype(st, i));
            if (wantOrigins) {
                const char* table = sqlite3_column_table_name(st, i);
                const char* origin = sqlite3_column_origin_name(st, i);
                const char* database = sqlite3_column_database_name(st, i);
                if (table && origin && database && std::strcmp(database, "main") == 0) {
                    c.tableId = table;
                    c.columnId = origin;
                }
            }
        }
        kept.describedAt = prepared;
        kept.origins = wantOrigins;
    }

    // Refuses a damaged file before anything is written to it, so that a
    // clerk learns of the damage when he opens the company, not halfway
    // through a save. Every page is read when the file may have been left
    // damaged (CleanClose.h); otherwise the root of every table and index
    // is, which finds a file whose start another program overwrote, and the
    // rest is found when a statement meets it.
    // Whether every page was read.
    bool CheckOpening() {
        struct stat st;
        const bool known = !file_.empty() && stat(file_.c_str(), &st) == 0;
        const bool whole = !known || !ClosedCleanlySince(db_, st.st_mtim);
        if (whole) CheckPages();
        ReadEveryRoot();
        return whole;
    }

    // Reads every page of the file.
    void CheckPages() { CheckEveryPage(db_, file_); }

    // The first rows of every table and index: their root pages and the
    // pages down to their first leaf. An index whose statement cannot use it
    // alone (a partial index whose condition is not understood here) is
    // passed over: it is read by the statements that use it.
    void ReadEveryRoot() {
        std::vector<std::string> probes;
        sqlite3_stmt* list = PrepareOne(
            db_, *this, "SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE type IN ('table', 'index') AND rootpage > 0", 0);
        int rc;
        while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
            auto text = [list](int i) {
                const unsigned char* t = sqlite3_column_text(list, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            if (text(0) == "table")
                probes.push_back("SELECT 1 FROM " + Dialect::QuoteIdentifier(text(1)) + " NOT INDEXED LIMIT 1");
            else
                probes.push_back("SELECT 1 FROM " + Dialect::QuoteIdentifier(text(2)) + " INDEXED BY " +
                                 Dialect::QuoteIdentifier(text(1)) + PartialCondition(text(3)) + " LIMIT 1");
        }
        std::optional<Error> failure;
        if (rc != SQLITE_DONE) failure = MapError(db_, rc);
        sqlite3_finalize(list);
        if (failure) throw *failure;
        for (const std::string& probe : probes) {
            sqlite3_stmt* st = nullptr;
            rc = sqlite3_prepare_v2(db_, probe.c_str(), static_cast<int>(probe.size()), &st, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(st);
            if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE && FaultOfTheFile(sqlite3_extended_errcode(db_)))
                failure = MapError(db_, rc);
            sqlite3_finalize(st);
            if (failure) throw *failure;
        }
    }

    // " WHERE <condition>" of a partial index's statement, as written there;
    // empty for a whole index. The condition follows the closing parenthesis
    // of the column list.
    static std::string PartialCondition(const std::string& sql) {
        const auto open = sql.find('(');
        if (open == std::string::npos) return {};
        int depth = 0;
        size_t i = open;
        for (; i < sql.size(); ++i) {
            if (sql[i] == '(') ++depth;
            if (sql[i] == ')' && --depth == 0) break;
        }
        if (i >= sql.size()) return {};
        const std::string rest = ToUpperAscii(sql.substr(i + 1));
        const auto where = rest.find("WHERE");
        if (where == std::string::npos) return {};
        return " WHERE " + sql.substr(i + 1 + where + 5);
    }

    // The failure of a statement run while the transaction was `open`,
    // noting whether the engine ended that transaction by itself.
    Error Failed(int rc, bool open) {
        Error e = MapError(db_, rc);
        if (open && !InTransaction()) undoneBy_ = e;
        return e;
    }

    sqlite3* db_ = nullptr;
    std::string file_;  // the database file's path; empty for a database without one
    FileIdentity identity_;
    bool joined_ = false;  // counted among the program's connections to the file
    // The count-in at the first write: armed for a file that has one
    // (writable, known by its identity); whether the program's count is in
    // (or in this connection's open transaction, markInTransaction_ holding
    // the state written until that commits); the mark's own statements
    // running; a refusal owing the count.
    bool gated_ = false;
    bool counted_ = false;
    bool marking_ = false;
    bool owed_ = false;
    std::optional<std::uint32_t> markInTransaction_;
    bool markUnsure_ = false;
    bool askAgain_ = false;  // a count-in was rolled back: statements prepared since must ask again
    std::optional<Error> undoneBy_;
    LockWait lockWait_;
    // Looked up by the statement's text as the caller holds it, without a
    // copy: a save runs some forty statements. The hash reads the length
    // and a few words of the text, not all of it (an insert of a wide row
    // runs to a thousand characters); texts alike there are told apart by
    // the comparison that follows.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            const std::size_t n = text.size();
            std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
            auto mix = [&h](std::uint64_t w) {
                h = (h ^ w) * 0xFF51AFD7ED558CCDULL;
                h ^= h >> 29;
            };
            if (n < 8) {
                for (char c : text) mix(static_cast<unsigned char>(c));
                return static_cast<std::size_t>(h);
            }
            auto word = [&text](std::size_t at) {
                std::uint64_t w;
                std::memcpy(&w, text.data() + at, 8);
                return w;
            };
            // Eight words spread over the text, its first and last included.
            constexpr std::size_t kWords = 8;
            for (std::size_t i = 0; i < kWords; ++i) mix(word((n - 8) * i / (kWords - 1)));
            return static_cast<std::size_t>(h);
        }
    };
    std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> cache_;
};

}  // namespace

std::unique_ptr<Engine> OpenSqliteEngine(const std::string& path) { return std::make_unique<SqliteEngine>(path); }

}  // namespace veltrano::detail

namespace veltrano {

std::uint64_t FileLockWaitsBegun() { return detail::lockWaitsBegun.load(std::memory_order_relaxed); }

}  // namespace veltrano
