#include "platform/db/FileDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <optional>
#include <system_error>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Password.h"
#include "platform/db/CleanClose.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/ProtectedDatabase.h"

namespace veltrano {
namespace {

constexpr int kCopyBusyTimeoutMs = 10000;

std::string FileConnectionString(const std::filesystem::path& file) {
    return "Provider=Veltrano.File;Data Source=" + file.string();
}

void RequireFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw Error(kErrNotFileDatabase, kDbSource, "Could not find file '" + file.string() + "'.");
}

// A raw handle for the work the connection type does not offer (the page
// copy, a read-only open); closed on every path. Its failures are the
// engine's, mapped as the connection maps them (a damaged file in our words);
// `file` names the database in them.
class RawHandle {
public:
    RawHandle(const std::filesystem::path& file, int flags, std::string shownAs = {})
        : file_(shownAs.empty() ? file.string() : std::move(shownAs)) {
        detail::UseSqliteProcessSettings();
        int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            Error e = Failure(rc);
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw e;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kCopyBusyTimeoutMs);
    }
    ~RawHandle() { sqlite3_close_v2(db_); }
    RawHandle(const RawHandle&) = delete;
    RawHandle& operator=(const RawHandle&) = delete;

    sqlite3* get() const { return db_; }
    const std::string& File() const { return file_; }

    void Run(const std::string& sql) {
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw Failure(rc);
    }

    // Each row's first column, as text.
    std::vector<std::string> Column(const std::string& sql, const std::string* bound = nullptr) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
        if (rc != SQLITE_OK) throw Failure(rc);
        if (bound) sqlite3_bind_text(st, 1, bound->c_str(), static_cast<int>(bound->size()), SQLITE_TRANSIENT);
        std::vector<std::string> values;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        Error e = Failure(rc);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw e;
        return values;
    }

    // Every row, each column as text (nullopt for NULL).
    std::vector<std::vector<std::optional<std::string>>> Rows(const std::string& sql) {
        std::vector<std::vector<std::optional<std::string>>> rows;
        EachRow(sql, [&](std::vector<std::optional<std::string>>&& row) { rows.push_back(std::move(row)); });
        return rows;
    }

    void EachRow(const std::string& sql, const std::function<void(std::vector<std::optional<std::string>>&&)>& take) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
        if (rc != SQLITE_OK) throw Failure(rc);
        struct Finalizer {
            sqlite3_stmt* st;
            ~Finalizer() { sqlite3_finalize(st); }
        } finalize{st};
        const int columns = sqlite3_column_count(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<std::optional<std::string>> row;
            for (int i = 0; i < columns; ++i) {
                const unsigned char* text = sqlite3_column_text(st, i);
                if (text) row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                                       static_cast<std::size_t>(sqlite3_column_bytes(st, i))));
                else row.emplace_back(std::nullopt);
            }
            take(std::move(row));
        }
        if (rc != SQLITE_DONE) throw Failure(rc);
    }

    Error Failure(int rc) const { return detail::MapSqliteFailureOf(db_, rc, file_); }

private:
    sqlite3* db_ = nullptr;
    std::string file_;
};

// A path as a URI filename: every byte but letters, digits, "/" and "-._~"
// is percent-encoded, so a '?', '#' or '%' in a folder name stays part of
// the name instead of starting the URI's query.
std::string FileUri(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (IsAsciiAlnum(static_cast<char>(c)) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

void RemoveWithSideFiles(const std::filesystem::path& file) noexcept {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    for (const char* side : {"-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + side, ec);
}

// A copy keeps the journal mode of its source; a file that lives on its own
// (a backup, a copy about to take a database's name) should not, so that it
// is complete without side files and can be read without writing.
// Its source's mark of how it was closed means nothing for it
// (CleanClose.h): cleared, its first opening reads it whole.
void MakeStandalone(const std::filesystem::path& file) {
    RawHandle db(file, SQLITE_OPEN_READWRITE);
    db.Run("PRAGMA journal_mode=DELETE");
    detail::ClearMark(db.get(), file.string());
}

// The lines PRAGMA integrity_check gave, "ok" left out, one a line.
std::string ProblemLines(const std::vector<std::string>& lines) {
    std::string problems;
    for (const std::string& line : lines) {
        if (line == "ok") continue;
        if (!problems.empty()) problems += "\n";
        problems += line;
    }
    return problems;
}

// A finished copy lives on its own, readable by this user alone; a failure
// here removes it.
void FinishCopy(const std::filesystem::path& target) {
    try {
        MakeStandalone(target);
        ::chmod(target.c_str(), S_IRUSR | S_IWUSR);
    } catch (...) {
        RemoveWithSideFiles(target);
        throw;
    }
}

void CheckSound(Connection& db, const std::filesystem::path& file) {
    std::string problems = IntegrityProblems(db);
    if (!problems.empty())
        throw Error(kErrFileDamaged, kDbSource, "The database '" + file.string() + "' is damaged: " + problems);
}

// The rebuild shared by repair and compaction: VACUUM INTO through the
// connection that holds the lock.
void RebuildInPlace(Connection& db, const std::filesystem::path& file) {
    ReplaceLockedFile(db, file, "", CompactBackupFile(file),
                      [&](const std::filesystem::path& work) { CopyOpenDatabase(db, work); });
}

// A page copy told in steps of this many pages (4 MB at the default page size).
constexpr int kPagesPerStep = 1024;
// A compaction is looked at every this many engine steps.
constexpr int kVmStepsPerReport = 4000;

double SourceBytes(const std::filesystem::path& source) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(source, ec);
    return ec || bytes == 0 ? 1.0 : static_cast<double>(bytes);
}

// What a compaction has written so far, against the source's size; the
// engine calls Report on its own thread and ignores what it cannot use.
struct CompactWatch {
    const CopyProgress& progress;
    std::filesystem::path target;
    double sourceBytes;

    static int Report(void* self) {
        auto* watch = static_cast<CompactWatch*>(self);
        std::error_code ec;
        const auto written = std::filesystem::file_size(watch->target, ec);
        if (!ec) {
            try {
                watch->progress(std::min(0.99, static_cast<double>(written) / watch->sourceBytes));
            } catch (...) {
                // Telling progress never stops a copy.
            }
        }
        return 0;
    }
};

}  // namespace

void CreatePrivateEmptyFile(const std::filesystem::path& target) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST)
            throw Error(kErrWorkFileExists, kDbSource, "The file '" + target.string() + "' already exists.");
        throw Error(kErrCannotProceed, kDbSource,
                    "The file '" + target.string() + "' could not be created: " + std::generic_category().message(errno));
    }
    ::close(fd);
}

namespace {

// The processes holding a lock on `file` or the files beside it that keep
// its journal and shared memory, as the system's table of locks tells them.
// Only the files' names are looked up (never opened: a descriptor closed here
// would drop this program's own locks on them). Empty where the system does
// not tell (a file on another computer's share).
std::set<long> LockHolders(const std::filesystem::path& file) {
    std::set<std::pair<std::string, unsigned long>> places;
    for (const char* beside : {"", "-shm", "-wal", "-journal"}) {
        struct stat st {};
        if (::stat((file.string() + beside).c_str(), &st) != 0) continue;
        char device[32];
        std::snprintf(device, sizeof device, "%02x:%02x", ::major(st.st_dev), ::minor(st.st_dev));
        places.emplace(device, static_cast<unsigned long>(st.st_ino));
    }
    std::set<long> holders;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream words(line);
        std::string id, kind, mode, access, pid, where;
        words >> id >> kind;
        if (kind == "->") continue;  // waiting for the lock, not holding it
        words >> mode >> access >> pid >> where;
        const size_t colon = where.rfind(':');
        if (colon == std::string::npos || pid.empty() || pid.size() > 9 ||
            pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string inode = where.substr(colon + 1);
        if (inode.empty() || inode.size() > 19 || inode.find_first_not_of("0123456789") != std::string::npos) continue;
        if (places.count({where.substr(0, colon), std::stoul(inode)})) holders.insert(std::stol(pid));
    }
    return holders;
}

// The holder `pid` in words: this program, or the other program by its name.
std::string ProgramOf(long pid) {
    if (pid == static_cast<long>(::getpid())) return "this program itself (another of its windows)";
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    name = std::string(TrimBlanks(name));
    return (name.empty() ? std::string("another program") : "the program " + name) + " (process " +
           std::to_string(pid) + ")";
}

}  // namespace

std::string FileInUseMessage(const std::filesystem::path& file) {
    std::string by;
    const std::set<long> holders = LockHolders(file);
    size_t told = 0;
    for (long pid : holders) {
        by += (told == 0 ? "" : told + 1 == holders.size() ? " and " : ", ") + ProgramOf(pid);
        ++told;
    }
    if (by.empty()) by = "another program, or by another window of this program on this computer";
    return "The file '" + file.string() + "' is in use by " + by + ". Close it there and try again.";
}

std::unique_ptr<Connection> OpenFileAlone(const std::filesystem::path& file) {
    RequireFile(file);
    auto db = std::make_unique<Connection>(FileConnectionString(file));
    if (db->Kind() != DbKind::File) throw Error(kErrNotFileDatabase, kDbSource, "Not a company database file.");
    db->SetBusyTimeout(500);
    db->Open();
    try {
        db->Execute("PRAGMA locking_mode=EXCLUSIVE");
        db->Execute("BEGIN EXCLUSIVE");
        db->Execute("COMMIT");
    } catch (const Error&) {
        // Let go first, so that this connection's own hold is not named.
        db->Close();
        throw Error(kErrFileInUse, kDbSource, FileInUseMessage(file));
    }
    return db;
}

std::string IntegrityProblems(Connection& db) {
    Recordset rs = db.OpenRecordset("PRAGMA integrity_check", {}, RecordsetType::Snapshot);
    std::vector<std::string> lines;
    for (; !rs.Eof(); rs.MoveNext()) lines.push_back(rs.Field(0).TextOr(""));
    return ProblemLines(lines);
}

void CheckFilePages(Connection& db) {
    if (db.Kind() != DbKind::File) return;
    detail::CountWholeFileCheck();
    Recordset rs = db.OpenRecordset("PRAGMA quick_check", {}, RecordsetType::Snapshot);
    std::vector<std::string> lines;
    for (; !rs.Eof(); rs.MoveNext()) lines.push_back(rs.Field(0).TextOr(""));
    const std::string problems = ProblemLines(lines);
    if (!problems.empty()) {
        const std::string file = AddressOf(db.ConnectionString()).file;
        throw Error(kErrFileDamaged, kSqliteSource, FileDamagedText(file), kErrFileDamaged, problems);
    }
}

void OpenAndClose(const std::filesystem::path& file) {
    Connection db(FileConnectionString(file));
    db.Open();
    db.Close();
}

void CopyFileDatabase(const std::filesystem::path& source, const std::filesystem::path& target, bool compact,
                      const CopyProgress& progress) {
    RequireFile(source);
    CreatePrivateEmptyFile(target);
    try {
        RawHandle from(source, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        if (compact) {
            // A copy rebuilt from a damaged file may be sound and still lack
            // what the damage hid; the source is read whole first.
            detail::CheckEveryPage(from.get(), from.File());
            // VACUUM INTO reads the source inside one read transaction.
            CompactWatch watch{progress, target, SourceBytes(source)};
            if (progress) sqlite3_progress_handler(from.get(), kVmStepsPerReport, &CompactWatch::Report, &watch);
            const std::string into = target.string();
            from.Column("VACUUM INTO ?", &into);
            sqlite3_progress_handler(from.get(), 0, nullptr, nullptr);
        } else {
            RawHandle to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
            // The source's read transaction is opened here and held from the
            // first step to the last, so the copy is one committed state
            // however many steps it takes.
            from.Run("BEGIN");
            // A damaged page would be copied as it is; the pages the copy
            // holds are checked first, in the same read transaction.
            detail::CheckEveryPage(from.get(), from.File());
            sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
            if (!backup) throw to.Failure(sqlite3_errcode(to.get()));
            int rc = SQLITE_OK;
            while (rc == SQLITE_OK) {
                rc = sqlite3_backup_step(backup, progress ? kPagesPerStep : -1);
                if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
                    const int total = sqlite3_backup_pagecount(backup);
                    const int left = sqlite3_backup_remaining(backup);
                    progress(total > 0 ? 1.0 - static_cast<double>(left) / total : 1.0);
                }
            }
            sqlite3_backup_finish(backup);
            // The copy's failures are kept by the connection it writes to.
            if (rc != SQLITE_DONE) throw to.Failure(rc);
            from.Run("COMMIT");
        }
    } catch (...) {
        RemoveWithSideFiles(target);
        throw;
    }
    FinishCopy(target);
}

void CopyOpenDatabase(Connection& db, const std::filesystem::path& target) {
    CreatePrivateEmptyFile(target);
    try {
        db.Execute("VACUUM INTO ?", {target.string()});
    } catch (...) {
        RemoveWithSideFiles(target);
        throw;
    }
    FinishCopy(target);
}

void CopyOpenDatabaseChecked(Connection& db, const std::filesystem::path& target, std::string_view requiredTable) {
    CopyOpenDatabase(db, target);
    const std::string problems = FileDatabaseProblems(target, requiredTable);
    if (!problems.empty()) {
        RemoveWithSideFiles(target);
        throw Error(kErrFileDamaged, kDbSource, "The copy '" + target.string() + "' is damaged: " + problems);
    }
}

std::vector<std::string> FileDatabaseColumn(const std::filesystem::path& file, const std::string& query) {
    std::vector<std::string> values;
    for (const auto& row : FileDatabaseRows(file, query)) values.push_back(row.empty() || !row[0] ? "" : *row[0]);
    return values;
}

std::vector<std::vector<std::optional<std::string>>> FileDatabaseRows(const std::filesystem::path& file,
                                                                     const std::string& query) {
    try {
        RawHandle db(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                     file.string());
        return db.Rows(query);
    } catch (const Error& e) {
        throw Error(kErrFileDamaged, kDbSource, "The file '" + file.string() + "' cannot be read.", e.Number(),
                    e.EngineText().empty() ? e.Description() : e.EngineText());
    }
}

void FileDatabaseEachRow(const std::filesystem::path& file, const std::string& query,
                         const std::function<void(std::vector<std::optional<std::string>>&& row)>& take) {
    try {
        RawHandle db(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                     file.string());
        db.EachRow(query, take);
    } catch (const Error& e) {
        throw Error(kErrFileDamaged, kDbSource, "The file '" + file.string() + "' cannot be read.", e.Number(),
                    e.EngineText().empty() ? e.Description() : e.EngineText());
    }
}

std::string FileDatabaseProblems(const std::filesystem::path& file, std::string_view requiredTable,
                                 const std::string* guardPassword) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "The file '" + file.string() + "' does not exist.";
    try {
        // Immutable: nothing is written to the file or beside it, not even a
        // lock or a shared-memory file, so checking never changes a backup.
        const std::string uri = FileUri(file) + "?immutable=1";
        RawHandle db(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, file.string());
        std::string problems = ProblemLines(db.Column("PRAGMA integrity_check"));
        if (!problems.empty()) return problems;
        if (!requiredTable.empty()) {
            const std::string name(requiredTable);
            if (db.Column("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", &name)
                    .empty())
                return "The table '" + name + "' is missing.";
        }
        if (guardPassword) {
            const std::string guard = kGuardTable;
            bool verified = false;
            if (!db.Column("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", &guard)
                     .empty()) {
                auto hashes = db.Column("SELECT PasswordHash FROM DbGuard WHERE Id = 1");
                verified = !hashes.empty() && VerifyPassword(hashes.front(), *guardPassword);
            }
            if (!verified) return kTextNotValidPassword;
        }
        return {};
    } catch (const Error& e) {
        return e.Description();
    }
}

void ReplaceLockedFile(Connection& locked, const std::filesystem::path& file, std::string_view requiredTable,
                       const std::filesystem::path& keep,
                       const std::function<void(const std::filesystem::path& work)>& writeCopy) {
    const auto work = CompactWorkFile(file);
    std::error_code ec;
    if (std::filesystem::exists(work, ec))
        throw Error(kErrWorkFileExists, kDbSource, "The file '" + work.string() + "' already exists.");

    // Nothing of the file may stay in its write-ahead log: the log's name
    // belongs to the path, which is about to name the new file.
    locked.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    try {
        writeCopy(work);
        FinishCopy(work);
        std::string problems = FileDatabaseProblems(work, requiredTable);
        if (!problems.empty())
            throw Error(kErrFileDamaged, kDbSource, "The database '" + work.string() + "' is damaged: " + problems);
        if (!keep.empty()) {
            std::filesystem::remove(keep, ec);
            std::filesystem::create_hard_link(file, keep, ec);
            // Where the file system has no hard links the copy is read
            // through the connection holding the lock: copying the file
            // through a descriptor of its own would, on closing it, drop that
            // lock and let another program in before the rename.
            if (ec) CopyOpenDatabase(locked, keep);
        }
        std::filesystem::rename(work, file, ec);
        if (ec)
            throw Error(kErrCannotProceed, kDbSource, "The file '" + file.string() + "' could not be replaced: " + ec.message());
    } catch (...) {
        RemoveWithSideFiles(work);
        throw;
    }
}

std::filesystem::path CompactWorkFile(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".compacting");
}

std::filesystem::path CompactBackupFile(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".bak");
}

void RepairCompanyFile(const std::filesystem::path& file) {
    auto db = OpenFileAlone(file);
    db->Execute("REINDEX");
    CheckSound(*db, file);
    RebuildInPlace(*db, file);
    db->Close();
}

void CompactCompanyFile(const std::filesystem::path& file) {
    auto db = OpenFileAlone(file);
    CheckSound(*db, file);
    RebuildInPlace(*db, file);
    db->Close();
}

}  // namespace veltrano
