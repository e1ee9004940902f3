/*
 * Makes a copy of an open database and returns its path only after the copy has passed its check.
 * MakeVerifiedCopy prepares the folder, reserves a dated name, then either dumps the server and
 * reads the archive back or copies the file database. A failure during the copy removes the target
 * before the error goes on.
 */
#include "platform/db/VerifiedCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "common/Date.h"
#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/ServerArchive.h"
#include "platform/db/Session.h"

namespace veltrano {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& description) { throw Error(kErrCopyFailed, kDbSource, description); }

void RemoveQuietly(const fs::path& file) noexcept {
    // The error-code form does not throw, so cleaning up cannot replace the error being handled.
    std::error_code ec;
    fs::remove(file, ec);
}

// A new empty file of mode 0600 named `stem`-date-time`extension` in
// `folder`; a name already taken gets "-2", "-3", ... before the extension.
fs::path ReserveFile(const fs::path& folder, std::string_view stem, std::string_view extension) {
    // The stamp counts whole seconds, so a second copy within the same second needs the "-2" name.
    const std::string base = std::string(stem) + "-" + FormatDate(Date::Now(), "yyyyMMdd-HHmmss");
    for (int n = 1; n < 100; ++n) {
        const fs::path file =
            folder / (base + (n == 1 ? std::string() : "-" + std::to_string(n)) + std::string(extension));
        // O_EXCL tests for the name and creates it in one step.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::close(fd);
            return file;
        }
        // Only a taken name is worth another try; any other error ends the search.
        if (errno != EEXIST) Fail("The file '" + file.string() + "' could not be made: " + std::strerror(errno));
    }
    Fail("No free name for a copy in '" + folder.string() + "'.");
}

void MakeFolder(const fs::path& folder) {
    std::error_code ec;
    // A folder already there keeps its permissions; only one made here is set to 0700.
    if (fs::is_directory(folder, ec)) return;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        Fail("The folder '" + folder.string() + "' could not be made: " + (ec ? ec.message() : "not a folder"));
    }
    ::chmod(folder.c_str(), S_IRWXU);
}

void DumpChecked(Connection& db, const fs::path& target) {
    ServerTools tools;
    if (const auto& session = db.SessionHandle()) tools.password = session->serverPassword;
    DumpServerDatabase(tools, AddressOf(db.ConnectionString()), target);
    const std::string problems = ArchiveProblems(tools, target);
    if (!problems.empty()) Fail("The copy '" + target.string() + "' could not be read back: " + problems);
}

}  // namespace

fs::path MakeVerifiedCopy(Connection& db, const fs::path& folder, std::string_view stem) {
    MakeFolder(folder);
    const bool server = db.Kind() == DbKind::Server;
    const fs::path target = ReserveFile(folder, stem, server ? ".dump" : ".db");
    try {
        // The copy claims the reserved name afresh, refusing a file already there.
        RemoveQuietly(target);
        if (server) {
            DumpChecked(db, target);
        } else {
            CopyOpenDatabaseChecked(db, target, "");
        }
    } catch (const Error& e) {
        RemoveQuietly(target);
        // A copy failure already carries its own text and passes unchanged. Other Errors are given
        // the same number, with their description kept.
        if (e.Number() == kErrCopyFailed) throw;
        Fail("No verified copy could be made: " + e.Description());
    } catch (...) {
        RemoveQuietly(target);
        throw;
    }
    return target;
}

}  // namespace veltrano
