// Saving 20,000 new pro forma invoices of ten lines each, one after another,
// as OK in New does: the number of the year drawn inside the save's
// transaction, header, lines and the event row written, each commit flushed
// (the file kind syncs every commit). The counters: "saves/s" over the whole
// run (goal on the file kind: 500 or more), "first1000/s" and "last1000/s",
// and "last/first" (goal: 0.8 or more, so the number draw does not slow
// down as the table fills).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/sales/SalesProRules.h"
#include "common/Date.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "bench/support/TimedSaves.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

constexpr int kProformas = 20000;
constexpr int kLines = 10;

ZRGBL CompanyOn(const std::string& connectionString, bool createSchema) {
    ZRGBL g;
    g.gYearCode = 708;
    g.gUserId = "BENCH";
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    if (createSchema) schema::CreateCompanyDatabase(*g.gCompanyDb);
    Connection& db = *g.gCompanyDb;
    TransactionGuard tx(db);
    db.Execute(R"(INSERT INTO "PartyMaster" ("PartyCode", "PartyType", "PartyName") VALUES ('C001', 'BY', 'Kiran'))");
    for (int i = 1; i <= kLines; ++i)
        db.Execute(R"(INSERT INTO "ItemMaster" ("ItemCode", "ItemDesc", "UOM", "Price") VALUES (?, 'Item', 'Nos', 10))",
                   {"I" + std::to_string(i)});
    tx.Commit();
    return g;
}

void SaveProformas(benchmark::State& state, const std::string& connectionString, bool createSchema) {
    ZRGBL g = CompanyOn(connectionString, createSchema);
    SalesProRules r(g);
    r.SetMode(FormMode::New);
    bench::TimeSaves(state, kProformas, [&](int q) {
        r.header.invoiceDate = Date::FromParts(2007, 4 + q % 12 % 9, 15);
        r.header.party = "C001";
        GridModel& m = r.Lines();
        m.SetMaxRows(kLines + 1);
        for (int row = 1; row <= kLines; ++row) {
            m.SetText(pcol::kItemCode, row, "I" + std::to_string(row), GridModel::Notify::No);
            m.SetText(pcol::kQty, row, "5", GridModel::Notify::No);
            m.SetText(pcol::kPer, row, "1", GridModel::Notify::No);
            m.SetText(pcol::kRate, row, "120.50", GridModel::Notify::No);
            r.ComputeLine(row);
        }
        r.CalculateTotals();
        return r.AddProforma();
    });
    if (state.error_occurred()) return;
    const auto stored = g.gCompanyDb->Scalar(R"(SELECT COUNT(*) FROM "ProInvDtl")").AsInt();
    if (stored != static_cast<std::int64_t>(kProformas) * kLines) state.SkipWithError("lines missing");
    g.gCompanyDb->Close();
}

void BM_SaveProformas_File(benchmark::State& state) {
    char folder[] = "/tmp/veltrano-proforma-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string path = std::string(folder) + "/company.db";
    Connection::CreateFileDatabase(path);
    SaveProformas(state, "Provider=Veltrano.File;Data Source=" + path, true);
    std::filesystem::remove_all(folder);
}

void BM_SaveProformas_Server(benchmark::State& state) {
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    const std::string name = cluster.UniqueName("probench");
    SaveProformas(state, cluster.CreateDatabase(name, test::DbContent::Company), false);
    cluster.DropDatabase(name);
}

BENCHMARK(BM_SaveProformas_File)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SaveProformas_Server)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
