// Repair and compaction of a company database file (the file kind only),
// for the main window's Repair Database and Compact Database. Both rebuild
// the file the same safe way: the file is locked for this program alone,
// checked (PRAGMA integrity_check), copied into a fresh file beside it with
// VACUUM INTO, the copy is checked in turn, then the previous file is kept
// as "<file>.bak" (an older backup is replaced) and the copy is renamed over
// the file in one atomic step. At no moment does the file's name point at a
// half-written database; a failure leaves the file as it was. The copy, its
// check and the swap are platform/db/VerifiedCopy.h's.
// Repair first rebuilds the indexes (REINDEX), which mends the usual damage;
// a file still failing its check is refused untouched.
// Read next: MainWindow.h (the commands and their messages).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/db/VerifiedCopy.h"  // IntegrityProblems, the checked copy and the swap

namespace veltrano {

class Connection;
enum class Answer;

// Failure numbers of the two tools.
inline constexpr long kErrFileDamaged = 3343;    // the integrity check failed
inline constexpr long kErrFileInUse = 3356;      // another program holds the file
inline constexpr long kErrWorkFileExists = 3204; // the temporary file is already there
inline constexpr long kErrNotFileDatabase = 3170; // a server company or no such file

// The temporary file the copy is written to, and the backup kept.
std::filesystem::path CompactWorkFile(const std::filesystem::path& file);
std::filesystem::path CompactBackupFile(const std::filesystem::path& file);

void RepairCompanyFile(const std::filesystem::path& file);
void CompactCompanyFile(const std::filesystem::path& file);

// The work tables a compaction may empty, in the order they are emptied.
inline constexpr const char* kWorkTables[] = {"BS_Main", "BS_PL", "BS_Trade", "InterestDetail", "Ledger",
                                              "LedgerOB"};
// Empties each work table of the file. A failing statement is put to
// `onFailure` (number, description): Retry runs it again, Ignore goes on with
// the next table, Abort ends the purge.
void PurgeWorkTables(const std::filesystem::path& file,
                     const std::function<Answer(long number, const std::string& description)>& onFailure);

}  // namespace veltrano
