// The file engine's own lock wait: a writer held up by another connection's
// transaction is counted once as its wait begins, waits out its whole
// timeout and then fails as locked, and goes through once the lock is free;
// while other saves keep going through it waits on.
#include "platform/db/LockWaits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

// Two connections to one file with a table t; the second gives up after
// 300 ms.
class FileLockWaits : public testing::Test {
protected:
    void SetUp() override {
        Connection::CreateFileDatabase(file_);
        first.Open();
        second.Open();
        // The waits are the subject, not the disk: a commit that waits on a
        // busy disk to flush would hold the lock past a timeout by itself.
        for (Connection* c : {&first, &second}) c->Execute("PRAGMA synchronous = OFF");
        first.Execute("CREATE TABLE t (x INTEGER)");
        second.SetBusyTimeout(300);
    }

    ScratchFolder folder_;
    const std::string file_ = (folder_ / "waits.db").string();
    Connection first{"Provider=Veltrano.File;Data Source=" + file_};
    Connection second{first.ConnectionString()};
};

TEST_F(FileLockWaits, AHeldUpWriterIsCountedOnceAndGivesUpAtItsTimeout) {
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

// Eight clerks saving at once take the lock in turns, and a clerk may find it
// held for longer than his timeout in all: he waits on while the others'
// saves go through, and gives up only when one holds it that long.
TEST_F(FileLockWaits, AWriterWaitsOnWhileOtherSavesGoThrough) {
    Connection& saver = first;
    Connection& waiter = second;
    // Forty saves of 50 ms each, the next begun the moment one commits: the
    // lock is held for two seconds, twice the waiter's timeout. The timeout
    // is a second so that a save kept off the processor on a loaded machine
    // still finishes well inside it.
    waiter.SetBusyTimeout(1000);
    std::atomic<bool> holding{false};
    std::thread saves([&] {
        for (int i = 0; i < 40; ++i) {
            TransactionGuard save(saver);
            saver.Execute("INSERT INTO t VALUES (?)", {i});
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            save.Commit();
        }
    });
    while (!holding) std::this_thread::yield();
    long number = 0;
    try {
        waiter.Execute("INSERT INTO t VALUES (100)");
    } catch (const Error& e) {
        number = e.Number();
    }
    saves.join();
    EXPECT_EQ(number, 0) << "refused while the other saves went through";
    EXPECT_EQ(saver.Scalar("SELECT COUNT(*) FROM t").AsInt(), 41);
}

}  // namespace
}  // namespace veltrano::test
