// Where the program keeps its settings and its data. The configuration folder
// stands in for the folder the original looked in for bare file names: the INI
// file and the registry file live there. The data folder holds the system
// database, company databases, reports, templates and backups unless the INI
// file names other places.
// Read next: IniFile.h and Registry.h, the two files kept in the configuration folder.
#pragma once

#include <filesystem>

namespace veltrano {

// Number of the Error raised when a folder cannot be created or is not a folder.
inline constexpr long kErrPathAccess = 75;

// $VELTRANO_HOME when set, else $XDG_CONFIG_HOME/veltrano, else
// ~/.config/veltrano. Empty and relative XDG values are ignored, as the XDG
// rules ask. Only resolves; touches nothing on disk.
std::filesystem::path ConfigFolderPath();
// $XDG_DATA_HOME/veltrano, else ~/.local/share/veltrano.
std::filesystem::path DataFolderPath();

// The same folders, created when missing: every folder created on the way gets
// mode 0700 (settings may name databases and servers). An existing folder is
// left as it is. Throws Error kErrPathAccess when the folder cannot be made.
std::filesystem::path ConfigFolder();
std::filesystem::path DataFolder();

// Creates `folder` and any missing parents with mode 0700; the shared worker of
// the two above. Throws Error kErrPathAccess on failure.
void EnsurePrivateFolder(const std::filesystem::path& folder);

}  // namespace veltrano
