/*
 * Works out where the program's configuration and data folders lie, creates them closed to other
 * users, and closes existing ones that stand open. The path functions only compute a place from
 * the environment or the user's home; ConfigFolder and DataFolder also create it, and throw Error
 * when they cannot. MakeProgramFoldersPrivate gathers both places and the folder derived from the
 * INI file's VOSSYS entry, then hands each to MakeFolderPrivate, which reports through its result
 * and the log instead of throwing.
 */
#include "platform/config/ConfigFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/Error.h"
#include "platform/config/IniFile.h"

namespace veltrano {
namespace {

constexpr const char* kSource = "Veltrano.Config";

// An unset variable and an empty one both give an empty string, so callers need a single test.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// XDG variables count only when they hold an absolute path.
std::string XdgEnv(const char* name) {
    std::string value = Env(name);
    return (!value.empty() && value.front() == '/') ? value : std::string();
}

// HOME wins over the password database. getpwuid_r returns 0 with a null `found` when the user has
// no entry, hence both tests; pw_dir points into `buffer`, and the returned path copies it before
// the buffer goes.
std::filesystem::path HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    throw Error(kErrFileAccess, kSource, "The home folder of the current user is unknown.");
}

[[noreturn]] void Fail(const std::filesystem::path& folder, int error) {
    throw Error(kErrFileAccess, kSource,
                "Path/File access error: " + folder.string() + ": " + std::strerror(error));
}

// One bit of the six is enough to count as open: 0750 leaves 0050, while 0700 leaves 0.
constexpr mode_t kOpenToOthers = S_IRWXG | S_IRWXO;

// The mask drops the file type bits, so a folder's 040755 is shown as 0755.
std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Its callers are noexcept, so an exception escaping from the stream would end the program.
void WriteLine(std::ostream& log, const std::string& line) noexcept {
    try {
        log << line << std::endl;
    } catch (...) {
        // Nowhere left to write it; the folder's state is unchanged by that.
    }
}

}  // namespace

// Cuts the last 20 characters: a path of 32 keeps its first 12. One of 20 or fewer gives an empty
// result, which MakeProgramFoldersPrivate drops as not absolute.
std::string DataFolderOfSystemDatabase(std::string_view vossysPath) {
    if (vossysPath.size() < 20) return {};
    return std::string(vossysPath.substr(0, vossysPath.size() - 20));
}

FolderPrivacy MakeFolderPrivate(const std::filesystem::path& folder, std::ostream& log) noexcept {
    const std::string name = folder.string();
    // O_NOFOLLOW: the mode is read and changed on the folder itself, never on
    // whatever a link standing at its place points to.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because the calls below may overwrite errno before the message uses it.
        const int error = errno;
        struct stat link {};
        if (::lstat(folder.c_str(), &link) != 0) return FolderPrivacy::Missing;
        if (S_ISLNK(link.st_mode)) {
            // Here stat follows the link, just to decide whether to log a warning; the answer is
            // Link in either case.
            struct stat target {};
            if (::stat(folder.c_str(), &target) == 0 && S_ISDIR(target.st_mode) &&
                (target.st_mode & kOpenToOthers) != 0)
                WriteLine(log, "The folder " + name + " is a symbolic link to a folder open to other users (" +
                                   Octal(target.st_mode) + "); it was left as it is.");
            return FolderPrivacy::Link;
        }
        if (!S_ISDIR(link.st_mode)) return FolderPrivacy::Missing;
        // A folder its owner may not read, such as 0300, cannot be opened above but is already
        // private.
        if ((link.st_mode & kOpenToOthers) == 0) return FolderPrivacy::Private;
        WriteLine(log, "The folder " + name + " is open to other users (" + Octal(link.st_mode) +
                           ") but could not be made private: " + std::strerror(error) + ".");
        return FolderPrivacy::Failed;
    }
    struct stat info {};
    FolderPrivacy result = FolderPrivacy::Private;
    if (::fstat(fd, &info) != 0) {
        WriteLine(log, "The folder " + name + " could not be checked: " + std::strerror(errno) + ".");
        result = FolderPrivacy::Failed;
    } else if ((info.st_mode & kOpenToOthers) == 0) {
        // Ownership is tested before the change because root could otherwise alter another user's
        // folder.
        result = FolderPrivacy::Private;
    } else if (info.st_uid != ::geteuid()) {
        WriteLine(log, "The folder " + name + " is open to other users (" + Octal(info.st_mode) +
                           ") but belongs to another user; it was left as it is.");
        // Sets exactly 0700, so special bits go as well: 02755 becomes 0700. The log still shows
        // the old mode, read beforehand.
        result = FolderPrivacy::Failed;
    } else if (::fchmod(fd, S_IRWXU) != 0) {
        WriteLine(log, "The folder " + name + " is open to other users (" + Octal(info.st_mode) +
                           ") but could not be made private: " + std::strerror(errno) + ".");
        result = FolderPrivacy::Failed;
    } else {
        WriteLine(log, "The folder " + name + " was open to other users (" + Octal(info.st_mode) +
                           "); it is now 0700.");
        result = FolderPrivacy::MadePrivate;
    }
    ::close(fd);
    return result;
}

void MakeProgramFoldersPrivate(std::ostream& log) noexcept {
    std::vector<std::filesystem::path> folders;
    // Paths are compared in normal form, so /a/b/../c and /a/c are handled once. A relative path
    // would depend on the current folder and is skipped.
    auto add = [&folders](const std::filesystem::path& folder) {
        if (!folder.is_absolute()) return;
        const std::filesystem::path normal = folder.lexically_normal();
        for (const auto& known : folders)
            if (known.lexically_normal() == normal) return;
        folders.push_back(folder);
    };
    // These two compute paths without creating anything. Each has its own try, so that with
    // VELTRANO_HOME set but no home known, the configuration folder is still handled.
    for (auto place : {ConfigFolderPath, DataFolderPath}) {
        try {
            add(place());
        } catch (...) {
            // No home folder: there is no default place to look at.
        }
    }
    try {
        add(DataFolderOfSystemDatabase(ReadIniValue("PATHS", "VOSSYS")));
    } catch (...) {
        // An unreadable INI file: the program says so when it reads it.
    }
    for (const auto& folder : folders) MakeFolderPrivate(folder, log);
}

// VELTRANO_HOME is taken as it stands, whereas XDG_CONFIG_HOME=/x gives /x/veltrano.
std::filesystem::path ConfigFolderPath() {
    std::string own = Env("VELTRANO_HOME");
    if (!own.empty()) return own;
    std::string xdg = XdgEnv("XDG_CONFIG_HOME");
    if (!xdg.empty()) return std::filesystem::path(xdg) / "veltrano";
    return HomeFolder() / ".config" / "veltrano";
}

std::filesystem::path DataFolderPath() {
    std::string xdg = XdgEnv("XDG_DATA_HOME");
    if (!xdg.empty()) return std::filesystem::path(xdg) / "veltrano";
    return HomeFolder() / ".local" / "share" / "veltrano";
}

// Goes down the path one part at a time, so missing parents are created with 0700 too; folders
// already there keep their mode.
void EnsurePrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // Creating first and looking afterwards means a folder made meanwhile by another process
        // simply shows up as EEXIST.
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        int error = errno;
        struct stat info {};
        if (error == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        // When something other than a folder holds the name, "not a directory" explains more than
        // "file exists".
        Fail(partial, error == EEXIST ? ENOTDIR : error);
    }
}

std::filesystem::path ConfigFolder() {
    std::filesystem::path folder = ConfigFolderPath();
    EnsurePrivateFolder(folder);
    return folder;
}

std::filesystem::path DataFolder() {
    std::filesystem::path folder = DataFolderPath();
    EnsurePrivateFolder(folder);
    return folder;
}

}  // namespace veltrano
