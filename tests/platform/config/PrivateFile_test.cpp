// The "<target>.part" work file: whatever already bears its name is never
// followed, truncated or written to.
#include "platform/config/PrivateFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "common/Error.h"
#include "tests/platform/config/TempFolder.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempFolder;

// A missing file gives an empty string, just as an empty one does.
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
        // Whether CreateWorkFile is expected to succeed; otherwise it must throw and leave the
        // planted item in place.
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
        // The work name is spelled out here instead of taken from WorkFileOf, so that the check of
        // that function below means something.
        const fs::path target = folder / "out.csv", work = folder / "out.csv.part";
        // Never made by the test. It can appear only if something was created through the link.
        const fs::path other = folder / "precious.db", nowhere = folder / "made-through-the-link";
        // Content and mode are compared after each row: a truncation or chmod that went through
        // the link would show here.
        std::ofstream(other) << "keep me";
        ::chmod(other.c_str(), 0644);
        switch (c.planted) {
            case Planted::Nothing: break;
            // Longer than the three bytes written later. Had the old file been opened without
            // being emptied, it would read "newf a report".
            case Planted::StaleWorkFile: std::ofstream(work) << "half a report"; break;
            case Planted::LinkToAnotherFile: fs::create_symlink(other, work); break;
            case Planted::LinkToNowhere: fs::create_symlink(nowhere, work); break;
            case Planted::Folder: fs::create_directory(work); break;
        }
        EXPECT_EQ(WorkFileOf(target), work);
        if (c.created) {
            // The caller owns the descriptor and has to close it.
            const int fd = CreateWorkFile(target);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(::write(fd, "new", 3), 3);
            ::close(fd);
            EXPECT_EQ(Read(work), "new");
            // Holds for the stale file's row too, though that file was planted with ordinary
            // permissions.
            EXPECT_EQ(fs::status(work).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        } else {
            try {
                ::close(CreateWorkFile(target));
                // Does not leave the test, so the checks below still tell what became of the
                // planted item.
                ADD_FAILURE() << "created";
            } catch (const Error& e) {
                EXPECT_EQ(e.Number(), kErrFileAccess);
                EXPECT_NE(e.Description().find(work.string() + ": a link, a folder or another user's file has this name"),
                          std::string::npos)
                    << e.Description();
            }
            // Looks at the item itself: the plain status would follow the link, and for the one
            // leading nowhere would find nothing.
            EXPECT_EQ(fs::symlink_status(work).type(),
                      c.planted == Planted::Folder ? fs::file_type::directory : fs::file_type::symlink);
        }
        EXPECT_EQ(Read(other), "keep me");
        EXPECT_EQ(fs::status(other).permissions(), fs::perms(0644));
        EXPECT_FALSE(fs::exists(nowhere));
        EXPECT_FALSE(fs::exists(target));
    }
}

// The names in `folder`.
std::set<std::string> Names(const fs::path& folder) {
    // A set, because a folder lists its names in no fixed order.
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename().string());
    return names;
}

// A program killed at its work (a restore's copy of the archive, the
// listing of its rows) leaves its work files; the next sweep, which every
// start and every restore runs first, takes them and the earlier builds'
// password files away, and leaves a running program's files and whatever
// else the folder holds.
TEST(WorkFile, WhatAKilledProgramLeftGoesAtTheNextSweepARunningOnesStays) {
    TempFolder folder;
    // Work files and claims are made in this folder, which lets the test count them.
    ScopedEnv home("VELTRANO_HOME", folder.Path().c_str());
    std::ofstream(folder / "veltrano.ini") << "[GLOBAL]\n";
    // Begins like a restore's work file, so a sweep going by that prefix alone would take it.
    std::ofstream(folder / "veltrano-restore-notes.txt") << "the person's own";
    std::ofstream(folder / "veltrano-tool-login-a1B2c3") << "*:*:*:*:secret\n";  // an earlier build's
    const std::set<std::string> others = {"veltrano.ini", "veltrano-restore-notes.txt"};

    // Another program at its work: a child that makes its files, says so and
    // waits to be killed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Forked before `mine` is made, so the child has no copy of that object.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        try {
            // Static, so that the objects outlive the try block. As locals they would be destroyed
            // before the child reports, and there would be nothing left to find. The child ends by
            // a kill, so their destructors do not run either.
            static PrivateWorkFile copy("veltrano-restore", "the archive's bytes");
            static PrivateWorkFile rows("veltrano-archive", "the rows");
        } catch (...) {
            ::_exit(1);
        }
        // Sent only once both files exist, so the parent never counts too early.
        if (::write(ready[1], "R", 1) != 1) ::_exit(1);
        // pause() returns after a handled signal, hence the loop.
        for (;;) ::pause();
    }
    // Ends the child when an assertion leaves the test early. After the normal path has waited for
    // it, kill() fails and there is no second wait.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        }
    } reaper{child};
    ::close(ready[1]);
    char got = 0;
    // Waits for the child's byte. The parent has closed its own writing end, so a child that dies
    // first gives 0 here instead of a wait without end.
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ::close(ready[0]);
    const PrivateWorkFile mine("veltrano-reference", "this program's");
    const std::set<std::string> atWork = Names(folder.Path());
    // Two other files, the old login file and five more make eight.
    ASSERT_EQ(atWork.size(), others.size() + 1 + 5) << "two claims and three work files";

    RemoveAbandonedWorkFiles();
    std::set<std::string> running = atWork;
    running.erase("veltrano-tool-login-a1B2c3");
    EXPECT_EQ(Names(folder.Path()), running) << "both programs run: only the earlier build's file goes";

    ::kill(child, SIGKILL);
    int status = 0;
    // The child has to be gone before the next sweep, or it might still count as running.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(Names(folder.Path()), running) << "a kill removes nothing";
    RemoveAbandonedWorkFiles();
    std::set<std::string> left = others;
    left.insert(mine.Path().filename().string());
    // The test does not know the name of its own claim, so it accepts whatever has this prefix.
    // The size check below makes up for that: a claim left by the child would give five names
    // instead of four.
    for (const std::string& name : Names(folder.Path()))
        if (name.rfind("veltrano-work-", 0) == 0) left.insert(name);
    EXPECT_EQ(Names(folder.Path()), left);
    EXPECT_EQ(left.size(), others.size() + 2) << "this program's file and its claim stay";
    EXPECT_EQ(Read(mine.Path()), "this program's");
}

}  // namespace
}  // namespace veltrano
