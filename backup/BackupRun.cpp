#include "backup/BackupRun.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "backup/ArchiveRows.h"
#include "backup/BackupLog.h"
#include "backup/BackupNaming.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Password.h"
#include "data/schema/SchemaUpgrade.h"
#include "data/system/CompanyAddress.h"
#include "data/system/ServerAdministration.h"
#include "data/system/ServerLogin.h"
#include "data/system/SystemDatabase.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Dialect.h"
#include "platform/db/DbErrors.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/ProtectedDatabase.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/PrivateFile.h"
#include "common/Numbers.h"

namespace veltrano {
namespace {

constexpr const char* kSource = "Veltrano Backup";

// A failure whose text is the whole message, shown with the information icon.
struct FolderMissing {
    std::string message;
};

std::string RequiredTable(const DatabaseEntry& entry) { return entry.IsSystem() ? "MstUser" : "Par"; }

// A hidden name in the target folder, unique to this run.
std::filesystem::path WorkName(const std::filesystem::path& finalFile) {
    static std::atomic<int> counter{0};
    return finalFile.parent_path() /
           ("." + finalFile.filename().string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

void RemoveQuietly(const std::filesystem::path& file) noexcept {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

// The tools signing in as `entry`'s role with the installation's password for
// it; without one they read the user's libpq password file.
ServerTools ToolsFor(const BackupContext& context, const DatabaseEntry& entry) {
    ServerTools tools = context.tools;
    if (std::string password = InstallationPasswordFor(entry.connectionString); !password.empty())
        tools.password = std::move(password);
    return tools;
}

// A connection to `entry`'s server database, signed in as the tools are.
std::unique_ptr<Connection> OpenServer(const BackupContext& context, const DatabaseEntry& entry) {
    auto db = std::make_unique<Connection>(entry.connectionString);
    if (const ServerTools tools = ToolsFor(context, entry); !tools.password.empty()) db->SetServerPassword(tools.password);
    db->Open();
    return db;
}

// Whether the role `db` signs in as may act as the owner of its database.
bool ActsAsOwner(Connection& db) {
    return db
        .Scalar("SELECT r.rolsuper OR pg_has_role(current_user, d.datdba, 'USAGE') FROM pg_roles r, pg_database d"
                " WHERE r.rolname = current_user AND d.datname = current_database()")
        .AsBool();
}

// The server administrator's address for the database `address` names, on
// this desk's own server whatever server the address names.
std::string AdministratorAddress(const DatabaseAddress& address) {
    return ServerConnectionString(InstallationServerOf(), address.database, ServerAdminRole());
}

// A failure of the server or of its tools, told in our words: their own
// (libpq's, pg_dump's) stay with the error for support and never reach the
// window. A failure already in our words passes as it is.
Error InOurWords(const Error& e, std::string text) {
    if (e.Source() == kSource) return e;
    return Error(e.Number(), kSource, std::move(text), e.Number(),
                 e.EngineText().empty() ? e.Description() : e.EngineText());
}

// What a person reads about an archive the restore tool cannot read whole.
constexpr const char* kUnreadableArchive = "It is not a whole archive of a server database, or it cannot be read.";

// Whether the system database in `archive` opens with the installation's
// password: its guard row (ProtectedDatabase.h) verifies. Restoring one that
// does not would shut every desk out of the shared system database.
bool ArchiveCarriesPassword(const BackupContext& context, const std::filesystem::path& archive) {
    std::vector<std::string> rows;
    try {
        // The guard table is made with an unquoted name, which the server keeps in lower case.
        rows = ArchiveTableRows(context.tools, archive, ToLowerAscii(kGuardTable));
    } catch (const Error&) {
        return false;
    }
    for (const std::string& row : rows) {
        const std::size_t tab = row.find('\t');
        if (tab != std::string::npos && row.substr(0, tab) == "1")
            return VerifyPassword(row.substr(tab + 1), context.systemPassword);
    }
    return false;
}

// What a server database carries so that its archives name the company-year
// (or the installation's system database) they belong to; a restore takes
// only an archive carrying its own.
std::string BackupMark(const DatabaseEntry& entry) {
    if (entry.IsSystem()) return "Veltrano backup of the system database";
    return CompanyYearMark(entry.comp2FYId);
}

// Tells the context's listener, if any, how far item `item` has come.
void Tell(const BackupContext& context, std::size_t item, double done) {
    if (context.progress) context.progress(item, done);
}

// Writes a copy of `entry`'s database to `work` (which must not exist); a
// file's copy tells `progress` how far it has come.
void WriteCopy(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& work, bool compact,
               const CopyProgress& progress) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    if (address.kind == DbKind::File) {
        CopyFileDatabase(address.file, work, compact, progress);
        return;
    }
    try {
        {
            auto db = OpenServer(context, entry);
            // Only an owner comments on a database: one the administrator
            // owns is marked through the function it grants the desks' role,
            // which makes the mark from what the database keeps of itself.
            const std::string function = "public." + Dialect::QuoteIdentifier(kMarkForBackupFunction);
            if (!ActsAsOwner(*db) &&
                db->Scalar("SELECT pg_catalog.to_regprocedure(?) IS NULL", {Value(function + "()")}).AsBool())
                // A database of an earlier build, not yet brought up, has
                // only the function that takes the mark.
                db->Scalar("SELECT " + function + "(?)", {Value(BackupMark(entry))});
            else if (!ActsAsOwner(*db))
                db->Scalar("SELECT " + function + "()");
            else if (entry.IsSystem())
                MarkServerDatabase(*db, BackupMark(entry));
            else
                KeepCompanyYear(*db, entry.comp2FYId);
        }
        DumpServerDatabase(ToolsFor(context, entry), address, work);
    } catch (const Error& e) {
        throw InOurWords(e, "The database '" + address.database + "' on the server " + ServerNameOf(address) +
                                " could not be backed up. " + ServerCheckAdvice(address));
    }
}

// Writes, checks and names one backup file; the work file never outlives a failure.
void WriteCheckedBackup(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& finalFile,
                        bool compact, const CopyProgress& progress = {}) {
    const auto work = WorkName(finalFile);
    try {
        try {
            WriteCopy(context, entry, work, compact, progress);
        } catch (const Error& e) {
            // The engine names the file it was writing, the work file, and
            // speaks of a document: the clerk hears of his backup folder.
            // A failure of the database being copied is told as it is. Only
            // the work file is written, so a full disk is the backup
            // folder's even when a compacting copy names the company file;
            // a server's dump that stopped on a full disk names no file.
            std::error_code ec;
            const auto space = std::filesystem::space(finalFile.parent_path(), ec);
            const bool diskFull = e.Number() == kErrDiskFull || (!ec && space.available < 64 * 1024);
            const bool ofTheWorkFile = e.Description().find(work.filename().string()) != std::string::npos;
            if (diskFull)
                throw Error(kErrDiskFull, kSource, BackupWriteFailureText(kErrDiskFull, finalFile.parent_path(), entry.label));
            const std::string words = BackupWriteFailureText(e.Number(), finalFile.parent_path(), entry.label);
            if (words.empty() || !ofTheWorkFile) throw;
            throw Error(e.Number(), kSource, words);
        }
        std::string problems = BackupFileProblems(context, entry, work);
        if (!problems.empty())
            throw Error(kErrFileDamaged, kSource,
                        "The backup '" + finalFile.string() + "' failed its check and was not kept:\n" + problems);
        std::error_code ec;
        std::filesystem::rename(work, finalFile, ec);
        if (ec)
            throw Error(kErrUnexpected, kSource,
                        "The backup '" + finalFile.string() + "' could not be named: " + ec.message());
    } catch (...) {
        RemoveQuietly(work);
        throw;
    }
}

std::filesystem::path BackupOne(BackupContext& context, const DatabaseEntry& entry, const RegisterRow& row,
                                BackupTarget target, std::size_t item) {
    const bool network = target == BackupTarget::Network;
    const std::string folderText = network ? row.networkBackupDir : row.backupDir;
    const std::string missing =
        network ? "Backup Directory on Network Folder Not Found" : "Backup Directory on Local Folder Not Found";
    std::error_code ec;
    const bool ready = network ? std::filesystem::is_directory(folderText, ec)
                               : context.reg->MakeDefaultFolder(entry, folderText);
    if (folderText.empty() || !ready)
        throw FolderMissing{missing};
    // A folder that takes no file is told before anything is dumped or copied.
    if (std::string why = context.reg->FolderRefusal(entry, folderText, network); !why.empty())
        throw Error(kErrFileReadOnly, kSource, why + " The backup of " + entry.label + " was not made.");
    const std::filesystem::path folder(folderText);

    const DatabaseAddress address = AddressOf(entry.connectionString);
    const std::string stem = BackupStem(address);
    const long stored = network ? row.lastNetworkFileNumber : row.lastFileNumber;
    const BackupNumberPlan plan =
        PlanNextBackup(stored, context.settings.cyclic, context.settings.maxFiles, PresentBackupNumbers(folder, stem));
    const auto finalFile = NewBackupFile(folder, stem, plan.number);

    WriteCheckedBackup(context, entry, finalFile, context.settings.compactBackup,
                       [&](double done) { Tell(context, item, done); });
    context.reg->StoreNumber(row, network, plan.number);
    const std::string source = address.kind == DbKind::File ? address.file : address.database;
    WriteBackupLog(context.logFile, source, finalFile.string(), kLogBackup, Date::Now());

    if (context.settings.compactSource && address.kind == DbKind::File) {
        if (entry.IsSystem() && context.releaseSystem) context.releaseSystem();
        try {
            CompactCompanyFile(address.file);
        } catch (...) {
            if (entry.IsSystem() && context.reopenSystem) context.reopenSystem();
            throw;
        }
        if (entry.IsSystem() && context.reopenSystem) context.reopenSystem();
    }
    return finalFile;
}

}  // namespace

std::string BackupWriteFailureText(long number, const std::filesystem::path& folder, const std::string& label) {
    const std::string what = "The backup of " + label + " was not made; nothing was changed.";
    switch (number) {
        case kErrDiskFull:
            return "There is no room left on the disk of the backup folder " + folder.string() + ". " + what +
                   " Free some space on that disk, or choose another folder at Set Target, and press Backup again.";
        case kErrFileReadOnly:
        case kErrFileCannotOpen:
            return "Nothing can be written in the backup folder " + folder.string() + ". " + what +
                   " Choose a folder you may write in at Set Target, and press Backup again.";
        case kErrFileIo:
            return "The disk of the backup folder " + folder.string() + " reported a fault while the backup was "
                   "written. " + what + " Check that the disk is attached and working, or choose another folder at "
                   "Set Target, and press Backup again.";
        default:
            return "Backup could not write its file in the backup folder " + folder.string() + ". " + what +
                   " Check that the folder is there and that you may write in it, or choose another folder at Set "
                   "Target, and press Backup again.";
    }
}

BackupOutcome RunBackup(BackupContext& context, const std::vector<DatabaseEntry>& items, BackupTarget target) {
    BackupOutcome outcome;
    std::vector<std::string> unregistered;
    for (std::size_t item = 0; item < items.size(); ++item) {
        const DatabaseEntry& entry = items[item];
        try {
            Tell(context, item, 0);
            auto row = context.reg->RowOf(entry);
            if (!row) {
                unregistered.push_back(entry.label);
                continue;
            }
            outcome.written.push_back(BackupOne(context, entry, *row, target, item));
            Tell(context, item, 1);
        } catch (const FolderMissing& f) {
            outcome.message = f.message;
            outcome.icon = Icon::Information;
            return outcome;
        } catch (const Error& e) {
            outcome.message = e.Description();
            outcome.icon = Icon::Critical;
            return outcome;
        } catch (const std::exception& e) {
            outcome.message = e.what();
            outcome.icon = Icon::Critical;
            return outcome;
        }
    }
    outcome.completed = true;
    if (items.empty()) return outcome;
    // "Complete" only of a run that wrote a backup file.
    if (outcome.written.empty()) {
        outcome.message = "No backup was made, no backup folder is set (Set Target):";
    } else {
        outcome.message =
            target == BackupTarget::Local ? "Backup On Local Machine Complete" : "Backup on Network Drive Complete";
        if (!unregistered.empty()) outcome.message += "\n\nNot backed up, no backup folder is set (Set Target):";
    }
    for (const auto& name : unregistered) outcome.message += "\n" + name;
    return outcome;
}

std::string BackupFileProblems(BackupContext& context, const DatabaseEntry& entry,
                               const std::filesystem::path& backupFile) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    if (address.kind == DbKind::File)
        return FileDatabaseProblems(backupFile, RequiredTable(entry), entry.IsSystem() ? &context.systemPassword : nullptr);
    if (!ArchiveProblems(context.tools, backupFile).empty()) return kUnreadableArchive;
    if (entry.IsSystem() && !ArchiveCarriesPassword(context, backupFile)) return kTextNotValidPassword;
    return {};
}

std::filesystem::path KeptDatabaseFile(BackupContext& context, const DatabaseEntry& entry) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    const std::string name = BackupStem(address) + ".BAK";
    if (address.kind == DbKind::File) return std::filesystem::path(address.file).parent_path() / name;
    auto row = context.reg->RowOf(entry);
    const std::string folder = row && !row->backupDir.empty() ? row->backupDir : context.reg->DefaultLocalFolder(entry);
    return std::filesystem::path(folder) / name;
}

namespace {

std::string InUseMessage(const std::string& name) {
    return "The database '" + name + "' is in use by another program. Close it there and try again.";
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
// what it holds: anything beyond the tables of the database there now and
// their rows (a routine, a trigger, a grant of its own would run as whoever
// restores it), or rows the load would refuse halfway, each named. Empty
// when it holds nothing else. Raises when the database cannot be read.
std::string ArchiveBeyondTables(const ServerTools& tools, const DatabaseAddress& address, const DatabaseEntry& entry,
                                const std::filesystem::path& backupFile) {
    const PrivateWorkFile reference("veltrano-reference");
    // The dump makes its file itself, private, where nobody else can be.
    std::filesystem::remove(reference.Path());
    DumpServerSchema(tools, address, reference.Path());
    if (!EntriesOutsideReference(tools, backupFile, reference.Path()).empty())
        return "The file '" + backupFile.string() + "' holds more than the tables of " + entry.label +
               " and their rows (a routine, a trigger, a grant or another definition of its own) and cannot be"
               " restored. Nothing was changed.";
    // The rows themselves, read as the load will read them: a statement the
    // list of entries does not show (the rows of another table than its
    // entry names, a row past what the program writes, a sequence set out
    // of reach) refuses the file here, before anything is asked or changed.
    std::set<std::string> tables;
    for (const std::string& known : ArchiveEntries(tools, reference.Path()))
        if (known.rfind("TABLE public ", 0) == 0) tables.insert(known.substr(13));
    const auto refused = [&](const std::string& why) {
        return why + " It cannot be restored; nothing was changed.";
    };
    try {
        std::string foreign;
        ArchiveDataReader reader;
        reader.table = [&](const ArchiveTable& table) {
            if (foreign.empty() && !tables.count(table.table)) foreign = table.table;
        };
        StreamArchiveData(tools, backupFile, reader);
        if (!foreign.empty())
            return refused("The archive '" + backupFile.string() +
                           "' holds rows of a table that is not the program's: public." + foreign + ".");
    } catch (const Error& e) {
        if (e.Number() != kErrFileDamaged) throw;
        return refused(e.Description());
    }
    return {};
}

// What names a company file's company-year: its parameter row's company name
// and financial year. A company file carries no mark of its company-year; a
// copy of another company's file, or of another year's, differs here.
constexpr const char* kCompanyYearQuery =
    "SELECT COALESCE(name, '') || char(9) || COALESCE(CAST(financialyearfrom AS TEXT), '')"
    " || char(9) || COALESCE(CAST(financialyearto AS TEXT), '') FROM Par ORDER BY rowid LIMIT 1";

// The backup's, read as a backup is read: nothing is written beside the file.
std::vector<std::string> CompanyYearOf(const std::filesystem::path& backupFile) {
    return FileDatabaseColumn(backupFile, kCompanyYearQuery);
}

// The live database's, through a connection of its own: what its clerks
// saved last may still wait in its write-ahead log.
std::vector<std::string> LiveColumn(const DatabaseEntry& entry, const char* query) {
    Connection db(entry.connectionString);
    db.Open();
    std::vector<std::string> found;
    for (Recordset rs = db.OpenRecordset(query, {}, RecordsetType::ForwardOnly); !rs.Eof(); rs.MoveNext())
        found.push_back(rs.Field(0).TextOr(""));
    db.Close();
    return found;
}

std::vector<std::string> CompanyYearOf(const DatabaseEntry& entry) { return LiveColumn(entry, kCompanyYearQuery); }

// What a company file defines by kind and name. A trigger runs in every
// session that writes its table, so a file holding one the company's own
// does not hold would go on writing the books in its own way once restored.
constexpr const char* kDefinedQuery =
    "SELECT type || ' ' || lower(name) FROM sqlite_master WHERE type IN ('table', 'view', 'trigger')"
    " AND name NOT LIKE 'sqlite!_%' ESCAPE '!'";

// Why the file backup `backupFile` is not a backup of `entry`'s company-year;
// empty when it is, or when the current database cannot be read to tell (the
// restore that is the remedy for it then stays open).
// Why the file `backupFile` is not a company database of this program: it
// carries no version of the program's books, or one of a newer program.
// Empty when it is one. Whatever else the file is, it never replaces a
// company's.
std::string NotACompanyFile(const std::filesystem::path& backupFile) {
    std::vector<std::string> version;
    try {
        version = FileDatabaseColumn(backupFile, "SELECT CAST(Version AS TEXT) FROM SchemaVersion WHERE Id = 1");
    } catch (const Error&) {
        // No version table: not a company database of this program.
    }
    const auto number = version.size() == 1 ? ParseWholeNumber(version.front()) : std::nullopt;
    const std::string file = "The file '" + backupFile.string() + "'";
    if (!number || *number < 1) return file + " is not a company database of this program and cannot be restored.";
    if (*number > schema::CompanySchemaVersion())
        return file + " holds books of a newer version of this program and cannot be restored with this one.";
    return {};
}

std::string ForeignFileBackup(const DatabaseEntry& entry, const std::filesystem::path& backupFile) {
    if (entry.IsSystem()) return {};
    if (std::string notOurs = NotACompanyFile(backupFile); !notOurs.empty()) return notOurs;
    std::vector<std::string> current, backup;
    std::vector<std::string> defined, held;
    try {
        current = CompanyYearOf(entry);
        defined = LiveColumn(entry, kDefinedQuery);
    } catch (const Error&) {
        return {};
    }
    try {
        backup = CompanyYearOf(backupFile);
        held = FileDatabaseColumn(backupFile, kDefinedQuery);
    } catch (const Error&) {
        return "The backup file '" + backupFile.string() + "' cannot be read.";
    }
    // An earlier version's file may lack what this one added, never hold more.
    const std::set<std::string> known(defined.begin(), defined.end());
    for (const std::string& definition : held) {
        if (!known.count(definition))
            return "The file '" + backupFile.string() + "' holds more than the tables of " + entry.label +
                   " (a trigger, a view or a table of its own) and cannot be restored.";
    }
    if (current.empty() || (!backup.empty() && EqualsNoCase(backup.front(), current.front()))) return {};
    std::string message =
        "The file '" + backupFile.string() + "' is not a backup of " + entry.label + " and cannot be restored.";
    if (backup.empty()) return message + "\nIt holds no company.";
    const std::string name = backup.front().substr(0, backup.front().find('\t'));
    if (!EqualsNoCase(name, current.front().substr(0, current.front().find('\t'))))
        return message + "\nIt holds the books of '" + name + "'.";
    return message + "\nIt holds another financial year.";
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

}  // namespace

long OtherClientSessions(Connection& db) {
    return static_cast<long>(db.Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()"
                                       " AND pid <> pg_backend_pid() AND backend_type = 'client backend'")
                                 .AsInt());
}

namespace {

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
                Release();
                throw Error(kErrFileInUse, kSource, InUseMessage(name));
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
long ServerSessions(BackupContext& context, const DatabaseEntry& entry) {
    if (entry.IsSystem()) return OtherClientSessions(context.reg->SystemConnection());
    Connection db(entry.connectionString);
    UseInstallationPassword(db);
    db.Open();
    const long others = OtherClientSessions(db);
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

}  // namespace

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

std::string RestoreRefusal(BackupContext& context, const DatabaseEntry& entry,
                           const std::filesystem::path& backupFile) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    std::error_code ec;
    if (address.kind == DbKind::File && std::filesystem::equivalent(backupFile, address.file, ec))
        return "You have Selected the original file.";
    std::string problems = BackupFileProblems(context, entry, backupFile);
    const auto damaged = [&] {
        // A file too spoilt to open comes back in the words for a damaged
        // company file, whose advice (restore it from a backup) cannot be
        // followed for what is itself a backup.
        const std::string found =
            problems.rfind("The company file ", 0) == 0 ? "It cannot be read as a backup." : problems;
        return "The backup file '" + backupFile.string() + "' is damaged and cannot be restored.\n" + found + "\n" +
               kDamagedBackupAdvice;
    };
    // Another database's archive carries no guard of this one: it is named
    // for what it is, before its password is.
    const bool passwordOnly = address.kind == DbKind::Server && problems == kTextNotValidPassword;
    if (!problems.empty() && !passwordOnly) return damaged();
    if (address.kind == DbKind::File) {
        // The program's own connection to the system database file is let go
        // only for the restore itself; the lock taken then tells whether
        // others hold it.
        if (entry.IsSystem()) return {};
        if (std::string foreign = ForeignFileBackup(entry, backupFile); !foreign.empty()) return foreign;
        try {
            OpenFileAlone(address.file)->Close();
        } catch (const Error& e) {
            return e.Description();
        }
        return {};
    }
    if (std::string foreign = ForeignArchive(context, entry, backupFile); !foreign.empty()) return foreign;
    if (passwordOnly) return damaged();
    try {
        if (std::string beyond = ArchiveBeyondTables(ToolsFor(context, entry), address, entry, backupFile); !beyond.empty())
            return beyond;
        if (ServerSessions(context, entry) > 0) return InUseMessage(address.database);
    } catch (const Error&) {
        return "The database '" + address.database + "' on the server " + ServerNameOf(address) +
               " cannot be reached. " + ServerCheckAdvice(address);
    }
    return {};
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

namespace {

// The rows of one table as column name -> text (nullopt for NULL).
using NamedRow = std::map<std::string, std::optional<std::string>>;

// How a column of the system database is weighed against the live row and
// told. Any difference the program could read counts, a letter's case too:
// naming one more line costs the administrator a glance, leaving one out
// may hand a desk an administrator's rights.
enum class Weigh {
    Text,      // blanks around it trimmed, as the program reads it
    Exact,     // every character: a folder, a setting's value
    Database,  // a connection string, told by the database it names
    Secret,    // a password's hash, never told
    Status,    // "A" in either case is active to the server, anything else is not
    Flag,      // yes or no, as either engine writes it
    Number,
    Day,
};

struct ColumnRule {
    const char* column;
    Weigh weigh;
    // What the value is, for a row that would be added ("level").
    const char* words;
    // The line for a changed value: {row}, {new} and {old}; empty: "the
    // <words> of {row} would be {new}, where it is {old} now".
    const char* change = "";
};

struct Names;

// One table of the system database: the columns that find a row (compared
// as the server's citext keys are: without case and, as the program reads
// them, without blanks around), the columns weighed, and how a row is named.
// A table without a key has its one row compared whole.
struct TableRule {
    const char* table;
    std::vector<std::string> key;
    std::vector<ColumnRule> columns;
    std::string (*name)(const NamedRow&, const Names&);
};

std::string Field(const NamedRow& row, const std::string& column) {
    const auto at = row.find(column);
    return at == row.end() || !at->second ? std::string() : *at->second;
}

std::string Trimmed(const NamedRow& row, const std::string& column) {
    return std::string(TrimBlanks(Field(row, column)));
}

// Companies, company-years and programs by the names the administrator
// knows them by: as the system database has them now, else as the backup
// does; an id neither names stays as it is.
struct Names {
    std::map<std::string, std::string> companies, years, companyYears, programs;

    static std::string Key(const std::string& id) { return ToUpperAscii(TrimBlanks(id)); }
    static std::string Of(const std::map<std::string, std::string>& names, const std::string& id) {
        const auto at = names.find(Key(id));
        return at == names.end() ? std::string(TrimBlanks(id)) : at->second;
    }
    std::string Company(const std::string& id) const { return Of(companies, id); }
    std::string Program(const std::string& id) const { return Of(programs, id); }
    std::string CompanyYear(const std::string& id) const {
        if (TrimBlanks(id).empty()) return "the system database";
        const auto at = companyYears.find(Key(id));
        return at == companyYears.end() ? "the company-year " + std::string(TrimBlanks(id)) : at->second;
    }

    // `rows` by table, the live rows first.
    void Learn(const std::map<std::string, std::vector<NamedRow>>& rows) {
        const auto learn = [&](std::map<std::string, std::string>& names, const char* table, const char* id,
                               const char* name) {
            if (const auto at = rows.find(table); at != rows.end())
                for (const NamedRow& row : at->second)
                    if (const std::string named = Trimmed(row, name); !named.empty())
                        names.emplace(Key(Field(row, id)), named);
        };
        learn(companies, "MstComp", "CompanyId", "CompanyName");
        learn(years, "MstFY", "FYId", "FYName");
        learn(programs, "MstProg", "ProgId", "ProgramName");
        if (const auto at = rows.find("Comp2FY"); at != rows.end())
            for (const NamedRow& row : at->second)
                companyYears.emplace(Key(Field(row, "Comp2FYId")),
                                     Company(Field(row, "CompanyId")) + "(" + Of(years, Field(row, "FYId")) + ")");
    }
};

std::string TextOfFlag(std::string_view text) {
    const std::string upper = ToUpperAscii(TrimBlanks(text));
    if (upper == "T" || upper == "TRUE" || upper == "1" || upper == "-1" || upper == "Y" || upper == "YES")
        return "yes";
    if (upper == "F" || upper == "FALSE" || upper == "0" || upper == "N" || upper == "NO") return "no";
    return std::string(TrimBlanks(text));
}

// What is compared: two values reading alike are one.
std::string Reading(const NamedRow& row, const ColumnRule& rule) {
    const auto at = row.find(rule.column);
    if (at == row.end() || !at->second) return std::string(1, '\0');
    const std::string& text = *at->second;
    switch (rule.weigh) {
        case Weigh::Exact:
        case Weigh::Database:
        case Weigh::Secret: return text;
        case Weigh::Flag: return TextOfFlag(text);
        case Weigh::Number:
            if (const auto number = ParseWholeNumber(TrimBlanks(text))) return std::to_string(*number);
            return std::string(TrimBlanks(text));
        default: return std::string(TrimBlanks(text));
    }
}

// What the administrator reads. A connection string is named by its
// database alone: its password and server stay out of the words.
std::string Told(const NamedRow& row, const ColumnRule& rule) {
    const std::string text = rule.weigh == Weigh::Exact ? Field(row, rule.column) : Trimmed(row, rule.column);
    switch (rule.weigh) {
        case Weigh::Status: return ToUpperAscii(text) == "A" ? "active" : "not active";
        case Weigh::Flag: return TextOfFlag(text);
        case Weigh::Secret: return "a password";
        case Weigh::Day: return text.empty() ? "no day" : text.substr(0, 10);
        case Weigh::Database:
            if (text.empty()) return "no database";
            try {
                const DatabaseAddress address = AddressOf(text);
                const std::string named = address.kind == DbKind::Server ? address.database : address.file;
                return named.empty() ? "a database it does not name" : named;
            } catch (const Error&) {
                return "a database it does not name";
            }
        default: return text.empty() ? "nothing" : text;
    }
}

// A connection string whose database's name alone does not tell it from
// another: the server too, never how it signs in.
std::string ServerTold(const NamedRow& row, const ColumnRule& rule) {
    const std::string named = Told(row, rule);
    try {
        const DatabaseAddress address = AddressOf(Trimmed(row, rule.column));
        if (address.kind == DbKind::Server)
            return named + " on the server " + address.host + (address.port.empty() ? "" : ":" + address.port);
    } catch (const Error&) {
        // Told by its name alone, as Told found it.
    }
    return named;
}

std::string Filled(std::string line, const std::string& row, const std::string& now, const std::string& was) {
    for (const auto& [mark, text] : {std::pair<std::string, const std::string&>{"{row}", row}, {"{new}", now},
                                     {"{old}", was}})
        for (std::size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + text.size()))
            line.replace(at, mark.size(), text);
    return line;
}

// Every table of the system database the desks read. The marks of saves
// and the database's password guard are not among them: the first are the
// saves' own bookkeeping, the second is checked before any restore. Nor are
// the numbers of the last backups written: every older backup holds smaller
// ones, and a question asked at every restore teaches the administrator to
// answer Yes unread; they give no one any right and move no books.
const std::vector<TableRule>& SystemTableRules() {
    static const std::vector<TableRule> rules = {
        {"SettingsKeyValue",
         {"SettingsKeyId", "CompanyId", "sUserId", "TerminalId"},
         {{"SettingsKeyValue", Weigh::Exact, "value", "{row} would be {new}, where it is {old} now"}},
         [](const NamedRow& r, const Names&) {
             std::string name = "the setting " + Trimmed(r, "SettingsKeyId");
             if (const std::string c = Trimmed(r, "CompanyId"); !c.empty()) name += " for the company " + c;
             if (const std::string u = Trimmed(r, "sUserId"); !u.empty()) name += " for the user " + u;
             if (const std::string t = Trimmed(r, "TerminalId"); !t.empty()) name += " at the terminal " + t;
             return name;
         }},
        {"SettingsKey",
         {"SettingsKeyId"},
         {{"SettingsGroupId", Weigh::Number, "group"}, {"SettingsKeyName", Weigh::Text, "name"}},
         [](const NamedRow& r, const Names&) { return "the setting key " + Trimmed(r, "SettingsKeyId"); }},
        {"SettingsGroup",
         {"SettingsGroupId"},
         {{"SettingsGroupName", Weigh::Text, "name"}},
         [](const NamedRow& r, const Names&) { return "the settings group " + Trimmed(r, "SettingsGroupId"); }},
        {"MstComp",
         {"CompanyId"},
         {{"CompanyName", Weigh::Text, "name"}, {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names& n) { return "the company " + n.Company(Field(r, "CompanyId")); }},
        {"MstFY",
         {"FYId"},
         {{"FYName", Weigh::Text, "name"},
          {"FYFromDate", Weigh::Day, "first day"},
          {"FYToDate", Weigh::Day, "last day"},
          {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names&) { return "the financial year " + Trimmed(r, "FYId"); }},
        {"Comp2FY",
         {"Comp2FYId"},
         {{"CompanyId", Weigh::Text, "company"},
          {"FYId", Weigh::Text, "financial year"},
          {"ConnectionString", Weigh::Database, "database",
           "{row} would be reached at database {new}, where it is at {old} now"},
          {"Status", Weigh::Status, "status"},
          {"DBType", Weigh::Text, "kind"}},
         [](const NamedRow& r, const Names& n) { return n.CompanyYear(Field(r, "Comp2FYId")); }},
        {"BackupFiles",
         {"FileName"},
         {{"BackupDir", Weigh::Exact, "backup folder"},
          {"NetworkBackupDir", Weigh::Exact, "network backup folder"},
          {"ForDelete", Weigh::Flag, "marked for removal"},
          {"Comp2FYId", Weigh::Text, "company-year"}},
         [](const NamedRow& r, const Names& n) { return n.CompanyYear(Field(r, "Comp2FYId")); }},
        {"BackupOptions",
         {},
         {{"CyclicBackup", Weigh::Flag, "cyclic backup"},
          {"MaxFiles", Weigh::Number, "maximum number of files"},
          {"CompactSource", Weigh::Flag, "compact source"},
          {"CompactBackup", Weigh::Flag, "compact backup"}},
         [](const NamedRow&, const Names&) { return std::string("the backup options"); }},
        {"MstProg",
         {"ProgId"},
         {{"ProgramName", Weigh::Text, "name"}, {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names& n) { return "the program " + n.Program(Field(r, "ProgId")); }},
        {"MstUser",
         {"sUserID"},
         {{"Level", Weigh::Number, "level", "{row} would be at level {new}, where he is at level {old} now"},
          {"Status", Weigh::Status, "status"},
          {"sUserName", Weigh::Text, "name"},
          {"sDesignation", Weigh::Text, "designation"},
          {"sPassword", Weigh::Secret, "password", "{row} would have another password"}},
         [](const NamedRow& r, const Names&) { return "the user " + Trimmed(r, "sUserID"); }},
        {"MstGroup",
         {"GroupID"},
         {{"GroupName", Weigh::Text, "name"}, {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names&) { return "the group " + Trimmed(r, "GroupID"); }},
        {"Group2User",
         {"GroupID", "sUserID"},
         {{"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names&) {
             return "the membership of the user " + Trimmed(r, "sUserID") + " in the group " + Trimmed(r, "GroupID");
         }},
        {"Comp2Group2Prog",
         {"CompanyId", "GroupId", "ProgId"},
         {{"Permission", Weigh::Text, "letters"}, {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names& n) {
             return "the rights of the group " + Trimmed(r, "GroupId") + " on the program " +
                    n.Program(Field(r, "ProgId")) + " of the company " + n.Company(Field(r, "CompanyId"));
         }},
        {"Comp2FY2Group",
         {"Comp2FYId", "GroupID"},
         {{"Permission", Weigh::Text, "letters"}, {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names& n) {
             return "the rights of the group " + Trimmed(r, "GroupID") + " on " + n.CompanyYear(Field(r, "Comp2FYId"));
         }},
        {"Action",
         {"ActionId"},
         {{"DefaultOption", Weigh::Text, "default"}},
         [](const NamedRow& r, const Names&) { return "the action " + Trimmed(r, "ActionId"); }},
        {"GroupToAction",
         {"ActionID", "GroupId"},
         {{"New", Weigh::Text, "New right"},
          {"Edit", Weigh::Text, "Edit right"},
          {"Delet", Weigh::Text, "Delete right"},
          {"Inquiry", Weigh::Text, "Inquiry right"}},
         [](const NamedRow& r, const Names&) {
             return "the rights of the group " + Trimmed(r, "GroupId") + " on the action " + Trimmed(r, "ActionID");
         }},
        {"GroupToUser",
         {"GroupId", "UserId"},
         {},
         [](const NamedRow& r, const Names&) {
             return "the user " + Trimmed(r, "UserId") + " in the action group " + Trimmed(r, "GroupId");
         }},
        {"Permission",
         {"sDesignation", "nSrNo"},
         {},
         [](const NamedRow& r, const Names&) {
             return "the menu right " + Trimmed(r, "nSrNo") + " of the designation " + Trimmed(r, "sDesignation");
         }},
        {"MstRptMenu",
         {"ReportId"},
         {{"ParentReportId", Weigh::Text, "menu"},
          {"TreeID", Weigh::Text, "place in the menu"},
          {"Description", Weigh::Text, "name"},
          {"ImageId", Weigh::Text, "picture"},
          {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names&) { return "the report " + Trimmed(r, "ReportId"); }},
    };
    return rules;
}

std::vector<std::string> RuleColumns(const TableRule& rule) {
    std::vector<std::string> columns = rule.key;
    for (const ColumnRule& c : rule.columns) columns.push_back(c.column);
    return columns;
}

// A key as the server's citext keys compare and the program trims them.
std::string KeyOf(const NamedRow& row, const std::vector<std::string>& columns) {
    std::string key;
    for (const std::string& c : columns) key += ToUpperAscii(TrimBlanks(Field(row, c))) + '\x1f';
    return key;
}

// The key as written, which a restore would put back as it is.
std::string KeySpelt(const NamedRow& row, const std::vector<std::string>& columns) {
    std::string key;
    for (const std::string& c : columns) key += (key.empty() ? "" : " ") + Trimmed(row, c);
    return key;
}

// What putting `archived` in place of `live` would do to one table, a line each.
void CompareTable(const TableRule& rule, const std::vector<NamedRow>& archived, const std::vector<NamedRow>& live,
                  const Names& names, std::vector<std::string>& lines) {
    std::map<std::string, std::vector<const NamedRow*>> now;
    for (const NamedRow& row : live) now[KeyOf(row, rule.key)].push_back(&row);
    std::map<std::string, std::size_t> matched;
    for (const NamedRow& row : archived) {
        const std::string key = KeyOf(row, rule.key);
        const std::string name = rule.name(row, names);
        const auto found = now.find(key);
        std::size_t& taken = matched[key];
        if (found == now.end() || taken >= found->second.size()) {
            std::string details;
            for (const ColumnRule& c : rule.columns)
                if (!Trimmed(row, c.column).empty())
                    details += (details.empty() ? "" : ", ") +
                               (c.weigh == Weigh::Secret ? Told(row, c) : std::string(c.words) + " " + Told(row, c));
            lines.push_back(name + " would be added" + (details.empty() ? std::string() : " (" + details + ")"));
            continue;
        }
        const NamedRow& was = *found->second[taken++];
        // Told by the rows' names: a key may be a connection string.
        if (KeySpelt(row, rule.key) != KeySpelt(was, rule.key))
            lines.push_back(rule.name(was, names) + " would be written as " + name);
        for (const ColumnRule& c : rule.columns) {
            if (Reading(row, c) == Reading(was, c)) continue;
            std::string told = Told(row, c), before = Told(was, c);
            // Two values the words cannot tell apart are shown as written.
            if (told == before && c.weigh == Weigh::Database) {
                told = ServerTold(row, c);
                before = ServerTold(was, c);
                if (told == before) told += ", reached otherwise";
            } else if (told == before && c.weigh != Weigh::Secret) {
                const auto written = [&](const NamedRow& r) {
                    const auto at = r.find(c.column);
                    return at == r.end() || !at->second ? std::string("no value") : "'" + *at->second + "'";
                };
                told = written(row);
                before = written(was);
            }
            const std::string line = *c.change ? std::string(c.change)
                                               : "the " + std::string(c.words) +
                                                     " of {row} would be {new}, where it is {old} now";
            lines.push_back(Filled(line, name, told, before));
        }
    }
    for (const auto& [key, rows] : now) {
        const std::size_t taken = matched.count(key) ? matched[key] : 0;
        for (std::size_t i = taken; i < rows.size(); ++i)
            lines.push_back(rule.name(*rows[i], names) + " would be removed");
    }
}

std::vector<NamedRow> ArchiveRowsOf(const ArchiveData& data, const std::string& table) {
    std::vector<NamedRow> out;
    for (const ArchiveTable& t : data.tables) {
        if (t.table != table) continue;
        for (const std::string& row : t.rows) {
            const std::vector<std::optional<std::string>> fields = CopyFields(row);
            NamedRow named;
            for (std::size_t i = 0; i < t.columns.size() && i < fields.size(); ++i) named[t.columns[i]] = fields[i];
            out.push_back(std::move(named));
        }
    }
    return out;
}

// The rows of a file database's table, the columns it has of `columns`
// (an older file may lack one): a missing table gives none.
std::vector<NamedRow> FileRowsOf(const std::filesystem::path& file, const std::string& table,
                                 const std::vector<std::string>& columns) {
    std::set<std::string> has;
    for (const auto& row :
         FileDatabaseRows(file, "SELECT name FROM pragma_table_info('" + table + "')"))
        if (!row.empty() && row[0]) has.insert(*row[0]);
    std::vector<std::string> present;
    for (const std::string& c : columns)
        if (has.count(c)) present.push_back(c);
    if (present.empty()) return {};
    std::string sql;
    for (const std::string& c : present)
        sql += (sql.empty() ? "SELECT " : ", ") + std::string("CAST(") + Dialect::QuoteIdentifier(c) + " AS TEXT)";
    sql += " FROM " + Dialect::QuoteIdentifier(table);
    std::vector<NamedRow> out;
    for (auto& fields : FileDatabaseRows(file, sql)) {
        NamedRow named;
        for (std::size_t i = 0; i < present.size() && i < fields.size(); ++i) named[present[i]] = std::move(fields[i]);
        out.push_back(std::move(named));
    }
    return out;
}

std::vector<NamedRow> LiveRowsOf(Connection& db, bool server, const std::string& table,
                                 const std::vector<std::string>& columns) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + std::string("CAST(") + Dialect::QuoteIdentifier(columns[i]) + " AS TEXT)";
    sql += " FROM " + std::string(server ? "public." : "") + Dialect::QuoteIdentifier(table);
    std::vector<NamedRow> out;
    for (Recordset r = db.Query(sql); !r.Eof(); r.MoveNext()) {
        NamedRow named;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Value v = r.Field(static_cast<int>(i));
            named[columns[i]] = v.IsNull() ? std::nullopt : std::optional<std::string>(v.AsText());
        }
        out.push_back(std::move(named));
    }
    return out;
}

// A connection to `entry`'s database on either engine.
std::unique_ptr<Connection> OpenDatabaseOf(BackupContext& context, const DatabaseEntry& entry) {
    if (AddressOf(entry.connectionString).kind == DbKind::File) {
        auto db = std::make_unique<Connection>(entry.connectionString);
        db->Open();
        return db;
    }
    return OpenServer(context, entry);
}

}  // namespace

std::vector<std::string> SystemArchiveBeyondUsers(BackupContext& context, const DatabaseEntry& entry,
                                                  const std::filesystem::path& backupFile) {
    // No table of a company's books says who may do what: its restore has
    // nothing of the kind to name.
    if (!entry.IsSystem()) return {};
    const bool server = AddressOf(entry.connectionString).kind == DbKind::Server;
    std::optional<ArchiveData> data;
    if (server) data = ReadArchiveData(ToolsFor(context, entry), backupFile);
    const auto live = OpenDatabaseOf(context, entry);
    std::map<std::string, std::vector<NamedRow>> archived, now;
    for (const TableRule& rule : SystemTableRules()) {
        const std::vector<std::string> columns = RuleColumns(rule);
        archived[rule.table] = server ? ArchiveRowsOf(*data, rule.table) : FileRowsOf(backupFile, rule.table, columns);
        now[rule.table] = LiveRowsOf(*live, server, rule.table, columns);
    }
    live->Close();
    Names names;
    names.Learn(now);
    names.Learn(archived);
    std::vector<std::string> lines;
    for (const TableRule& rule : SystemTableRules())
        CompareTable(rule, archived[rule.table], now[rule.table], names, lines);
    return lines;
}

std::vector<std::string> SystemTablesCompared() {
    std::vector<std::string> tables;
    for (const TableRule& rule : SystemTableRules()) tables.push_back(rule.table);
    return tables;
}

std::string SystemArchiveBeyondQuestion(const std::filesystem::path& backupFile,
                                        const std::vector<std::string>& beyond) {
    std::string text = "The backup file '" + backupFile.filename().string() +
                       "' differs from the system database now. Restoring it would change:\n";
    for (const std::string& line : beyond) text += "  - " + line + "\n";
    text += "Whoever wrote such a file could change who may do what, and where the books are kept, once it is "
            "restored. Restore it only if you made it yourself and know why it differs. Restore it?";
    return text;
}

std::string NextYearBeforeRestore(BackupContext& context, const DatabaseEntry& entry) {
    if (entry.IsSystem()) return {};
    try {
        auto db = OpenDatabaseOf(context, entry);
        Recordset rs = db->OpenRecordset("SELECT \"NextFYDB\" FROM \"Par\"", {}, RecordsetType::Snapshot);
        std::string found = rs.Eof() ? std::string() : std::string(TrimBlanks(rs.Field(0).TextOr("")));
        rs.Close();
        db->Close();
        return found;
    } catch (const Error&) {
        // A year that cannot be read now is refused by the restore's own checks.
        return {};
    }
}

std::string NextYearRestoreWarning(const std::string& nextYear) {
    if (nextYear.empty()) return {};
    return "\n\nThis year already has a next financial year (" + nextYear +
           "). The restore does not change it: until its transfers are run again the two years disagree.";
}

std::string KeepNextYearAfterRestore(BackupContext& context, const DatabaseEntry& entry, const std::string& nextYear) {
    if (nextYear.empty()) return {};
    try {
        auto db = OpenDatabaseOf(context, entry);
        db->Execute("UPDATE \"Par\" SET \"NextFYDB\" = ? WHERE COALESCE(TRIM(\"NextFYDB\"), '') = ''", {nextYear});
        db->Close();
    } catch (const Error&) {
        // The restore stands; the advice below still holds once the year
        // names its next year on the New FY tab.
    }
    return "\r\n\r\nThe restored year's next financial year is " + nextYear +
           ". To carry the restored balances and open bills into it, open the restored year as a level 99 user and "
           "run 3 A/c Bal Trf and 4 AR/AP Trf in Options > Next Financial Year.";
}

namespace {

// `text` naming the file the person chose wherever it names the private copy
// `copy` the restore reads.
std::string NamingChosen(std::string text, const std::filesystem::path& copy, const std::filesystem::path& chosen) {
    const std::string from = copy.string(), to = chosen.string();
    if (from.empty() || from == to) return text;
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// The restore of `backupFile`, logged and told as the restore of `chosen`.
std::string RestoreFrom(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& backupFile,
                        const std::filesystem::path& chosen) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    const auto kept = KeptDatabaseFile(context, entry);
    std::string target;
    Tell(context, 0, 0);
    if (address.kind == DbKind::File) {
        target = address.file;
        if (std::string foreign = ForeignFileBackup(entry, backupFile); !foreign.empty())
            throw Error(kErrFileDamaged, kSource, foreign);
        if (entry.IsSystem() && context.releaseSystem) context.releaseSystem();
        try {
            auto locked = OpenFileAlone(address.file);
            // The current database first, checked, under a work name; an
            // older .BAK goes only once the new one is sound.
            const auto work = WorkName(kept);
            try {
                CopyOpenDatabaseChecked(*locked, work, RequiredTable(entry));
                std::filesystem::rename(work, kept);
            } catch (...) {
                RemoveQuietly(work);
                throw;
            }
            // Keeping the current database is told as the first half.
            Tell(context, 0, 0.5);
            ReplaceLockedFile(*locked, address.file, RequiredTable(entry), {}, [&](const std::filesystem::path& copy) {
                CopyFileDatabase(backupFile, copy, false, [&](double done) { Tell(context, 0, 0.5 + done / 2); });
            });
            locked->Close();
            // The restore ends with every page of the file in its place read
            // once more: the copy put there carries no mark of a clean close,
            // so its opening checks it, and closing marks it for the next.
            OpenAndClose(address.file);
        } catch (...) {
            if (entry.IsSystem() && context.reopenSystem) context.reopenSystem();
            throw;
        }
        if (entry.IsSystem() && context.reopenSystem) context.reopenSystem();
    } else {
        target = address.database;
        // The program's own session in the system database would be ended
        // with the others: it goes first and comes back when the restore is over.
        const bool system = entry.IsSystem() && context.releaseSystem;
        if (system) context.releaseSystem();
        try {
            try {
                RestoreServer(context, entry, backupFile, kept);
            } catch (const Error& e) {
                throw InOurWords(e, "The database '" + address.database + "' on the server " + ServerNameOf(address) +
                                        " could not be restored from '" + backupFile.string() +
                                        "'; it was left as it was.");
            }
        } catch (...) {
            if (system && context.reopenSystem) {
                try {
                    context.reopenSystem();
                } catch (...) {
                    // The restore's own failure is what the person must see.
                }
            }
            throw;
        }
        if (system && context.reopenSystem) context.reopenSystem();
    }
    WriteBackupLog(context.logFile, target, chosen.string(), kLogRestore, Date::Now());
    Tell(context, 0, 1);
    return "Database Restored from  " + chosen.string() + "\r\nThe original database file has been stored as " +
           kept.string();
}

}  // namespace

std::string RestoreBackup(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& backupFile) {
    return RestoreFrom(context, entry, backupFile, backupFile);
}

std::string RestoreRefusal(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& copy,
                           const std::filesystem::path& chosen) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    std::error_code ec;
    if (address.kind == DbKind::File && std::filesystem::equivalent(chosen, address.file, ec))
        return "You have Selected the original file.";
    return NamingChosen(RestoreRefusal(context, entry, copy), copy, chosen);
}

std::string RestoreBackup(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& copy,
                          const std::filesystem::path& chosen) {
    try {
        return RestoreFrom(context, entry, copy, chosen);
    } catch (const Error& e) {
        throw Error(e.Number(), e.Source(), NamingChosen(e.Description(), copy, chosen), e.CauseNumber(),
                    NamingChosen(e.EngineText(), copy, chosen));
    }
}

}  // namespace veltrano
