// A disk of a few megabytes for one test, which the test fills to leave as
// little room as it wants: a tmpfs mounted on a fresh folder, in a mount
// namespace of the test's thread alone, so that no other process sees it and
// none outlives the test, whatever becomes of it. Mounting takes root (the
// suite runs as root in CI); without it the test fails, saying so.
// Read next: platform/db/SqliteEngine.cpp (what a full disk becomes).
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrano::test {

class SmallDisk {
public:
    explicit SmallDisk(std::uint64_t bytes) {
        char pattern[] = "/tmp/veltrano-disk-XXXXXX";
        if (!::mkdtemp(pattern)) {
            ADD_FAILURE() << "no folder for the small disk: " << std::strerror(errno);
            return;
        }
        folder_ = pattern;
        // Mounts made from here on are this thread's, and go with it.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            ADD_FAILURE() << "a small disk is a tmpfs of the test's own, which takes root to mount: "
                          << std::strerror(errno);
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            ADD_FAILURE() << "cannot mount a tmpfs on " << folder_ << ": " << std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Folder() const { return folder_; }

    // The room left, in bytes.
    std::uint64_t Room() const {
        struct statvfs s {};
        if (::statvfs(folder_.c_str(), &s) != 0) return 0;
        return static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize;
    }

    // Fills the disk with a file of its own until `left` bytes are free (a
    // whole number of the disk's 4 KB pages), the file of an earlier fill
    // removed first; returns the room then left.
    std::uint64_t LeaveRoom(std::uint64_t left) {
        Empty();
        const std::uint64_t room = Room();
        if (room < left) return room;
        const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return Room();
        const std::vector<char> block(65536, 'x');
        for (std::uint64_t toWrite = room - left; toWrite > 0;) {
            const ssize_t n = ::write(fd, block.data(), std::min<std::uint64_t>(toWrite, block.size()));
            if (n <= 0) break;
            toWrite -= static_cast<std::uint64_t>(n);
        }
        ::close(fd);
        return Room();
    }

    // Takes the filling out again.
    void Empty() {
        std::error_code ignored;
        std::filesystem::remove(Filler(), ignored);
    }

private:
    std::string Filler() const { return folder_ + "/filling"; }

    std::string folder_;
    bool mounted_ = false;
};

}  // namespace veltrano::test
