#include "backup/RestorePlan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/backup/BackupFixture.h"

namespace veltrano::test {
namespace {

using RestoreChoiceTest = BackupTest;

// The window's checks before a restore, in their order: each row fails the
// check it names and every one after it, so only the first may be told.
TEST_P(RestoreChoiceTest, TheFirstCheckThatFailsIsTheOneTold) {
    const DatabaseEntry noDatabase{"Alpha Traders(2007-2008)", "CF0001", ""};
    const std::filesystem::path gone = folder / "gone";
    const struct {
        const char* what;
        const DatabaseEntry* entry;
        bool network;
        std::size_t listed;
        std::filesystem::path folder;
        const char* told;
    } cases[] = {
        {"no company", nullptr, true, 0, gone, " No company selected "},
        {"a company without a database", &noDatabase, true, 0, gone, " No company selected "},
        {"Network without a network folder", &entry, true, 0, gone, "Set the Network Folder to Restore Database"},
        {"nothing listed", &entry, false, 0, gone, " No existent backup files "},
        {"the listed backups' folder gone", &entry, false, 1, gone, "Invalid Backup Folder"},
        {"a backup listed in its folder", &entry, false, 1, backups, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RestoreChoiceRefusal(*reg, c.entry, c.network, c.listed, c.folder), c.told);
    }
    // Once the register names a network folder, Network goes on to the list.
    const std::filesystem::path network = folder / "network";
    std::filesystem::create_directory(network);
    reg->SaveTarget(entry, backups.string(), network.string());
    EXPECT_EQ(RestoreChoiceRefusal(*reg, &entry, true, 0, network), " No existent backup files ");
    EXPECT_EQ(RestoreChoiceRefusal(*reg, &entry, true, 1, network), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, RestoreChoiceTest, testing::Values(DbKind::File, DbKind::Server), BackupKindName);

}  // namespace
}  // namespace veltrano::test
