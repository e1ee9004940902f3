#include "platform/config/PrivateFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

#include "common/Error.h"
#include "platform/config/ConfigFolders.h"

namespace veltrano {
namespace {

constexpr const char* kSource = "Veltrano.Config";

[[noreturn]] void Fail(const std::filesystem::path& file, int error) {
    throw Error(kErrFileAccess, kSource,
                "Path/File access error: " + file.string() + ": " + std::strerror(error));
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> WhyNoFileCanBeWrittenAt(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return "The folder " + folder.string() + " does not exist: choose a folder that does.";
    if (!S_ISDIR(st.st_mode))
        return folder.string() + " is a file, not a folder: choose a folder for the file.";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "This user may not write into the folder " + folder.string() + ": choose another folder.";
    if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return target.string() + " is a folder: give the file a name of its own.";
    return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail(file, errno);
    }
    std::string content;
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            Fail(file, error);
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view content) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600 by definition
    if (fd < 0) Fail(target, errno);
    if (!WriteAll(fd, content) || ::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(target, error);
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Fail(target, error);
    }
    // The rename is durable only once the folder entry is on disk.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::filesystem::path WorkFileOf(const std::filesystem::path& target) { return target.string() + ".part"; }

int CreateWorkFile(const std::filesystem::path& target) {
    const std::filesystem::path work = WorkFileOf(target);
    for (bool retried = false;; retried = true) {
        const int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // The umask may narrow the mode asked for; the file is exactly 0600.
            if (::fchmod(fd, 0600) != 0) {
                const int error = errno;
                ::close(fd);
                ::unlink(work.c_str());
                Fail(work, error);
            }
            return fd;
        }
        if (errno != EEXIST || retried) Fail(work, errno);
        struct stat st {};
        if (::lstat(work.c_str(), &st) != 0) {
            if (errno == ENOENT) continue;
            Fail(work, errno);
        }
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            throw Error(kErrFileAccess, kSource,
                        "Path/File access error: " + work.string() +
                            ": a link, a folder or another user's file has this name; remove it and try again.");
        }
        // Unlinking takes away the name only: had the file just been swapped
        // for a link, what the link points to would still be untouched.
        if (::unlink(work.c_str()) != 0 && errno != ENOENT) Fail(work, errno);
    }
}

namespace {

constexpr std::string_view kClaimPrefix = "veltrano-work-";
constexpr std::size_t kUniquePart = 6;  // mkstemp's XXXXXX

// This process's claim on its work files in `folder`: "veltrano-work-XXXXXX"
// there, its flock held (the descriptor open) until the process ends,
// however it ends. Its XXXXXX goes into every work file's name. A claim
// whose name has gone (its folder removed and made again) is made afresh.
std::string ClaimToken(const std::filesystem::path& folder) {
    struct Claim {
        int fd = -1;
        std::string name;
    };
    static std::mutex guard;
    static std::map<std::string, Claim> claims;
    // A child forked from here shares the lock of each claim with its
    // parent: what it makes after the fork is its own and claims its own.
    static const bool forkAware = [] {
        ::pthread_atfork([] { guard.lock(); }, [] { guard.unlock(); },
                         [] {
                             for (auto& [folder, claim] : claims) ::close(claim.fd);
                             claims.clear();
                             guard.unlock();
                         });
        return true;
    }();
    (void)forkAware;
    const std::lock_guard<std::mutex> lock(guard);
    const auto stands = [](const Claim& c) {
        struct stat held {}, named {};
        return ::fstat(c.fd, &held) == 0 && ::lstat(c.name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
               held.st_ino == named.st_ino;
    };
    Claim& claim = claims[folder.string()];
    if (claim.fd >= 0 && stands(claim)) return claim.name.substr(claim.name.size() - kUniquePart);
    if (claim.fd >= 0) ::close(claim.fd);
    claim = {};
    for (;;) {
        std::string name = (folder / (std::string(kClaimPrefix) + "XXXXXX")).string();
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) Fail(name, errno);
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            ::unlink(name.c_str());
            Fail(name, error);
        }
        // A sweep between the making and the locking took the name away:
        // this descriptor claims nothing then.
        claim = {fd, name};
        if (stands(claim)) return name.substr(name.size() - kUniquePart);
        ::close(fd);
        claim = {};
    }
}

bool KnownPrefix(std::string_view prefix) {
    for (std::string_view known : kWorkFilePrefixes)
        if (prefix == known) return true;
    return false;
}

// Whether a live process holds the claim `token` in `folder`.
bool ClaimHeld(const std::filesystem::path& folder, std::string_view token) {
    const std::filesystem::path claim = folder / (std::string(kClaimPrefix) + std::string(token));
    const int fd = ::open(claim.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    const bool held = rc != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Removes `file` when it is a plain file of this user.
void RemoveOwnFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(file.c_str());
}

}  // namespace

void RemoveAbandonedWorkFiles() noexcept {
    try {
        const std::filesystem::path folder = ConfigFolderPath();
        std::error_code ec;
        std::vector<std::string> names;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        std::vector<std::string> claims;
        for (const std::string& name : names) {
            if (name.rfind(kClaimPrefix, 0) == 0 && name.size() == kClaimPrefix.size() + kUniquePart) {
                claims.push_back(name.substr(kClaimPrefix.size()));
                continue;
            }
            // "<prefix>-<claim>-XXXXXX", or an earlier build's "<prefix>-XXXXXX".
            const std::size_t last = name.rfind('-');
            if (last == std::string::npos || name.size() - last - 1 != kUniquePart) continue;
            if (KnownPrefix(std::string_view(name).substr(0, last))) {
                RemoveOwnFile(folder / name);
                continue;
            }
            const std::size_t before = last > 0 ? name.rfind('-', last - 1) : std::string::npos;
            if (before == std::string::npos || last - before - 1 != kUniquePart) continue;
            if (!KnownPrefix(std::string_view(name).substr(0, before))) continue;
            if (!ClaimHeld(folder, std::string_view(name).substr(before + 1, kUniquePart))) RemoveOwnFile(folder / name);
        }
        // Its files gone first, a claim nobody holds goes last.
        for (const std::string& token : claims)
            if (!ClaimHeld(folder, token)) RemoveOwnFile(folder / (std::string(kClaimPrefix) + token));
    } catch (...) {
        // No folder to look in: nothing of ours lies there.
    }
}

PrivateWorkFile::PrivateWorkFile(std::string_view prefix, std::string_view content) {
    if (!KnownPrefix(prefix)) throw Error(kErrFileAccess, kSource, "Unknown work file prefix " + std::string(prefix) + ".");
    const std::filesystem::path folder = ConfigFolder();
    std::string name = (folder / (std::string(prefix) + "-" + ClaimToken(folder) + "-XXXXXX")).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) Fail(name, errno);
    path_ = name;
    // mkstemp's mode is 0600 already; the umask can only narrow it.
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.c_str());
        Fail(name, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.c_str());
        Fail(name, error);
    }
}

PrivateWorkFile::~PrivateWorkFile() { ::unlink(path_.c_str()); }

FileLock::FileLock(const std::filesystem::path& lockFile) {
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) Fail(lockFile, errno);
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        int error = errno;
        ::close(fd_);
        Fail(lockFile, error);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

}  // namespace veltrano
