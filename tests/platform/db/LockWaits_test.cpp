// The file engine's own lock wait: a writer held up by another connection's
// transaction is counted once as its wait begins, waits out its whole
// timeout and then fails as locked, and goes through once the lock is free.
#include "platform/db/LockWaits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

TEST(FileLockWaits, AHeldUpWriterIsCountedOnceAndGivesUpAtItsTimeout) {
    ScratchFolder folder;
    const std::string file = (folder / "waits.db").string();
    Connection::CreateFileDatabase(file);
    Connection first("Provider=Veltrano.File;Data Source=" + file), second(first.ConnectionString());
    first.Open();
    second.Open();
    first.Execute("CREATE TABLE t (x INTEGER)");
    second.SetBusyTimeout(300);

    const std::uint64_t before = FileLockWaitsBegun();
    second.Execute("INSERT INTO t VALUES (1)");
    EXPECT_EQ(FileLockWaitsBegun(), before) << "nobody held the lock";
    {
        TransactionGuard held(first);
        first.Execute("INSERT INTO t VALUES (2)");
        const auto start = std::chrono::steady_clock::now();
        long number = 0;
        try {
            second.Execute("INSERT INTO t VALUES (3)");
        } catch (const Error& e) {
            number = e.Number();
        }
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(number, kErrLocked);
        EXPECT_GE(waited, std::chrono::milliseconds(300)) << "it gave up before its timeout";
        EXPECT_EQ(FileLockWaitsBegun(), before + 1);
        held.Commit();
    }
    second.Execute("INSERT INTO t VALUES (3)");
    EXPECT_EQ(FileLockWaitsBegun(), before + 1);
    EXPECT_EQ(first.Scalar("SELECT COUNT(*) FROM t").AsInt(), 3);
}

}  // namespace
}  // namespace veltrano::test
