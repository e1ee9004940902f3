// The bulk product update on a fresh company database of each engine: 2,000
// products in the class being updated among 20,000, every row's rates
// changed and saved in one transaction (each row's change counter stepped
// and its values rewritten). The time per save is the figure (goal: under
// one second).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app/items/ItemBulkRules.h"
#include "bench/support/BenchDatabase.h"
#include "common/Numbers.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

constexpr int kProducts = 20000;
constexpr int kClasses = 10;  // the class updated holds every tenth product
constexpr int kUpdatedClass = 3;

void MakeProducts(Connection& db) {
    TransactionGuard tx(db);
    for (int i = 0; i < kProducts; ++i) {
        db.Execute(R"(INSERT INTO "ItemMaster" ("ItemCode", "ICNo", "ItemDesc", "UOM", "Price", "PerUOM",
                      "PurchasePrice", "PurchasePricePerUOM", "ReorderLevel", "MinOrdQty")
                      VALUES (?, ?, ?, 'Nos', ?, 1, ?, 1, ?, ?))",
                   {"P" + std::to_string(100000 + i), 1 + i % kClasses, "Product " + std::to_string(i),
                    10.0 + i % 97, 8.0 + i % 89, static_cast<double>(i % 50), static_cast<double>(i % 20)});
    }
    tx.Commit();
}

void SaveClass(benchmark::State& state, const std::string& connectionString, bool createSchema) {
    Connection db(connectionString);
    db.Open();
    if (createSchema) schema::CreateCompanyDatabase(db);
    MakeProducts(db);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<BulkRow> rows = ReadBulkRows(db, kUpdatedClass);
        ++round;
        for (auto& row : rows) {
            row.price = NumberText(Val(row.price) + round);
            row.reorderLevel = NumberText(round);
        }
        state.ResumeTiming();
        const BulkSaveResult result = SaveBulkRows(db, kUpdatedClass, rows);
        if (result.updated != kProducts / kClasses) state.SkipWithError("not every row of the class was saved");
    }
    db.Close();
}

using Body = std::function<void(benchmark::State&, const std::string&, bool)>;

void OnFile(benchmark::State& state, const Body& body) {
    bench::WithFileDatabase(state, "items-bench", [&](const std::string& cs) { body(state, cs, true); });
}

void OnServer(benchmark::State& state, const Body& body) {
    bench::WithServerDatabase(state, "itembulkbench", [&](const std::string& cs) {
        body(state, cs, false);
    }, test::DbContent::Company);
}

void BM_BulkSave2000_File(benchmark::State& state) { OnFile(state, SaveClass); }
void BM_BulkSave2000_Server(benchmark::State& state) { OnServer(state, SaveClass); }

BENCHMARK(BM_BulkSave2000_File)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BulkSave2000_Server)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
