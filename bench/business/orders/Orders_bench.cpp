// Sales order throughput on a fresh company database of each engine.
//
// Saves: 10,000 orders, each of five lines, two commercial terms and one
// payment term, saved whole by boSO.Add in a transaction of its own: begin,
// parameters read, id and number drawn, header, lines and terms written,
// commit. Counter "orders/s" (goal on the file kind: 500 a second or more).
//
// File: boSOs.GenerateXml over 1,000 such orders, the read of every order
// with its parties, tax head, lines (each with its item) and terms included.
// Counter "orders/s" (goal: 100 a second or more).
//
// The file kind flushes the write-ahead log at every commit, as the program
// does; the NoFlush variant shows the code's own cost.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "bench/support/BenchDatabase.h"
#include "business/items/boItem.h"
#include "business/items/boSalesTax.h"
#include "business/orders/boSO.h"
#include "business/orders/boSOItems.h"
#include "business/orders/boSOs.h"
#include "business/parties/boParty.h"
#include "common/Date.h"
#include "data/core/daCommon.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;

std::shared_ptr<daCommon> CompanyHolder(const std::string& connectionString) {
    auto holder = std::make_shared<daCommon>();
    holder->SetConnectionString(connectionString);
    holder->OpenConnection();
    Connection& db = *holder->Connection();
    schema::CreateCompanyDatabase(db);
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"SOAutoNumbering\" = ?, "
               "\"SONumberStyle\" = ?, \"SONumberFormat\" = ?",
               {Value(SqlDate{2007, 4, 1}), Value(SqlDate{2008, 3, 31}), Value(true), Value("SO/FY/"),
                Value("00000")});
    for (int i = 0; i < 5; ++i) {
        db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"UOM\") VALUES (?, ?, 'Nos')",
                   {"ITEM" + std::to_string(i), "Item " + std::to_string(i)});
    }
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES ('C1', 'Buyer', 'C')");
    db.Execute("INSERT INTO \"SalesTaxMaster\" (\"TaxID\", \"SalesTax\", \"Rate\") VALUES ('VAT01', 'VAT', 12.5)");
    return holder;
}

std::shared_ptr<boSO> Order(const std::shared_ptr<daCommon>& holder, int n) {
    auto order = std::make_shared<boSO>();
    order->Initial(holder);
    order->OrderDate = "15/04/2007";
    order->Party()->PartyCode = "C1";
    order->SalesTaxId()->TaxID = "VAT01";
    for (int i = 0; i < 5; ++i) {
        auto line = std::make_shared<boSOItem>();
        line->Item()->itemcode = "ITEM" + std::to_string(i);
        line->Quantity = 1 + (n + i) % 7;
        line->Rate = 100 + i;
        order->SOItems()->Add(line, std::to_string(i));
    }
    for (int t = 0; t < 3; ++t) {
        auto term = std::make_shared<boSOTC>();
        term->AttributeType = t < 2 ? "CT" : "PT";
        term->Narration = "Term " + std::to_string(t);
        (t < 2 ? order->SOCommercialTerms() : order->SOPaymentTerms())->Add(term, std::to_string(t));
    }
    return order;
}

bool AddOrders(const std::shared_ptr<daCommon>& holder, int orders) {
    for (int n = 0; n < orders; ++n) {
        auto order = Order(holder, n);  // built before the save, as a caller has it ready
        holder->BeginTrans();
        if (!order->Add()) {
            holder->RollbackTrans();
            return false;
        }
        holder->CommitTrans();
    }
    return true;
}

void SaveOrders(benchmark::State& state, const std::string& connectionString, bool flushEachCommit = true) {
    const int orders = static_cast<int>(state.range(0));
    auto holder = CompanyHolder(connectionString);
    if (!flushEachCommit) holder->Connection()->ExecuteScript("PRAGMA synchronous=NORMAL");
    for (auto _ : state) {
        if (!AddOrders(holder, orders)) {
            state.SkipWithError("an order was refused");
            return;
        }
    }
    state.counters["orders/s"] =
        benchmark::Counter(static_cast<double>(orders) * state.iterations(), benchmark::Counter::kIsRate);
    holder->CloseConnection();
}

void WriteFile(benchmark::State& state, const std::string& connectionString) {
    const int orders = static_cast<int>(state.range(0));
    auto holder = CompanyHolder(connectionString);
    if (holder->Connection()->Kind() == DbKind::File) holder->Connection()->ExecuteScript("PRAGMA synchronous=NORMAL");
    if (!AddOrders(holder, orders)) {
        state.SkipWithError("an order was refused");
        return;
    }
    const Date today = *ParseDate("20/05/2007", kDatePattern);
    for (auto _ : state) {
        boSOs all;
        all.Initial(holder);
        if (!all.GenerateXml({}, today) || all.Count() != orders) {
            state.SkipWithError("the file was not built");
            return;
        }
        benchmark::DoNotOptimize(all.GetXml);
    }
    state.counters["orders/s"] =
        benchmark::Counter(static_cast<double>(orders) * state.iterations(), benchmark::Counter::kIsRate);
    holder->CloseConnection();
}

void OnFile(benchmark::State& state, const std::function<void(const std::string&)>& run) {
    bench::WithFileDatabase(state, "orders-bench", [&](const std::string& cs) { run(cs); });
}
void OnServer(benchmark::State& state, const std::function<void(const std::string&)>& run) {
    bench::WithServerDatabase(state, "ordersbench", [&](const std::string& cs) { run(cs); });
}

void BM_OrderAdd_File(benchmark::State& state) {
    OnFile(state, [&](const std::string& cs) { SaveOrders(state, cs); });
}
void BM_OrderAdd_File_NoFlush(benchmark::State& state) {
    OnFile(state, [&](const std::string& cs) { SaveOrders(state, cs, false); });
}
void BM_OrderAdd_Server(benchmark::State& state) {
    OnServer(state, [&](const std::string& cs) { SaveOrders(state, cs); });
}
void BM_OrderFile_File(benchmark::State& state) {
    OnFile(state, [&](const std::string& cs) { WriteFile(state, cs); });
}
void BM_OrderFile_Server(benchmark::State& state) {
    OnServer(state, [&](const std::string& cs) { WriteFile(state, cs); });
}

BENCHMARK(BM_OrderAdd_File)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrderAdd_File_NoFlush)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrderAdd_Server)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrderFile_File)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrderFile_Server)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
