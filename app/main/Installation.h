// The first-run set-up of a machine: the configuration folder with KV2003.INI
// (PATHS VOSSYS, REPORT, EMPTY; GLOBAL SERVER), the data folder with the
// system database made from the schema (seed rows included) and the one
// administrator ADMIN at level 99, whose password is asked once in the
// terminal or read from a file for unattended installs (a file that others
// may read or write is refused). There is no built-in administrator password.
// VOSSYS in KV2003.INI is written last, after every other step has
// succeeded, and only it makes the machine count as set up: a set-up that
// fails or is cut short anywhere before leaves the machine not set up, and
// the next run completes it.
//
// The new-company wizard's templates go to <data>/Templates, on a set-up
// machine too: a template missing there is added, a comma-separated one
// already there is kept (it may have been edited), and a generated file (the
// server company script) is refreshed.
// Read next: data/schema/Schema.h, platform/config/IniFile.h.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace veltrano {

// The environment variable that names the administrator's password file.
inline constexpr const char* kAdminPasswordFileVariable = "VELTRANO_ADMIN_PASSWORD_FILE";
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
    std::string server = "localhost";
};

// True when KV2003.INI names the system database (PATHS VOSSYS).
bool IsInstalled();

// Brings the wizard's templates in `to` up to those in `from` (see above).
void InstallTemplates(const std::filesystem::path& from, const std::filesystem::path& to);

// Sets the machine up; 0 on success or when it already was, 1 after a
// failure (explained on `err`).
int Install(const InstallOptions& options, std::ostream& out, std::ostream& err);

}  // namespace veltrano
