#include "backup/BackupRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "backup/BackupLog.h"
#include "backup/BackupNaming.h"
#include "common/Date.h"
#include "common/Error.h"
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

// A libpq connection string of quoted values: whatever a name holds, it stays
// a value and never turns into another option.
std::string ConnInfo(const DatabaseAddress& address) {
    auto quoted = [](const std::string& value) {
        std::string out = "'";
        for (char c : value) {
            if (c == '\'' || c == '\\') out += '\\';
            out += c;
        }
        return out + "'";
    };
    std::string info = "dbname=" + quoted(address.database);
    if (!address.host.empty()) info += " host=" + quoted(address.host);
    if (!address.port.empty()) info += " port=" + quoted(address.port);
    if (!address.user.empty()) info += " user=" + quoted(address.user);
    return info;
}

void RunTool(BackupContext& context, const std::string& program, const std::vector<std::string>& arguments,
             const std::string& what) {
    ProgramResult result = context.run(program, arguments);
    if (!result.started)
        throw Error(kErrUnexpected, kSource, "The program '" + program + "' could not be started.");
    if (result.exitCode != 0)
        throw Error(kErrUnexpected, kSource, what + " failed: " + result.errors);
}

// A hidden name in the target folder, unique to this run.
std::filesystem::path WorkName(const std::filesystem::path& finalFile) {
    static std::atomic<int> counter{0};
    return finalFile.parent_path() /
           ("." + finalFile.filename().string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

void CreatePrivateFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw Error(kErrUnexpected, kSource,
                    "The file '" + file.string() + "' could not be created: " + std::generic_category().message(errno));
    ::close(fd);
}

void RemoveQuietly(const std::filesystem::path& file) noexcept {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

// Writes a copy of `entry`'s database to `work` (which must not exist).
void WriteCopy(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& work, bool compact) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    if (address.kind == DbKind::File) {
        CopyFileDatabase(address.file, work, compact);
        return;
    }
    CreatePrivateFile(work);
    RunTool(context, context.dumpProgram,
            {"--format=custom", "--no-password", "--file=" + work.string(), "--dbname=" + ConnInfo(address)},
            "The backup of '" + address.database + "'");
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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(backupFile, ec)) return "The file '" + backupFile.string() + "' does not exist.";
    // The table of contents, then every byte of every entry read back.
    for (const auto& arguments : {std::vector<std::string>{"--list", "--file=/dev/null", backupFile.string()},
                                  std::vector<std::string>{"--file=/dev/null", backupFile.string()}}) {
        ProgramResult result = context.run(context.restoreProgram, arguments);
        if (!result.started) return "The program '" + context.restoreProgram + "' could not be started.";
        if (result.exitCode != 0) return result.errors.empty() ? "The archive cannot be read." : result.errors;
    }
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

// Other sessions on a server database (this program's own check excluded).
long ServerSessions(const std::string& connectionString) {
    Connection db(connectionString);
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
                CopyLockedDatabase(*locked, work);
                std::string problems = FileDatabaseProblems(work, RequiredTable(entry));
                if (!problems.empty())
                    throw Error(kErrFileDamaged, kSource, "The current database could not be kept: " + problems);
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
        RunTool(context, context.restoreProgram,
                {"--single-transaction", "--clean", "--if-exists", "--exit-on-error", "--no-password",
                 "--dbname=" + ConnInfo(address), backupFile.string()},
                "The restore of '" + address.database + "'");
    }
    WriteBackupLog(context.logFile, target, backupFile.string(), kLogRestore, Date::Now());
    return "Database Restored from  " + backupFile.string() + "\r\nThe original database file has been stored as " +
           kept.string();
}

}  // namespace veltrano
