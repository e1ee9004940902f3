// The backup log "QVBackupLog.txt" in the data folder: one entry per backup
// written and per restore, appended, the file kept at mode 0600. An entry is a
// header line (20 hyphens, the date "dd/MM/yyyy", four blanks, the time
// "HH:mm:ss", 44 hyphens) followed by the lines of its kind, each ended by
// CR LF.
// Read next: BackupRun.h (who writes it).
#pragma once

#include <filesystem>
#include <string>

namespace veltrano {

class Date;

inline constexpr const char* kBackupLogName = "QVBackupLog.txt";
inline constexpr int kLogBackup = 0;
inline constexpr int kLogRestore = -1;

// Appends one entry: kind 0 "  Database '<database>' Stored as ", "",
// "  '<backup>'", ""; kind -1 "  Database '<backup>' Restored at ", "",
// "  '<database>'", ""; any other kind the header alone. Raises
// veltrano::Error when the log cannot be written.
void WriteBackupLog(const std::filesystem::path& logFile, const std::string& databasePath,
                    const std::string& backupFilePath, int kind, const Date& when);

}  // namespace veltrano
