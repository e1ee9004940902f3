// Concurrency tests hold one save's transaction open until a second save is
// seen waiting behind it, so that the order of the two is the one the test
// means and not the scheduler's, and a test whose second save never waited
// fails instead of passing without the race it was written for.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/db/Connection.h"
#include "platform/db/LockWaits.h"

namespace veltrano::test {

class LockWaitProbe {
public:
    // Made before the second save starts: on the file engine the waits are
    // counted from here on.
    explicit LockWaitProbe(std::string connectionString)
        : connectionString_(std::move(connectionString)),
          kind_(Connection(connectionString_).Kind()),
          fileWaitsBefore_(FileLockWaitsBegun()) {}

    // Waits up to ten seconds until `waiters` connections wait for a lock:
    // on the server, sessions of the database seen blocked on a lock at once
    // (from a connection of the probe's own); on the file engine, waits for
    // a lock begun in this process since the probe was made. False when they
    // never did.
    bool WaitUntilBlocked(int waiters = 1) const {
        std::optional<Connection> watcher;
        if (kind_ == DbKind::Server) watcher.emplace(connectionString_);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            if (Waiting(watcher) >= waiters) return true;
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    std::int64_t Waiting(std::optional<Connection>& watcher) const {
        if (!watcher) return static_cast<std::int64_t>(FileLockWaitsBegun() - fileWaitsBefore_);
        return watcher
            ->Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                     " AND datname = current_database()")
            .AsInt();
    }

    std::string connectionString_;
    DbKind kind_;
    std::uint64_t fileWaitsBefore_;
};

}  // namespace veltrano::test
