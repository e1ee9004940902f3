#include "platform/config/ConfigFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "common/Error.h"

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

TEST(ConfigFolders, ResolveFromEnvironmentInOrder) {
    const FolderCase cases[] = {
        {"own variable wins", "/opt/vh", "/x/cfg", "/x/data", "/opt/vh", "/x/data/veltrano"},
        {"xdg folders", nullptr, "/x/cfg", "/x/data", "/x/cfg/veltrano", "/x/data/veltrano"},
        {"home defaults", nullptr, nullptr, nullptr, "/home/u/.config/veltrano", "/home/u/.local/share/veltrano"},
        {"empty values count as unset", "", "", "", "/home/u/.config/veltrano", "/home/u/.local/share/veltrano"},
        {"relative xdg values are ignored", nullptr, "cfg", "data", "/home/u/.config/veltrano",
         "/home/u/.local/share/veltrano"},
    };
    ScopedEnv home("HOME", "/home/u");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv own("VELTRANO_HOME", c.veltranoHome);
        ScopedEnv config("XDG_CONFIG_HOME", c.xdgConfig);
        ScopedEnv data("XDG_DATA_HOME", c.xdgData);
        EXPECT_EQ(ConfigFolderPath(), std::filesystem::path(c.expectedConfig));
        EXPECT_EQ(DataFolderPath(), std::filesystem::path(c.expectedData));
    }
}

TEST(ConfigFolders, MissingFoldersAreCreatedPrivate) {
    TempFolder temp;
    ScopedEnv own("VELTRANO_HOME", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", (temp / "a").c_str());
    std::filesystem::path folder = ConfigFolder();
    EXPECT_EQ(folder, temp / "a" / "veltrano");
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
    ScopedEnv own("VELTRANO_HOME", (temp / "taken").c_str());
    try {
        ConfigFolder();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrPathAccess);
        EXPECT_NE(e.Description().find("taken"), std::string::npos);
    }
}

}  // namespace
}  // namespace veltrano
