#include "app/main/Installation.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <system_error>

#include <termios.h>
#include <unistd.h>

#include "app/shell/ProgramInfo.h"
#include "common/Error.h"
#include "common/Password.h"
#include "data/schema/Schema.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/IniFile.h"
#include "platform/config/PrivateFile.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace veltrano {
namespace {

constexpr std::size_t kMaxPassword = 10;  // the login box takes no more

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw Error(kErrFileAccess, "Install", "Cannot read the password file " + file.string() + ".");
    std::string line;
    std::getline(in, line);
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
        password = FirstLine(*file);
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

void CopyFolder(const fs::path& from, const fs::path& to) {
    EnsurePrivateFolder(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = to / entry.path().filename();
        if (fs::copy_file(entry.path(), target, fs::copy_options::skip_existing))
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    }
}

}  // namespace

bool IsInstalled() { return fs::exists(ConfigFolderPath() / kIniFileName); }

int Install(const InstallOptions& options, std::ostream& out, std::ostream& err) {
    if (IsInstalled()) {
        out << "Already set up: " << (ConfigFolderPath() / kIniFileName).string() << "\n";
        return 0;
    }
    fs::path database;
    bool madeDatabase = false;
    try {
        const std::string password = AdminPassword(options, out);
        const fs::path config = ConfigFolder();
        const fs::path data = DataFolder();
        database = data / kSystemDatabaseRelative;
        EnsurePrivateFolder(database.parent_path());
        const fs::path reports = data / "Reports";
        EnsurePrivateFolder(reports);
        if (options.reportsFrom) CopyFolder(*options.reportsFrom, reports);
        const fs::path emptyCompany = data / "Template" / "company-template.db";
        EnsurePrivateFolder(emptyCompany.parent_path());
        if (options.templateFrom && !fs::exists(emptyCompany)) {
            fs::copy_file(*options.templateFrom, emptyCompany);
            fs::permissions(emptyCompany, fs::perms::owner_read | fs::perms::owner_write);
        }

        if (fs::exists(database))
            throw Error(kErrFileAccess, "Install",
                        "A system database already stands at " + database.string() +
                            "; move it away or write its path into KV2003.INI yourself.");
        Connection::CreateFileDatabase(database.string());
        madeDatabase = true;
        {
            Connection system(SystemDatabaseConnectionString(database.string()));
            schema::CreateSystemDatabase(system, SystemDatabasePassword());
            system.Execute(
                "INSERT INTO \"MstUser\" (\"sUserID\", \"sUserName\", \"sPassword\", \"Level\", \"Status\")"
                " VALUES (?, ?, ?, ?, ?)",
                {"ADMIN", "Administrator", HashPassword(password), 99, "A"});
            system.Close();
        }
        const fs::path ini = config / kIniFileName;
        WriteProfileString(ini, "GLOBAL", "SERVER", options.server);
        WriteProfileString(ini, "PATHS", "REPORT", reports.string());
        WriteProfileString(ini, "PATHS", "EMPTY", emptyCompany.string());
        // Last: with VOSSYS written the machine counts as set up.
        WriteProfileString(ini, "PATHS", "VOSSYS", database.string());
        out << "Set up: " << ini.string() << "\n       " << database.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        if (madeDatabase) {
            std::error_code ignored;
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(database.string() + suffix, ignored);
        }
        std::error_code ignored;
        fs::remove(ConfigFolderPath() / kIniFileName, ignored);
        const auto* error = dynamic_cast<const Error*>(&e);
        err << "Set-up failed: " << (error ? error->Description() : std::string(e.what())) << "\n";
        return 1;
    }
}

}  // namespace veltrano
