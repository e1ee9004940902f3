// The New FY run over a year of 100,000 documents, half of them settled: 40,000
// sales invoices and 20,000 purchase bills (half paid), 20,000 stock receipts
// of one line with a lot (half drawn in full) and 20,000 despatches drawing
// on them. Goals: under 10 s on the file kind, under 15 s on the server.
// With VELTRANO_BENCH_STEPS set, the time from each status line to the next
// goes to the error stream, to show where a run spends it.
// The data is made by one set-based statement per table, outside the timing;
// each iteration makes the next year afresh (the made one is removed
// outside the timing).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/yearend/NewYearRun.h"
#include "bench/app/yearend/YearFixture.h"
#include "bench/support/BenchDatabase.h"
#include "data/schema/CompanyFile.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace {

using namespace veltrano;

// Times the run; `remove` takes the made year away again, untimed.
void Measure(benchmark::State& state, const std::string& company, const std::string& system,
             const std::string& target, const std::string& admin, const std::function<void()>& remove) {
    ZRGBL g;
    bench::OpenYear(g, company, system);

    yearend::NewYearRequest request;
    request.year = {*Date::FromParts(2008, 4, 1), *Date::FromParts(2009, 3, 31)};
    request.target = target;
    request.emptyTemplate = VELTRANO_COMPANY_TEMPLATE;
    request.adminConnectionString = admin;
    std::chrono::steady_clock::time_point last;
    std::string step;
    yearend::RunHooks hooks;
    if (std::getenv("VELTRANO_BENCH_STEPS")) {
        hooks.status = [&](const std::string& line) {
            const auto now = std::chrono::steady_clock::now();
            std::fprintf(stderr, "%8.0f ms  %s\n", std::chrono::duration<double, std::milli>(now - last).count(),
                         step.c_str());
            last = now;
            step = line;
        };
    }
    for (auto _ : state) {
        last = std::chrono::steady_clock::now();
        step = "(start)";
        const yearend::RunOutcome outcome = yearend::RunNewYear(g, request, hooks);
        state.PauseTiming();
        remove();
        g.gSystemDb->Execute("DELETE FROM \"Comp2FY\" WHERE \"Comp2FYId\" <> 'CF0001'");
        // A skipped run's timer must stay stopped: the loop ends here.
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        state.ResumeTiming();
    }
    g.gCompanyDb->Close();
    g.gSystemDb->Close();
}

void BM_NewYear_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "newyear-bench", [&](const std::string& company) {
        bench::WithFileDatabase(state, "newyear-system", [&](const std::string& system) {
            char folder[] = "/tmp/veltrano-newyear-XXXXXX";
            if (!mkdtemp(folder)) return;
            const std::string target = std::string(folder) + "/next.mdb";
            Measure(state, company, system, target, "", [&] { schema::RemoveDatabaseFile(target); });
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    });
}

void BM_NewYear_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "nyco", [&](const std::string& company) {
        bench::WithServerDatabase(state, "nysys", [&](const std::string& system) {
            test::PgTestCluster& cluster = bench::BenchCluster();
            const std::string target = cluster.UniqueName("nynext");
            Measure(state, company, system, target, cluster.ConnectionString(), [&] { cluster.DropDatabase(target); });
        });
    });
}

BENCHMARK(BM_NewYear_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NewYear_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
