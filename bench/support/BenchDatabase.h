// A fresh database for one benchmark run, on either engine: a new company
// file in a temporary folder that goes afterwards, or a new database of the
// program's one throwaway cluster that is dropped afterwards. The benchmarks
// then differ only in what they fill and time.
// Read next: tests/support/PgTestCluster.h.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "tests/support/DesksServer.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano::bench {

using ConnectionBody = std::function<void(const std::string& connectionString)>;

// A benchmark whose set-up or run throws (no cluster could start, a fill
// refused) is skipped with the reason, so the program goes on to the next
// one instead of aborting.
inline void Guarded(benchmark::State& state, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    } catch (...) {
        state.SkipWithError("the benchmark threw");
    }
}

// Runs `body` over an empty company file named after `stem`; the folder
// holding it is removed afterwards.
inline void WithFileDatabase(benchmark::State& state, const std::string& stem, const ConnectionBody& body) {
    std::string folder = "/tmp/veltrano-" + stem + "-XXXXXX";
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string path = folder + "/company.db";
    Guarded(state, [&] {
        Connection::CreateFileDatabase(path);
        body("Provider=Veltrano.File;Data Source=" + path);
    });
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The company file `stem`.db of the folder VELTRANO_BENCH_COMPANIES names,
// kept from one run to the next so that the runs under callgrind need not
// write it again: `body` hears its connection string and whether the file
// is new (to be filled). Without that folder, a fresh file as
// WithFileDatabase gives, always new.
using KeptBody = std::function<void(const std::string& connectionString, bool fresh)>;
inline void WithKeptFileDatabase(benchmark::State& state, const std::string& stem, const KeptBody& body) {
    const char* kept = std::getenv("VELTRANO_BENCH_COMPANIES");
    if (!kept || !*kept) {
        WithFileDatabase(state, stem, [&](const std::string& cs) { body(cs, true); });
        return;
    }
    std::filesystem::create_directories(kept);
    const std::string path = std::string(kept) + "/" + stem + ".db";
    const bool fresh = !std::filesystem::exists(path);
    if (fresh) Connection::CreateFileDatabase(path);
    body("Provider=Veltrano.File;Data Source=" + path, fresh);
}

// The benchmark program's own configuration folder, for as long as it runs:
// what a run writes there never reaches the machine's.
class BenchHome {
public:
    BenchHome() {
        std::string pattern = "/tmp/veltrano-benchhome-XXXXXX";
        if (mkdtemp(pattern.data())) {
            folder_ = pattern;
            setenv("VELTRANO_HOME", folder_.c_str(), 1);
        }
    }
    ~BenchHome() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

private:
    std::string folder_;
};

// The cluster is started once per benchmark program, at its first use, and
// keeps its tables' statistics as a real server does. The program's desk
// names it, with its superuser as the desks' role, as a test's desk does:
// what a run grants the desks' role (a new year's database) then reaches a
// role the cluster has.
inline test::PgTestCluster& BenchCluster() {
    static BenchHome home;
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    static const bool named = (test::NameDesksServer(cluster), true);
    (void)named;
    return cluster;
}

// Runs `body` over a new database of the cluster holding `content`, dropped
// afterwards.
inline void WithServerDatabase(benchmark::State& state, const std::string& stem, const ConnectionBody& body,
                               test::DbContent content = test::DbContent::Empty) {
    Guarded(state, [&] {
        test::PgTestCluster& cluster = BenchCluster();
        const std::string name = cluster.UniqueName(stem);
        try {
            body(cluster.CreateDatabase(name, content));
        } catch (...) {
            cluster.DropDatabase(name);
            throw;
        }
        cluster.DropDatabase(name);
    });
}

// "n = 0 .. count-1" for the engine, as a FROM source named s: the rows of
// a set-based fill.
inline std::string Series(Connection& db, long count) {
    if (db.Kind() == DbKind::Server) return "generate_series(0, " + std::to_string(count - 1) + ") AS s(n)";
    return "(WITH RECURSIVE c(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM c WHERE n < " +
           std::to_string(count - 1) + ") SELECT n FROM c) AS s";
}

// `prefix` followed by the number `number` (an expression) as text.
inline std::string NumberedText(Connection& db, const std::string& prefix, const std::string& number) {
    return Dialect(db).Concat({"'" + prefix + "'", "CAST(" + number + " AS text)"});
}

}  // namespace veltrano::bench
