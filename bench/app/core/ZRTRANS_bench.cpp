// Posting throughput: 100,000 two-line vouchers (a debit to one account and a
// credit to another, spread over 50 accounts), each its own save: begin,
// PostToLedger twice, commit. On a fresh company database of each engine;
// the counter "vouchers/s" is the figure to watch (goal on the file kind:
// 2,000 a second or more). Each commit on the file kind waits for one flush
// of the write-ahead log to disk, so on a busy disk the flush, not the code,
// sets the pace; the NoFlush variant shows the code's own cost.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "bench/support/BenchDatabase.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

namespace {

using namespace veltrano;

constexpr int kAccounts = 50;

void PostVouchers(benchmark::State& state, const std::string& connectionString, bool flushEachCommit = true) {
    const int vouchers = static_cast<int>(state.range(0));
    ZRGBL g;
    g.gYearCode = 708;
    g.gUserId = "BENCH";
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    Connection& db = *g.gCompanyDb;
    db.Open();
    // The variant without the flush tells the code's own cost from the disk's:
    // the program itself always runs with every commit flushed.
    if (!flushEachCommit) db.ExecuteScript("PRAGMA synchronous=NORMAL");
    schema::CreateCompanyDatabase(db);
    for (int a = 0; a < kAccounts; ++a)
        db.Execute("INSERT INTO \"AccountMaster\" (\"Accountcode\", \"Accounttitle\") VALUES (?, ?)",
                   {"AC" + std::to_string(a), "Account " + std::to_string(a)});
    const Date date = *Date::FromParts(2007, 4, 10);

    for (auto _ : state) {
        for (int v = 0; v < vouchers; ++v) {
            const std::string no = "J4/" + std::to_string(v + 1);
            const double amount = 100 + (v % 997) * 1.37;
            TransactionGuard tx(db);
            ZRTRANS::PostToLedger(g, no, date, 1, 1, amount, "AC" + std::to_string(v % kAccounts), "J", false, "-");
            ZRTRANS::PostToLedger(g, no, date, 2, 2, amount, "AC" + std::to_string((v + 7) % kAccounts), "J", true,
                                  "-");
            tx.Commit();
        }
    }
    state.counters["vouchers/s"] =
        benchmark::Counter(static_cast<double>(vouchers) * state.iterations(), benchmark::Counter::kIsRate);
    db.Close();
}

void PostVouchersOnFile(benchmark::State& state, bool flushEachCommit) {
    bench::WithFileDatabase(state, "post-bench", [&](const std::string& cs) {
        PostVouchers(state, cs, flushEachCommit);
    });
}

void BM_PostVouchers_File(benchmark::State& state) { PostVouchersOnFile(state, true); }
void BM_PostVouchers_File_NoFlush(benchmark::State& state) { PostVouchersOnFile(state, false); }

void BM_PostVouchers_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "postbench", [&](const std::string& cs) { PostVouchers(state, cs); });
}

BENCHMARK(BM_PostVouchers_File)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostVouchers_File_NoFlush)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostVouchers_Server)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
