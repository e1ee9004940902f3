// Where Help > View Help finds the manual: the data folder's copy before the
// one beside the program, and nothing that is not a plain file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/ProgramInfo.h"
#include "tests/app/shell/LoginFixture.h"

namespace veltrano::test {
namespace {

namespace fs = std::filesystem;

enum class Holds { Nothing, Manual, FolderOfThatName };

struct ManualCase {
    const char* name;
    Holds root;
    Holds program;
    bool rootNamed;   // false: the root path is not known yet (empty)
    const char* found;  // "root", "program" or "" (none)
};

void Prepare(const fs::path& folder, Holds holds) {
    fs::create_directories(folder);
    if (holds == Holds::Manual) std::ofstream(folder / kUserManualName) << "%PDF-1.4";
    if (holds == Holds::FolderOfThatName) fs::create_directories(folder / kUserManualName);
}

TEST(UserManualPath, TheDataFoldersCopyComesFirstAndOnlyAPlainFileCounts) {
    const ManualCase cases[] = {
        {"both have it", Holds::Manual, Holds::Manual, true, "root"},
        {"only the program's folder", Holds::Nothing, Holds::Manual, true, "program"},
        {"a folder in its place", Holds::FolderOfThatName, Holds::Manual, true, "program"},
        {"no root path yet", Holds::Manual, Holds::Manual, false, "program"},
        {"neither", Holds::Nothing, Holds::FolderOfThatName, true, ""},
    };
    for (const ManualCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path root = folder.Path() / "data";
        const fs::path program = folder.Path() / "program";
        Prepare(root, c.root);
        Prepare(program, c.program);
        const std::string expected = std::string(c.found) == "root"      ? (root / kUserManualName).string()
                                     : std::string(c.found) == "program" ? (program / kUserManualName).string()
                                                                         : std::string();
        EXPECT_EQ(UserManualPath(c.rootNamed ? root.string() : std::string(), program.string()), expected);
    }
}

}  // namespace
}  // namespace veltrano::test
