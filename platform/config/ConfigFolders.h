// Where the program keeps its settings and its data. The configuration folder
// stands in for the folder the original looked in for bare file names: the INI
// file and the registry file live there. The data folder holds the system
// database, company databases, reports, templates and backups unless the INI
// file names other places.
// Read next: IniFile.h and Registry.h, the two files kept in the configuration folder.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "common/Error.h"

namespace veltrano {


// $VELTRANO_HOME when set, else $XDG_CONFIG_HOME/veltrano, else
// ~/.config/veltrano. Empty and relative XDG values are ignored, as the XDG
// rules ask. Only resolves; touches nothing on disk.
std::filesystem::path ConfigFolderPath();
// $XDG_DATA_HOME/veltrano, else ~/.local/share/veltrano.
std::filesystem::path DataFolderPath();

// The same folders, created when missing: every folder created on the way gets
// mode 0700 (settings may name databases and servers). An existing folder is
// left as it is. Throws Error kErrFileAccess when the folder cannot be made.
std::filesystem::path ConfigFolder();
std::filesystem::path DataFolder();

// Creates `folder` and any missing parents with mode 0700; the shared worker of
// the two above. Throws Error kErrFileAccess on failure.
void EnsurePrivateFolder(const std::filesystem::path& folder);

// The data folder that the system database's path in KV2003.INI (PATHS
// VOSSYS) stands for: the path less its last 20 characters ("/Database/" and
// a ten-character file name), "" when shorter.
std::string DataFolderOfSystemDatabase(std::string_view vossysPath);

// What MakeFolderPrivate found and did.
enum class FolderPrivacy {
    Missing,      // nothing there, or not a folder: left alone
    Private,      // group and others had no permission: left alone
    MadePrivate,  // was open to others, now 0700
    Link,         // a symbolic link: never followed, left alone
    Failed,       // open to others, but could not be changed
};

// Gives `folder` mode 0700 when its group or others have any permission bit,
// and writes one line saying so to `log`. The folder is opened without
// following a symbolic link at its end, so a link planted there never makes
// this change some other folder: a link whose folder is open to others is only
// reported. A folder of another user, or one that cannot be changed, is
// reported and left. Never throws.
FolderPrivacy MakeFolderPrivate(const std::filesystem::path& folder, std::ostream& log) noexcept;

// MakeFolderPrivate on the configuration folder, the data folder and the data
// folder KV2003.INI names when that is another; run by each program at its
// start, since a folder made by hand or by an older version may be open to
// every user of the machine while holding the INI file, the server password
// file and the databases. A folder whose place cannot be found is skipped.
void MakeProgramFoldersPrivate(std::ostream& log) noexcept;

}  // namespace veltrano
