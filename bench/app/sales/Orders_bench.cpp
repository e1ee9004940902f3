// Orders at volume.
// AddSO: 10,000 new sales orders of twenty lines and three terms, one after
// another, as OK in New does (number "SO/FY/" "0000" and id drawn inside the
// transaction, header, lines, terms and event row, each commit flushed).
// Counters: "saves/s" (goal on the file kind: 250 or more), "first1000/s",
// "last1000/s" and "last/first" (goal 0.8 or more).
// FillReorderList: the reorder list over 10,000 items with 50,000 receipt
// lines, 20,000 draws on them and 5,000 purchase order lines (goal on the
// file kind: one second or less).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/orders/ReorderList.h"
#include "app/orders/SalesOrderRules.h"
#include "bench/support/BenchDatabase.h"
#include "common/Date.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

namespace {

using namespace veltrano;
using Clock = std::chrono::steady_clock;

// Holds two separate benchmarks that share only CompanyOn, which opens a session for the year
// 2007-08. AddOrders drives the order screen's rules as a user would, filling header, grids and
// terms and saving, and watches whether the rate drops as the tables grow. ReorderList fills stock
// and purchase orders with plain inserts and times only the computing of the list. Both check a
// row count at the end, so a fast run that did too little is reported as an error.
constexpr int kOrders = 10000;
constexpr int kLines = 20;

// The session is returned by value with its connection already open; the shared pointer keeps that
// connection alive, and the callers close it when they finish.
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

void AddOrders(benchmark::State& state, const std::string& connectionString, bool createSchema) {
    ZRGBL g = CompanyOn(connectionString, createSchema);
    Connection& db = *g.gCompanyDb;
    {
        // The guard covers the set-up rows only and is committed and gone before the first order,
        // so that each save can run in a transaction of its own.
        TransactionGuard tx(db);
        db.Execute(R"(UPDATE "Par" SET "SOAutoNumbering" = ?, "SONumberStyle" = 'SO/FY/', "SONumberFormat" = '0000')",
                   {true});
        db.Execute(R"(INSERT INTO "PartyMaster" ("PartyCode", "PartyType", "PartyName") VALUES ('C001', 'BY', 'Kiran'))");
        for (int i = 1; i <= kLines; ++i)
            db.Execute(R"(INSERT INTO "ItemMaster" ("ItemCode", "ItemDesc", "UOM", "Price") VALUES (?, 'Item', 'Nos', 10))",
                       {"I" + std::to_string(i)});
        tx.Commit();
    }
    SalesOrderRules r(g);
    r.Load();
    r.mode = FormMode::New;
    // The hook merely answers true, so nothing is printed by it inside the timed loop.
    r.printAfterSave = [](const std::string&) { return true; };
    double first = 0, last = 0, total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto mark = start;
        for (int n = 1; n <= kOrders; ++n) {
            r.ClearScreen();
            // The months run from April to December 2007, all within the session's year: n = 10
            // gives 15 May.
            r.header.date = Date::FromParts(2007, 4 + n % 9, 15);
            r.header.partyCode = "C001";
            GridModel& m = r.Items();
            // Each grid gets one row more than is filled, here 21 for 20 lines, so the last row
            // stays blank. Filling the grids is part of the measured time.
            m.SetMaxRows(kLines + 1);
            for (int row = 1; row <= kLines; ++row) {
                m.SetText(ocol::kItemCode, row, "I" + std::to_string(row), GridModel::Notify::No);
                m.SetText(ocol::kQty, row, "5", GridModel::Notify::No);
                m.SetText(ocol::kRate, row, "120.50", GridModel::Notify::No);
            }
            GridModel& c = r.Terms(OrderTerms::Commercial);
            c.SetMaxRows(3);
            c.SetText(1, 1, "Ex works", GridModel::Notify::No);
            c.SetText(1, 2, "Freight extra", GridModel::Notify::No);
            GridModel& p = r.Terms(OrderTerms::Payment);
            p.SetMaxRows(2);
            p.SetText(1, 1, "30 days", GridModel::Notify::No);
            // A refused save ends the run before any counter is set, as rates over fewer orders
            // would not be comparable.
            if (!r.Add()) {
                state.SkipWithError("a save was refused");
                return;
            }
            // Each block of 1,000 orders is timed from the previous mark. If the first takes 2.5 s
            // and the last 3.125 s, the rates are 400 and 320 and their ratio is 0.8. The number
            // of orders must stay a multiple of 1,000, or the last rate would remain 0.
            if (n % 1000 == 0) {
                const auto now = Clock::now();
                const double seconds = std::chrono::duration<double>(now - mark).count();
                if (n == 1000) first = 1000 / seconds;
                if (n == kOrders) last = 1000 / seconds;
                mark = now;
            }
        }
        total = kOrders / std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["saves/s"] = total;
    state.counters["first1000/s"] = first;
    state.counters["last1000/s"] = last;
    state.counters["last/first"] = first > 0 ? last / first : 0;
    // Expects 200,000 lines, those of one iteration; the cast widens the product before
    // multiplying.
    if (db.Scalar(R"(SELECT COUNT(*) FROM "SOItem")").AsInt() != static_cast<std::int64_t>(kOrders) * kLines)
        state.SkipWithError("lines missing");
    db.Close();
}

void FillStock(Connection& db) {
    TransactionGuard tx(db);
    for (int i = 0; i < 10000; ++i)
        db.Execute(R"(INSERT INTO "ItemMaster" ("ItemCode", "ItemDesc", "UOM", "ReorderLevel", "MinOrdQty", "ICNo")
                      VALUES (?, 'Item', 'Nos', 50, 10, ?))",
                   {"IT" + std::to_string(i), static_cast<std::int64_t>(i % 20)});
    db.Execute(R"(INSERT INTO "PartyMaster" ("PartyCode", "PartyType", "PartyName") VALUES ('GD1', 'GD', 'Main'))");
    // The 50,000 lines pass over the 10,000 items five times, so each item receives 5 times 20, or
    // 100 units.
    for (int s = 0; s < 500; ++s) {
        const std::string id = "11" + std::to_string(100000 + s);
        db.Execute(R"(INSERT INTO "Stock" ("StockID", "DocNo", "DocType", "Consignee") VALUES (?, ?, '11', 'GD1'))",
                   {id, id});
        for (int l = 0; l < 100; ++l)
            db.Execute(R"(INSERT INTO "StockItem" ("StockItemId", "StockId", "ItemCode", "Quantity") VALUES (?, ?, ?, 20))",
                       {id + "-" + std::to_string(l), id, "IT" + std::to_string((s * 100 + l) % 10000)});
    }
    for (int d = 0; d < 20000; ++d)
        db.Execute(R"(INSERT INTO "StockOut2In" ("StockItemOutId", "StockItemInId", "Quantity") VALUES (?, ?, 1))",
                   {"OUT" + std::to_string(d), "11" + std::to_string(100000 + d % 500) + "-" + std::to_string(d / 500)});
    for (int p = 0; p < 250; ++p) {
        const std::string id = "55" + std::to_string(100000 + p);
        db.Execute(R"(INSERT INTO "PO" ("POId", "PONo", "OrderType") VALUES (?, ?, ?))",
                   {id, id, static_cast<std::int64_t>(p % 3 == 0 ? 1 : 0)});
        // Multiplying by 7, which shares no factor with 10,000, scatters the 5,000 lines over as
        // many different items: p = 100 and l = 0 give 14000 % 10000, item IT4000.
        for (int l = 0; l < 20; ++l)
            db.Execute(R"(INSERT INTO "POItem" ("POItemId", "POId", "ItemCode", "Quantity") VALUES (?, ?, ?, 15))",
                       {id + "-" + std::to_string(l), id, "IT" + std::to_string((p * 20 + l) * 7 % 10000)});
    }
    tx.Commit();
}

void ReorderList(benchmark::State& state, const std::string& connectionString, bool createSchema) {
    ZRGBL g = CompanyOn(connectionString, createSchema);
    FillStock(*g.gCompanyDb);
    std::size_t rows = 0;
    // Keeping the size uses the result of the call and gives the check below its number, one row
    // for each item inserted.
    for (auto _ : state) rows = FillReorderList(*g.gCompanyDb, 0).size();
    if (rows != 10000) state.SkipWithError("items missing");
    g.gCompanyDb->Close();
}

void BM_AddSO_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "orders", [&](const std::string& c) { AddOrders(state, c, true); });
}
void BM_AddSO_Server(benchmark::State& state) {
    // The server database comes with the company schema, hence false here and true for the file
    // kind.
    bench::WithServerDatabase(state, "orderbench", [&](const std::string& c) { AddOrders(state, c, false); },
                              test::DbContent::Company);
}
void BM_FillReorderList_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "reorder", [&](const std::string& c) { ReorderList(state, c, true); });
}
void BM_FillReorderList_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "reorderbench", [&](const std::string& c) { ReorderList(state, c, false); },
                              test::DbContent::Company);
}

// A single iteration, because the line count checked at the end and the first and last rates
// assume a company that starts without orders.
BENCHMARK(BM_AddSO_File)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_AddSO_Server)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
// No fixed count here: the library chooses how often the list is computed, and the filling stays
// outside the timed loop.
BENCHMARK(BM_FillReorderList_File)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillReorderList_Server)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
