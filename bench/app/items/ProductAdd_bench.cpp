// Adding products with automatic codes of the class prefix ("PSN", serial
// "00000") beside 50,000 products already stored under that prefix, on a
// fresh company database of each engine. Each add draws the next code
// inside its transaction, writes the product and its event row and commits,
// as OK on the product master does. The counter "adds/s" is the figure to
// watch (goal on the file kind: 300 a second or more).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/items/ProductNumbering.h"
#include "app/items/ProductRules.h"
#include "bench/support/BenchDatabase.h"
#include "common/Date.h"
#include "data/items/daItem.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

constexpr int kStored = 50000;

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

// Class 1 "Fans" with the prefix "FN", and its 50,000 products FN00001 ...
// plus a few codes of the prefix that are not of the style's shape.
void MakeProducts(Connection& db) {
    TransactionGuard tx(db);
    db.Execute(R"(INSERT INTO "ItemMasterClass" ("ICNo", "ParentICNo", "Description", "Prefix", "TreeID", "ExciseID",
                  "LotwiseStkMgmt") VALUES (1, 0, 'Fans', 'FN', '01', 0, 'N'))");
    for (int i = 1; i <= kStored; ++i) {
        std::string serial = std::to_string(i);
        serial.insert(0, 5 - std::min<std::size_t>(serial.size(), 5), '0');
        db.Execute(R"(INSERT INTO "ItemMaster" ("ItemCode", "ICNo", "ItemDesc", "UOM", "Price")
                      VALUES (?, 1, ?, 'Nos', ?))",
                   {"FN" + serial, "Fan " + serial, 100.0 + i % 50});
    }
    for (const char* odd : {"FN-OLD", "FNX12", "FN12A"})
        db.Execute(R"(INSERT INTO "ItemMaster" ("ItemCode", "ICNo", "ItemDesc") VALUES (?, 1, 'odd'))", {odd});
    tx.Commit();
}

// `automatic`: the codes drawn as above; otherwise typed (the same add
// without the draw, to tell the draw's share from the rest).
void AddProducts(benchmark::State& state, const std::string& connectionString, bool createSchema, bool automatic) {
    ZRGBL g = CompanyOn(connectionString, createSchema);
    MakeProducts(*g.gCompanyDb);
    const ItemNumberSettings numbering{automatic, "PSN", "00000"};
    daItem item;
    item.ICNo = 1;
    item.AttributeNo = 5;
    item.ItemDesc = "Table fan";
    item.UOM = "Nos";
    item.Price = 1450;
    item.PerUOM = 1;
    long adds = 0;
    std::string last;
    for (auto _ : state) {
        if (!automatic) item.ItemCode = "FN" + std::to_string(kStored + adds + 1);
        last = AddProduct(g, numbering, item);
        ++adds;
    }
    state.counters["adds/s"] = benchmark::Counter(static_cast<double>(adds), benchmark::Counter::kIsRate);
    if (last != "FN" + std::to_string(kStored + adds)) state.SkipWithError(("unexpected last code " + last).c_str());
    g.gCompanyDb->Close();
}

using Body = std::function<void(benchmark::State&, const std::string&, bool)>;

void Drawn(benchmark::State& state, const std::string& cs, bool create) { AddProducts(state, cs, create, true); }
void Typed(benchmark::State& state, const std::string& cs, bool create) { AddProducts(state, cs, create, false); }

void OnFile(benchmark::State& state, const Body& body) {
    bench::WithFileDatabase(state, "items-bench", [&](const std::string& cs) { body(state, cs, true); });
}

void OnServer(benchmark::State& state, const Body& body) {
    bench::WithServerDatabase(state, "itembench", [&](const std::string& cs) {
        body(state, cs, false);
    }, test::DbContent::Company);
}

void BM_AddProductPSNBeside50000_File(benchmark::State& state) { OnFile(state, Drawn); }
void BM_AddProductPSNBeside50000_Server(benchmark::State& state) { OnServer(state, Drawn); }
void BM_AddProductTypedCodeBeside50000_File(benchmark::State& state) { OnFile(state, Typed); }
void BM_AddProductTypedCodeBeside50000_Server(benchmark::State& state) { OnServer(state, Typed); }

BENCHMARK(BM_AddProductPSNBeside50000_File)->Iterations(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddProductPSNBeside50000_Server)->Iterations(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddProductTypedCodeBeside50000_File)->Iterations(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddProductTypedCodeBeside50000_Server)->Iterations(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
