// Opening a company as the chooser opens it (the connection, the schema
// brought up to date, the parameter row read), then closing it, on three
// companies of each engine: an empty one, the year of 100,000 documents of
// the year-end benchmarks (bench/app/yearend/YearFixture.h) and books of
// 1,000,000 postings over 1,000 accounts (bench/support/BenchBooks.h). The
// three are opened by turns, so that a neighbour's load falls on all three
// alike; the counters are each one's milliseconds an opening and the two
// large ones' against the empty one's (goal: 1.2 or less).
//
// The openings can also be counted in instructions, which the neighbours'
// load does not move: run under
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no
// with VELTRANO_COUNT_COMPANY=empty, then =documents, then =postings; the
// turns run instrumented and only the named company's openings are counted.
// VELTRANO_BENCH_COMPANIES names a folder that keeps the three company
// files from one run of the file kind to the next, so that the runs under
// callgrind need not write them again.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CompanyUpgrade.h"
#include "app/core/ZRGBL.h"
#include "bench/app/yearend/YearFixture.h"
#include "bench/support/BenchBooks.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/TimedSaves.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;
using Clock = std::chrono::steady_clock;

constexpr const char* kCompanies[] = {"empty", "documents", "postings"};
constexpr int kOpenings = 20;

// Makes company `which` (0 empty, 1 documents, 2 postings) on `connection`.
void MakeCompany(const std::string& connection, int which) {
    Connection db(connection);
    db.Open();
    schema::CreateCompanyDatabase(db);
    if (which == 1)
        bench::FillYear(db);
    else if (which == 2)
        bench::FillBooks(db, 1000, 1000000);
    bench::NameCompany(db);
    db.Execute("ANALYZE");
    db.Close();
}

// One opening and closing, as the chooser opens the company.
void OpenAndClose(const std::string& connection) {
    ZRGBL g;
    auto db = std::make_shared<Connection>(connection);
    db->Open();
    BringCompanyUpToDate(g, *db);
    g.gCompanyDb = db;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) throw std::runtime_error("the parameters did not load");
    g.CloseCompany();
}

void OpenByTurns(benchmark::State& state, const std::vector<std::string>& companies) {
    const char* counted = std::getenv("VELTRANO_COUNT_COMPANY");
    for (const std::string& c : companies) OpenAndClose(c);  // the files in the system's cache
    std::vector<double> seconds(companies.size(), 0);
    if (counted) bench::InstructionWindowOpens();
    for (auto _ : state) {
        for (int n = 0; n < kOpenings; ++n) {
            for (size_t i = 0; i < companies.size(); ++i) {
                const bool count = counted && std::string(counted) == kCompanies[i];
                if (count) bench::CountedSaveToggles();
                const Clock::time_point t = Clock::now();
                OpenAndClose(companies[i]);
                seconds[i] += std::chrono::duration<double>(Clock::now() - t).count();
                if (count) bench::CountedSaveToggles();
            }
        }
    }
    const double openings = static_cast<double>(state.iterations()) * kOpenings;
    for (size_t i = 0; i < companies.size(); ++i)
        state.counters[std::string(kCompanies[i]) + "_ms"] = seconds[i] / openings * 1000;
    state.counters["documents_ratio"] = seconds[1] / seconds[0];
    state.counters["postings_ratio"] = seconds[2] / seconds[0];
}

void BM_OpenCompany_File(benchmark::State& state) {
    const char* kept = std::getenv("VELTRANO_BENCH_COMPANIES");
    std::string folder = kept && *kept ? kept : "/tmp/veltrano-open-bench-XXXXXX";
    if (kept && *kept) {
        std::filesystem::create_directories(folder);
    } else if (!mkdtemp(folder.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    std::vector<std::string> companies;
    for (int which = 0; which < 3; ++which) {
        const std::string path = folder + "/" + kCompanies[which] + ".db";
        companies.push_back("Provider=Veltrano.File;Data Source=" + path);
        if (!std::filesystem::exists(path)) {
            Connection::CreateFileDatabase(path);
            MakeCompany(companies.back(), which);
        }
        state.counters[std::string(kCompanies[which]) + "_MB"] =
            static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    }
    OpenByTurns(state, companies);
    if (!kept || !*kept) std::filesystem::remove_all(folder);
}

void BM_OpenCompany_Server(benchmark::State& state) {
    test::PgTestCluster& cluster = bench::BenchCluster();
    std::vector<std::string> names, companies;
    for (int which = 0; which < 3; ++which) {
        names.push_back(cluster.UniqueName(std::string("open") + kCompanies[which]));
        companies.push_back(cluster.CreateDatabase(names.back()));
        MakeCompany(companies.back(), which);
    }
    OpenByTurns(state, companies);
    for (const std::string& name : names) cluster.DropDatabase(name);
}

}  // namespace

BENCHMARK(BM_OpenCompany_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenCompany_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
