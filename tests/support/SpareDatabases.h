// Fresh test databases made ahead of need. Under ctest every test case is a
// process of its own, and on a loaded machine a case that opens a session on
// the server, copies a template (two checkpoints) and later drops its copy
// (one more) spends longer on that than on its test. So the ctest cluster
// runs a keeper beside it (`pg_test_cluster spares`, started by `start`):
// it holds a few copies of each template ready and one session open, and a
// test process asks it over a socket in the cluster folder to rename a ready
// copy to the test's own name (one catalog row), then goes on while the
// keeper copies a replacement and drops finished databases in the
// background. Each test still gets a database of its own, copied from the
// template and never used before. The databases tests hand back are dropped
// before more copies are made, and a claim waits while many drops do, so the
// cluster stays a few dozen databases however many tests a run has.
//
// Every request may be refused (no keeper, no copy ready, a rename that
// fails): the caller then makes or drops the database itself, as a program
// run by hand (without the keeper) always does.
// Read next: PgTestCluster.h (the callers), pg_test_cluster.cpp.
#pragma once

#include <cstddef>
#include <string>

#include "tests/support/TestDatabases.h"

namespace veltrano::test {

// Sessions the keeper drops and copies on, side by side. Each drop and each
// copy waits for a checkpoint, and a checkpoint asked for by several at once
// serves them all: one session dropped about nine databases a second on a
// loaded machine, while fifteen test processes made twenty.
inline constexpr int kKeeperSessions = 4;
// Drops waiting beyond which a claim waits too, rather than let its test make
// another database: the tests then go at the pace the drops keep, and the
// cluster holds the databases in use, the copies ready and a few drops.
inline constexpr std::size_t kMostDropsWaiting = 8;

// The keeper's socket in a cluster folder.
std::string SpareKeeperSocket(const std::string& clusterFolder);

// Runs the keeper of the cluster in `clusterFolder` (socket there, on
// `port`) until it is told to stop, its socket is removed or its server
// goes; raises only when it cannot start.
void RunSpareKeeper(const std::string& clusterFolder, int port);

// Starts the keeper as a process of its own (`program` spares <folder>
// <port>), detached from the caller's output and session, and waits until it
// listens; raises when it does not come up.
void StartSpareKeeper(const std::string& program, const std::string& clusterFolder, int port);

// Tells the keeper to stop; quiet when none runs.
void StopSpareKeeper(const std::string& clusterFolder) noexcept;

// What a cluster folder holds: databases (the folders of its data/base,
// template0, template1, postgres and the three templates among them) and
// bytes in files.
struct ClusterFootprint {
    long long databases = 0;
    long long bytes = 0;
};
ClusterFootprint MeasureClusterFolder(const std::string& clusterFolder) noexcept;
// The most of each the keeper saw at once while it ran (it looks every
// second); zeros when it noted nothing.
ClusterFootprint RecordedPeak(const std::string& clusterFolder) noexcept;

// Has the keeper rename a ready copy of `content`'s template to `name`;
// false when it did not (the caller makes the database itself).
bool ClaimSpareDatabase(const std::string& socket, DbContent content, const std::string& name) noexcept;

// Hands `name` to the keeper to drop (ending its sessions) without waiting;
// false when the keeper did not take it.
bool HandOverDrop(const std::string& socket, const std::string& name) noexcept;

}  // namespace veltrano::test
