// The saves on the server kind whose commit answer was lost and whose outcome
// was not yet known, kept beyond the program: each save that writes leaves a
// file of its own in the desk's configuration folder (mode 0600) before its
// commit is sent, and takes it out once the answer is known (at once, or
// when the server tells what became of the save's mark). A program that was
// closed or killed while an answer was still unknown leaves the file, and the
// next program to open that server database settles it against the server
// and tells the clerk, save by save, what became of it. A file whose writer
// still runs is locked by it and passed over.
// Read next: PgCommitMarks.h (the marks of saves, which tell a lost answer).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

// A save whose answer was lost: its mark, the server database and role it
// was sent to, what its caller named it ("" for a save not named) and when it
// was sent ("YYYY-MM-DD HH:MM:SS", the desk's time).
struct UnansweredSave {
    std::string token;
    std::string host, port, database, user;
    std::string name;
    std::string sent;
};

enum class SaveFate { Stored, NotStored, NotYetKnown };

// What a save's token leaves in the table of marks (CommitMarks), as the SQL
// of a uuid made from the uuid expression `token`: the first 128 bits of its
// SHA-256. The table keeps only this, so reading it tells no token; the
// company schema's mark functions work it out the same way.
inline std::string MarkOfTokenSql(std::string_view token) {
    return "pg_catalog.encode(pg_catalog.substr(pg_catalog.sha256(pg_catalog.uuid_send(" + std::string(token) +
           ")), 1, 16), 'hex')::uuid";
}

struct SettledSave {
    UnansweredSave save;
    SaveFate fate = SaveFate::NotYetKnown;
};

// Where the files are: "unanswered-saves" in the configuration folder.
std::filesystem::path UnansweredSavesFolder();

// What the clerk is told of `settled`, one line a save; "" for none.
std::string UnansweredSavesText(const std::vector<SettledSave>& settled);

namespace detail {

// The file of one save, held (and locked) by the connection that sends it.
class UnansweredSaveFile {
public:
    UnansweredSaveFile() = default;
    ~UnansweredSaveFile();  // closes it; the file stays
    UnansweredSaveFile(const UnansweredSaveFile&) = delete;
    UnansweredSaveFile& operator=(const UnansweredSaveFile&) = delete;

    // Writes the file of `save`, replacing any this object held. A file
    // that cannot be written costs the save nothing but its keeping beyond
    // the program: never raises.
    void Keep(const UnansweredSave& save) noexcept;
    // The answer is known: the file goes.
    void Forget() noexcept;
    bool Held() const { return fd_ >= 0; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// The files no running program holds of saves sent to `database` on the
// server `host`:`port` as `user`.
std::vector<UnansweredSave> UnheldSavesOf(const std::string& host, const std::string& port,
                                          const std::string& database, const std::string& user);
// Removes the file of `token`, once what became of its save was told.
void RemoveUnansweredSave(const std::string& token) noexcept;

}  // namespace detail
}  // namespace veltrano
