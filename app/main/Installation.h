// The first-run set-up of a machine: the configuration folder with KV2003.INI
// (PATHS VOSSYS, REPORT, EMPTY; GLOBAL SERVER), the data folder, and the
// system database, made from the schema (seed rows included) with the one
// administrator ADMIN at level 99, whose password is asked once or read from
// a file for unattended installs (a file that others may read or write is
// refused). There is no built-in administrator password.
//
// Three ways to set a desk up, asked through the installed Prompt (the
// terminal's for `veltrano --install`, TerminalPrompt.h) or chosen by the
// options below:
// - this desk alone: the system database is a file in the data folder (the
//   default, and what a set-up without a terminal and without a server
//   option makes);
// - a new server installation: the administrator role of the PostgreSQL
//   server (its password used for this one run and never kept) makes the
//   role the desks sign in with when it is missing (an existing one is never
//   changed: its own password must sign in) and the shared system database
//   owned by that role, filled as the role exactly as the file is filled;
// - joining a server installation: the role's password signs in to the
//   shared system database, which must be ours; no ADMIN password is asked,
//   the users are the installation's.
// A server desk keeps the role's password in server.pgpass (0600) and the
// rest in KV2003.INI: SERVER, ServerPort, ServerLogin, ServerAdminRole,
// SystemDatabase (GLOBAL).
//
// VOSSYS in KV2003.INI is written last, after every other step has
// succeeded, and only it makes the machine count as set up: a set-up that
// fails or is cut short anywhere before leaves the machine not set up, and
// the next run completes it. A server set-up that fails drops what it made
// on the server (the database; the role only when it made it).
//
// The new-company wizard's templates go to <data>/Templates, on a set-up
// machine too: a template missing there is added, a comma-separated one
// already there is kept (it may have been edited), and a generated file (the
// server company script) is refreshed. The user manual goes to
// <data>/USER MANUAL.PDF the same way as a generated file.
// Read next: data/system/ServerAdministration.h, data/schema/Schema.h,
// platform/config/IniFile.h.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace veltrano {

class Connection;

// The environment variable that names the administrator's password file.
inline constexpr const char* kAdminPasswordFileVariable = "VELTRANO_ADMIN_PASSWORD_FILE";
// The same for the server administrator role's password and the desks' role
// password of a server installation.
inline constexpr const char* kServerAdminPasswordFileVariable = "VELTRANO_SERVER_ADMIN_PASSWORD_FILE";
inline constexpr const char* kRolePasswordFileVariable = "VELTRANO_ROLE_PASSWORD_FILE";
// The title of the set-up's questions.
inline constexpr const char* kSetupTitle = "VELTRANO Set-up";

// What the desk's set-up makes.
enum class SetupKind { Ask, DeskAlone, NewServerInstallation, JoinServerInstallation };
// The system database below the data folder; 20 characters with its leading
// "/", so that the root path (the VOSSYS path less 20 characters) is the data folder.
inline constexpr const char* kSystemDatabaseRelative = "Database/system.sdb";

struct InstallOptions {
    // The administrator's password file (its first line; readable and
    // writable by its owner only); when unset, the environment variable
    // above; when that is unset too, the terminal.
    std::optional<std::filesystem::path> adminPasswordFile;
    // Copied into the data folder when given: the report definitions and the
    // empty company template.
    std::optional<std::filesystem::path> reportsFrom;
    std::optional<std::filesystem::path> templateFrom;
    // The wizard's templates, copied as the header tells.
    std::optional<std::filesystem::path> templatesFrom;
    // The user manual (USER MANUAL.PDF), put into the data folder on every
    // run, a set-up machine too, whenever it differs from the one there.
    std::optional<std::filesystem::path> manualFrom;
    std::string server = "localhost";  // GLOBAL/SERVER of a desk alone

    // Ask: a server option chooses a server installation (--join joins one);
    // without one the person is asked, and without a terminal the desk is
    // set up alone. Each server value left empty is asked, its default shown.
    SetupKind kind = SetupKind::Ask;
    std::string serverHost;      // a host name or a socket folder
    std::string serverPort;      // default 5432
    std::string adminRole;       // default "postgres"
    std::string role;            // the desks' role, default "qv"
    std::string systemDatabase;  // default veltrano_system
    // First lines of files readable by their owner only; unset: the
    // environment variables above; unset too: asked (hidden).
    std::optional<std::filesystem::path> serverAdminPasswordFile;
    std::optional<std::filesystem::path> rolePasswordFile;
};

// The first line of the password file `file`, which must be a plain file of
// this user that nobody else may read or write. Raises Error kErrFileAccess,
// naming the file, otherwise; the set-up and the program's --login both read
// their passwords through it.
std::string FirstLineOfPrivateFile(const std::filesystem::path& file);

// True when KV2003.INI names the system database (PATHS VOSSYS).
bool IsInstalled();

// Brings the wizard's templates in `to` up to those in `from` (see above).
void InstallTemplates(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes a new system database on `system`, file or server: the schema, ADMIN
// at level 99 with `adminPassword` (hashed) and the administrators' group,
// whose rights in the companies he makes mean the security switch never
// locks him out. Raises on failure.
void FillSystemDatabase(const std::shared_ptr<Connection>& system, const std::string& adminPassword);

// Puts the manual `from` at `to` unless the same one is there already.
void InstallManual(const std::filesystem::path& from, const std::filesystem::path& to);

// Sets the machine up; 0 on success or when it already was, 1 after a
// failure (explained on `err`).
int Install(const InstallOptions& options, std::ostream& out, std::ostream& err);

}  // namespace veltrano
