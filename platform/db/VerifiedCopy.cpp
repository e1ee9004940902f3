#include "platform/db/VerifiedCopy.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "common/Date.h"
#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbErrors.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/Session.h"

extern char** environ;

namespace veltrano {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& description) { throw Error(kErrCopyFailed, kDbSource, description); }

void RemoveWithSideFiles(const fs::path& file) noexcept {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* side : {"-wal", "-shm", "-journal"}) fs::remove(file.string() + side, ec);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string out = text.str();
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out.size() > 1000 ? out.substr(out.size() - 1000) : out;
}

// Runs `program` (looked up in PATH) with `args`, standard input from
// /dev/null and both outputs into `log`, with `extraEnv` added to the
// environment; returns the exit status. A program that cannot be started
// raises kErrCopyFailed.
int RunTool(const std::string& program, const std::vector<std::string>& args, const fs::path& log,
            const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // An added variable replaces one of the same name: the first one found is the one read.
    auto replaced = [&extraEnv](std::string_view entry) {
        for (const std::string& e : extraEnv) {
            const std::string_view name(e.data(), e.find('=') + 1);
            if (entry.substr(0, name.size()) == name) return true;
        }
        return false;
    };
    std::vector<char*> envp;
    for (char** e = environ; e && *e; ++e) {
        if (!replaced(*e)) envp.push_back(*e);
    }
    for (const std::string& e : extraEnv) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) Fail("The program " + program + " could not be started: " + std::generic_category().message(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) Fail("The program " + program + " was lost.");
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// A new empty file of mode 0600 named `stem`-date-time`extension` in
// `folder`; a name already taken gets "-2", "-3", ... before the extension.
fs::path ReserveFile(const fs::path& folder, std::string_view stem, std::string_view extension) {
    const std::string base = std::string(stem) + "-" + FormatDate(Date::Now(), "yyyyMMdd-HHmmss");
    for (int n = 1; n < 100; ++n) {
        const fs::path file =
            folder / (base + (n == 1 ? std::string() : "-" + std::to_string(n)) + std::string(extension));
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::close(fd);
            return file;
        }
        if (errno != EEXIST) Fail("The file '" + file.string() + "' could not be made: " + std::strerror(errno));
    }
    Fail("No free name for a copy in '" + folder.string() + "'.");
}

void MakeFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        Fail("The folder '" + folder.string() + "' could not be made: " + (ec ? ec.message() : "not a folder"));
    }
    ::chmod(folder.c_str(), S_IRWXU);
}

void DumpServerDatabase(Connection& db, const fs::path& target) {
    const auto cs = detail::ConnectionString::Parse(db.ConnectionString());
    std::vector<std::string> args = {"--format=custom", "--no-password", "--file=" + target.string()};
    if (auto host = cs.Get("Host")) args.push_back("--host=" + *host);
    if (auto port = cs.Get("Port")) args.push_back("--port=" + *port);
    if (auto user = cs.Get("User ID").value_or(cs.Get("User").value_or("")); !user.empty())
        args.push_back("--username=" + user);
    const std::string database = cs.Get("Database").value_or(cs.Get("Initial Catalog").value_or(""));
    if (database.empty()) Fail("The connection names no database to copy.");
    // Given as a quoted connection parameter: a name starting with "-" is no
    // option, and one holding "=" or a space sets nothing else.
    std::string quoted = "dbname='";
    for (char c : database) {
        if (c == '\\' || c == '\'') quoted += '\\';
        quoted += c;
    }
    args.push_back("--dbname=" + quoted + "'");
    // A password set on the connection reaches the tool through its
    // environment alone, never its arguments.
    std::vector<std::string> env;
    if (const auto& session = db.SessionHandle(); session && !session->serverPassword.empty())
        env.push_back("PGPASSWORD=" + session->serverPassword);

    const fs::path log = target.string() + ".log";
    struct RemoveLog {
        fs::path file;
        ~RemoveLog() {
            std::error_code ec;
            fs::remove(file, ec);
        }
    } removeLog{log};
    if (RunTool("pg_dump", args, log, env) != 0) Fail("pg_dump failed: " + ReadAll(log));
    if (RunTool("pg_restore", {"--list", target.string()}, log, {}) != 0)
        Fail("The copy '" + target.string() + "' could not be read back: " + ReadAll(log));
}

}  // namespace

void CopyFileDatabaseChecked(Connection& db, const fs::path& target) {
    try {
        db.Execute("VACUUM INTO ?", {target.string()});
        ::chmod(target.c_str(), S_IRUSR | S_IWUSR);
        Connection copy("Provider=Veltrano.File;Data Source=" + target.string());
        copy.Open();
        const std::string problems = IntegrityProblems(copy);
        if (!problems.empty()) Fail("The copy '" + target.string() + "' is damaged: " + problems);
        copy.Execute("PRAGMA journal_mode=DELETE");
        copy.Close();
    } catch (...) {
        RemoveWithSideFiles(target);
        throw;
    }
}

void ReplaceFileKeepingBackup(const fs::path& replacement, const fs::path& file, const fs::path& backup) {
    std::error_code ec;
    fs::remove(backup, ec);
    fs::create_hard_link(file, backup, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec);
        if (ec) throw Error(kErrUnexpected, kDbSource, "The backup '" + backup.string() + "' could not be made: " + ec.message());
    }
    fs::rename(replacement, file, ec);
    if (ec) throw Error(kErrUnexpected, kDbSource, "The file '" + file.string() + "' could not be replaced: " + ec.message());
}

fs::path MakeVerifiedCopy(Connection& db, const fs::path& folder, std::string_view stem) {
    MakeFolder(folder);
    const bool server = db.Kind() == DbKind::Server;
    const fs::path target = ReserveFile(folder, stem, server ? ".dump" : ".db");
    try {
        if (server) {
            DumpServerDatabase(db, target);
        } else {
            // VACUUM INTO writes only into a file that does not exist yet.
            std::filesystem::remove(target);
            CopyFileDatabaseChecked(db, target);
        }
    } catch (const Error& e) {
        RemoveWithSideFiles(target);
        if (e.Number() == kErrCopyFailed) throw;
        Fail("No verified copy could be made: " + e.Description());
    } catch (...) {
        RemoveWithSideFiles(target);
        throw;
    }
    return target;
}

}  // namespace veltrano
