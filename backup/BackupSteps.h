// The steps the backup run and the restore share across their files:
// BackupRun.cpp (the run, the restore's checks and its course), ServerRestore.cpp
// (the server side: archive checks, exclusive use, the load), FileRestore.cpp
// (the file side's checks) and SystemArchiveCompare.cpp (what a system backup
// would change). Only those files include this; what a window may call is in
// BackupRun.h. Read next: BackupRun.h.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backup/BackupRun.h"
#include "common/Error.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/FileDatabase.h"

namespace veltrano::backup_detail {

inline constexpr const char* kSource = "Veltrano Backup";
// What a person reads about an archive the restore tool cannot read whole.
inline constexpr const char* kUnreadableArchive =
    "It is not a whole archive of a server database, or it cannot be read.";

void RemoveQuietly(const std::filesystem::path& file) noexcept;
// The tools signing in as `entry`'s role with the installation's password for
// it; without one they read the user's libpq password file.
ServerTools ToolsFor(const BackupContext& context, const DatabaseEntry& entry);
// A connection to `entry`'s server database, signed in as the tools are.
std::unique_ptr<Connection> OpenServer(const BackupContext& context, const DatabaseEntry& entry);
// Whether the role `db` signs in as may act as the owner of its database.
bool ActsAsOwner(Connection& db);
// The server administrator's address for the database `address` names, on
// this desk's own server whatever server the address names.
std::string AdministratorAddress(const DatabaseAddress& address);
// What a server database carries so that its archives name the company-year
// (or the installation's system database) they belong to.
std::string BackupMark(const DatabaseEntry& entry);
// Writes, checks and names one backup file; the work file never outlives a failure.
void WriteCheckedBackup(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& finalFile,
                        bool compact, const CopyProgress& progress = {});

// The server side (ServerRestore.cpp).
// The refusal of a restore over the server database `name` while the
// programs `holders` (OtherClientHolders) are connected to it.
std::string InUseMessage(const std::string& name, const std::vector<std::string>& holders);
// Why a server archive is not a backup of `entry`; empty when it is.
std::string ForeignArchive(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& backupFile);
// What the archive holds beyond the database's tables and their rows, named; empty when nothing.
std::string ArchiveBeyondTables(const ServerTools& tools, const DatabaseAddress& address, const DatabaseEntry& entry,
                                const std::filesystem::path& backupFile);
// The other programs on `entry`'s server database (OtherClientHolders).
std::vector<std::string> ServerSessions(BackupContext& context, const DatabaseEntry& entry);
// Puts `backupFile` in the place of `entry`'s server database, keeping the
// current one as `kept` first.
void RestoreServer(BackupContext& context, const DatabaseEntry& entry, const std::filesystem::path& backupFile,
                   const std::filesystem::path& kept);

// The file side (FileRestore.cpp): why `backupFile` is not a company file of
// `entry`'s company-year; empty when it is, and for the system database.
std::string ForeignFileBackup(const DatabaseEntry& entry, const std::filesystem::path& backupFile);

// A connection to `entry`'s database on either engine (SystemArchiveCompare.cpp).
std::unique_ptr<Connection> OpenDatabaseOf(BackupContext& context, const DatabaseEntry& entry);

}  // namespace veltrano::backup_detail
