// The "<target>.part" work file: whatever already bears its name is never
// followed, truncated or written to.
#include "platform/config/PrivateFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Error.h"
#include "tests/platform/config/TempFolder.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WorkFile, WhatIsAlreadyAtItsNameIsNeverFollowedOrTruncated) {
    enum class Planted { Nothing, StaleWorkFile, LinkToAnotherFile, LinkToNowhere, Folder };
    const struct {
        const char* what;
        Planted planted;
        bool created;
    } cases[] = {
        {"nothing", Planted::Nothing, true},
        {"a work file a failed run left", Planted::StaleWorkFile, true},
        {"a link to another file", Planted::LinkToAnotherFile, false},
        {"a link to a name not yet taken", Planted::LinkToNowhere, false},
        {"a folder", Planted::Folder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path target = folder / "out.csv", work = folder / "out.csv.part";
        const fs::path other = folder / "precious.db", nowhere = folder / "made-through-the-link";
        std::ofstream(other) << "keep me";
        ::chmod(other.c_str(), 0644);
        switch (c.planted) {
            case Planted::Nothing: break;
            case Planted::StaleWorkFile: std::ofstream(work) << "half a report"; break;
            case Planted::LinkToAnotherFile: fs::create_symlink(other, work); break;
            case Planted::LinkToNowhere: fs::create_symlink(nowhere, work); break;
            case Planted::Folder: fs::create_directory(work); break;
        }
        EXPECT_EQ(WorkFileOf(target), work);
        if (c.created) {
            const int fd = CreateWorkFile(target);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(::write(fd, "new", 3), 3);
            ::close(fd);
            EXPECT_EQ(Read(work), "new");
            EXPECT_EQ(fs::status(work).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        } else {
            try {
                ::close(CreateWorkFile(target));
                ADD_FAILURE() << "created";
            } catch (const Error& e) {
                EXPECT_EQ(e.Number(), kErrFileAccess);
                EXPECT_NE(e.Description().find(work.string() + ": a link, a folder or another user's file has this name"),
                          std::string::npos)
                    << e.Description();
            }
            EXPECT_EQ(fs::symlink_status(work).type(),
                      c.planted == Planted::Folder ? fs::file_type::directory : fs::file_type::symlink);
        }
        EXPECT_EQ(Read(other), "keep me");
        EXPECT_EQ(fs::status(other).permissions(), fs::perms(0644));
        EXPECT_FALSE(fs::exists(nowhere));
        EXPECT_FALSE(fs::exists(target));
    }
}

}  // namespace
}  // namespace veltrano
