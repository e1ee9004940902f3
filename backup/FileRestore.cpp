// The file side of a restore's checks: a backup file taken only when it is
// a company file of the same company-year as the file it replaces. Read
// next: BackupSteps.h, platform/db/FileDatabase.h.
#include "backup/BackupSteps.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/schema/SchemaUpgrade.h"
#include "platform/db/FileDatabase.h"

namespace veltrano {

using namespace backup_detail;

namespace backup_detail {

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

}  // namespace backup_detail

}  // namespace veltrano
