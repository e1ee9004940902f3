/*
 * Keeps the register of backup folders and backup numbers in the system database, together with
 * the single row of backup options. Callers describe a database as an entry, and that entry leads
 * to a register row either through its company-year id or, when the id is empty, through the
 * system row. Later writes then address the row by its file name. Start-up makes sure a system row
 * and options exist, saving a target fills in folders, and saving settings prunes rows no longer
 * wanted. Changes that take several statements run inside a transaction guard and take effect at
 * its commit. Server and file databases differ only in how names, labels and default folders are
 * derived from their address.
 */
#include "backup/BackupRegister.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <utility>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "data/system/CompanyAddress.h"
#include "data/system/SystemDatabase.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {
namespace {

// Ends in a blank so that a WHERE clause can follow directly. ReadRow reads these columns by name,
// so the two must change together.
constexpr const char* kRowColumns =
    "SELECT \"FileName\", \"BackupDir\", \"NetworkBackupDir\", \"LastFileNumber\", \"LastNetworkFileNumber\","
    " \"Comp2FYId\" FROM \"BackupFiles\" ";

// Stops after FROM: each caller adds its own joins, filter and order. CompanyYears reads exactly
// these four columns.
constexpr const char* kCompanyYearColumns =
    "SELECT \"Comp2FY\".\"Comp2FYId\", \"MstComp\".\"CompanyName\", \"MstFY\".\"FYName\","
    " \"Comp2FY\".\"ConnectionString\" FROM ";

// A NULL text reads as empty and a NULL number as 0, so a system row looks the same whether its id
// is stored as NULL or as an empty string.
RegisterRow ReadRow(Recordset& rs) {
    RegisterRow row;
    row.fileName = rs["FileName"].TextOr("");
    row.backupDir = rs["BackupDir"].TextOr("");
    row.networkBackupDir = rs["NetworkBackupDir"].TextOr("");
    row.lastFileNumber = static_cast<long>(rs["LastFileNumber"].IntOr(0));
    row.lastNetworkFileNumber = static_cast<long>(rs["LastNetworkFileNumber"].IntOr(0));
    row.comp2FYId = rs["Comp2FYId"].TextOr("");
    return row;
}

// The fixed order decides which row counts when several match. Reading, saving a target and
// pruning all come through here, so they agree on the same row.
std::optional<RegisterRow> FirstRow(Connection& db, const std::string& where, const Params& params) {
    Recordset rs = db.OpenRecordset(std::string(kRowColumns) + where + " ORDER BY \"FileName\"", params,
                                    RecordsetType::Snapshot);
    if (rs.Eof()) return std::nullopt;
    return ReadRow(rs);
}

// AddRow stores a missing id as NULL, but a row holding an empty string is accepted as the system
// row as well.
constexpr const char* kSystemRowWhere = "WHERE \"Comp2FYId\" IS NULL OR \"Comp2FYId\" = ''";

// A new row starts with both backup numbers at 0 and unmarked for deletion, so one added during
// SaveSettings survives the delete that ends it.
void AddRow(Connection& db, const std::string& fileName, const std::string& local, const std::string& network,
            const std::string& comp2FYId) {
    db.Execute(
        "INSERT INTO \"BackupFiles\" (\"FileName\", \"BackupDir\", \"NetworkBackupDir\", \"LastFileNumber\","
        " \"LastNetworkFileNumber\", \"ForDelete\", \"Comp2FYId\") VALUES (?, ?, ?, 0, 0, ?, ?)",
        {fileName, local, network, false, comp2FYId.empty() ? Value(Null{}) : Value(comp2FYId)});
}

// Inserts the options row when the table is empty and otherwise overwrites it. Maximum Files goes
// in as a floating-point value, which is why ReadSettings checks for a whole number.
void WriteSettings(Connection& db, const BackupSettings& s) {
    const Params values{s.cyclic, static_cast<double>(s.maxFiles), s.compactSource, s.compactBackup};
    if (db.Scalar("SELECT COUNT(*) FROM \"BackupOptions\"").AsInt() == 0) {
        db.Execute("INSERT INTO \"BackupOptions\" (\"CyclicBackup\", \"MaxFiles\", \"CompactSource\", \"CompactBackup\")"
                   " VALUES (?, ?, ?, ?)",
                   values);
    } else {
        // The table has no key: its one row is the row.
        db.Execute("UPDATE \"BackupOptions\" SET \"CyclicBackup\" = ?, \"MaxFiles\" = ?, \"CompactSource\" = ?,"
                   " \"CompactBackup\" = ?",
                   values);
    }
}

}  // namespace

namespace {
// More digits than any folder of backups holds files; keeps the number in range.
constexpr std::size_t kMaxFilesDigits = 6;
// The largest number six digits can write, so a stored value is held to the same upper bound as a
// typed one.
constexpr double kMaxFilesLimit = 999999;
}  // namespace

// The length is checked before any arithmetic, so the sum cannot overflow. For " 250 " the blanks
// go and the number grows 2, 25, 250; "007" gives 7, while "000" ends at 0 and is refused.
std::optional<long> MaxFilesOf(const std::string& text) {
    const std::string_view digits = TrimBlanks(text);
    if (digits.empty() || digits.size() > kMaxFilesDigits) return std::nullopt;
    long number = 0;
    for (char c : digits) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1) return std::nullopt;
    return number;
}

// Joining an empty part adds a closing separator, so "/srv/bak", "/srv/bak/" and "/srv/x/../bak"
// all become "/srv/bak/". The comparison is of text alone: the disk is not read and symbolic links
// are not followed.
bool SameFolder(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    return (fs::path(a) / "").lexically_normal() == (fs::path(b) / "").lexically_normal();
}

std::shared_ptr<Connection> RegisterSession(
    const std::shared_ptr<Connection>& system,
    const std::function<std::optional<std::string>(const std::string& question)>& ask) {
    // For a file database the caller gets the same shared connection back, not a second one.
    if (system->Kind() != DbKind::Server) return system;
    std::string password;  // held for the sign-in alone
    return OpenSystemDatabaseAsAdministrator(system->ConnectionString(), ServerAdminRole(), password, ask);
}

BackupRegister::BackupRegister(Connection& system, std::string systemDatabase, std::filesystem::path dataFolder)
    : db_(system), systemDatabase_(std::move(systemDatabase)), dataFolder_(std::move(dataFolder)) {
    AddressOf(systemDatabase_);  // a string of neither shape is refused here, not at the first backup
}

void BackupRegister::EnsureSystemRow() {
    TransactionGuard guard(db_);
    const DatabaseEntry system = SystemEntry();
    const std::string name = RegisterName(system);
    if (auto row = FirstRow(db_, kSystemRowWhere, {})) {
        // Only the name changes, so a system database moved from /a/sys.db to /b/sys.db keeps its
        // folders and backup numbers.
        if (row->fileName != name)
            db_.Execute("UPDATE \"BackupFiles\" SET \"FileName\" = ? WHERE \"FileName\" = ?", {name, row->fileName});
    } else {
        // A register starting afresh starts from the program's own options,
        // and every row stands to be pruned until a settings save keeps it.
        AddRow(db_, name, DefaultLocalFolder(system), "", "");
        WriteSettings(db_, BackupSettings{});
        db_.Execute("UPDATE \"BackupFiles\" SET \"ForDelete\" = ?", {true});
    }
    // Covers a register that has its system row but no options. After the branch above has written
    // them, the count is 1 and nothing happens here.
    if (db_.Scalar("SELECT COUNT(*) FROM \"BackupOptions\"").AsInt() == 0) WriteSettings(db_, BackupSettings{});
    guard.Commit();
}

// Built from the connection string alone, without reading the register, so it works before any row
// exists. The empty id is what makes IsSystem true.
DatabaseEntry BackupRegister::SystemEntry() const {
    const DatabaseAddress address = AddressOf(systemDatabase_);
    if (address.kind == DbKind::File) return {address.file, "", systemDatabase_};
    return {address.database + " on " + ServerNameOf(address), "", systemDatabase_};
}

std::vector<DatabaseEntry> BackupRegister::CompanyYears(const std::string& sql) {
    std::vector<DatabaseEntry> entries;
    Recordset rs = db_.OpenRecordset(sql, {}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        DatabaseEntry e;
        e.comp2FYId = rs["Comp2FYId"].TextOr("");
        e.label = rs["CompanyName"].TextOr("") + "(" + rs["FYName"].TextOr("") + ")";
        // The row names the database; this desk's configuration says where
        // it is. A row naming no company database of ours is not offered:
        // nothing is backed up from it or restored over it.
        try {
            e.connectionString = CompanyConnectionString(rs["ConnectionString"].TextOr(""));
        } catch (const Error&) {
            continue;
        }
        // An entry with an empty id would pass for the system database, so such a row is dropped.
        if (!e.comp2FYId.empty()) entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<DatabaseEntry> BackupRegister::ActiveCompanyYears() {
    return CompanyYears(std::string(kCompanyYearColumns) +
                        "(\"MstComp\" INNER JOIN \"Comp2FY\" ON \"MstComp\".\"CompanyId\" = \"Comp2FY\".\"CompanyId\")"
                        " INNER JOIN \"MstFY\" ON \"Comp2FY\".\"FYId\" = \"MstFY\".\"FYId\""
                        " WHERE \"MstComp\".\"Status\" = 'A' AND \"Comp2FY\".\"Status\" = 'A'"
                        " ORDER BY \"MstComp\".\"CompanyId\", \"MstFY\".\"FYName\"");
}

// The register is tested with EXISTS and not joined, so a year with two register rows is still
// listed once.
std::vector<DatabaseEntry> BackupRegister::RegisteredDatabases() {
    std::vector<DatabaseEntry> entries{SystemEntry()};
    auto years = CompanyYears(
        std::string(kCompanyYearColumns) +
        "(\"Comp2FY\" INNER JOIN \"MstComp\" ON \"Comp2FY\".\"CompanyId\" = \"MstComp\".\"CompanyId\")"
        " INNER JOIN \"MstFY\" ON \"Comp2FY\".\"FYId\" = \"MstFY\".\"FYId\""
        // A year without a target yet is listed too: Set Target offers it, and
        // backing it up says that its folder is still to be set.
        " WHERE (\"MstComp\".\"Status\" = 'A' AND \"Comp2FY\".\"Status\" = 'A')"
        " OR EXISTS (SELECT 1 FROM \"BackupFiles\" WHERE \"BackupFiles\".\"Comp2FYId\" = \"Comp2FY\".\"Comp2FYId\")"
        " ORDER BY \"MstComp\".\"CompanyId\", \"MstFY\".\"FYName\"");
    entries.insert(entries.end(), years.begin(), years.end());
    return entries;
}

std::string BackupRegister::RegisterName(const DatabaseEntry& entry) const {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    return address.kind == DbKind::File ? address.file : entry.connectionString;
}

std::optional<RegisterRow> BackupRegister::RowOf(const DatabaseEntry& entry) {
    if (entry.IsSystem()) return FirstRow(db_, kSystemRowWhere, {});
    return FirstRow(db_, "WHERE \"Comp2FYId\" = ?", {entry.comp2FYId});
}

// A file database at /data/acme/y1.db gets /data/acme, beside the database itself. A server
// database has no folder of its own here, so the data folder is used.
std::string BackupRegister::DefaultLocalFolder(const DatabaseEntry& entry) const {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    if (address.kind == DbKind::Server) return (dataFolder_ / "Backup").string();
    return std::filesystem::path(address.file).parent_path().string();
}

// An existing folder is accepted whatever it is, but only the default one is ever created. A
// mistyped path is therefore reported and not quietly made.
bool BackupRegister::MakeDefaultFolder(const DatabaseEntry& entry, const std::string& folder) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (folder.empty()) return false;
    if (fs::is_directory(folder, ec)) return true;
    if (!SameFolder(folder, DefaultLocalFolder(entry))) return false;
    const fs::path wanted = fs::path(folder).lexically_normal();
    // The result is not used, since create_directories also returns false when the folder is
    // already there. The check that follows decides.
    fs::create_directories(wanted, ec);
    return fs::is_directory(wanted, ec);
}

std::string BackupRegister::FolderRefusal(const DatabaseEntry& entry, const std::string& folder, bool network) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A missing network folder is never created, not even when it equals the default local one.
    const bool ready = network ? fs::is_directory(folder, ec) : MakeDefaultFolder(entry, folder);
    const std::string which = network ? "network folder " : "local folder ";
    if (!ready)
        return "The " + which + folder +
               " does not exist, so Backup could not write into it. Make the folder first, or choose one that exists.";
    // Written once and taken away again: only the folder is named.
    const fs::path probe = fs::path(folder) / (".veltrano-can-write-" + std::to_string(::getpid()));
    // Really creating a file tests the mount and the permissions together. O_EXCL keeps an
    // existing file of that name from being opened; in that case the call fails with EEXIST, which
    // is not counted as a refusal, and the file is left in place.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST)
        return "Nothing can be written in the " + which + folder +
               " (it is read-only, or you may not write there), so Backup could not put its files in it. Choose a "
               "folder you may write in.";
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
    }
    return {};
}

BackupRegister::TargetResult BackupRegister::SaveTarget(const DatabaseEntry& entry, const std::string& localFolder,
                                                        const std::string& networkFolder, std::string* refusal) {
    // Trimming comes first, so a box holding only blanks counts as empty in every test below.
    const std::string local(TrimBlanks(localFolder));
    const std::string network(TrimBlanks(networkFolder));
    // Only a folder Backup will use is kept as a target.
    for (const auto& [folder, isNetwork] : {std::pair{local, false}, std::pair{network, true}}) {
        // An empty folder is not checked here; a missing local folder is reported through the
        // result at the end.
        if (folder.empty()) continue;
        if (std::string why = FolderRefusal(entry, folder, isNetwork); !why.empty()) {
            if (refusal) *refusal = std::move(why);
            return TargetResult::FolderRefused;
        }
    }
    // The folders are checked before the transaction opens, so a refusal leaves the register
    // untouched.
    TransactionGuard guard(db_);
    auto row = RowOf(entry);
    if (!row) {
        AddRow(db_, RegisterName(entry), local, network, entry.comp2FYId);
        guard.Commit();
        // A row without a local folder keeps its network folder, but is no
        // target the person may be told is saved.
        return local.empty() ? TargetResult::LocalFolderRequired : TargetResult::Saved;
    }
    // A row saved again keeps its folders with their closing separator, as
    // the person sees them the next time; an empty network folder stays
    // empty, since a lone separator would name the root.
    const auto closed = [](const std::string& folder) {
        // "/srv/bak" becomes "/srv/bak/", while "/srv/bak/" and an empty text stay as they are.
        return folder.empty() || folder.back() == '/' ? folder : folder + "/";
    };
    db_.Execute("UPDATE \"BackupFiles\" SET \"NetworkBackupDir\" = ? WHERE \"FileName\" = ?",
                {closed(network), row->fileName});
    if (!local.empty())
        db_.Execute("UPDATE \"BackupFiles\" SET \"BackupDir\" = ? WHERE \"FileName\" = ?",
                    {closed(local), row->fileName});
    guard.Commit();
    return local.empty() ? TargetResult::LocalFolderRequired : TargetResult::Saved;
}

BackupSettings BackupRegister::ReadSettings() {
    BackupSettings s;
    Recordset rs = db_.OpenRecordset(
        "SELECT \"CyclicBackup\", \"MaxFiles\", \"CompactSource\", \"CompactBackup\" FROM \"BackupOptions\"", {},
        RecordsetType::Snapshot);
    if (rs.Eof()) return s;
    s.cyclic = rs["CyclicBackup"].BoolOr(s.cyclic);
    const double stored = rs["MaxFiles"].DoubleOr(0);
    // The range is tested before the cast, so the conversion always fits a long. 12 is taken; 0,
    // 12.5 and 1000000 leave the default, as does NULL, which reads as 0.
    if (stored >= 1 && stored <= kMaxFilesLimit && stored == std::floor(stored)) s.maxFiles = static_cast<long>(stored);
    s.compactSource = rs["CompactSource"].BoolOr(s.compactSource);
    s.compactBackup = rs["CompactBackup"].BoolOr(s.compactBackup);
    return s;
}

// Pruning works by mark and sweep: every row is marked, the row found for each listed database is
// unmarked, and what is still marked is deleted. With rows a.db and b.db for one id, RowOf finds
// a.db and b.db goes.
BackupRegister::SettingsResult BackupRegister::SaveSettings(const BackupSettings& settings) {
    if (settings.maxFiles < 1) return SettingsResult::MaxFilesRefused;
    const auto registered = RegisteredDatabases();
    TransactionGuard guard(db_);
    WriteSettings(db_, settings);
    db_.Execute("UPDATE \"BackupFiles\" SET \"ForDelete\" = ?", {true});
    for (const DatabaseEntry& entry : registered) {
        if (auto row = RowOf(entry)) {
            // A listed company-year without a row is not given one here; only the system database
            // is.
            db_.Execute("UPDATE \"BackupFiles\" SET \"ForDelete\" = ? WHERE \"FileName\" = ?", {false, row->fileName});
        } else if (entry.IsSystem()) {
            AddRow(db_, RegisterName(entry), DefaultLocalFolder(entry), "", "");
        }
    }
    db_.Execute("DELETE FROM \"BackupFiles\" WHERE \"ForDelete\" = ?", {true});
    guard.Commit();
    return SettingsResult::Saved;
}

void BackupRegister::StoreNumber(const RegisterRow& row, bool network, long number) {
    // A column name cannot be bound as a parameter, so it is chosen from two fixed texts; the
    // number and the file name are bound.
    const char* column = network ? "\"LastNetworkFileNumber\"" : "\"LastFileNumber\"";
    ExecuteOneRow(db_, std::string("UPDATE \"BackupFiles\" SET ") + column + " = ? WHERE \"FileName\" = ?",
                  {number, row.fileName});
}

// The rows come in no set order, which does not matter to PutNumbersBack because it matches them
// by file name.
std::vector<RegisterRow> BackupRegister::Numbers() {
    std::vector<RegisterRow> rows;
    for (Recordset rs = db_.Query(std::string(kRowColumns)); !rs.Eof(); rs.MoveNext()) rows.push_back(ReadRow(rs));
    return rows;
}

// A saved row whose file name is no longer in the register updates nothing, and a register row
// absent from the list keeps its own numbers. Folders are not touched.
void BackupRegister::PutNumbersBack(const std::vector<RegisterRow>& numbers) {
    TransactionGuard guard(db_);
    for (const RegisterRow& row : numbers)
        db_.Execute("UPDATE \"BackupFiles\" SET \"LastFileNumber\" = ?, \"LastNetworkFileNumber\" = ? WHERE \"FileName\" = ?",
                    {row.lastFileNumber, row.lastNetworkFileNumber, row.fileName});
    guard.Commit();
}

}  // namespace veltrano
