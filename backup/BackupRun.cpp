#include "backup/BackupRun.h"

#include <unistd.h>

#include <atomic>
#include <memory>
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

#include "backup/BackupSteps.h"

namespace veltrano {

using namespace backup_detail;

namespace backup_detail {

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
                        bool compact, const CopyProgress& progress) {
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
            throw Error(kErrCannotProceed, kSource,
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

}  // namespace backup_detail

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
        if (const auto holders = ServerSessions(context, entry); !holders.empty())
            return InUseMessage(address.database, holders);
    } catch (const Error&) {
        return "The database '" + address.database + "' on the server " + ServerNameOf(address) +
               " cannot be reached. " + ServerCheckAdvice(address);
    }
    return {};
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

std::string NextYearLabel(BackupContext& context, const std::string& nextYear) {
    if (nextYear.empty() || !context.reg) return {};
    try {
        const std::string reached = CompanyConnectionString(nextYear);
        for (const DatabaseEntry& e : context.reg->RegisteredDatabases())
            if (!e.IsSystem() && e.connectionString == reached) return e.label;
    } catch (const Error&) {
        // A year the register cannot name is spoken of without a name.
    }
    return {};
}

std::string RestoredYearsNextYear(const std::string& label) {
    return label.empty() ? "The restored year has a next financial year"
                         : "The restored year's next financial year is " + label;
}

std::string NextYearRestoreWarning(const std::string& nextYear, const std::string& label) {
    if (nextYear.empty()) return {};
    return "\n\nThis year already has a next financial year" + (label.empty() ? std::string() : ": " + label) +
           ". The restore does not change it: until its transfers are run again the two years disagree.";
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
    return "\r\n\r\n" + RestoredYearsNextYear(NextYearLabel(context, nextYear)) +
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

// After a restore, the register's backup numbers are the live ones: a
// system database's backup holds the numbers of its day, and with them the
// next backups of every database would overwrite their newest files, not
// their oldest. Nor does the next backup overwrite the file just restored
// from (the oldest one, with cyclic numbers): the number moves past it.
void KeepBackupNumbers(BackupContext& context, const DatabaseEntry& entry, const std::vector<RegisterRow>& live,
                       const std::filesystem::path& chosen) {
    if (!context.reg) return;
    if (entry.IsSystem()) context.reg->PutNumbersBack(live);
    const std::optional<RegisterRow> row = context.reg->RowOf(entry);
    const std::optional<long> number =
        BackupNumberOf(chosen.filename().string(), BackupStem(AddressOf(entry.connectionString)));
    if (!row || !number) return;
    const std::string folder = chosen.parent_path().string();
    for (const bool network : {false, true}) {
        if (!SameFolder(folder, network ? row->networkBackupDir : row->backupDir)) continue;
        const long stored = network ? row->lastNetworkFileNumber : row->lastFileNumber;
        const BackupNumberPlan next =
            PlanNextBackup(stored, context.settings.cyclic, context.settings.maxFiles,
                           PresentBackupNumbers(chosen.parent_path(), BackupStem(AddressOf(entry.connectionString))));
        if (next.number == *number) context.reg->StoreNumber(*row, network, *number);
        return;
    }
}

// The restore of `backupFile`, logged and told as the restore of `chosen`.
std::string RestoreFrom(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& backupFile,
                        const std::filesystem::path& chosen) {
    const DatabaseAddress address = AddressOf(entry.connectionString);
    const std::vector<RegisterRow> liveNumbers =
        entry.IsSystem() && context.reg ? context.reg->Numbers() : std::vector<RegisterRow>{};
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
    std::string numbersKept;
    try {
        KeepBackupNumbers(context, entry, liveNumbers, chosen);
    } catch (const Error& e) {
        // The database is restored: only the numbers were not kept.
        numbersKept = "\r\nThe register's backup numbers could not be kept (" + e.Description() +
                      "): the next backup may overwrite a newer one.";
    }
    Tell(context, 0, 1);
    return "Database Restored from  " + chosen.string() + "\r\nThe original database file has been stored as " +
           kept.string() + numbersKept;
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

std::optional<std::string> InstallationNotReadyForBackup(Connection& system) {
    if (system.Kind() != DbKind::Server) return std::nullopt;
    const std::string desks = ProductRole();
    if (desks == ServerAdminRole() || !SystemDatabaseNeedsAdministrator(system, desks)) return std::nullopt;
    return std::string(kInstallationNotYetTakenOverText);
}

}  // namespace veltrano
