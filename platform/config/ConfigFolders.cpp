#include "platform/config/ConfigFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/Error.h"

namespace veltrano {
namespace {

constexpr const char* kSource = "Veltrano.Config";

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// XDG variables count only when they hold an absolute path.
std::string XdgEnv(const char* name) {
    std::string value = Env(name);
    return (!value.empty() && value.front() == '/') ? value : std::string();
}

std::filesystem::path HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    throw Error(kErrPathAccess, kSource, "The home folder of the current user is unknown.");
}

[[noreturn]] void Fail(const std::filesystem::path& folder, int error) {
    throw Error(kErrPathAccess, kSource,
                "Path/File access error: " + folder.string() + ": " + std::strerror(error));
}

}  // namespace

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

void EnsurePrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        int error = errno;
        struct stat info {};
        if (error == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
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
