// The server side of a restore: an archive taken only when it is this
// database's own and holds nothing beyond its tables, the database kept to
// the restore while it runs (the connection limit lowered, recorded and put
// back, a restore cut short repaired at the next start), and the load by the
// server's restore tool. Read next: BackupSteps.h, platform/db/ServerArchive.h.
#include "backup/BackupSteps.h"

#include <unistd.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "backup/ArchiveRows.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/system/CompanyAddress.h"
#include "data/system/ServerAdministration.h"
#include "data/system/ServerLogin.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/ServerArchive.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/PrivateFile.h"

namespace veltrano {

using namespace backup_detail;

namespace backup_detail {

std::string InUseMessage(const std::string& name, const std::vector<std::string>& holders) {
    std::string by;
    for (size_t i = 0; i < holders.size(); ++i)
        by += (i == 0 ? "" : i + 1 == holders.size() ? " and " : ", ") + holders[i];
    return "The database '" + name + "' is in use by " + (by.empty() ? "another program" : by) +
           ". Close it there and try again.";
}

// Why a server archive is not a backup of `entry` (it was dumped from another
// database, or does not carry the company-year's mark: another company's
// archive under this name, or a dump our backup did not make); empty when it is.
std::string ForeignArchive(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& backupFile) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    ArchiveOrigin origin;
    try {
        origin = ReadArchiveOrigin(context.tools, backupFile);
    } catch (const Error& e) {
        return "The backup file '" + backupFile.string() + "' cannot be read. " + kUnreadableArchive;
    }
    if (origin.database == address.database && origin.mark == BackupMark(entry)) return {};
    return "The file '" + backupFile.string() + "' is not a backup of " + entry.label + " and cannot be restored." +
           (origin.database.empty() || origin.database == address.database
                ? std::string()
                : "\nIt is a copy of the database '" + origin.database + "'.");
}

// Why the archive `backupFile` cannot be restored over `entry`'s database for
// what it holds: an object the program's own schema does not make (a desk's
// table, view, function or sequence, which the database there now may hold
// too), named; then anything else beyond the tables of the database there
// now and their rows (a routine, a trigger, a grant of its own would run as
// whoever restores it); or rows the comparison and the load would read
// otherwise or refuse halfway, each named. Empty when it holds nothing else.
// Raises when the database cannot be read.
std::string ArchiveBeyondTables(const ServerTools& tools, const DatabaseAddress& address, const DatabaseEntry& entry,
                                const std::filesystem::path& backupFile) {
    // Held first against what the program makes, never against the
    // database there now: a desk's own table there is in every later
    // backup, and is named here before anything is asked.
    const schema::Database database = entry.IsSystem() ? schema::Database::System : schema::Database::Company;
    if (const std::vector<std::string> foreign = ArchiveObjectsNotTheProgramsOwn(tools, backupFile, database);
        !foreign.empty()) {
        std::string list;
        for (std::size_t i = 0; i < foreign.size(); ++i)
            list += (i == 0 ? "" : i + 1 == foreign.size() ? " and " : ", ") + foreign[i];
        return "The file '" + backupFile.string() + "' holds more than the tables of " + entry.label +
               " and their rows: " + list + ", which this program does not make. It cannot be restored; nothing"
               " was changed.";
    }
    const PrivateWorkFile reference("veltrano-reference");
    // The dump makes its file itself, private, where nobody else can be.
    std::filesystem::remove(reference.Path());
    DumpServerSchema(tools, address, reference.Path());
    if (!EntriesOutsideReference(tools, backupFile, reference.Path()).empty())
        return "The file '" + backupFile.string() + "' holds more than the tables of " + entry.label +
               " and their rows (a routine, a trigger, a grant or another definition of its own) and cannot be"
               " restored. Nothing was changed.";
    // The rows themselves, read as the comparison and the load will read
    // them: a statement the list of entries does not show (the rows of
    // another table than its entry names, a row past what the program
    // writes, a sequence set out of reach), a table's rows in two entries or
    // a column its table lacks or left out refuse the file here, before
    // anything is asked or changed.
    try {
        CheckArchiveTables(tools, backupFile, database);
    } catch (const Error& e) {
        if (e.Number() != kErrFileDamaged) throw;
        return e.Description() + " It cannot be restored; nothing was changed.";
    }
    return {};
}
// The record of a connection limit a restore lowered, kept in the state
// folder from before the limit drops until it is back: one file a database,
// named by a digest of its connection string, holding that string and the
// limit. A restore that finds a record left by one cut short takes the limit
// from it, since the database's own is then the lowered one.
class LimitRecord {
public:
    LimitRecord(const BackupContext& context, const std::string& connectionString)
        : connectionString_(connectionString),
          file_(FolderOf(context) / (std::string(kPrefix) + Digest(connectionString) + kSuffix)) {}

    static std::filesystem::path FolderOf(const BackupContext& context) {
        return context.stateFolder.empty() ? DataFolder() : context.stateFolder;
    }
    static bool IsRecord(const std::filesystem::path& file) {
        const std::string name = file.filename().string();
        return name.rfind(kPrefix, 0) == 0 && name.size() > std::string_view(kSuffix).size() &&
               name.compare(name.size() - std::string_view(kSuffix).size(), std::string::npos, kSuffix) == 0;
    }
    // The connection string and limit `file` holds; nothing when it holds none.
    static std::optional<std::pair<std::string, long>> Read(const std::filesystem::path& file) {
        std::optional<std::string> text;
        try {
            text = ReadWholeFile(file);
        } catch (const Error&) {
            return std::nullopt;
        }
        if (!text) return std::nullopt;
        const std::size_t end = text->find('\n');
        if (end == std::string::npos) return std::nullopt;
        const auto limit = ParseWholeNumber(text->substr(end + 1, text->find('\n', end + 1) - end - 1));
        if (!limit || *limit < -1 || *limit > std::numeric_limits<int>::max()) return std::nullopt;
        return std::pair{text->substr(0, end), static_cast<long>(*limit)};
    }

    std::optional<long> Recorded() const {
        const auto record = Read(file_);
        if (!record || record->first != connectionString_) return std::nullopt;
        return record->second;
    }
    void Write(long limit) const {
        EnsurePrivateFolder(file_.parent_path());
        WriteFileAtomically(file_, connectionString_ + "\n" + std::to_string(limit) + "\n");
    }
    void Remove() const noexcept { RemoveQuietly(file_); }

private:
    static constexpr const char* kPrefix = "restore-limit-";
    static constexpr const char* kSuffix = ".txt";
    // FNV-1a: the same name for the same database at every start.
    static std::string Digest(std::string_view text) {
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        char out[17];
        std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
        return out;
    }

    std::string connectionString_;
    std::filesystem::path file_;
};

// Sets the connection limit of the database `db` is connected to.
void SetConnectionLimit(Connection& db, long limit) {
    db.ExecuteScript("DO $$BEGIN EXECUTE format('ALTER DATABASE %I CONNECTION LIMIT " + std::to_string(limit) +
                     "', current_database()); END$$");
}

}  // namespace backup_detail

namespace backup_detail {

// The server database kept to this program and its restore for as long as
// this lives: the connection limit drops to this connection and the one the
// restore tool opens, the sessions already there are ended, and the limit is
// put back when this goes, whether the restore worked or not. The limit binds
// every role but a superuser; between ending the others and the tool's start
// a newcomer may take the tool's place, and the tool is then refused, which
// fails the restore with the database untouched.
class ExclusiveUse {
public:
    ExclusiveUse(Connection& own, const std::string& name, LimitRecord record) : db_(own), record_(std::move(record)) {
        const std::optional<long> recorded = record_.Recorded();
        previous_ = recorded ? *recorded
                             : static_cast<long>(db_.Scalar("SELECT datconnlimit FROM pg_database WHERE datname ="
                                                            " current_database()")
                                                     .AsInt());
        // Recorded before it drops, so that a restore cut short in between
        // leaves what the next start needs to put it back.
        if (!recorded) record_.Write(previous_);
        try {
            SetLimit(kOwnAndTool);
        } catch (...) {
            if (!recorded) record_.Remove();
            throw;
        }
        limited_ = true;
        // Only sessions of roles this one may end; any others keep the database in use.
        db_.Scalar("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = current_database()"
                   " AND pid <> pg_backend_pid() AND backend_type = 'client backend' AND pg_has_role(usesysid, 'USAGE')");
        for (int wait = 0; Others() > 0; ++wait) {
            if (wait == kWaits) {
                std::vector<std::string> holders;
                try {
                    holders = OtherClientHolders(db_);
                } catch (const Error&) {
                    // Unnamed, the refusal still stands.
                }
                Release();
                throw Error(kErrFileInUse, kSource, InUseMessage(name, holders));
            }
            ::usleep(kWaitMicroseconds);
        }
    }
    ~ExclusiveUse() { Release(); }
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

    void Release() noexcept {
        if (!limited_) return;
        limited_ = false;
        try {
            SetLimit(previous_);
            record_.Remove();
        } catch (...) {
            // The restore's own outcome is what the person must see; the
            // record stays for the next start to put the limit back.
        }
    }

private:
    static constexpr long kOwnAndTool = 2;
    static constexpr int kWaits = 100;
    static constexpr useconds_t kWaitMicroseconds = 50000;

    long Others() { return OtherClientSessions(db_); }
    void SetLimit(long limit) { SetConnectionLimit(db_, limit); }

    Connection& db_;
    LimitRecord record_;
    long previous_ = -1;
    bool limited_ = false;
};

// Other sessions on a server database: this program's own check excluded, and
// for the system database the program's own connection to it as well.
std::vector<std::string> ServerSessions(BackupContext& context, const DatabaseEntry& entry) {
    if (entry.IsSystem()) return OtherClientHolders(context.reg->SystemConnection());
    Connection db(entry.connectionString);
    UseInstallationPassword(db);
    db.Open();
    std::vector<std::string> others = OtherClientHolders(db);
    db.Close();
    return others;
}

// Puts `backupFile` in the place of `entry`'s server database, keeping the
// current one as `kept` first.
void RestoreServer(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& backupFile,
                   const std::filesystem::path& kept) {
    DatabaseAddress address = AddressOf(entry.connectionString);
    ServerTools tools = ToolsFor(context, entry);
    std::unique_ptr<Connection> own;
    RowRestorePlan plan;
    plan.database = entry.IsSystem() ? schema::Database::System : schema::Database::Company;
    if (RestoreNeedsAdministrator(context, entry)) {
        if (entry.IsSystem()) {
            // The desks only read the system database: its owner writes the
            // rows, and the tables made again get the desks' use as set-up
            // gave it.
            plan.grant = [](Connection& owner) { GrantSystemUse(owner, ProductRole()); };
        } else {
            // The rows go in as the desks' role, which writes the books, and
            // the tables made again get its use as a new company's do.
            plan.loader = ProductRole();
            plan.grant = [](Connection& owner) { GrantCompanyUse(owner, ProductRole()); };
        }
        // Only the owner drops and makes the tables again.
        address.user = ServerAdminRole();
        tools.password = context.administratorPassword;
        own = std::make_unique<Connection>(
            OpenAsAdministrator(AdministratorAddress(address), context.administratorPassword, address.database));
    } else {
        own = OpenServer(context, entry);
    }
    // Only the owner changes what the database defines: an archive refused
    // for what it holds is refused before any clerk's session is ended.
    if (std::string beyond = ArchiveBeyondTables(tools, address, entry, backupFile); !beyond.empty())
        throw Error(kErrFileDamaged, kSource, beyond);
    ExclusiveUse exclusive(*own, address.database, LimitRecord(context, entry.connectionString));
    // Checked again now that no one else can be in the database.
    if (std::string foreign = ForeignArchive(context, entry, backupFile); !foreign.empty())
        throw Error(kErrFileDamaged, kSource, foreign);
    std::error_code ec;
    std::filesystem::create_directories(kept.parent_path(), ec);
    WriteCheckedBackup(context, entry, kept, false);
    PutArchiveRows(*own, tools, backupFile, plan);
    // The rows brought back hold the company-year the archive's database
    // kept; the restored one keeps its own register's.
    if (!entry.IsSystem() && ActsAsOwner(*own)) KeepCompanyYear(*own, entry.comp2FYId);
}

}  // namespace backup_detail

int RepairCutShortRestores(BackupContext& context) noexcept {
    int repaired = 0;
    try {
        std::error_code ec;
        for (const auto& item : std::filesystem::directory_iterator(LimitRecord::FolderOf(context), ec)) {
            if (!LimitRecord::IsRecord(item.path())) continue;
            const auto record = LimitRecord::Read(item.path());
            if (!record) continue;
            try {
                const DatabaseEntry entry{record->first, "-", record->first};
                auto db = OpenServer(context, entry);
                if (!ActsAsOwner(*db)) {
                    // Only the owner sets the limit: the administrator, when
                    // libpq's password file signs him in.
                    const DatabaseAddress address = AddressOf(record->first);
                    db = std::make_unique<Connection>(
                        OpenAsAdministrator(AdministratorAddress(address), "", address.database));
                }
                SetConnectionLimit(*db, record->second);
                RemoveQuietly(item.path());
                ++repaired;
            } catch (const Error&) {
                // Not reachable now: the record waits for the next start.
            }
        }
    } catch (...) {
        // A folder that cannot be read holds nothing to repair that can be reached.
    }
    return repaired;
}

bool RestoreNeedsAdministrator(BackupContext& context, const DatabaseEntry& entry) {
    if (AddressOf(entry.connectionString).kind != DbKind::Server) return false;
    const auto db = OpenServer(context, entry);
    if (ActsAsOwner(*db)) return false;
    // The administrator's password goes only to a company database of this
    // installation, never to whatever database a register row names; the
    // system database is the one this desk's own configuration names.
    if (!entry.IsSystem()) RequireCompanyDatabaseOfInstallation(*db);
    return true;
}

}  // namespace veltrano
