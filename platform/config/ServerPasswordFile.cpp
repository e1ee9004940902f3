/*
 * Looks up and stores server passwords in files of libpq's password file format. A lookup brings
 * the login into the form such files use, reads the file only if it is private, and returns the
 * fifth field of the first matching line. Storing uses the same normalised host and port and the
 * same line parser to find the entry to replace, then rewrites the file under a lock. Escaped and
 * Fields must stay inverse to each other, or a stored password would come back altered.
 */
#include "platform/config/ServerPasswordFile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "common/Error.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/PrivateFile.h"

namespace veltrano {

namespace {

constexpr const char* kSource = "Veltrano.Config";

// An unset variable and an empty one both give an empty string, so callers treat them alike.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The socket folder libpq goes to when no host is named (Debian's build).
constexpr const char* kDefaultSocketFolder = "/var/run/postgresql";

// The host and port as a password file names them (libpq's own rules: the
// default socket folder is "localhost", any other folder its own path).
ServerLogin Normalised(ServerLogin login) {
    if (login.host.empty()) login.host = Environment("PGHOST");
    // Runs after PGHOST was applied, so a default socket folder named there also becomes
    // "localhost", while a folder such as /tmp stays as it is.
    if (login.host.empty() || login.host == kDefaultSocketFolder) login.host = "localhost";
    if (login.port.empty()) login.port = Environment("PGPORT");
    if (login.port.empty()) login.port = "5432";
    return login;
}

// One line cut at its unescaped ':' into fields, each unescaped; the fifth
// field, the password, runs to the end of the line. Fewer than five: none.
std::optional<std::vector<std::string>> Fields(std::string_view line) {
    // Starts with one empty field, so four separators make five fields, and an empty field between
    // two colons is kept.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // The character after a backslash is taken literally, whatever it is; a backslash ending
        // the line stands for itself.
        if (c == '\\' && i + 1 < line.size()) {
            fields.back() += line[++i];
        } else if (c == ':' && fields.size() < 5) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (fields.size() < 5) return std::nullopt;
    return fields;
}

// The wildcard counts on the file's side only; otherwise the comparison is exact, letter case
// included.
bool Matches(const std::string& field, const std::string& value) { return field == "*" || field == value; }

std::string Escaped(std::string_view value) {
    std::string out;
    for (char c : value) {
        // The two characters Fields treats specially: a:b\c becomes a\:b\\c.
        if (c == ':' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// A final line break adds no empty line, but blank lines in between are returned, so that a
// rewrite can keep them.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void RefuseLineBreaks(std::string_view password) {
    // The length 3 is given explicitly, because the set contains a NUL that would otherwise end
    // the literal early.
    if (password.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos)
        throw Error(kErrFileAccess, kSource, "A server password may not hold a line break.");
}

// A file others can read may have been read: libpq will not use it either.
bool PrivateRegularFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    // Mode 0600 passes and 0640 does not. stat follows symbolic links, so the target's type and
    // mode count.
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::filesystem::path ServerPasswordFilePath() { return ConfigFolderPath() / kServerPasswordFileName; }

std::filesystem::path LibpqPasswordFilePath() {
    if (std::string file = Environment("PGPASSFILE"); !file.empty()) return file;
    if (std::string home = Environment("HOME"); !home.empty()) return std::filesystem::path(home) / ".pgpass";
    // PasswordFromFile takes the empty path as "no file" and returns nullopt.
    return {};
}

// Every failure to use the file ends as nullopt, so a caller cannot tell a missing file from one
// without a matching line. The first match wins, so specific lines must stand above wildcard ones.
std::optional<std::string> PasswordFromFile(const std::filesystem::path& file, const ServerLogin& login) {
    if (file.empty() || !PrivateRegularFile(file)) return std::nullopt;
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(file);
    } catch (const Error&) {
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    const ServerLogin key = Normalised(login);
    const std::string database = key.database.empty() ? std::string("*") : key.database;
    for (const std::string& line : Lines(*text)) {
        if (line.empty() || line.front() == '#') continue;
        const auto fields = Fields(line);
        // A line with fewer than five fields is skipped and does not spoil the rest of the file.
        if (!fields) continue;
        const auto& f = *fields;
        if (Matches(f[0], key.host) && Matches(f[1], key.port) && Matches(f[2], database) && Matches(f[3], key.role))
            return f[4];
    }
    return std::nullopt;
}

std::optional<std::string> StoredServerPassword(const ServerLogin& login) {
    return PasswordFromFile(ServerPasswordFilePath(), login);
}

std::optional<std::string> KnownServerPassword(const ServerLogin& login) {
    // A stored password that is empty still counts as found, and the user's own file is then not
    // consulted.
    if (auto stored = StoredServerPassword(login)) return stored;
    return PasswordFromFile(LibpqPasswordFilePath(), login);
}

std::string AnyServerPasswordLine(std::string_view password) {
    RefuseLineBreaks(password);
    return "*:*:*:*:" + Escaped(password) + "\n";
}

void StoreServerPassword(const ServerLogin& login, std::string_view password) {
    // Checked before anything is created or locked, so a refused password leaves the disk
    // untouched.
    RefuseLineBreaks(password);
    const ServerLogin key = Normalised(login);
    const std::filesystem::path folder = ConfigFolder();
    const std::filesystem::path file = folder / kServerPasswordFileName;
    // Held from here to the end of the function, covering both the read and the write; without it,
    // two programs could each start from the same old text and one entry would be lost.
    FileLock lock(folder / (std::string(kServerPasswordFileName) + ".lock"));
    const std::string entry =
        Escaped(key.host) + ":" + Escaped(key.port) + ":*:" + Escaped(key.role) + ":" + Escaped(password);
    std::string text;
    bool replaced = false;
    if (const auto old = ReadWholeFile(file)) {
        for (const std::string& line : Lines(*old)) {
            // Blank, comment and malformed lines yield no fields, so they never count as the same
            // entry and are copied through.
            const auto fields = line.empty() || line.front() == '#' ? std::nullopt : Fields(line);
            // Compared exactly instead of through Matches, so a general line with "*" as host is
            // not overwritten by the entry for localhost.
            const bool same = fields && (*fields)[0] == key.host && (*fields)[1] == key.port &&
                              (*fields)[2] == "*" && (*fields)[3] == key.role;
            // The first matching line is replaced where it stands and later duplicates are
            // dropped, leaving one entry for this host, port and role.
            if (same && replaced) continue;
            text += (same ? entry : line) + "\n";
            replaced = replaced || same;
        }
    }
    // A new entry goes to the end, so an earlier line that also matches this login still wins in a
    // lookup.
    if (!replaced) text += entry + "\n";
    WriteFileAtomically(file, text);
}

}  // namespace veltrano
