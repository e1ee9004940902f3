/*
 * Keeps a tree of named text values in one text file and serves it through handle-based calls that
 * return result codes. A read turns the handle into a root and a path, refreshes the cached tree
 * when the file's signature differs, and looks the node up. A change takes the lock file, parses
 * the file afresh, applies a lambda to that tree, writes the result and bumps the write counter.
 * Handles hold paths instead of node pointers, because a refresh or a write replaces the whole
 * tree. The mutex guards the handles, the cache and the lock descriptor between threads; the lock
 * file orders writers in different processes.
 */
#include "platform/config/Registry.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/PrivateFile.h"

namespace veltrano {

// One key: its name as first written, values and sub-keys by lower-case name.
struct Registry::Node {
    std::string name;
    std::map<std::string, std::pair<std::string, std::string>> values;  // lower name -> (name, text)
    // Children sit behind unique_ptr because Node is still incomplete here.
    std::map<std::string, std::unique_ptr<Node>> children;
};

// Index 0 is the machine root and 1 the user root; kRootNames and RootIndex must keep the same
// order, or values would be filed under the wrong root.
struct Registry::Tree {
    Node roots[2];
};

// What identifies one state of the file: the write counter kept in the lock
// file (bumped by every writer, so a rewrite is noticed even when the new file
// happens to reuse the old one's inode, size and coarse timestamps) and the
// file's own identity, which catches edits made by hand.
struct Registry::Signature {
    std::uint64_t writes = 0;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    // The status-change time also moves when only the mode or owner changes, which costs a re-read
    // but never hides an edit.
    timespec changed{};

    bool operator==(const Signature& o) const {
        return writes == o.writes && exists == o.exists && device == o.device && inode == o.inode &&
               size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

namespace {

using Node = Registry::Node;
using Tree = Registry::Tree;

constexpr const char* kRootNames[2] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"};

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
// pass for a control character.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// Key names are split at "\"; empty pieces (doubled, leading or trailing
// separators) are skipped. Control characters cannot stand in a key name.
bool SplitPath(std::string_view text, std::vector<std::string>& parts) {
    // Pieces are appended to what parts already holds; Resolve relies on this to extend an open
    // key's path. After a false return, parts may hold the pieces found before the bad one.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        for (char c : part)
            if (IsControl(c)) return false;
        if (!part.empty()) parts.emplace_back(part);
        // Steps past the separator. After the last piece end equals the size, so start becomes
        // size + 1 and the loop stops, for an empty text after one round.
        start = end + 1;
    }
    return true;
}

// Walks down one level per name, comparing in lower case. An empty path gives the root itself. The
// pointer lives only as long as the tree it points into.
const Node* FindNode(const Node& root, const std::vector<std::string>& path) {
    const Node* node = &root;
    for (const std::string& part : path) {
        auto it = node->children.find(ToLowerAscii(part));
        if (it == node->children.end()) return nullptr;
        node = it->second.get();
    }
    return node;
}

Node* FindNode(Node& root, const std::vector<std::string>& path) {
    // Casting const away is allowed because the caller passed a non-const root, so the nodes below
    // it can be changed.
    return const_cast<Node*>(FindNode(static_cast<const Node&>(root), path));
}

// Returns the node and whether anything had to be created.
Node* MakeNode(Node& root, const std::vector<std::string>& path, bool& created) {
    Node* node = &root;
    for (const std::string& part : path) {
        // operator[] puts an empty slot in the map when the name is new, and the null check below
        // tells that case from an existing key.
        auto& slot = node->children[ToLowerAscii(part)];
        if (!slot) {
            slot = std::make_unique<Node>();
            slot->name = part;
            // Only ever set to true, so the caller must start it at false. Modify uses it to
            // decide whether the file needs writing.
            created = true;
        }
        node = slot.get();
    }
    return node;
}

// ---- the file format ----------------------------------------------------
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\VELTRANO\Default]
//   "Last User"="ADMIN"
//
// Every key has a header line, values follow their key. Names and texts stand
// in double quotes with \\ \" \n \r \t and \xHH escapes, so any text (equals
// signs, quotes, line breaks) round-trips.

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.push_back('"');
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Other control bytes become two hex digits, so an entry stays on one line of the
                // file. Byte 0x1B gives high half 1 and low half 11, written as \x1B.
                if (IsControl(c)) {
                    unsigned char u = static_cast<unsigned char>(c);
                    out += "\\x";
                    out.push_back(kHex[u >> 4]);
                    out.push_back(kHex[u & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// Takes both letter cases, though AppendQuoted writes upper case, so files edited by hand parse
// too; -1 marks a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads a quoted text starting at line[pos] (the opening quote); pos ends after
// the closing quote. nullopt when the text is not well formed.
std::optional<std::string> ReadQuoted(std::string_view line, std::size_t& pos) {
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    std::string text;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return text;
        }
        if (c != '\\') {
            text.push_back(c);
            continue;
        }
        // A backslash as the last character of the line escapes nothing, so the text is malformed.
        if (++pos >= line.size()) return std::nullopt;
        switch (line[pos]) {
            case '\\': text.push_back('\\'); break;
            case '"': text.push_back('"'); break;
            case 'n': text.push_back('\n'); break;
            case 'r': text.push_back('\r'); break;
            case 't': text.push_back('\t'); break;
            case 'x': {
                // pos stands on the x here and both digits must lie inside the line: with x at
                // index 7 the line needs at least 10 characters.
                if (pos + 2 >= line.size()) return std::nullopt;
                int high = HexDigit(line[pos + 1]), low = HexDigit(line[pos + 2]);
                if (high < 0 || low < 0) return std::nullopt;
                // For \x1B this is 1 * 16 + 11 = 27, the byte AppendQuoted started from.
                text.push_back(static_cast<char>(high * 16 + low));
                // Leaves pos on the second digit; the loop's own ++pos then moves to the next
                // character.
                pos += 2;
                break;
            }
            default: return std::nullopt;
        }
    }
    // The line ended before a closing quote.
    return std::nullopt;
}

// Fills tree line by line and gives up at the first malformed line. Callers then drop the partial
// tree and return kRegBadDatabase, so Modify never overwrites a damaged file with the half that
// could be read. Empty content is valid and leaves two empty roots.
bool Parse(std::string_view content, Tree& tree) {
    Node* current = nullptr;
    while (!content.empty()) {
        std::size_t end = content.find('\n');
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(0, end);
        // The min covers a last line without a line break, where end + 1 would be one past the
        // content and remove_prefix would be undefined.
        content.remove_prefix(std::min(end + 1, content.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == ';') continue;

        if (line.front() == '[') {
            // The size check keeps a lone "[" from making size - 2 wrap around.
            if (line.size() < 2 || line.back() != ']') return false;
            std::vector<std::string> parts;
            if (!SplitPath(line.substr(1, line.size() - 2), parts) || parts.empty()) return false;
            int root = -1;
            for (int i = 0; i < 2; ++i)
                if (EqualsNoCase(parts.front(), kRootNames[i])) root = i;
            if (root < 0) return false;
            // What remains is the path below the root. A header naming just the root leaves it
            // empty, and current becomes the root node.
            parts.erase(parts.begin());
            bool created = false;
            current = MakeNode(tree.roots[root], parts, created);
            continue;
        }

        std::size_t pos = 0;
        std::optional<std::string> name = ReadQuoted(line, pos);
        // A value line before any key header has no key to belong to and counts as damage.
        if (!current || !name || pos >= line.size() || line[pos] != '=') return false;
        ++pos;
        std::optional<std::string> text = ReadQuoted(line, pos);
        // Nothing may follow the closing quote, not even a space.
        if (!text || pos != line.size()) return false;
        // Must be computed before the next line moves the name away.
        std::string lower = ToLowerAscii(*name);
        // When a name occurs twice under a key, the later line wins, spelling included.
        current->values[lower] = {std::move(*name), std::move(*text)};
    }
    return true;
}

// Writes a key, then its sub-keys depth first. Keys without values still get a header, or they
// would vanish at the next parse; a root gets one only when it holds values, since both roots
// exist in any tree.
void WriteNode(std::string& out, const Node& node, const std::string& path, bool isRoot) {
    if (!isRoot || !node.values.empty()) {
        out += "[" + path + "]\n";
        for (const auto& [lower, entry] : node.values) {
            AppendQuoted(out, entry.first);
            out.push_back('=');
            AppendQuoted(out, entry.second);
            out.push_back('\n');
        }
    }
    // The path is built from the names as first written, so their letter case survives the round
    // trip, while the map orders keys by lower-case name.
    for (const auto& [lower, child] : node.children) WriteNode(out, *child, path + "\\" + child->name, false);
}

// Parse skips lines starting with ";", so these two are the only comment lines left after a
// rewrite.
std::string Serialize(const Tree& tree) {
    std::string out =
        "; Veltrano settings registry, written by the program.\n"
        "; [root\\key\\sub-key] lines open keys; \"name\"=\"text\" lines are their values.\n";
    for (int i = 0; i < 2; ++i) WriteNode(out, tree.roots[i], kRootNames[i], true);
    return out;
}

// Returns the index into Tree::roots, or -1 for any other number, which callers then look up among
// the open handles.
int RootIndex(RegHandle handle) {
    if (handle == kHkeyLocalMachine) return 0;
    if (handle == kHkeyCurrentUser) return 1;
    return -1;
}

// The counter is stored as the raw bytes of a 64-bit integer at offset 0. A new, still empty lock
// file gives a short read and counts as 0.
std::uint64_t ReadWriteCount(int fd) {
    std::uint64_t count = 0;
    if (fd < 0 || ::pread(fd, &count, sizeof count, 0) != static_cast<ssize_t>(sizeof count)) return 0;
    return count;
}

}  // namespace

// lockFile_ is derived from file_, which works because file_ is declared first in the class and so
// initialised first.
Registry::Registry(std::filesystem::path file)
    : file_(std::move(file)), lockFile_(file_.string() + ".lock") {}

Registry::~Registry() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::filesystem::path Registry::DefaultFile() { return ConfigFolder() / kFileName; }

// Opens the lock file at first use and keeps the descriptor until destruction. A failed open
// leaves lockFd_ at -1, so the next call tries again. The lock has its own file because the
// registry file may be replaced by a new inode at each write, and a lock on the old one would hold
// nobody back.
int Registry::LockDescriptor() {
    if (lockFd_ < 0) lockFd_ = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    return lockFd_;
}

long Registry::Resolve(RegHandle parent, std::string_view subKey, int& hive,
                       std::vector<std::string>& path) const {
    hive = RootIndex(parent);
    path.clear();
    if (hive < 0) {
        auto it = handles_.find(parent);
        if (it == handles_.end()) return kRegInvalidHandle;
        hive = it->second.hive;
        path = it->second.path;
    }
    // The new pieces go behind the parent's path: a handle on SOFTWARE with the subKey
    // VELTRANO\Default gives three names. An empty subKey leaves the parent's own path.
    return SplitPath(subKey, path) ? kRegSuccess : kRegInvalidParameter;
}

// Hands out the cached tree when the signature still matches, otherwise parses the file and
// replaces the cache. The caller must hold mutex_. A failed read or parse leaves the old cache and
// its signature in place, so the next call checks the file again.
long Registry::Current(std::shared_ptr<const Tree>& tree) {
    Signature now;
    // Read before the file is opened, while a writer bumps the counter after replacing the file.
    // If a write lands in between, new content is cached under the old count, and the next call
    // re-reads it.
    now.writes = ReadWriteCount(LockDescriptor());
    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing file is no failure: exists stays false, the content stays empty and the result is
    // an empty registry.
    if (fd < 0 && errno != ENOENT) return kRegIoFailed;
    struct stat info {};
    if (fd >= 0) {
        // Asks the open descriptor, not the path, so the identity belongs to the very file read
        // below even if the path is replaced meanwhile.
        if (::fstat(fd, &info) != 0) {
            ::close(fd);
            return kRegIoFailed;
        }
        now.exists = true;
        now.device = info.st_dev;
        now.inode = info.st_ino;
        now.size = info.st_size;
        now.modified = info.st_mtim;
        now.changed = info.st_ctim;
    }
    if (cache_ && cacheSignature_ && *cacheSignature_ == now) {
        if (fd >= 0) ::close(fd);
        tree = cache_;
        return kRegSuccess;
    }
    std::string content;
    if (fd >= 0) {
        char buffer[8192];
        for (;;) {
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                ::close(fd);
                return kRegIoFailed;
            }
            if (got == 0) break;
            content.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
    }
    // Parsed into a new tree, so a tree handed out earlier stays as it was for whoever still holds
    // it.
    auto fresh = std::make_shared<Tree>();
    if (!Parse(content, *fresh)) return kRegBadDatabase;
    cache_ = std::move(fresh);
    cacheSignature_ = std::make_unique<Signature>(now);
    tree = cache_;
    return kRegSuccess;
}

// Runs change(tree, changed) between reading and writing the file. The caller must hold mutex_:
// threads of this Registry share one descriptor, and flock does not keep them apart.
template <typename Change>
long Registry::Modify(Change&& change) {
    int fd = LockDescriptor();
    if (fd < 0) return kRegIoFailed;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return kRegIoFailed;
    }
    // Releases the lock on every return path below; it is declared after the lock was taken, so it
    // never unlocks one that was not held.
    struct Unlock {
        int fd;
        ~Unlock() { ::flock(fd, LOCK_UN); }
    } unlock{fd};

    // Always the file as it is now: another instance may have written since
    // this one last read it, and its values must survive this write.
    std::optional<std::string> content;
    try {
        content = ReadWholeFile(file_);
    } catch (const Error&) {
        return kRegIoFailed;
    }
    // The change works on its own tree, not on the cached one, so an error leaves the cache
    // untouched.
    auto tree = std::make_shared<Tree>();
    if (content && !Parse(*content, *tree)) return kRegBadDatabase;

    bool changed = false;
    long code = change(*tree, changed);
    // With nothing changed, neither the file nor the counter is touched, and other instances keep
    // their caches.
    if (code != kRegSuccess || !changed) return code;

    try {
        WriteFileAtomically(file_, Serialize(*tree));
    } catch (const Error&) {
        return kRegIoFailed;
    }
    // Read and raised under the lock, so two writers cannot both turn 4 into 5.
    std::uint64_t writes = ReadWriteCount(fd) + 1;
    // A lost count only costs readers one needless re-read.
    (void)::pwrite(fd, &writes, sizeof writes, 0);

    // Still under the lock, so no other instance using it can replace the file between the write
    // and this stat. The tree just written becomes the cache, which spares the next read a parse.
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0) {
        auto signature = std::make_unique<Signature>();
        signature->writes = writes;
        signature->exists = true;
        signature->device = info.st_dev;
        signature->inode = info.st_ino;
        signature->size = info.st_size;
        signature->modified = info.st_mtim;
        signature->changed = info.st_ctim;
        cache_ = std::move(tree);
        cacheSignature_ = std::move(signature);
    } else {
        // Without the file's identity no signature can be built, so the next read has to parse.
        cache_.reset();
        cacheSignature_.reset();
    }
    return kRegSuccess;
}

// Numbers count up from 1, and a closed number is not given out again until the counter wraps.
// Reaching 0x80000001, the loop skips both roots and continues at 0x80000003; after 0xFFFFFFFF the
// counter wraps to 0, which is skipped too.
RegHandle Registry::NewHandle(OpenKeyEntry entry) {
    // Handle numbers stay clear of 0 and of the roots' numbers.
    while (nextHandle_ == 0 || RootIndex(nextHandle_) >= 0 || handles_.count(nextHandle_)) ++nextHandle_;
    RegHandle handle = nextHandle_++;
    handles_.emplace(handle, std::move(entry));
    return handle;
}

long Registry::OpenKey(RegHandle parent, std::string_view subKey, RegHandle& key, RegAccess access) {
    std::lock_guard guard(mutex_);
    key = 0;
    int hive = 0;
    std::vector<std::string> path;
    if (long code = Resolve(parent, subKey, hive, path); code != kRegSuccess) return code;
    std::shared_ptr<const Tree> tree;
    if (long code = Current(tree); code != kRegSuccess) return code;
    if (!FindNode(tree->roots[hive], path)) return kRegFileNotFound;
    // The handle remembers the path as asked for, and later calls look it up again in the then
    // current tree.
    key = NewHandle({hive, std::move(path), access == RegAccess::ReadWrite});
    return kRegSuccess;
}

long Registry::CreateKey(RegHandle parent, std::string_view subKey, RegHandle& key) {
    std::lock_guard guard(mutex_);
    key = 0;
    int hive = 0;
    std::vector<std::string> path;
    if (long code = Resolve(parent, subKey, hive, path); code != kRegSuccess) return code;
    long code = Modify([&](Tree& tree, bool& changed) {
        // An existing key leaves changed false, so opening it this way writes nothing.
        MakeNode(tree.roots[hive], path, changed);
        return kRegSuccess;
    });
    if (code != kRegSuccess) return code;
    key = NewHandle({hive, std::move(path), true});
    return kRegSuccess;
}

long Registry::QueryValue(RegHandle key, std::string_view name, std::string& value) {
    std::lock_guard guard(mutex_);
    int hive = 0;
    std::vector<std::string> path;
    // The empty subKey makes Resolve return the handle's own path; a root works here as well.
    if (long code = Resolve(key, {}, hive, path); code != kRegSuccess) return code;
    std::shared_ptr<const Tree> tree;
    if (long code = Current(tree); code != kRegSuccess) return code;
    const Node* node = FindNode(tree->roots[hive], path);
    // The handle is still open but its path is gone from the tree. If the key is created again
    // under that path, the handle works again.
    if (!node) return kRegKeyDeleted;
    auto it = node->values.find(ToLowerAscii(name));
    if (it == node->values.end()) return kRegFileNotFound;
    value = it->second.second;
    return kRegSuccess;
}

long Registry::SetValue(RegHandle key, std::string_view name, std::string_view value) {
    std::lock_guard guard(mutex_);
    int hive = 0;
    std::vector<std::string> path;
    if (long code = Resolve(key, {}, hive, path); code != kRegSuccess) return code;
    // Roots have no entry in handles_ and are always writable. at() cannot throw, because Resolve
    // has just found the handle under the same mutex.
    if (RootIndex(key) < 0 && !handles_.at(key).writable) return kRegAccessDenied;
    return Modify([&](Tree& tree, bool& changed) {
        Node* node = FindNode(tree.roots[hive], path);
        if (!node) return kRegKeyDeleted;
        std::string lower = ToLowerAscii(name);
        auto it = node->values.find(lower);
        // A new value keeps its name as given; an existing one keeps its first spelling and only
        // its text changes. Setting "LAST USER" where "Last User" is stored updates the latter.
        if (it == node->values.end())
            node->values.emplace(lower, std::make_pair(std::string(name), std::string(value)));
        else if (it->second.second != value)
            it->second.second = std::string(value);
        else
            return kRegSuccess;  // nothing to write
        changed = true;
        return kRegSuccess;
    });
}

long Registry::DeleteValue(RegHandle key, std::string_view name) {
    std::lock_guard guard(mutex_);
    int hive = 0;
    std::vector<std::string> path;
    if (long code = Resolve(key, {}, hive, path); code != kRegSuccess) return code;
    if (RootIndex(key) < 0 && !handles_.at(key).writable) return kRegAccessDenied;
    return Modify([&](Tree& tree, bool& changed) {
        Node* node = FindNode(tree.roots[hive], path);
        if (!node) return kRegKeyDeleted;
        // A missing value leaves changed false, so Modify returns the code without writing.
        changed = node->values.erase(ToLowerAscii(name)) > 0;
        return changed ? kRegSuccess : kRegFileNotFound;
    });
}

long Registry::DeleteKey(RegHandle parent, std::string_view subKey) {
    std::lock_guard guard(mutex_);
    int hive = 0;
    std::vector<std::string> path;
    if (long code = Resolve(parent, subKey, hive, path); code != kRegSuccess) return code;
    if (path.empty()) return kRegAccessDenied;  // a root is never deleted
    return Modify([&](Tree& tree, bool& changed) {
        // Splits off the last name to reach the parent, which owns the node: for
        // SOFTWARE\VELTRANO\Old the parent is VELTRANO and last is "old". This alters the captured
        // path, which works because Modify runs the change at most once.
        std::string last = ToLowerAscii(path.back());
        path.pop_back();
        Node* owner = FindNode(tree.roots[hive], path);
        if (!owner) return kRegFileNotFound;
        auto it = owner->children.find(last);
        if (it == owner->children.end()) return kRegFileNotFound;
        if (!it->second->children.empty()) return kRegAccessDenied;
        // The key's values go with it. Handles open on it stay in handles_ and get kRegKeyDeleted
        // from then on.
        owner->children.erase(it);
        changed = true;
        return kRegSuccess;
    });
}

// Closing a root succeeds and does nothing. Closing a handle twice gives kRegInvalidHandle the
// second time, and the disk is not touched.
long Registry::CloseKey(RegHandle key) {
    std::lock_guard guard(mutex_);
    if (RootIndex(key) >= 0) return kRegSuccess;
    return handles_.erase(key) ? kRegSuccess : kRegInvalidHandle;
}

// Takes no lock itself, because the three calls below each lock mutex_, which is not recursive.
long Registry::SaveValue(RegHandle root, std::string_view subKey, std::string_view name,
                         std::string_view value) {
    RegHandle key = 0;
    if (long code = CreateKey(root, subKey, key); code != kRegSuccess) return code;
    long code = SetValue(key, name, value);
    // Closed even when SetValue failed, or the entry would stay in handles_.
    CloseKey(key);
    return code;
}

}  // namespace veltrano
