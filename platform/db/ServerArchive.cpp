#include "platform/db/ServerArchive.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "common/Error.h"
#include "platform/config/PrivateFile.h"
#include "platform/config/ServerPasswordFile.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/ServerSession.h"
#include "platform/db/TransactionGuard.h"

extern char** environ;

namespace veltrano {
namespace {

constexpr std::size_t kKeptErrorText = 2000;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text.size() > kKeptErrorText ? text.substr(text.size() - kKeptErrorText) : text;
}

// How a tool signs in with the connection's password: a password file of
// its own, named to it through PGPASSFILE, lives as long as this. An
// environment can be read by other programs of the user (and is inherited by
// whatever the tool starts), a file of the private folder cannot; our own
// PGPASSWORD, which libpq would read first, is kept from the tool. Without a
// password the tool reads the user's own password file.
class ToolLogin {
public:
    explicit ToolLogin(const ServerTools& tools) {
        if (tools.password.empty()) return;
        file_.emplace("veltrano-tool-login", AnyServerPasswordLine(tools.password));
    }
    // `call` with the sign-in added.
    ToolCall For(ToolCall call) const {
        if (!file_) return call;
        call.environment.push_back("PGPASSFILE=" + file_->Path().string());
        call.unset.push_back("PGPASSWORD");
        return call;
    }

private:
    std::optional<PrivateWorkFile> file_;
};

// The tool's words, or what to say when it had none.
std::string ToolFailure(const ToolCall& call, const ToolResult& result) {
    if (!result.started) return "The program '" + call.program + "' could not be started.";
    if (!result.errors.empty()) return result.errors;
    return "The program '" + call.program + "' ended with code " + std::to_string(result.exitCode) + ".";
}

// What the restore tool writes about `archive` with `options`, read through a
// work file of the private folder under a name nobody knows beforehand (in a
// shared temporary folder another user could have put a link there first),
// removed again.
std::string ToolText(const ServerTools& tools, const std::filesystem::path& archive,
                     std::vector<std::string> options) {
    const PrivateWorkFile work("veltrano-archive");
    options.push_back("--file=" + work.Path().string());
    options.push_back(archive.string());
    const ToolCall call{tools.restoreProgram, std::move(options), {}, {}};
    const ToolResult result = tools.run(call);
    if (!result.started || result.exitCode != 0)
        throw Error(kErrEngine, kDbSource,
                    "The archive '" + archive.string() + "' cannot be read: " + ToolFailure(call, result));
    std::ifstream in(work.Path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text of a quoted SQL literal starting at `text[at]` ("'it''s'" gives
// "it's"); nothing when there is no plain literal there.
std::optional<std::string> SqlLiteralAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '\'') return std::nullopt;
    std::string value;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] != '\'') {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\'') {
            value += '\'';
            ++i;
        } else {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

ArchiveOrigin ReadArchiveOrigin(const ServerTools& tools, const std::filesystem::path& archive) {
    ArchiveOrigin origin;
    std::istringstream listing(ToolText(tools, archive, {"--list"}));
    constexpr std::string_view kDbName = ";     dbname: ";
    for (std::string line; std::getline(listing, line);) {
        if (line.rfind(kDbName, 0) != 0) continue;
        origin.database = line.substr(kDbName.size());
        if (!origin.database.empty() && origin.database.back() == '\r') origin.database.pop_back();
        break;
    }
    // The database's own entries (its comment among them) come out only with
    // --create; nothing is created, the statements are only written out.
    std::istringstream script(ToolText(tools, archive, {"--create", "--schema-only"}));
    constexpr std::string_view kComment = "COMMENT ON DATABASE ";
    constexpr std::string_view kIs = " IS ";
    for (std::string line; std::getline(script, line);) {
        if (line.rfind(kComment, 0) != 0) continue;
        const std::size_t is = line.find(kIs, kComment.size());
        if (is == std::string::npos) continue;
        if (auto mark = SqlLiteralAt(line, is + kIs.size())) origin.mark = std::move(*mark);
    }
    return origin;
}

std::vector<std::string> ArchiveTableRows(const ServerTools& tools, const std::filesystem::path& archive,
                                          const std::string& table) {
    std::istringstream script(ToolText(tools, archive, {"--data-only", "--table=" + table}));
    std::vector<std::string> rows;
    bool inCopy = false;
    for (std::string line; std::getline(script, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!inCopy) {
            inCopy = line.rfind("COPY ", 0) == 0 && line.size() >= 12 && line.compare(line.size() - 12, 12, " FROM stdin;") == 0;
            continue;
        }
        if (line == "\\.") break;
        rows.push_back(line);
    }
    return rows;
}

void MarkServerDatabase(Connection& db, const std::string& mark) {
    TransactionGuard guard(db);
    db.Scalar("SELECT set_config('veltrano.database_mark', ?, true)", {mark});
    db.ExecuteScript(
        "DO $$BEGIN EXECUTE format('COMMENT ON DATABASE %I IS %L', current_database(),"
        " current_setting('veltrano.database_mark')); END$$");
    guard.Commit();
}

ToolResult RunToolAndWait(const ToolCall& call) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(call.program.c_str()));
    for (const std::string& a : call.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // An added variable replaces one of the same name: the first one found is the one read.
    auto replaced = [&call](std::string_view entry) {
        for (const std::string& e : call.environment) {
            const std::string_view name(e.data(), e.find('=') + 1);
            if (entry.substr(0, name.size()) == name) return true;
        }
        for (const std::string& name : call.unset) {
            if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=')
                return true;
        }
        return false;
    };
    std::vector<char*> envp;
    for (char** e = environ; e && *e; ++e) {
        if (!replaced(*e)) envp.push_back(*e);
    }
    for (const std::string& e : call.environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    ToolResult result;
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, call.program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(errorPipe[1]);
    if (rc != 0) {
        ::close(errorPipe[0]);
        result.errors = std::generic_category().message(rc);
        return result;
    }
    result.started = true;
    std::string errors;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(errorPipe[0], buffer, sizeof buffer);
        if (n > 0) {
            errors.append(buffer, static_cast<std::size_t>(n));
            if (errors.size() > 4 * kKeptErrorText) errors.erase(0, errors.size() - kKeptErrorText);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(errorPipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return result;
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = Trimmed(std::move(errors));
    return result;
}

std::string LibpqConnectionInfo(const DatabaseAddress& address) {
    auto quoted = [](const std::string& value) {
        std::string out = "'";
        for (char c : value) {
            if (c == '\'' || c == '\\') out += '\\';
            out += c;
        }
        return out + "'";
    };
    std::string info = "dbname=" + quoted(address.database);
    if (!address.host.empty()) info += " host=" + quoted(address.host);
    if (!address.port.empty()) info += " port=" + quoted(address.port);
    if (!address.user.empty())
        info += " user=" + quoted(ServerSignInRole(address.host, address.port, address.user, {}));
    // The tools sign in with the same protection as the program's own sessions.
    for (const auto& [key, value] : ServerTransportParameters(address.host, CurrentServerSessionSettings()))
        info += " " + key + "=" + quoted(value);
    return info;
}

void DumpServerDatabase(const ServerTools& tools, const DatabaseAddress& address, const std::filesystem::path& target) {
    if (address.database.empty()) throw Error(kErrCopyFailed, kDbSource, "The connection names no database to copy.");
    // Made private before the tool writes into it: the tool keeps the mode of
    // a file that is already there.
    CreatePrivateEmptyFile(target);
    const ToolLogin login(tools);
    const ToolCall call = login.For({tools.dumpProgram,
                                     {"--format=custom", "--no-password", "--file=" + target.string(),
                                      "--dbname=" + LibpqConnectionInfo(address)},
                                     {},
                                     {}});
    const ToolResult result = tools.run(call);
    if (!result.started || result.exitCode != 0) {
        std::error_code ec;
        std::filesystem::remove(target, ec);
        throw Error(kErrCopyFailed, kDbSource,
                    "The database '" + address.database + "' could not be dumped: " + ToolFailure(call, result));
    }
}

std::string ArchiveProblems(const ServerTools& tools, const std::filesystem::path& archive) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(archive, ec)) return "The file '" + archive.string() + "' does not exist.";
    // The table of contents, then every byte of every entry read back.
    for (auto arguments : {std::vector<std::string>{"--list", "--file=/dev/null", archive.string()},
                           std::vector<std::string>{"--file=/dev/null", archive.string()}}) {
        const ToolCall call{tools.restoreProgram, std::move(arguments), {}, {}};
        const ToolResult result = tools.run(call);
        if (!result.started || result.exitCode != 0) return ToolFailure(call, result);
    }
    return {};
}

void RestoreServerDatabase(const ServerTools& tools, const DatabaseAddress& address,
                           const std::filesystem::path& archive) {
    const ToolLogin login(tools);
    const ToolCall call = login.For({tools.restoreProgram,
                                     {"--single-transaction", "--clean", "--if-exists", "--exit-on-error",
                                      "--no-password", "--dbname=" + LibpqConnectionInfo(address), archive.string()},
                                     {},
                                     {}});
    const ToolResult result = tools.run(call);
    if (!result.started || result.exitCode != 0)
        throw Error(kErrEngine, kDbSource,
                    "The database '" + address.database + "' could not be restored: " + ToolFailure(call, result));
}

}  // namespace veltrano
