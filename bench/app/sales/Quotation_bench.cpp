// Saving 20,000 new quotations of ten lines and four terms each, one after
// another, as OK in New does: the number (style "Q/FY/", "0000") and the id
// drawn inside the save's transaction, header, lines, terms and the event
// row written, each commit flushed (the file kind syncs every commit). The
// counters: "saves/s" over the whole run (goal on the file kind: 500 or
// more), "first1000/s" and "last1000/s", and "last/first" (goal: 0.8 or
// more, so the draws do not slow down as the table fills).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/sales/QuotationRules.h"
#include "common/Date.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "bench/support/TimedSaves.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

constexpr int kQuotations = 20000;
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
    db.Execute(R"(UPDATE "Par" SET "QUAutoNumbering" = ?, "QUNumberStyle" = 'Q/FY/', "QUNumberFormat" = '0000')",
               {true});
    db.Execute(R"(INSERT INTO "PartyMaster" ("PartyCode", "PartyType", "PartyName") VALUES ('C001', 'BY', 'Kiran'))");
    db.Execute(R"(INSERT INTO "AttributeDtls" ("AttributeNo", "AttributeType", "AttributeValue")
                  VALUES (501, 'SG', 'R. Mehta'))");
    for (int i = 1; i <= kLines; ++i)
        db.Execute(R"(INSERT INTO "ItemMaster" ("ItemCode", "ItemDesc", "UOM", "Price") VALUES (?, 'Item', 'Nos', 10))",
                   {"I" + std::to_string(i)});
    tx.Commit();
    return g;
}

void SaveQuotations(benchmark::State& state, const std::string& connectionString, bool createSchema) {
    ZRGBL g = CompanyOn(connectionString, createSchema);
    QuotationRules r(g);
    r.Load(false);
    r.mode = FormMode::New;
    r.printAfterSave = [](const std::string&) { return true; };  // no message per save
    bench::TimeSaves(state, kQuotations, [&](int q) {
        r.ClearScreen();
        r.header.date = Date::FromParts(2007, 4 + q % 12 % 9, 15);
        r.header.partyCode = "C001";
        GridModel& m = r.Items();
        m.SetMaxRows(kLines + 1);
        for (int row = 1; row <= kLines; ++row) {
            m.SetText(qcol::kItemCode, row, "I" + std::to_string(row), GridModel::Notify::No);
            m.SetText(qcol::kQty, row, "5", GridModel::Notify::No);
            m.SetText(qcol::kPer, row, "1", GridModel::Notify::No);
            m.SetText(qcol::kRate, row, "120.50", GridModel::Notify::No);
        }
        for (TermKind kind : {TermKind::Commercial, TermKind::Payment}) {
            GridModel& t = r.Terms(kind);
            t.SetMaxRows(3);
            t.SetText(1, 1, "Term one", GridModel::Notify::No);
            t.SetText(1, 2, "Term two", GridModel::Notify::No);
        }
        return r.AddQuotation();
    });
    if (state.error_occurred()) return;
    const auto stored = g.gCompanyDb->Scalar(R"(SELECT COUNT(*) FROM "QuotationItem")").AsInt();
    if (stored != static_cast<std::int64_t>(kQuotations) * kLines) state.SkipWithError("lines missing");
    g.gCompanyDb->Close();
}

void BM_SaveQuotations_File(benchmark::State& state) {
    char folder[] = "/tmp/veltrano-quotation-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string path = std::string(folder) + "/company.db";
    Connection::CreateFileDatabase(path);
    SaveQuotations(state, "Provider=Veltrano.File;Data Source=" + path, true);
    std::filesystem::remove_all(folder);
}

void BM_SaveQuotations_Server(benchmark::State& state) {
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    const std::string name = cluster.UniqueName("quotebench");
    SaveQuotations(state, cluster.CreateDatabase(name, test::DbContent::Company), false);
    cluster.DropDatabase(name);
}

BENCHMARK(BM_SaveQuotations_File)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SaveQuotations_Server)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
