#include "backup/BackupRun.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "backup/BackupLog.h"
#include "backup/BackupNaming.h"
#include "common/Date.h"
#include "common/Error.h"
#include "data/system/ServerLogin.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/FileDatabase.h"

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

// Writes a copy of `entry`'s database to `work` (which must not exist).
void WriteCopy(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& work, bool compact) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    if (address.kind == DbKind::File) {
        CopyFileDatabase(address.file, work, compact);
        return;
    }
    DumpServerDatabase(ToolsFor(context, entry), address, work);
}

// Writes, checks and names one backup file; the work file never outlives a failure.
void WriteCheckedBackup(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& finalFile,
                        bool compact) {
    const auto work = WorkName(finalFile);
    try {
        WriteCopy(context, entry, work, compact);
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
                                BackupTarget target) {
    const bool network = target == BackupTarget::Network;
    const std::string folderText = network ? row.networkBackupDir : row.backupDir;
    const std::string missing =
        network ? "Backup Directory on Network Folder Not Found" : "Backup Directory on Local Folder Not Found";
    std::error_code ec;
    if (folderText.empty() || !std::filesystem::is_directory(folderText, ec))
        throw FolderMissing{missing + "\n" + entry.label + (folderText.empty() ? "" : ": " + folderText)};
    const std::filesystem::path folder(folderText);

    const DatabaseAddress address = AddressOf(entry.connectionString);
    const std::string stem = BackupStem(address);
    const long stored = network ? row.lastNetworkFileNumber : row.lastFileNumber;
    const BackupNumberPlan plan =
        PlanNextBackup(stored, context.settings.cyclic, context.settings.maxFiles, PresentBackupNumbers(folder, stem));
    const auto finalFile = NewBackupFile(folder, stem, plan.number);

    WriteCheckedBackup(context, entry, finalFile, context.settings.compactBackup);
    for (long n : plan.removeAfter) RemoveQuietly(NewBackupFile(folder, stem, n));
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

BackupOutcome RunBackup(BackupContext& context, const std::vector<DatabaseEntry>& items, BackupTarget target) {
    BackupOutcome outcome;
    std::vector<std::string> unregistered;
    for (const DatabaseEntry& entry : items) {
        try {
            auto row = context.reg->RowOf(entry);
            if (!row) {
                unregistered.push_back(entry.label);
                continue;
            }
            outcome.written.push_back(BackupOne(context, entry, *row, target));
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
    outcome.message = target == BackupTarget::Local ? "Backup On Local Machine Complete" : "Backup on Network Drive Complete";
    if (!unregistered.empty()) {
        outcome.message += "\n\nNot backed up, no backup folder is set (Set Target):";
        for (const auto& name : unregistered) outcome.message += "\n" + name;
    }
    return outcome;
}

std::string BackupFileProblems(BackupContext& context, const DatabaseEntry& entry,
                               const std::filesystem::path& backupFile) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    if (address.kind == DbKind::File)
        return FileDatabaseProblems(backupFile, RequiredTable(entry), entry.IsSystem() ? &context.systemPassword : nullptr);
    return ArchiveProblems(context.tools, backupFile);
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

// Other sessions on a server database (this program's own check excluded).
long ServerSessions(const std::string& connectionString) {
    Connection db(connectionString);
    UseInstallationPassword(db);
    db.Open();
    const long others = static_cast<long>(
        db.Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()")
            .AsInt());
    db.Close();
    return others;
}

}  // namespace

std::string RestoreRefusal(BackupContext& context, const DatabaseEntry& entry,
                           const std::filesystem::path& backupFile) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    std::error_code ec;
    if (address.kind == DbKind::File && std::filesystem::equivalent(backupFile, address.file, ec))
        return "You have Selected the original file.";
    std::string problems = BackupFileProblems(context, entry, backupFile);
    if (!problems.empty())
        return "The backup file '" + backupFile.string() + "' is damaged and cannot be restored.\n" + problems;
    // The program's own connection to the system database is let go only for
    // the restore itself; the lock taken then tells whether others hold it.
    if (entry.IsSystem()) return {};
    if (address.kind == DbKind::File) {
        try {
            OpenFileAlone(address.file)->Close();
        } catch (const Error& e) {
            return e.Description();
        }
        return {};
    }
    if (ServerSessions(entry.connectionString) > 0) return InUseMessage(address.database);
    return {};
}

std::string RestoreBackup(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& backupFile) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    const auto kept = KeptDatabaseFile(context, entry);
    std::string target;
    if (address.kind == DbKind::File) {
        target = address.file;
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
            ReplaceLockedFile(*locked, address.file, RequiredTable(entry), {},
                              [&](const std::filesystem::path& copy) { CopyFileDatabase(backupFile, copy, false); });
            locked->Close();
        } catch (...) {
            if (entry.IsSystem() && context.reopenSystem) context.reopenSystem();
            throw;
        }
        if (entry.IsSystem() && context.reopenSystem) context.reopenSystem();
    } else {
        target = address.database;
        if (ServerSessions(entry.connectionString) > 0) throw Error(kErrFileInUse, kSource, InUseMessage(address.database));
        std::error_code ec;
        std::filesystem::create_directories(kept.parent_path(), ec);
        WriteCheckedBackup(context, entry, kept, false);
        RestoreServerDatabase(ToolsFor(context, entry), address, backupFile);
    }
    WriteBackupLog(context.logFile, target, backupFile.string(), kLogRestore, Date::Now());
    return "Database Restored from  " + backupFile.string() + "\r\nThe original database file has been stored as " +
           kept.string();
}

}  // namespace veltrano
