#include "platform/db/ServerArchive.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "common/Error.h"
#include "common/Numbers.h"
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

// How a tool signs in with the connection's password: a password line in an
// anonymous memory file (memfd), which has no name in any folder, so that no
// disk ever holds it, even for a moment or after a kill; the tool inherits
// its descriptor and libpq reads it through PGPASSFILE=/dev/fd/N. A pipe
// would do as well but libpq reads a password file only when it is a plain
// file of mode 0600, which a memory file is and a pipe is not; an
// environment variable can be read by other programs of the user and is
// inherited by whatever the tool starts. Our own PGPASSWORD, which libpq
// would read first, is kept from the tool. Without a password the tool reads
// the user's own password file.
class ToolLogin {
public:
    explicit ToolLogin(const ServerTools& tools) {
        if (tools.password.empty()) return;
        fd_ = ::memfd_create("veltrano-tool-login", MFD_CLOEXEC);
        const std::string line = AnyServerPasswordLine(tools.password);
        std::size_t done = 0;
        while (fd_ >= 0 && done < line.size()) {
            const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (fd_ < 0 || done != line.size() || ::fchmod(fd_, 0600) != 0) {
            const int error = errno;
            if (fd_ >= 0) ::close(fd_);
            fd_ = -1;
            throw Error(kErrFileAccess, kDbSource,
                        std::string("The password could not be handed to the server's tools: ") + std::strerror(error));
        }
    }
    ~ToolLogin() {
        if (fd_ >= 0) ::close(fd_);
    }
    ToolLogin(const ToolLogin&) = delete;
    ToolLogin& operator=(const ToolLogin&) = delete;
    // `call` with the sign-in added.
    ToolCall For(ToolCall call) const {
        if (fd_ < 0) return call;
        call.environment.push_back("PGPASSFILE=/dev/fd/" + std::to_string(fd_));
        call.unset.push_back("PGPASSWORD");
        call.inherited.push_back(fd_);
        return call;
    }

private:
    int fd_ = -1;
};

// The tool's words, or what to say when it had none.
std::string ToolFailure(const ToolCall& call, const ToolResult& result) {
    if (!result.started) return "The program '" + call.program + "' could not be started.";
    if (!result.errors.empty()) return result.errors;
    return "The program '" + call.program + "' ended with code " + std::to_string(result.exitCode) + ".";
}

// What the restore tool writes about `archive` with `options`, handed to
// `read` as a work file of the private folder under a name nobody knows
// beforehand (in a shared temporary folder another user could have put a
// link there first), removed again.
void WithToolFile(const ServerTools& tools, const std::filesystem::path& archive, std::vector<std::string> options,
                  const std::function<void(const std::filesystem::path& text)>& read) {
    const PrivateWorkFile work("veltrano-archive");
    options.push_back("--file=" + work.Path().string());
    options.push_back(archive.string());
    const ToolCall call{tools.restoreProgram, std::move(options), {}, {}, {}};
    const ToolResult result = tools.run(call);
    if (!result.started || result.exitCode != 0)
        throw Error(kErrEngine, kDbSource,
                    "The archive '" + archive.string() + "' cannot be read: " + ToolFailure(call, result));
    read(work.Path());
}

// The same text whole: only for what the tool writes of an archive's
// definitions and its list, never its data.
std::string ToolText(const ServerTools& tools, const std::filesystem::path& archive,
                     std::vector<std::string> options) {
    std::string text;
    WithToolFile(tools, archive, std::move(options), [&](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    });
    return text;
}

// The lines of a file one at a time, none held longer than a limit: a line
// past it is told as such and its rest is never read into memory.
class LineReader {
public:
    explicit LineReader(const std::filesystem::path& file) : in_(file, std::ios::binary) {}

    enum class Got { Line, End, TooLong };
    // The next line into `line`, its "\n" and a "\r" before it taken off.
    Got Next(std::string& line, std::size_t limit) {
        line.clear();
        bool any = false;
        for (;;) {
            if (at_ == size_ && !Fill()) return any ? Got::Line : Got::End;
            any = true;
            const char* start = buffer_ + at_;
            const void* end = std::memchr(start, '\n', size_ - at_);
            const std::size_t take = end ? static_cast<std::size_t>(static_cast<const char*>(end) - start) : size_ - at_;
            if (line.size() + take > limit) return Got::TooLong;
            line.append(start, take);
            at_ += take;
            if (end) {
                ++at_;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return Got::Line;
            }
        }
    }

private:
    bool Fill() {
        in_.read(buffer_, sizeof buffer_);
        size_ = static_cast<std::size_t>(in_.gcount());
        at_ = 0;
        return size_ > 0;
    }

    std::ifstream in_;
    char buffer_[64 * 1024];
    std::size_t size_ = 0;
    std::size_t at_ = 0;
};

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


// The identifier at `text[at]` as the server keeps it ("\"Par\"" gives
// "Par", "par" gives "par"), `at` moved past it; nothing when there is none.
std::optional<std::string> IdentifierAt(std::string_view text, std::size_t& at) {
    std::string name;
    if (at < text.size() && text[at] == '"') {
        for (std::size_t i = at + 1; i < text.size(); ++i) {
            if (text[i] != '"') {
                name += text[i];
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                name += '"';
                ++i;
            } else {
                at = i + 1;
                return name.empty() ? std::nullopt : std::optional<std::string>(name);
            }
        }
        return std::nullopt;
    }
    std::size_t i = at;
    while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= '0' && text[i] <= '9') ||
                               text[i] == '_' || text[i] == '$'))
        ++i;
    if (i == at) return std::nullopt;
    name.assign(text.substr(at, i - at));
    at = i;
    return name;
}

// "<schema>.<name>" at `text[at]`, `at` moved past it.
std::optional<std::pair<std::string, std::string>> QualifiedNameAt(std::string_view text, std::size_t& at) {
    const auto schema = IdentifierAt(text, at);
    if (!schema || at >= text.size() || text[at] != '.') return std::nullopt;
    ++at;
    const auto name = IdentifierAt(text, at);
    if (!name) return std::nullopt;
    return std::pair{*schema, *name};
}

// "public.<name>" at `text[at]`: the name; nothing for another schema's.
std::optional<std::string> PublicNameAt(std::string_view text, std::size_t& at) {
    const auto name = QualifiedNameAt(text, at);
    if (!name || name->first != "public") return std::nullopt;
    return name->second;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// What the restore tool writes around its statements for its own reader:
// comments, and the key that keeps the text from being read as commands of
// that reader, which differs from one run to the next.
bool ToolsOwnLine(std::string_view line) {
    return line.empty() || StartsWith(line, "--") || StartsWith(line, "\\restrict ") ||
           StartsWith(line, "\\unrestrict ");
}

// What the restore tool writes for the large objects an archive holds (a
// backup of an earlier build took those a desk had made): none is restored,
// the program keeps none, so they are passed over, never run.
bool LargeObjectLine(std::string_view line) {
    for (std::string_view start : {"SELECT pg_catalog.lo_create(", "SELECT pg_catalog.lo_open(",
                                   "SELECT pg_catalog.lowrite(", "SELECT pg_catalog.lo_close(",
                                   "SELECT pg_catalog.lo_unlink(", "ALTER LARGE OBJECT ", "BEGIN;", "COMMIT;"})
        if (StartsWith(line, start)) return true;
    return false;
}

// Why the data of `archive` is refused, in our words.
[[noreturn]] void Refused(const std::filesystem::path& archive, const std::string& why) {
    throw Error(kErrFileDamaged, kDbSource, "The archive '" + archive.string() + "' " + why + ".");
}

[[noreturn]] void OtherData(const std::filesystem::path& archive) {
    Refused(archive, "holds data other than the rows of its tables");
}

// "COPY public.<table> (<column>, ...) FROM stdin;"; another schema's table
// refuses the archive, naming it.
std::optional<ArchiveTable> CopyHeader(std::string_view line, const std::filesystem::path& archive) {
    constexpr std::string_view kCopy = "COPY ";
    constexpr std::string_view kFrom = ") FROM stdin;";
    if (!StartsWith(line, kCopy)) return std::nullopt;
    std::size_t at = kCopy.size();
    ArchiveTable table;
    const auto name = QualifiedNameAt(line, at);
    if (name && name->first != "public")
        Refused(archive, "holds rows of a table that is not the program's: " + name->first + "." + name->second);
    if (!name || line.substr(at, 2) != " (") return std::nullopt;
    table.table = name->second;
    at += 2;
    for (;;) {
        const auto column = IdentifierAt(line, at);
        if (!column) return std::nullopt;
        table.columns.push_back(*column);
        if (line.substr(at, 2) == ", ") {
            at += 2;
            continue;
        }
        if (line.substr(at) == kFrom) return table;
        return std::nullopt;
    }
}

// "SELECT pg_catalog.setval('public.<sequence>', <value>, <true|false>);"; a
// value no sequence can hold refuses the archive, naming the sequence.
std::optional<ArchiveSequenceValue> SequenceLine(std::string_view line, const std::filesystem::path& archive) {
    constexpr std::string_view kSetval = "SELECT pg_catalog.setval(";
    if (!StartsWith(line, kSetval)) return std::nullopt;
    const auto literal = SqlLiteralAt(line, kSetval.size());
    if (!literal) return std::nullopt;
    std::size_t at = 0;
    const auto name = PublicNameAt(*literal, at);
    if (!name || at != literal->size()) return std::nullopt;
    ArchiveSequenceValue value;
    value.sequence = *name;
    // The literal's own quotes doubled count twice in the line.
    std::size_t quotes = 0;
    for (char c : *literal) quotes += c == '\'' ? 1 : 0;
    at = kSetval.size() + literal->size() + quotes + 2;
    if (line.substr(at, 2) != ", ") return std::nullopt;
    at += 2;
    std::size_t end = at;
    if (end < line.size() && line[end] == '-') ++end;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    if (end == at || (line[at] == '-' && end == at + 1)) return std::nullopt;
    const auto number = ParseWholeNumber(line.substr(at, end - at));
    if (!number)
        Refused(archive, "sets the sequence public." + value.sequence + " to " +
                             std::string(line.substr(at, std::min<std::size_t>(end - at, 40))) +
                             ", more than a sequence can hold");
    value.value = *number;
    const std::string_view rest = line.substr(end);
    if (rest == ", true);") value.called = true;
    else if (rest != ", false);") return std::nullopt;
    return value;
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
    std::vector<std::string> rows;
    WithToolFile(tools, archive, {"--data-only", "--table=" + table}, [&](const std::filesystem::path& file) {
        LineReader reader(file);
        bool inCopy = false;
        for (std::string line;;) {
            const LineReader::Got got = reader.Next(line, kArchiveRowLimit);
            if (got == LineReader::Got::End) break;
            if (got == LineReader::Got::TooLong)
                Refused(archive, std::string("holds a row longer than ") + kArchiveRowLimitText);
            if (!inCopy) {
                inCopy = line.rfind("COPY ", 0) == 0 && line.size() >= 12 &&
                         line.compare(line.size() - 12, 12, " FROM stdin;") == 0;
                continue;
            }
            if (line == "\\.") break;
            rows.push_back(line);
        }
    });
    return rows;
}

std::vector<std::string> ArchiveEntries(const ServerTools& tools, const std::filesystem::path& archive) {
    // "<id>; <catalog> <object> <kind> <schema> <name> <owner>"
    std::istringstream listing(ToolText(tools, archive, {"--list"}));
    std::vector<std::string> entries;
    for (std::string line; std::getline(listing, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        std::size_t at = line.find("; ");
        for (int skip = 0; skip < 2 && at != std::string::npos; ++skip) at = line.find(' ', at + 2);
        const std::size_t owner = line.rfind(' ');
        if (at == std::string::npos || owner == std::string::npos || owner <= at) {
            entries.push_back(line);
            continue;
        }
        entries.push_back(line.substr(at + 1, owner - at - 1));
    }
    return entries;
}

std::vector<std::pair<std::string, std::string>> ArchiveDefinitions(const ServerTools& tools,
                                                                    const std::filesystem::path& archive) {
    std::istringstream script(ToolText(tools, archive, {"--schema-only"}));
    std::vector<std::pair<std::string, std::string>> definitions;
    constexpr std::string_view kName = "-- Name: ";
    for (std::string line; std::getline(script, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (StartsWith(line, kName)) {
            // "-- Name: <name>; Type: <kind>; Schema: <schema>; Owner: <owner>"
            const std::size_t type = line.find("; Type: ");
            const std::size_t schema = line.find("; Schema: ", type == std::string::npos ? 0 : type);
            const std::size_t owner = line.find("; Owner: ", schema == std::string::npos ? 0 : schema);
            if (type == std::string::npos || schema == std::string::npos || owner == std::string::npos) {
                definitions.emplace_back(line, "");
                continue;
            }
            definitions.emplace_back(line.substr(type + 8, schema - type - 8) + " " +
                                         line.substr(schema + 10, owner - schema - 10) + " " +
                                         line.substr(kName.size(), type - kName.size()),
                                     "");
            continue;
        }
        if (definitions.empty() || ToolsOwnLine(line)) continue;
        definitions.back().second += line + "\n";
    }
    return definitions;
}

void StreamArchiveData(const ServerTools& tools, const std::filesystem::path& archive,
                       const ArchiveDataReader& reader) {
    WithToolFile(tools, archive, {"--data-only"}, [&](const std::filesystem::path& file) {
        LineReader lines(file);
        std::optional<std::string> copying;
        for (std::string line;;) {
            const LineReader::Got got = lines.Next(line, kArchiveRowLimit);
            if (got == LineReader::Got::End) break;
            if (got == LineReader::Got::TooLong)
                Refused(archive, "holds a row" + (copying ? " of the table public." + *copying : std::string()) +
                                     " longer than " + kArchiveRowLimitText + ", more than any the program writes");
            if (copying) {
                if (line == "\\.") {
                    copying.reset();
                    if (reader.tableEnd) reader.tableEnd();
                } else if (reader.row) {
                    reader.row(line);
                }
                continue;
            }
            if (ToolsOwnLine(line) || LargeObjectLine(line) || StartsWith(line, "SET ") ||
                StartsWith(line, "SELECT pg_catalog.set_config("))
                continue;
            if (auto table = CopyHeader(line, archive)) {
                copying = table->table;
                if (reader.table) reader.table(*table);
            } else if (auto sequence = SequenceLine(line, archive)) {
                if (reader.sequence) reader.sequence(*sequence);
            } else {
                OtherData(archive);
            }
        }
        if (copying) OtherData(archive);
    });
}

ArchiveData ReadArchiveData(const ServerTools& tools, const std::filesystem::path& archive) {
    ArchiveData data;
    ArchiveDataReader reader;
    reader.table = [&](const ArchiveTable& table) { data.tables.push_back(table); };
    reader.row = [&](std::string_view row) { data.tables.back().rows.emplace_back(row); };
    reader.sequence = [&](const ArchiveSequenceValue& sequence) { data.sequences.push_back(sequence); };
    StreamArchiveData(tools, archive, reader);
    return data;
}

std::vector<std::optional<std::string>> CopyFields(std::string_view row) {
    std::vector<std::optional<std::string>> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = row.find('\t', start);
        const std::string_view raw = row.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (raw == "\\N") {
            fields.emplace_back();
        } else {
            std::string text;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] != '\\' || i + 1 == raw.size()) {
                    text += raw[i];
                    continue;
                }
                const char c = raw[++i];
                auto digit = [&](std::size_t at, int base) {
                    if (at >= raw.size()) return -1;
                    const char d = raw[at];
                    if (d >= '0' && d <= '7') return d - '0';
                    if (base == 16 && d >= '8' && d <= '9') return d - '0';
                    if (base == 16 && d >= 'a' && d <= 'f') return d - 'a' + 10;
                    if (base == 16 && d >= 'A' && d <= 'F') return d - 'A' + 10;
                    return -1;
                };
                switch (c) {
                    case 'b': text += '\b'; break;
                    case 'f': text += '\f'; break;
                    case 'n': text += '\n'; break;
                    case 'r': text += '\r'; break;
                    case 't': text += '\t'; break;
                    case 'v': text += '\v'; break;
                    case 'x': {
                        int value = 0, n = 0;
                        for (int d; n < 2 && (d = digit(i + 1, 16)) >= 0; ++n, ++i) value = value * 16 + d;
                        if (n == 0) text += 'x';
                        else text += static_cast<char>(value);
                        break;
                    }
                    default:
                        if (c >= '0' && c <= '7') {
                            int value = c - '0';
                            for (int n = 1, d; n < 3 && (d = digit(i + 1, 8)) >= 0; ++n, ++i) value = value * 8 + d;
                            text += static_cast<char>(value);
                        } else {
                            text += c;
                        }
                }
            }
            fields.emplace_back(std::move(text));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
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
    // Onto itself, the descriptor stays open across the exec (its
    // close-on-exec flag is cleared in the program only).
    for (int fd : call.inherited) posix_spawn_file_actions_adddup2(&actions, fd, fd);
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
    const std::string role =
        address.user.empty() ? std::string() : ServerSignInRole(address.host, address.port, address.user, {});
    if (!role.empty()) info += " user=" + quoted(role);
    // The tools' sessions are the role's own too, whatever the database
    // sets for its sessions (the dump as the administrator among them).
    info += " options=" + quoted(PinnedSessionOptions(role));
    // The tools sign in with the same protection as the program's own sessions.
    for (const auto& [key, value] : ServerTransportParameters(address.host, CurrentServerSessionSettings()))
        info += " " + key + "=" + quoted(value);
    return info;
}

namespace {

void Dump(const ServerTools& tools, const DatabaseAddress& address, const std::filesystem::path& target,
          bool schemaOnly) {
    if (address.database.empty()) throw Error(kErrCopyFailed, kDbSource, "The connection names no database to copy.");
    // Made private before the tool writes into it: the tool keeps the mode of
    // a file that is already there.
    CreatePrivateEmptyFile(target);
    const ToolLogin login(tools);
    std::vector<std::string> arguments{"--format=custom", "--no-password", "--file=" + target.string(),
                                       "--dbname=" + LibpqConnectionInfo(address)};
    if (schemaOnly) arguments.insert(arguments.begin(), "--schema-only");
    // Large objects are left out: the program keeps none, a restore takes
    // none back, and any desk may make them. The short form is the one every
    // version of the tool since large objects could be left out knows (the
    // long one was renamed).
    else arguments.insert(arguments.begin(), "-B");
    const ToolCall call = login.For({tools.dumpProgram, std::move(arguments), {}, {}, {}});
    const ToolResult result = tools.run(call);
    if (!result.started || result.exitCode != 0) {
        std::error_code ec;
        std::filesystem::remove(target, ec);
        throw Error(kErrCopyFailed, kDbSource,
                    "The database '" + address.database + "' could not be dumped: " + ToolFailure(call, result));
    }
}

}  // namespace

void DumpServerDatabase(const ServerTools& tools, const DatabaseAddress& address, const std::filesystem::path& target) {
    Dump(tools, address, target, false);
}

void DumpServerSchema(const ServerTools& tools, const DatabaseAddress& address, const std::filesystem::path& target) {
    Dump(tools, address, target, true);
}

std::string ArchiveProblems(const ServerTools& tools, const std::filesystem::path& archive) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(archive, ec)) return "The file '" + archive.string() + "' does not exist.";
    // The table of contents, then every byte of every entry read back.
    for (auto arguments : {std::vector<std::string>{"--list", "--file=/dev/null", archive.string()},
                           std::vector<std::string>{"--file=/dev/null", archive.string()}}) {
        const ToolCall call{tools.restoreProgram, std::move(arguments), {}, {}, {}};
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
                                     {},
                                     {}});
    const ToolResult result = tools.run(call);
    if (!result.started || result.exitCode != 0)
        throw Error(kErrEngine, kDbSource,
                    "The database '" + address.database + "' could not be restored: " + ToolFailure(call, result));
}

}  // namespace veltrano
