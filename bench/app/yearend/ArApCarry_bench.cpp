// The AR/AP run over the year-end fixture (YearFixture.h) into the next year
// the New FY run made from it, after a late receipt of 10 on every open
// invoice and payment of 10 on every open bill of the closing year: 20,000
// invoices and 10,000 bills are overwritten, the 30,000 settled ones are
// looked at and found missing. The run is the AR/AP tab's, frame included
// (opening and checking the next year, one transaction). Goal on the file
// kind: under 10 s; the server kind is reported. Making the years is
// outside the timing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/yearend/ArApTransfer.h"
#include "app/yearend/NewYearRun.h"
#include "bench/app/yearend/YearFixture.h"
#include "bench/support/BenchDatabase.h"
#include "data/schema/CompanyFile.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;

void MeasureArAp(benchmark::State& state, const std::string& company, const std::string& system,
                 const std::string& target, const std::string& admin) {
    ZRGBL g;
    bench::OpenYear(g, company, system);

    yearend::NewYearRequest request;
    request.year = {*Date::FromParts(2008, 4, 1), *Date::FromParts(2009, 3, 31)};
    request.target = target;
    request.emptyTemplate = VELTRANO_COMPANY_TEMPLATE;
    request.adminConnectionString = admin;
    const yearend::RunOutcome made = yearend::RunNewYear(g, request);
    if (!made.ok) {
        state.SkipWithError(made.message.c_str());
        return;
    }
    g.gCompanyDb->Execute("UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = \"AmountReceived\" + 10"
                          " WHERE \"AmountReceived\" < \"Total\"");
    g.gCompanyDb->Execute("UPDATE \"PurchaseHeader\" SET \"AmountPaid\" = \"AmountPaid\" + 10"
                          " WHERE \"AmountPaid\" < \"Total\"");
    yearend::TransferRequest transfer;
    transfer.target = target;
    const yearend::TransferHooks hooks;
    for (auto _ : state) {
        const yearend::TransferOutcome outcome = yearend::RunArApTransfer(g, transfer, hooks);
        if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
    }
    g.gCompanyDb->Close();
    g.gSystemDb->Close();
}

void BM_ArApCarry_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "arap-bench", [&](const std::string& company) {
        bench::WithFileDatabase(state, "arap-system", [&](const std::string& system) {
            char folder[] = "/tmp/veltrano-arap-XXXXXX";
            if (!mkdtemp(folder)) return;
            const std::string target = std::string(folder) + "/next.mdb";
            MeasureArAp(state, company, system, target, "");
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    });
}

void BM_ArApCarry_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "arapco", [&](const std::string& company) {
        bench::WithServerDatabase(state, "arapsys", [&](const std::string& system) {
            test::PgTestCluster& cluster = bench::BenchCluster();
            const std::string target = cluster.UniqueName("arapnext");
            MeasureArAp(state, company, system, target, cluster.ConnectionString());
            for (const char* suffix : {"", "_bak"}) cluster.DropDatabase(target + suffix);
        });
    });
}

BENCHMARK(BM_ArApCarry_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArApCarry_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
