// The New FY run over a year of 100,000 documents, half of them settled: 40,000
// sales invoices and 20,000 purchase bills (half paid), 20,000 stock receipts
// of one line with a lot (half drawn in full) and 20,000 despatches drawing
// on them. Goal on the file kind: under 10 s; the server kind is reported.
// The data is made by one set-based statement per table, outside the timing;
// each iteration makes the next year afresh (the made one is removed
// outside the timing).

#include <benchmark/benchmark.h>
#include <unistd.h>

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
    g.gCompanyDb = std::make_shared<Connection>(company);
    g.gCompanyDb->Open();
    schema::CreateCompanyDatabase(*g.gCompanyDb);
    bench::FillYear(*g.gCompanyDb);
    g.gSystemDb = std::make_shared<Connection>(system);
    g.gSystemDb->Open();
    schema::CreateSystemDatabase(*g.gSystemDb, schema::DefaultSystemDatabasePassword());
    bench::Register(*g.gSystemDb, company, g.gCompanyDb->Kind());
    g.gConnectionString = company;
    g.gComp2FYId = "CF0001";
    g.gDBType = std::string(KindCode(g.gCompanyDb->Kind()));
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    g.gYearCode = 708;

    yearend::NewYearRequest request;
    request.year = {*Date::FromParts(2008, 4, 1), *Date::FromParts(2009, 3, 31)};
    request.target = target;
    request.emptyTemplate = VELTRANO_COMPANY_TEMPLATE;
    request.adminConnectionString = admin;
    for (auto _ : state) {
        const yearend::RunOutcome outcome = yearend::RunNewYear(g, request);
        state.PauseTiming();
        if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
        remove();
        g.gSystemDb->Execute("DELETE FROM \"Comp2FY\" WHERE \"Comp2FYId\" <> 'CF0001'");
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
    bench::WithServerDatabase("nyco", [&](const std::string& company) {
        bench::WithServerDatabase("nysys", [&](const std::string& system) {
            test::PgTestCluster& cluster = bench::BenchCluster();
            const std::string target = cluster.UniqueName("nynext");
            Measure(state, company, system, target, cluster.ConnectionString(), [&] { cluster.DropDatabase(target); });
        });
    });
}

BENCHMARK(BM_NewYear_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NewYear_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
