// Concurrency tests hold one save's transaction open until a second save is
// seen blocked behind it on the server, so that the order of the two is
// the one the test means and not the scheduler's.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/db/Connection.h"

namespace veltrano::test {

// Waits up to ten seconds until `waiters` sessions of the database behind
// `connectionString` (a server database) wait for a lock at once; false
// when they never did.
inline bool AwaitLockWaiter(const std::string& connectionString, int waiters = 1) {
    Connection watcher(connectionString);
    for (int i = 0; i < 500; ++i) {
        if (watcher.Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                           " AND datname = current_database()")
                .AsInt() >= waiters)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace veltrano::test
