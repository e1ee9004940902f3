// The settings registry: a tree of keys under two roots, the machine-wide
// HKEY_LOCAL_MACHINE and the per-user HKEY_CURRENT_USER, each key holding named
// text values. Screens remember their choices here (last user, print switches,
// entry defaults under SOFTWARE\VELTRANO). The calls keep the shape of the
// platform registry calls the program was written against, result codes
// included, so that the program's registry module stays a thin layer.
//
// Everything lives in ONE text file in the configuration folder. Keys are paths
// separated by "\" and compared without case, as are value names; value texts
// are kept exactly. Every change is re-applied to what is on disk at that
// moment, under a lock, and written atomically (mode 0600), so two running
// instances never undo each other's values. Reads see what is on disk; the
// file is parsed again only after it changed.
// Read next: ConfigFolders.h (where the file lives), PrivateFile.h (how it is written).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

using RegHandle = std::uint32_t;  // 0 stands for no key

inline constexpr RegHandle kHkeyCurrentUser = 0x80000001u;
inline constexpr RegHandle kHkeyLocalMachine = 0x80000002u;

inline constexpr long kRegSz = 1;  // the only value type: text

// Result codes, numbered as the platform numbered them.
inline constexpr long kRegSuccess = 0;
inline constexpr long kRegFileNotFound = 2;      // no such key or value
inline constexpr long kRegAccessDenied = 5;      // write through a read handle; key with sub-keys; a root
inline constexpr long kRegInvalidHandle = 6;
inline constexpr long kRegInvalidParameter = 87; // a name the file cannot carry
inline constexpr long kRegBadDatabase = 1009;    // the file is damaged: nothing is read from or written to it
inline constexpr long kRegIoFailed = 1016;       // the file could not be read or written
inline constexpr long kRegKeyDeleted = 1018;     // the key behind an open handle was deleted

enum class RegAccess { Read, ReadWrite };

class Registry {
public:
    inline static constexpr const char* kFileName = "registry.txt";

    // Works on `file`; nothing is read or created until the first call.
    explicit Registry(std::filesystem::path file);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // registry.txt in the configuration folder. The folder is created when
    // missing; Error kErrFileAccess when it cannot be.
    static std::filesystem::path DefaultFile();

    const std::filesystem::path& File() const noexcept { return file_; }

    // Opens `subKey` below `parent` (a root or an open handle); an empty subKey
    // opens `parent`'s own key again. On success `key` is a new handle, on
    // failure 0 (kRegFileNotFound when the key does not exist).
    long OpenKey(RegHandle parent, std::string_view subKey, RegHandle& key,
                 RegAccess access = RegAccess::Read);
    // Opens `subKey` for reading and writing, creating it and any missing keys
    // above it first.
    long CreateKey(RegHandle parent, std::string_view subKey, RegHandle& key);
    // The text of value `name` of the open key (an empty name is the key's
    // unnamed value). kRegFileNotFound when the value does not exist.
    long QueryValue(RegHandle key, std::string_view name, std::string& value);
    // Stores `value` exactly, as text. The handle must be open for writing.
    long SetValue(RegHandle key, std::string_view name, std::string_view value);
    long DeleteValue(RegHandle key, std::string_view name);
    // Deletes `subKey` below `parent`. A key that still has sub-keys stays
    // (kRegAccessDenied), a missing one is no error to worry about
    // (kRegFileNotFound); nothing changes in either case.
    long DeleteKey(RegHandle parent, std::string_view subKey);
    long CloseKey(RegHandle key);

    // Creates the key when missing, stores the value and closes the key.
    long SaveValue(RegHandle root, std::string_view subKey, std::string_view name, std::string_view value);

    struct Node;
    struct Tree;

private:
    struct OpenKeyEntry {
        int hive;                        // index of the root
        std::vector<std::string> path;   // key names below the root
        bool writable;
    };
    struct Signature;

    // Resolves parent + subKey to a root and a path; false when parent is not a
    // root or open handle, or the names cannot be carried.
    long Resolve(RegHandle parent, std::string_view subKey, int& hive, std::vector<std::string>& path) const;
    // The tree as on disk now, re-parsed only when the file changed.
    long Current(std::shared_ptr<const Tree>& tree);
    // Applies `change` to the tree freshly read under the write lock; writes
    // the file only when `change` reports that it changed something.
    template <typename Change>
    long Modify(Change&& change);
    RegHandle NewHandle(OpenKeyEntry entry);
    int LockDescriptor();

    std::filesystem::path file_;
    std::filesystem::path lockFile_;
    mutable std::mutex mutex_;
    int lockFd_ = -1;
    std::shared_ptr<const Tree> cache_;
    std::unique_ptr<Signature> cacheSignature_;
    std::map<RegHandle, OpenKeyEntry> handles_;
    RegHandle nextHandle_ = 1;
};

}  // namespace veltrano
