// The backup program copies, checks and restores databases that it (the
// system database) or another connection holds open; none of it may drop
// the locks SQLite holds on a live file, which closing any second descriptor
// of the file would do. The file engine: the only one whose databases are
// SQLite files besides the system database, which both share.
#include <gtest/gtest.h>

#include "backup/BackupRun.h"
#include "platform/db/DatabaseAddress.h"
#include "tests/backup/BackupFixture.h"
#include "tests/support/SqliteLocks.h"

namespace veltrano::test {
namespace {

using BackupLocksTest = BackupTest;

TEST_P(BackupLocksTest, BackupAndRestoreKeepTheOpenDatabasesLocked) {
    Connection live(company);
    live.Open();
    live.Execute("UPDATE \"Par\" SET \"name\" = 'Alpha Traders'");
    const DatabaseEntry systemEntry = reg->SystemEntry();
    ASSERT_EQ(DescribeUnlocked(UnlockedSqliteFiles()), "(none)");

    std::filesystem::path systemBackup;
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compacted copy" : "page copy");
        context.settings.compactBackup = compact;
        const BackupOutcome outcome = RunBackup(context, {entry, systemEntry}, BackupTarget::Local);
        ASSERT_TRUE(outcome.completed) << outcome.message;
        ASSERT_EQ(outcome.written.size(), 2u) << outcome.message;
        systemBackup = outcome.written[1];
        EXPECT_EQ(DescribeUnlocked(UnlockedSqliteFiles()), "(none)");
        EXPECT_FALSE(AnotherProcessCould(OtherProgram::ResetSharedMemory, AddressOf(company).file));
        EXPECT_FALSE(AnotherProcessCould(OtherProgram::ResetSharedMemory, systemPath.string()));
    }

    EXPECT_NE(RestoreRefusal(context, entry, Backup(1)).find("is in use by this program itself"), std::string::npos);
    EXPECT_EQ(DescribeUnlocked(UnlockedSqliteFiles()), "(none)") << "after the refusal";
    live.Close();

    ASSERT_EQ(RestoreRefusal(context, entry, Backup(1)), "");
    RestoreBackup(context, entry, Backup(1));
    live.Open();
    EXPECT_EQ(live.Scalar("SELECT \"name\" FROM \"Par\"").AsText(), "Alpha Traders");
    EXPECT_EQ(DescribeUnlocked(UnlockedSqliteFiles()), "(none)") << "after the company's restore";

    // The system database's own restore lets the program's connection go and
    // takes it again on the restored file.
    ASSERT_EQ(RestoreRefusal(context, systemEntry, systemBackup), "");
    RestoreBackup(context, systemEntry, systemBackup);
    ASSERT_TRUE(system->IsOpen());
    EXPECT_FALSE(system->Query("SELECT 1 FROM \"MstComp\"").Eof());
    EXPECT_EQ(DescribeUnlocked(UnlockedSqliteFiles()), "(none)") << "after the system database's restore";
    EXPECT_FALSE(AnotherProcessCould(OtherProgram::ResetSharedMemory, systemPath.string()));
    live.Close();
}

INSTANTIATE_TEST_SUITE_P(Engines, BackupLocksTest, testing::Values(DbKind::File), BackupKindName);

}  // namespace
}  // namespace veltrano::test
