// The names and numbers of backup files. Each database's backups in one
// folder are "<stem>.<NNN>": the stem is the database file's name without its
// extension (or a server database's name), NNN the backup's number written
// with at least three digits (001, 999, 1000). The register keeps the last
// number written per database and folder; the next number follows the
// options: with Cyclic Backup the numbers run 001 to Maximum Files and start
// again at 001, otherwise they grow for ever and never land on a file that is
// already there.
// Read next: BackupRegister.h (where the numbers are kept), BackupRun.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

struct DatabaseAddress;

// The stem of a database's backup files: the file name less its extension
// for a file database, the database name for a server database.
std::string BackupStem(const DatabaseAddress& address);

// "<folder>/<stem>.<NNN>", the folder joined as a path (with or without its
// trailing "/").
std::filesystem::path NewBackupFile(const std::filesystem::path& folder, std::string_view stem, long number);

// The number of a backup file's name "<stem>.<digits>", or nothing for any
// other name (the database itself, "<stem>.BAK", side files).
std::optional<long> BackupNumberOf(std::string_view fileName, std::string_view stem);

// Whether `fileName` is a file the restore page lists for `stem`: "<stem>.*"
// but no side file of a database (-wal, -shm, -journal) and no work file of a
// backup still being written.
bool ListedBackupFile(std::string_view fileName, std::string_view stem);

// The numbers of the backups of `stem` present in `folder` (none when the
// folder cannot be read).
std::vector<long> PresentBackupNumbers(const std::filesystem::path& folder, std::string_view stem);

// Maximum Files when none is set or the stored one is no whole number from 1 up.
inline constexpr long kDefaultMaxFiles = 7;

struct BackupNumberPlan {
    long number = 1;                 // the file to write and the number to store
};

// The next backup after `stored` (the register's last number), given the
// options and the backup numbers present in the folder. A Maximum Files below
// 1 counts as kDefaultMaxFiles: read as 0 it would plan 001 every time, the
// one backup overwritten by each run.
BackupNumberPlan PlanNextBackup(long stored, bool cyclic, long maxFiles, const std::vector<long>& present);

}  // namespace veltrano
