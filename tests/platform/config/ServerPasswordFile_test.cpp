// The installation's server password file: lines read by libpq's rules,
// stored 0600 without losing other lines, and a file others may read is not
// used.
#include "platform/config/ServerPasswordFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TempFolder.h"
#include "common/Error.h"
#include "platform/config/PrivateFile.h"

namespace veltrano {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// Runs the password lookups and the storing of passwords against real files in a temporary folder.
// Write and ModeOf set up and inspect those files, and the expectations compare both the password
// found and the exact bytes and mode left on disk. Where a result depends on PGHOST, PGPORT,
// PGPASSFILE, HOME or VELTRANO_HOME, a ScopedEnv pins that variable first and puts it back when
// the test ends.
void Write(const std::filesystem::path& file, const std::string& text, mode_t mode = 0600) {
    // The unnamed stream is flushed and closed at the end of this statement, before the mode is
    // set, so a read-only mode such as 0400 cannot stop the text from being written.
    std::ofstream(file, std::ios::trunc) << text;
    ::chmod(file.c_str(), mode);
}

mode_t ModeOf(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits, so a regular file compares equal to plain 0600.
    return st.st_mode & 07777;
}

TEST(ServerPasswordFile, LinesMatchAsLibpqReadsThem) {
    TempFolder folder;
    ScopedEnv port("PGPORT", nullptr);
    ScopedEnv host("PGHOST", nullptr);
    const auto file = folder / "pass";
    // Order matters here: the wildcard line stands last, so it answers only when no earlier line
    // does. The "\r\n" line must yield its password without the carriage return.
    Write(file,
          "# a comment:*:*:*:no\n"
          "db.example:5433:*:clerk:first\n"
          "db.example:5433:*:clerk:second\n"
          "localhost:5432:acme0708:owner:one company\r\n"
          "localhost:*:*:owner:any port\n"
          "/run/pg:5432:*:owner:folder\n"
          "odd\\:host:5432:*:back\\\\slash:pa\\:ss\\\\word\n"
          "short:line\n"
          "*:*:*:clerk:wild\n");
    struct Case {
        const char* name;
        ServerLogin login;
        std::optional<std::string> expected;
    };
    // Port 6000 on localhost fails the 5432 line and falls to the line with '*' as port, giving
    // "any port". "nobody" finds nothing because even the wildcard line names clerk.
    const Case cases[] = {
        {"the first matching line wins", {"db.example", "5433", "co", "clerk"}, "first"},
        {"another port is another server", {"db.example", "5432", "co", "clerk"}, "wild"},
        {"the default socket folder is localhost, 5432 the default port",
         {"/var/run/postgresql", "", "acme0708", "owner"},
         "one company"},
        {"another socket folder is itself", {"/run/pg", "", "acme0708", "owner"}, "folder"},
        {"an empty host is localhost", {"", "5432", "acme0708", "owner"}, "one company"},
        {"a database of its own needs its line", {"", "6000", "acme0708", "owner"}, "any port"},
        {"no database matches only '*'", {"", "5432", "", "owner"}, "any port"},
        {"escaped ':' and '\\'", {"odd:host", "5432", "x", "back\\slash"}, "pa:ss\\word"},
        {"nobody", {"db.example", "5433", "co", "nobody"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PasswordFromFile(file, c.login), c.expected);
    }
    // The port libpq would use when the string names none.
    ScopedEnv other("PGPORT", "6000");
    // With PGPORT at 6000 the empty port no longer means 5432, so the "one company" line is passed
    // over.
    EXPECT_EQ(PasswordFromFile(file, {"", "", "acme0708", "owner"}), "any port");
}

TEST(ServerPasswordFile, AFileOthersMayReadIsNotUsed) {
    TempFolder folder;
    const auto file = folder / "pass";
    const ServerLogin login{"db", "5432", "co", "clerk"};
    // Each mode leaves the owner write access, so the next Write can reopen the file; 0400
    // therefore comes last.
    for (mode_t mode : {0640, 0604, 0660}) {
        Write(file, "db:5432:*:clerk:secret\n", mode);
        EXPECT_EQ(PasswordFromFile(file, login), std::nullopt) << std::oct << mode;
    }
    Write(file, "db:5432:*:clerk:secret\n", 0400);
    EXPECT_EQ(PasswordFromFile(file, login), "secret");
    // mkdtemp makes the folder 0700, so its permission bits alone would not rule it out.
    EXPECT_EQ(PasswordFromFile(folder.Path(), login), std::nullopt);  // a folder
    EXPECT_EQ(PasswordFromFile(folder / "missing", login), std::nullopt);
}

TEST(ServerPasswordFile, StoringKeepsOtherLinesAndReplacesItsOwn) {
    TempFolder folder;
    // The config folder does not exist yet; the first store has to create it.
    ScopedEnv home("VELTRANO_HOME", (folder / "config").c_str());
    ScopedEnv port("PGPORT", nullptr);
    ScopedEnv host("PGHOST", nullptr);
    const ServerLogin desk{"/run/pg", "", "acme0708", "qv"};
    EXPECT_EQ(StoredServerPassword(desk), std::nullopt);

    StoreServerPassword(desk, "first:try\\1");
    const auto file = ServerPasswordFilePath();
    EXPECT_EQ(file, folder / "config" / kServerPasswordFileName);
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(folder / "config"), 0700u);
    // The empty port is written as 5432 and the database as '*', though the login names acme0708.
    // In the password, ':' and '\' each gain a backslash.
    EXPECT_EQ(*ReadWholeFile(file), "/run/pg:5432:*:qv:first\\:try\\\\1\n");
    EXPECT_EQ(StoredServerPassword(desk), "first:try\\1");

    // A line the administrator wrote stays; the installation's line is replaced.
    {
        std::ofstream add(file, std::ios::app);
        add << "# kept\ndb.example:5432:*:other:theirs\n";
    }
    StoreServerPassword({"db.example", "5432", {}, "qv"}, "elsewhere");
    StoreServerPassword(desk, "second");
    // The desk's line keeps its first place though it was stored last, while the new server's line
    // goes to the end. The line for "other" survives beside it because the user differs.
    EXPECT_EQ(*ReadWholeFile(file),
              "/run/pg:5432:*:qv:second\n# kept\ndb.example:5432:*:other:theirs\n"
              "db.example:5432:*:qv:elsewhere\n");
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(StoredServerPassword(desk), "second");
    EXPECT_EQ(StoredServerPassword({"db.example", "5432", "co", "other"}), "theirs");

    // A line break would end the line: refused, the file as it was.
    EXPECT_THROW(StoreServerPassword(desk, "two\nlines"), Error);
    EXPECT_EQ(StoredServerPassword(desk), "second");
}

TEST(ServerPasswordFile, TheInstallationsFileComesBeforeTheUsersOwn) {
    TempFolder folder;
    ScopedEnv home("VELTRANO_HOME", (folder / "config").c_str());
    ScopedEnv pgpass("PGPASSFILE", (folder / "user.pgpass").c_str());
    const ServerLogin login{"db", "5432", "co", "qv"};
    EXPECT_EQ(KnownServerPassword(login), std::nullopt);
    Write(folder / "user.pgpass", "db:5432:co:qv:users\n");
    EXPECT_EQ(LibpqPasswordFilePath(), folder / "user.pgpass");
    EXPECT_EQ(KnownServerPassword(login), "users");
    // The user's own file is no source for this call, even while KnownServerPassword answers from
    // it.
    EXPECT_EQ(StoredServerPassword(login), std::nullopt);
    StoreServerPassword(login, "installations");
    EXPECT_EQ(KnownServerPassword(login), "installations");

    // Guards are undone in reverse order, so this one gives PGPASSFILE back to the earlier guard,
    // which then restores the value from before the test.
    ScopedEnv noFile("PGPASSFILE", nullptr);
    ScopedEnv user("HOME", "/home/u");
    EXPECT_EQ(LibpqPasswordFilePath(), std::filesystem::path("/home/u/.pgpass"));
}

}  // namespace
}  // namespace veltrano
