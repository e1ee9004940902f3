/*
 * Builds the whole entry as one string before touching the log, then appends it through a POSIX
 * descriptor. A failed open or write raises kErrCannotProceed with the system's reason, and a
 * write that fails partway can leave part of an entry behind.
 */
#include "backup/BackupLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/Date.h"
#include "common/Error.h"

namespace veltrano {

void WriteBackupLog(const std::filesystem::path& logFile, const std::string& databasePath,
                    const std::string& backupFilePath, int kind, const Date& when) {
    std::string text = std::string(20, '-') + FormatDate(when, "dd/MM/yyyy") + "    " + FormatDate(when, "HH:mm:ss") +
                       std::string(44, '-') + "\r\n";
    if (kind == kLogBackup) {
        text += "  Database '" + databasePath + "' Stored as \r\n\r\n  '" + backupFilePath + "'\r\n\r\n";
    } else if (kind == kLogRestore) {
        // The paths swap places here: the backup is now the source and the database the target.
        text += "  Database '" + backupFilePath + "' Restored at \r\n\r\n  '" + databasePath + "'\r\n\r\n";
    }
    // O_APPEND puts each write at the file's current end, even if another process has added to it
    // since the open.
    int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw Error(kErrCannotProceed, "Veltrano",
                    "The backup log '" + logFile.string() + "' cannot be written: " + std::generic_category().message(errno));
    // A log made by an earlier version with wider rights is narrowed too.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            throw Error(kErrCannotProceed, "Veltrano",
                        "The backup log '" + logFile.string() + "' cannot be written: " +
                            std::generic_category().message(error));
        }
        // A write may take fewer bytes than asked, so the loop goes on from the first unwritten
        // one.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace veltrano
