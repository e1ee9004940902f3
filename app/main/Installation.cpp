#include "app/main/Installation.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "app/shell/ProgramInfo.h"
#include "business/security/AdministratorRights.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Password.h"
#include "data/core/daCommon.h"
#include "data/schema/Schema.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/IniFile.h"
#include "platform/config/PrivateFile.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace veltrano {
namespace {

constexpr std::size_t kMaxPassword = 10;  // the login box takes no more

[[noreturn]] void Refuse(const std::string& description) { throw Error(kErrFileAccess, "Install", description); }

// The first line of the password file. A file that anybody but its owner may
// read or write - or that belongs to somebody else - holds no secret, and the
// administrator's password would be known before it was ever used. The mode
// is checked on the open file, so the file cannot be swapped in between.
std::string FirstLineOfPrivateFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) Refuse("Cannot read the password file " + file.string() + ".");
    struct stat status {};
    const bool own = ::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() &&
                     (status.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) == 0;
    std::string content;
    char buffer[512];
    for (ssize_t got; own && content.find('\n') == std::string::npos &&
                      (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            Refuse("Cannot read the password file " + file.string() + ".");
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!own) Refuse("The password file " + file.string() + " must be readable by you only (chmod 600).");
    std::string line = content.substr(0, content.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// One line from the terminal with echo off.
std::string ReadHidden(const char* question, std::ostream& out) {
    out << question << std::flush;
    termios old{};
    const bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &old);
    out << "\n";
    return line;
}

std::string AdminPassword(const InstallOptions& options, std::ostream& out) {
    std::optional<fs::path> file = options.adminPasswordFile;
    if (!file) {
        const char* named = std::getenv(kAdminPasswordFileVariable);
        if (named && *named) file = fs::path(named);
    }
    std::string password;
    if (file) {
        password = FirstLineOfPrivateFile(*file);
    } else {
        if (!isatty(STDIN_FILENO))
            throw Error(kErrFileAccess, "Install",
                        std::string("No terminal to ask the ADMIN password in: name a file holding it in ") +
                            kAdminPasswordFileVariable + ".");
        for (int attempt = 0;; ++attempt) {
            password = ReadHidden("Password for the administrator ADMIN (1 to 10 characters): ", out);
            std::string again = ReadHidden("The same password again: ", out);
            if (password == again && !password.empty() && password.size() <= kMaxPassword) break;
            out << "The two entries differ or the length is wrong.\n";
            if (attempt == 2) throw Error(kErrFileAccess, "Install", "No ADMIN password was set.");
        }
    }
    if (password.empty() || password.size() > kMaxPassword)
        throw Error(kErrFileAccess, "Install", "The ADMIN password must have 1 to 10 characters.");
    return password;
}

// Copies `from` to `to` (mode 0600) unless `to` is there already. The copy
// appears whole or not at all, so a set-up cut short never leaves a torn
// file that the next run would take for a finished one.
void CopyOnce(const fs::path& from, const fs::path& to) {
    if (fs::exists(to)) return;
    std::optional<std::string> content = ReadWholeFile(from);
    if (!content) Refuse("There is no file " + from.string() + ".");
    WriteFileAtomically(to, *content);
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    EnsurePrivateFolder(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.is_regular_file()) CopyOnce(entry.path(), to / entry.path().filename());
    }
}

void RemoveDatabaseFiles(const fs::path& database) noexcept {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(database.string() + suffix, ignored);
}

// Gives the finished database its name in one step, unless a database has
// taken that name meanwhile (a plain rename would replace it).
void PlaceWithoutReplacing(const fs::path& built, const fs::path& database) {
    if (fs::exists(built.string() + "-wal"))
        Refuse("The system database " + built.string() + " was not written out completely.");
    if (::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, database.c_str(), RENAME_NOREPLACE) != 0)
        Refuse("Cannot place the system database at " + database.string() + ": " + std::strerror(errno) + ".");
}

int ReportFailure(const std::exception& e, std::ostream& err) {
    const auto* error = dynamic_cast<const Error*>(&e);
    err << "Set-up failed: " << (error ? error->Description() : std::string(e.what())) << "\n";
    return 1;
}

}  // namespace

void InstallTemplates(const fs::path& from, const fs::path& to) {
    if (!fs::is_directory(from)) Refuse("There is no templates folder " + from.string() + ".");
    EnsurePrivateFolder(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = to / entry.path().filename();
        const std::string name = entry.path().filename().string();
        const bool editable = name.size() > 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".csv");
        if (editable) {
            CopyOnce(entry.path(), target);
            continue;
        }
        std::optional<std::string> content = ReadWholeFile(entry.path());
        if (!content) Refuse("Cannot read " + entry.path().string() + ".");
        if (ReadWholeFile(target) != content) WriteFileAtomically(target, *content);
    }
}

bool IsInstalled() {
    try {
        return !ReadIniValue("PATHS", "VOSSYS").empty();
    } catch (const Error&) {
        return false;  // an unreadable INI file; the set-up then says why
    }
}

int Install(const InstallOptions& options, std::ostream& out, std::ostream& err) {
    auto alreadySetUp = [&out] {
        out << "Already set up: " << IniFilePath().string() << "\n";
        return 0;
    };
    // The templates come first: a set-up machine gets what it lacks.
    if (options.templatesFrom) {
        try {
            InstallTemplates(*options.templatesFrom, DataFolder() / "Templates");
        } catch (const std::exception& e) {
            return ReportFailure(e, err);
        }
    }
    if (IsInstalled()) return alreadySetUp();
    fs::path database;
    fs::path building;
    bool placed = false;
    try {
        const fs::path config = ConfigFolder();
        // One set-up at a time: a second one waits, then finds the machine set up.
        FileLock oneAtATime(config / ".setup.lock");
        if (IsInstalled()) return alreadySetUp();
        const std::string password = AdminPassword(options, out);
        const fs::path data = DataFolder();
        database = data / kSystemDatabaseRelative;
        EnsurePrivateFolder(database.parent_path());
        const fs::path reports = data / "Reports";
        EnsurePrivateFolder(reports);
        if (options.reportsFrom) CopyFolder(*options.reportsFrom, reports);
        const fs::path emptyCompany = data / "Template" / "company-template.db";
        EnsurePrivateFolder(emptyCompany.parent_path());
        if (options.templateFrom) CopyOnce(*options.templateFrom, emptyCompany);

        if (fs::exists(database))
            throw Error(kErrFileAccess, "Install",
                        "A system database already stands at " + database.string() +
                            "; move it away or write its path into KV2003.INI yourself.");
        // Built under a name of its own and named only when complete: a run
        // cut short leaves no half-made database where the next run looks.
        building = database.string() + ".setup";
        RemoveDatabaseFiles(building);
        Connection::CreateFileDatabase(building.string());
        {
            auto system = std::make_shared<Connection>(SystemDatabaseConnectionString(building.string()));
            schema::CreateSystemDatabase(*system, SystemDatabasePassword());
            system->Execute(
                "INSERT INTO \"MstUser\" (\"sUserID\", \"sUserName\", \"sPassword\", \"Level\", \"Status\")"
                " VALUES (?, ?, ?, ?, ?)",
                {kAdministratorUser, "Administrator", HashPassword(password), 99, "A"});
            // ADMIN in a group of his own: the companies he makes give that
            // group their rights, so the security switch never locks him out.
            auto holder = std::make_shared<daCommon>();
            holder->SetConnection(system);
            if (!EnsureAdministratorGroup(holder))
                throw Error(kErrFileAccess, "Install", "The administrators' group could not be made.");
            system->Close();
        }
        PlaceWithoutReplacing(building, database);
        placed = true;
        const fs::path ini = IniFilePath();
        WriteProfileString(ini, "GLOBAL", "SERVER", options.server);
        WriteProfileString(ini, "PATHS", "REPORT", reports.string());
        WriteProfileString(ini, "PATHS", "EMPTY", emptyCompany.string());
        // Last: with VOSSYS written the machine counts as set up (IsInstalled).
        WriteProfileString(ini, "PATHS", "VOSSYS", database.string());
        out << "Set up: " << ini.string() << "\n       " << database.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        // Without VOSSYS the machine does not look set up; the other values
        // written stay and the next run writes them again.
        if (!building.empty()) RemoveDatabaseFiles(building);
        if (placed) RemoveDatabaseFiles(database);
        return ReportFailure(e, err);
    }
}

}  // namespace veltrano
