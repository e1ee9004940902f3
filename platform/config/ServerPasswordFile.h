// The installation's server passwords: the password of the role the desks
// sign in with, kept outside the databases in `server.pgpass` in the
// configuration folder, mode 0600. The program ships none; the wizard asks it
// once and stores it here. The file has the format of PostgreSQL's own
// password file (lines "host:port:database:role:password", ':' and '\' in a
// field escaped with '\', '*' matching anything, '#' starting a comment), so
// an administrator can read it, and it can serve libpq as PGPASSFILE.
//
// The user's own libpq password file ($PGPASSFILE, else ~/.pgpass) is read
// by the same rules where the program needs a password in hand; connecting
// without one, libpq reads it itself.
//
// As libpq does, a file that is not a regular file or that its group or
// others may read or write is not used. A password is never logged or shown.
// Read next: data/system/ServerLogin.h (the connections that use it),
// PrivateFile.h (how the file is written).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

// Where a server login goes, as a connection string names it. An empty host
// ($PGHOST unset) or the default socket folder is the local server,
// "localhost" in a password file; another socket folder is named by its
// path, as libpq does; an empty port is $PGPORT, else 5432; an empty database matches only a
// line whose database is "*".
struct ServerLogin {
    std::string host;
    std::string port;
    std::string database;
    std::string role;
};

inline constexpr const char* kServerPasswordFileName = "server.pgpass";

// ConfigFolderPath() / "server.pgpass"; touches nothing.
std::filesystem::path ServerPasswordFilePath();
// $PGPASSFILE when set and not empty, else $HOME/.pgpass (empty when neither
// is set).
std::filesystem::path LibpqPasswordFilePath();

// The password of the first line of the password file `file` that matches
// `login`; nullopt when there is none, the file is missing or unreadable, or
// its mode lets others in.
std::optional<std::string> PasswordFromFile(const std::filesystem::path& file, const ServerLogin& login);

// The installation's password for `login` (the installation's file only).
std::optional<std::string> StoredServerPassword(const ServerLogin& login);
// The installation's file first, then the user's libpq password file.
std::optional<std::string> KnownServerPassword(const ServerLogin& login);

// The one line of a password file that gives `password` for every server,
// database and role, escaped by the rules above: the file a program started
// for one connection reads through PGPASSFILE. Raises Error kErrFileAccess
// for a password holding a line break or NUL, which no such file can hold.
std::string AnyServerPasswordLine(std::string_view password);

// Keeps `password` for the role on the server `login` names (any database),
// replacing the installation's line for that host, port and role, other lines
// kept. The configuration folder is made 0700 when missing; the file is
// rewritten atomically with mode 0600 under a lock, so two programs storing at
// once both end in it. Raises Error kErrFileAccess when it cannot be written,
// and refuses a password holding a line break or NUL, which the file cannot
// hold.
void StoreServerPassword(const ServerLogin& login, std::string_view password);

}  // namespace veltrano
