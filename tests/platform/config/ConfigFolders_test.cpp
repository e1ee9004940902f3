/*
 * Checks how the folder lookups choose a path from environment variables, how ConfigFolder makes
 * what is missing, and how folders open to other users are closed to 0700. Variables are set
 * through ScopedEnv, and the tests that touch the disk work beneath a TempFolder of their own. The
 * privacy tests compare the state left on disk with the text logged, so a silent change fails as
 * surely as a wrong one. The last test runs the start-up pass several times over the same folders,
 * so its steps depend on the modes left by the steps before.
 */
#include "platform/config/ConfigFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "common/Error.h"
#include "platform/config/IniFile.h"

namespace veltrano {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

struct FolderCase {
    const char* name;
    const char* veltranoHome;
    const char* xdgConfig;
    const char* xdgData;
    const char* expectedConfig;
    const char* expectedData;
};

// The own variable replaces the configuration folder whole, with no "veltrano" added, and has no
// say in the data folder: the first row gives /opt/vh beside /x/data/veltrano. An XDG value gets
// "/veltrano" appended, and counts only when it is absolute.
TEST(ConfigFolders, ResolveFromEnvironmentInOrder) {
    const FolderCase cases[] = {
        {"own variable wins", "/opt/vh", "/x/cfg", "/x/data", "/opt/vh", "/x/data/veltrano"},
        {"xdg folders", nullptr, "/x/cfg", "/x/data", "/x/cfg/veltrano", "/x/data/veltrano"},
        {"home defaults", nullptr, nullptr, nullptr, "/home/u/.config/veltrano", "/home/u/.local/share/veltrano"},
        {"empty values count as unset", "", "", "", "/home/u/.config/veltrano", "/home/u/.local/share/veltrano"},
        {"relative xdg values are ignored", nullptr, "cfg", "data", "/home/u/.config/veltrano",
         "/home/u/.local/share/veltrano"},
    };
    // Set outside the loop because every row may fall back on it; /home/u is what the expected
    // defaults are built from.
    ScopedEnv home("HOME", "/home/u");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets all three variables itself, so no row rests on values an earlier one used.
        ScopedEnv own("VELTRANO_HOME", c.veltranoHome);
        ScopedEnv config("XDG_CONFIG_HOME", c.xdgConfig);
        ScopedEnv data("XDG_DATA_HOME", c.xdgData);
        EXPECT_EQ(ConfigFolderPath(), std::filesystem::path(c.expectedConfig));
        EXPECT_EQ(DataFolderPath(), std::filesystem::path(c.expectedData));
    }
}

TEST(ConfigFolders, MissingFoldersAreCreatedPrivate) {
    TempFolder temp;
    // This variable would win over XDG_CONFIG_HOME and the test would never reach the folder
    // below.
    ScopedEnv own("VELTRANO_HOME", nullptr);
    // Not even "a" exists yet, so two levels have to be made.
    ScopedEnv config("XDG_CONFIG_HOME", (temp / "a").c_str());
    std::filesystem::path folder = ConfigFolder();
    EXPECT_EQ(folder, temp / "a" / "veltrano");
    // The parent is checked as well: one made with ordinary permissions would otherwise go
    // unnoticed.
    for (const auto& created : {temp / "a", folder}) {
        struct stat info {};
        ASSERT_EQ(::stat(created.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u) << created;
    }
    EXPECT_EQ(ConfigFolder(), folder);  // an existing folder is fine
}

TEST(ConfigFolders, AFileInTheWayIsAnError) {
    TempFolder temp;
    { std::FILE* f = std::fopen((temp / "taken").c_str(), "w"); std::fclose(f); }
    // The variable names a plain file, so no folder can be had at that path.
    ScopedEnv own("VELTRANO_HOME", (temp / "taken").c_str());
    try {
        ConfigFolder();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrFileAccess);
        // The message has to name the path, or the user could not tell which file is in the way.
        EXPECT_NE(e.Description().find("taken"), std::string::npos);
    }
}

// Follows links, so for a link this is the mode of what it points to. Gives 0 when nothing is
// there, which is also the answer for a dangling link. The mask keeps the set-id and sticky bits,
// so a stray one would fail the comparison.
mode_t PermissionsOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// The mode is set by a separate chmod because the one given at creation is cut by the umask: under
// 022, 0777 would become 0755. The path is returned so that a call can stand inside another one.
std::filesystem::path FolderWithMode(const std::filesystem::path& path, mode_t mode) {
    std::filesystem::create_directory(path);
    ::chmod(path.c_str(), mode);
    return path;
}

struct PrivacyCase {
    const char* name;
    // Puts what the case finds at `place`, using `temp` for anything beside it.
    std::function<void(const std::filesystem::path& place, const TempFolder& temp)> make;
    FolderPrivacy expected;
    // Checked apart from the result, since a folder could be reported rightly and still have been
    // changed.
    mode_t modeAfter;  // of `place` (through a link: of the folder it points to); 0 for none
    std::string line;  // what the log holds; "{}" stands for the place
};

TEST(ConfigFolders, FoldersOpenToOthersAreMadePrivateAndLinksNeverFollowed) {
    const PrivacyCase cases[] = {
        {"open to all is closed", [](auto& p, auto&) { FolderWithMode(p, 0755); }, FolderPrivacy::MadePrivate, 0700,
         "The folder {} was open to other users (0755); it is now 0700.\n"},
        {"one bit for the group is enough", [](auto& p, auto&) { FolderWithMode(p, 0710); }, FolderPrivacy::MadePrivate,
         0700, "The folder {} was open to other users (0710); it is now 0700.\n"},
        {"a private folder is left without a word", [](auto& p, auto&) { FolderWithMode(p, 0700); },
         FolderPrivacy::Private, 0700, ""},
        {"a missing folder is not made", [](auto&, auto&) {}, FolderPrivacy::Missing, 0, ""},
        {"a file in its place is not touched", [](auto& p, auto&) {
             // Something is there, but it is no folder, so the result is the same as for an empty
             // place and the mode stays 0644.
             std::ofstream(p) << "x";
             ::chmod(p.c_str(), 0644);
         }, FolderPrivacy::Missing, 0644, ""},
        {"a link to an open folder is only reported", [](auto& p, auto& t) {
             // The target lies beside the place, in the same temporary folder. It must still be
             // 0755 afterwards: a chmod on the link's path would have changed the target.
             std::filesystem::create_directory_symlink(FolderWithMode(t / "elsewhere", 0755), p);
         }, FolderPrivacy::Link, 0755,
         "The folder {} is a symbolic link to a folder open to other users (0755); it was left as it is.\n"},
        {"a link to a private folder is left without a word", [](auto& p, auto& t) {
             std::filesystem::create_directory_symlink(FolderWithMode(t / "elsewhere", 0700), p);
         }, FolderPrivacy::Link, 0700, ""},
        {"a dangling link is left", [](auto& p, auto& t) {
             // The target is never made. The result is still Link and not Missing, because the
             // link itself is what was found.
             std::filesystem::create_directory_symlink(t / "nothing", p);
         }, FolderPrivacy::Link, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        // Nothing is here until the row's `make` runs; a new temporary folder for each row keeps
        // it so.
        const std::filesystem::path place = temp / "veltrano";
        c.make(place, temp);
        std::ostringstream log;
        EXPECT_EQ(MakeFolderPrivate(place, log), c.expected);
        EXPECT_EQ(PermissionsOf(place), c.modeAfter);
        std::string line = c.line;
        // Rows expecting silence hold no "{}", and replace() at npos would throw.
        if (auto at = line.find("{}"); at != std::string::npos) line.replace(at, 2, place.string());
        EXPECT_EQ(log.str(), line);
    }
}

// At start: the configuration folder, the data folder and the data folder the
// INI file names (the system database's folder's parent), each once.
TEST(ConfigFolders, TheProgramsFoldersAreMadePrivateAtStart) {
    TempFolder temp;
    const auto config = FolderWithMode(temp / "config", 0755);
    FolderWithMode(temp / "data", 0755);
    // The parent had to be made first, as create_directory makes one level only.
    const auto data = FolderWithMode(temp / "data" / "veltrano", 0750);
    const auto named = FolderWithMode(temp / "named", 0777);
    ScopedEnv own("VELTRANO_HOME", config.c_str());
    ScopedEnv xdgData("XDG_DATA_HOME", (temp / "data").c_str());
    // Only the text of the path matters; neither Database nor the file exists. Two levels up from
    // system.sdb is `named`, the folder expected to be closed.
    WriteProfileString(config / kIniFileName, "PATHS", "VOSSYS", (named / "Database" / "system.sdb").string());
    std::ostringstream log;
    MakeProgramFoldersPrivate(log);
    for (const auto& folder : {config, data, named}) EXPECT_EQ(PermissionsOf(folder), 0700u) << folder;
    EXPECT_EQ(PermissionsOf(temp / "data"), 0755u);  // not the program's own
    EXPECT_EQ(log.str(), "The folder " + config.string() + " was open to other users (0755); it is now 0700.\n"
                         "The folder " + data.string() + " was open to other users (0750); it is now 0700.\n"
                         "The folder " + named.string() + " was open to other users (0777); it is now 0700.\n");

    // The INI naming the data folder itself, and the next start: nothing twice, nothing more.
    WriteProfileString(config / kIniFileName, "PATHS", "VOSSYS", (data / "Database" / "system.sdb").string());
    ::chmod(data.c_str(), 0755);
    // Empties the log, so that the next comparison sees one run only.
    log.str({});
    MakeProgramFoldersPrivate(log);
    // The data folder is now reached in two ways, by its variable and by the INI file, yet gives
    // one line. The configuration folder gives none, being 0700 since the first run.
    EXPECT_EQ(log.str(), "The folder " + data.string() + " was open to other users (0755); it is now 0700.\n");
    log.str({});
    MakeProgramFoldersPrivate(log);
    EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace veltrano
