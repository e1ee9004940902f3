// Tax heads and the tax form register, on a fresh company database of each
// engine:
// - ReadAll by code: one head of 40 read into a cleared collection, the way
//   every document screen reads its head; the counter "reads/s" is the
//   figure to watch (goal on the file kind: 5,000 a second or more).
// - Saving a form: 50,000 sales invoices over 100 parties; the form covers
//   300 ticked invoices of one party and head, and each save takes it off
//   them and stamps them again in one transaction. The time per save is the
//   figure (goal: under half a second).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/tax/TaxFormRegister.h"
#include "app/tax/clsTaxs.h"
#include "bench/support/BenchDatabase.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

constexpr int kHeads = 40;
constexpr int kInvoices = 50000;
constexpr int kParties = 100;
constexpr int kFormInvoices = 300;

ZRGBL CompanyOn(const std::string& connectionString, bool createSchema) {
    ZRGBL g;
    g.gYearCode = 708;
    g.gUserId = "BENCH";
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    if (createSchema) schema::CreateCompanyDatabase(*g.gCompanyDb);
    return g;
}

void MakeHeads(Connection& db) {
    TransactionGuard tx(db);
    for (int h = 1; h <= kHeads; ++h) {
        const std::string id = (h % 2 ? "CST" : "LST") + std::to_string(100 + h).substr(1);
        db.Execute(R"(INSERT INTO "SalesTaxMaster" ("TaxID", "SalesTax", "Rate", "Form", "Status", "TurnoverTax",
                      "Surcharge", "CST", "SetOffFactor", "PostTxn", "PostTxnAccCode")
                      VALUES (?, ?, ?, ?, 'Y', 0, 0, ?, 1, 'N', ''))",
                   {id, "Head " + id, 4.0 + h % 5, h % 2 ? "C" : "", h % 2 ? -1 : 0});
    }
    tx.Commit();
}

void ReadHeads(benchmark::State& state, const std::string& connectionString, bool createSchema) {
    ZRGBL g = CompanyOn(connectionString, createSchema);
    MakeHeads(*g.gCompanyDb);
    clsTaxs heads(g);
    long reads = 0;
    for (auto _ : state) {
        heads.Clear();
        reads += heads.ReadAll("CST07", -2);
        benchmark::DoNotOptimize(heads.Item(1).TaxRate);
    }
    state.counters["reads/s"] = benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kIsRate);
    g.gCompanyDb->Close();
}

// Party P00 holds invoices 0, 100, 200 ...; the form covers its first 300.
std::string InvoiceNo(int i) { return "S/" + std::to_string(i + 1); }
std::string PartyOf(int i) {
    const int p = i % kParties;
    return std::string("P") + (p < 10 ? "0" : "") + std::to_string(p);
}

void MakeInvoices(Connection& db) {
    TransactionGuard tx(db);
    for (int i = 0; i < kInvoices; ++i) {
        const int day = i % 360;
        const Date date = Date::FromParts(2007, 4, 1)->AddDays(day);
        db.Execute(R"(INSERT INTO "InvoiceHeader" ("InvoiceNo", "Year", "SInvID", "PartyCode", "SalesTaxId",
                      "InvoiceDate", "Total", "SalesTaxRate", "STFormNo")
                      VALUES (?, 708, ?, ?, ?, ?, ?, ?, ' '))",
                   {InvoiceNo(i), "SI" + std::to_string(i), PartyOf(i), i % 3 ? "CST01" : "CST03",
                    Value(SqlDate::Ymd(date.Year(), date.Month(), date.Day())), 1000.0 + i % 977, 40.0 + i % 31});
    }
    tx.Commit();
}

void SaveForm(benchmark::State& state, const std::string& connectionString, bool createSchema) {
    ZRGBL g = CompanyOn(connectionString, createSchema);
    MakeInvoices(*g.gCompanyDb);
    TaxFormRegister form(g);
    form.entry.taxId = "CST01";
    form.entry.party = "P00";
    for (auto _ : state) {
        state.PauseTiming();
        form.entry.formNo = "C/123";
        form.entry.formDate = *Date::FromParts(2007, 5, 15);
        GridModel& grid = form.Grid();
        grid.SetMaxRows(kFormInvoices + 1);
        int row = 1;
        for (int i = 0; row <= kFormInvoices; i += kParties) {
            if (i % 3 == 0) continue;  // CST03
            grid.SetText(kFormInvoiceNo, row, InvoiceNo(i), GridModel::Notify::No);
            grid.SetText(kFormAttached, row, "1", GridModel::Notify::No);
            ++row;
        }
        state.ResumeTiming();
        form.Save();
    }
    const Value stamped = g.gCompanyDb->Scalar(R"(SELECT COUNT(*) FROM "InvoiceHeader" WHERE "STFormNo" = 'C/123')");
    if (stamped.AsInt() != kFormInvoices) state.SkipWithError("the form did not cover its 300 invoices");
    g.gCompanyDb->Close();
}

using Body = std::function<void(benchmark::State&, const std::string&, bool)>;

void OnFile(benchmark::State& state, const Body& body) {
    bench::WithFileDatabase(state, "tax-bench", [&](const std::string& cs) { body(state, cs, true); });
}

void OnServer(benchmark::State& state, const Body& body) {
    bench::WithServerDatabase(state, "taxbench", [&](const std::string& cs) {
        body(state, cs, false);
    }, test::DbContent::Company);
}

void BM_ReadAllByCode_File(benchmark::State& state) { OnFile(state, ReadHeads); }
void BM_ReadAllByCode_Server(benchmark::State& state) { OnServer(state, ReadHeads); }
void BM_SaveForm300Of50000_File(benchmark::State& state) { OnFile(state, SaveForm); }
void BM_SaveForm300Of50000_Server(benchmark::State& state) { OnServer(state, SaveForm); }

BENCHMARK(BM_ReadAllByCode_File)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadAllByCode_Server)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveForm300Of50000_File)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveForm300Of50000_Server)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
