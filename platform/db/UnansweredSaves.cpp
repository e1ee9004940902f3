/*
 * Keeps a small text file for each save while its answer is unknown, named by the save's token and
 * locked by the program that waits. Keep writes and locks it, Forget deletes it, and the
 * destructor only closes it, which drops the lock and leaves the file for a later program.
 * UnheldSavesOf then finds it by trying that lock without waiting, and RemoveUnansweredSave
 * deletes it by token. TextOf and Parse must agree on the format, a heading line followed by
 * key=value lines.
 */
#include "platform/db/UnansweredSaves.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/AsciiText.h"
#include "platform/config/ConfigFolders.h"

namespace veltrano {

namespace {

constexpr const char* kHead = "Veltrano unanswered save 1";

// A token is 32 hex digits (the engine makes it): nothing else names a file.
bool IsToken(std::string_view token) {
    // With slashes and dots refused, a token joined to the folder cannot lead out of it.
    // Upper-case hex is refused too.
    if (token.size() != 32) return false;
    for (char c : token)
        if (!IsAsciiDigit(c) && !(c >= 'a' && c <= 'f')) return false;
    return true;
}

// A line break inside a value would make Parse read the rest as another field: a name of "A", a
// break and "host=x" is written as "A host=x".
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string TextOf(const UnansweredSave& s) {
    return std::string(kHead) + "\ntoken=" + s.token + "\nhost=" + OneLine(s.host) + "\nport=" + OneLine(s.port) +
           "\ndatabase=" + OneLine(s.database) + "\nuser=" + OneLine(s.user) + "\nname=" + OneLine(s.name) +
           "\nsent=" + OneLine(s.sent) + "\n";
}

// False unless the first line is exactly the heading and a well-formed token follows. Unknown keys
// and lines without "=" are skipped, and a repeated key keeps its last value. Only the first "="
// splits, so "name=a=b" gives the name "a=b".
bool Parse(const std::string& text, UnansweredSave& s) {
    size_t at = 0;
    bool headed = false;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!headed) {
            if (line != kHead) return false;
            headed = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "token") s.token = value;
        else if (key == "host") s.host = value;
        else if (key == "port") s.port = value;
        else if (key == "database") s.database = value;
        else if (key == "user") s.user = value;
        else if (key == "name") s.name = value;
        else if (key == "sent") s.sent = value;
    }
    return headed && IsToken(s.token);
}

}  // namespace

std::filesystem::path UnansweredSavesFolder() { return ConfigFolderPath() / "unanswered-saves"; }

std::string UnansweredSavesText(const std::vector<SettledSave>& settled) {
    if (settled.empty()) return {};
    std::string text =
        "The connection to the server was lost while these documents were being saved, before the server "
        "could say whether it stored them:\n";
    for (const SettledSave& s : settled) {
        // A save without a name is told by the time it was sent.
        text += "\n- " + (s.save.name.empty() ? "The document saved at " + s.save.sent : s.save.name) + ": ";
        switch (s.fate) {
            case SaveFate::Stored: text += "it was stored. Do not enter it again."; break;
            case SaveFate::NotStored: text += "it was not stored. Enter it again."; break;
            case SaveFate::NotYetKnown:
                text += "the server cannot yet tell whether it was stored. Look it up before entering it again.";
                break;
        }
    }
    return text;
}

namespace detail {

UnansweredSaveFile::~UnansweredSaveFile() {
    if (fd_ >= 0) ::close(fd_);
}

void UnansweredSaveFile::Keep(const UnansweredSave& save) noexcept {
    // One object holds at most one file, so the earlier one goes first, even when the new token is
    // then refused.
    Forget();
    try {
        if (!IsToken(save.token)) return;
        const std::filesystem::path folder = UnansweredSavesFolder();
        EnsurePrivateFolder(folder);
        const std::filesystem::path path = folder / save.token;
        // O_EXCL refuses a name already present, so no other save's file is overwritten. O_CLOEXEC
        // keeps a program started from this one from inheriting the descriptor, and with it the
        // lock.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return;
        // Held for as long as this program may yet learn the answer; a
        // program that ends lets go of it, and the next one settles it.
        ::flock(fd, LOCK_EX);
        const std::string text = TextOf(save);
        size_t done = 0;
        // One write may take only part of the text, so the loop goes on from what was taken and
        // repeats a call that a signal interrupted.
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n > 0) done += static_cast<size_t>(n);
            else if (errno != EINTR) break;
        }
        if (done != text.size()) {
            ::unlink(path.c_str());
            ::close(fd);
            return;
        }
        // Set only after the whole text is written, so Held() is true only for a complete file.
        path_ = path;
        fd_ = fd;
    } catch (...) {
    }
}

void UnansweredSaveFile::Forget() noexcept {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

std::vector<UnansweredSave> UnheldSavesOf(const std::string& host, const std::string& port,
                                          const std::string& database, const std::string& user) {
    std::vector<UnansweredSave> found;
    std::error_code ec;
    // With the error code passed, a folder that does not exist gives an empty walk and no saves.
    for (const auto& entry : std::filesystem::directory_iterator(UnansweredSavesFolder(), ec)) {
        if (!IsToken(entry.path().filename().string())) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        std::string text;
        // While a writer holds its exclusive lock, the shared one fails at once instead of
        // waiting. When any of these checks fails, the text stays empty and Parse refuses it.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size < 65536 &&
            ::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        }
        ::close(fd);
        UnansweredSave save;
        // The token inside must match the file's name, because RemoveUnansweredSave later finds
        // the file by that token alone.
        if (!Parse(text, save) || save.token != entry.path().filename().string()) continue;
        if (save.host == host && save.port == port && save.database == database && save.user == user)
            found.push_back(std::move(save));
    }
    return found;
}

void RemoveUnansweredSave(const std::string& token) noexcept {
    try {
        if (!IsToken(token)) return;
        std::error_code ec;
        std::filesystem::remove(UnansweredSavesFolder() / token, ec);
    } catch (...) {
    }
}

}  // namespace detail
}  // namespace veltrano
