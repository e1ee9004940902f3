#include "app/shell/CompanyFileTools.h"

#include <system_error>

#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {
namespace {

constexpr const char* kSource = "Veltrano";

std::string FileConnectionString(const std::filesystem::path& file) {
    return "Provider=Veltrano.File;Data Source=" + file.string();
}

void RequireFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw Error(kErrNotFileDatabase, kSource, "Could not find file '" + file.string() + "'.");
}

// Opens the file and takes its lock for this connection alone, so nobody
// writes between the copy and the rename. Another program holding the file
// makes this fail at once instead of waiting.
std::unique_ptr<Connection> OpenAlone(const std::filesystem::path& file) {
    RequireFile(file);
    auto db = std::make_unique<Connection>(FileConnectionString(file));
    if (db->Kind() != DbKind::File) throw Error(kErrNotFileDatabase, kSource, "Not a company database file.");
    db->SetBusyTimeout(500);
    db->Open();
    try {
        db->Execute("PRAGMA locking_mode=EXCLUSIVE");
        db->Execute("BEGIN EXCLUSIVE");
        db->Execute("COMMIT");
    } catch (const Error&) {
        throw Error(kErrFileInUse, kSource,
                    "The file '" + file.string() + "' is in use by another program. Close it there and try again.");
    }
    return db;
}

void CheckSound(Connection& db, const std::filesystem::path& file) {
    std::string problems = IntegrityProblems(db);
    if (!problems.empty())
        throw Error(kErrFileDamaged, kSource, "The database '" + file.string() + "' is damaged: " + problems);
}

// The copy, its check and the swap; `db` holds the file's lock throughout.
void Rebuild(Connection& db, const std::filesystem::path& file) {
    const auto work = CompactWorkFile(file);
    const auto backup = CompactBackupFile(file);
    std::error_code ec;
    if (std::filesystem::exists(work, ec))
        throw Error(kErrWorkFileExists, kSource, "The file '" + work.string() + "' already exists.");

    // Nothing of the file may stay in its write-ahead log: the log's name
    // belongs to the path, which is about to name the new file.
    db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    try {
        CopyFileDatabaseChecked(db, work);
        ReplaceFileKeepingBackup(work, file, backup);
    } catch (const Error& e) {
        std::filesystem::remove(work, ec);
        // A damaged copy is reported as the file's own damage.
        if (e.Number() == kErrCopyFailed) throw Error(kErrFileDamaged, kSource, e.Description());
        throw;
    }
}

}  // namespace

std::filesystem::path CompactWorkFile(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".compacting");
}

std::filesystem::path CompactBackupFile(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".bak");
}

void RepairCompanyFile(const std::filesystem::path& file) {
    auto db = OpenAlone(file);
    db->Execute("REINDEX");
    CheckSound(*db, file);
    Rebuild(*db, file);
    db->Close();
}

void CompactCompanyFile(const std::filesystem::path& file) {
    auto db = OpenAlone(file);
    CheckSound(*db, file);
    Rebuild(*db, file);
    db->Close();
}

void PurgeWorkTables(const std::filesystem::path& file,
                     const std::function<Answer(long, const std::string&)>& onFailure) {
    auto db = OpenAlone(file);
    for (const char* table : kWorkTables) {
        for (;;) {
            try {
                db->Execute("DELETE FROM " + Dialect::QuoteIdentifier(table));
                break;
            } catch (const Error& e) {
                const Answer answer = onFailure(e.Number(), e.Description());
                if (answer == Answer::Retry) continue;
                if (answer == Answer::Abort) return;
                break;
            }
        }
    }
    db->Close();
}

}  // namespace veltrano
