// The lock check the whole-program tests run after every step: it must see a
// lock lost the way the program lost them (a second descriptor of a live file
// opened and closed) and stay quiet over connections SQLite left as they
// should be.
#include "tests/support/SqliteLocks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/db/Connection.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

bool Lists(const std::vector<std::string>& files, const std::string& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

class SqliteLocksTest : public testing::Test {
protected:
    void SetUp() override {
        Connection::CreateFileDatabase(file_);
        db_.Open();
        db_.Execute("CREATE TABLE t (x INTEGER)");
        db_.Execute("INSERT INTO t VALUES (1)");
    }

    ScratchFolder folder_;
    const std::string file_ = (folder_ / "live.db").string();
    Connection db_{"Provider=Veltrano.File;Data Source=" + file_};
};

TEST_F(SqliteLocksTest, ConnectionsAsSqliteLeftThemAreNotReported) {
    EXPECT_EQ(DescribeUnlocked(UnlockedSqliteFiles()), "(none)") << "idle after a write";

    db_.BeginTrans();
    db_.Execute("INSERT INTO t VALUES (2)");
    EXPECT_EQ(DescribeUnlocked(UnlockedSqliteFiles()), "(none)") << "inside a write";
    EXPECT_FALSE(AnotherProcessCould(OtherProgram::Write, file_));
    EXPECT_FALSE(AnotherProcessCould(OtherProgram::ResetSharedMemory, file_));
    db_.CommitTrans();
    EXPECT_TRUE(AnotherProcessCould(OtherProgram::Write, file_)) << "nobody writes now";
    EXPECT_FALSE(AnotherProcessCould(OtherProgram::ResetSharedMemory, file_));

    // SQLite keeps one lock state per file for all connections of a process
    // and holds back a closing connection's descriptor while others keep
    // locks, so a second connection closed early loses nothing.
    {
        Connection second("Provider=Veltrano.File;Data Source=" + file_);
        second.Open();
        EXPECT_EQ(second.Scalar("SELECT COUNT(*) FROM t").AsInt(), 2);
        second.Close();
    }
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM t").AsInt(), 2);
    EXPECT_EQ(DescribeUnlocked(UnlockedSqliteFiles()), "(none)") << "after a second connection closed";

    // Between transactions a rollback-journal database holds no lock at all.
    ScratchFolder other;
    const std::string rollback = (other / "rollback.db").string();
    Connection::CreateFileDatabase(rollback);
    Connection plain("Provider=Veltrano.File;Data Source=" + rollback);
    plain.Open();
    plain.Execute("PRAGMA journal_mode=DELETE");
    plain.Execute("CREATE TABLE t (x INTEGER)");
    EXPECT_EQ(DescribeUnlocked(UnlockedSqliteFiles()), "(none)") << "idle rollback-journal database";
}

// The planted fault: a descriptor of a live file opened and closed beside the
// connection, as a copy or a type sniff does. Losing the -shm's lock lets
// another program reset the shared memory under the connection.
TEST_F(SqliteLocksTest, ADescriptorClosedBesideTheConnectionIsReported) {
    struct Case {
        const char* touched;
        std::vector<std::string> reported;
    } cases[] = {
        {"", {"", "-wal"}},  // the database: its lock and so its log's guard
        {"-shm", {"-shm"}},  // the shared memory's in-use byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("touched ") + (*c.touched ? c.touched : "database"));
        db_.Close();
        db_.Open();
        EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM t").AsInt(), 1);
        ASSERT_TRUE(UnlockedSqliteFiles().empty());

        const int fd = ::open((file_ + c.touched).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ::close(fd);

        const std::vector<std::string> unlocked = UnlockedSqliteFiles();
        for (const std::string& side : c.reported)
            EXPECT_TRUE(Lists(unlocked, file_ + side)) << file_ + side << " not in " << DescribeUnlocked(unlocked);
        EXPECT_TRUE(AnotherProcessCould(OtherProgram::ResetSharedMemory, file_) == (std::string(c.touched) == "-shm"));
    }
    db_.Close();
    EXPECT_TRUE(UnlockedSqliteFiles().empty()) << "closing the connection closes every file it had";
}

}  // namespace
}  // namespace veltrano::test
