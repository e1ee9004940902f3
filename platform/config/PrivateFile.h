// File helpers shared by the INI and registry writers: whole-file reads, a
// writer that replaces a file atomically with mode 0600, and an exclusive lock
// held on a side file so that two running instances take turns at writing.
// The report writers take their "<target>.part" work files from here too.
// Read next: IniFile.h and Registry.h, the two users.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/Error.h"

namespace veltrano {


// The whole file, or nullopt when it does not exist. Throws Error
// kErrFileAccess for any other failure (a file that exists but cannot be read
// must not look like an empty one).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Replaces `target` with `content`: a temporary file in the same folder is
// written, flushed to disk and renamed over the target, then the folder is
// flushed, so a crash leaves either the old or the new file, never a torn one.
// The file gets mode 0600. Throws Error kErrFileAccess; the target is then
// unchanged and the temporary file removed.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

// Why no file can be written at `target`, in words a clerk can act on (its
// folder is missing, is a file, may not be written into, or the name is a
// folder); none when nothing stands in the way that can be seen beforehand.
std::optional<std::string> WhyNoFileCanBeWrittenAt(const std::filesystem::path& target);

// The work file of `target`: "<target>.part" beside it, which a writer fills
// and then renames over the target, so that a failed write never leaves half
// a file where a reader expects a whole one.
std::filesystem::path WorkFileOf(const std::filesystem::path& target);

// Creates the work file of `target` for writing, mode 0600, with
// O_CREAT|O_EXCL|O_NOFOLLOW, and returns its descriptor (close-on-exec), which
// the caller closes. Whatever already bears that name is never followed,
// truncated or written to: a regular file of this user (the work file of a
// run that died) is removed first; a link, a folder or another user's file
// fails. Throws Error kErrFileAccess naming the work file and why.
int CreateWorkFile(const std::filesystem::path& target);

// A work file of this program alone, for what another program is handed by
// name (a listing it writes, a copy it reads): created with mode 0600 under
// a name nobody can guess beforehand ("<prefix>-<claim>-XXXXXX", mkstemp's),
// in the configuration folder, which is made 0700 when missing, so no other
// user can plant, read or swap it; removed when the object goes, whether the
// work succeeded or not. Never for a secret: a program killed meanwhile
// leaves its work files until the next sweep (RemoveAbandonedWorkFiles).
// `prefix` is one of kWorkFilePrefixes. Throws Error kErrFileAccess when it
// cannot be made or filled, leaving nothing behind.
//
// <claim> names the making process's claim, "veltrano-work-<claim>" in the
// same folder, on which the process holds an flock for as long as it lives.
class PrivateWorkFile {
public:
    explicit PrivateWorkFile(std::string_view prefix, std::string_view content = {});
    ~PrivateWorkFile();
    PrivateWorkFile(const PrivateWorkFile&) = delete;
    PrivateWorkFile& operator=(const PrivateWorkFile&) = delete;

    const std::filesystem::path& Path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

// The names PrivateWorkFile makes its files under ("veltrano-tool-login" only
// from earlier builds, which wrote the administrator's password there).
inline constexpr std::string_view kWorkFilePrefixes[] = {"veltrano-archive", "veltrano-restore",
                                                         "veltrano-reference", "veltrano-tool-login"};

// Removes from the configuration folder every work file of ours that no
// live process holds: those whose claim no process holds any more (a
// program killed during its work), the names earlier builds made without a
// claim, and the claims themselves. A running program's files, this one's
// among them, stay. Every start of a program and every restore sweeps first.
// Raises nothing: what cannot be removed stays for the next sweep.
void RemoveAbandonedWorkFiles() noexcept;

// An exclusive flock on `lockFile` (created with mode 0600 when missing),
// released by the destructor. Locks taken through different objects exclude
// each other even inside one process. Throws Error kErrFileAccess when the lock
// file cannot be opened.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    int Descriptor() const noexcept { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace veltrano
