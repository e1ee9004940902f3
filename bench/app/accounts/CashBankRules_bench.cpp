// Receipt throughput: 10,000 bank receipts of three rows each (one settling
// a sales invoice of its own, one other credit, one debit), each saved by
// CashBankRules::AddVoucher as the screen's OK would, without a window: the
// number drawn, the header, the rows, five postings, the settlement and the
// event log row in one transaction. On a fresh company database of each
// engine; the counter "receipts/s" is the figure to watch (goal on the file
// kind: 1,000 a second or more). As with the posting benchmark, each commit
// on the file kind waits for one flush of the write-ahead log; the NoFlush
// variant shows the code's own cost.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "app/accounts/CashBankRules.h"
#include "app/core/ZRGBL.h"
#include "bench/app/accounts/VoucherBenchCompany.h"
#include "bench/support/BenchDatabase.h"
#include "common/RecordingPrompt.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;

using bench::FillCompany;
using bench::kParties;

void WriteRow(VoucherGrid& grid, int r, const std::string& account, const char* amount, const char* side,
              const char* kind = "N", const std::string& bill = "") {
    grid.Write(vcol::kAccount, r, account);
    grid.Write(vcol::kKind, r, kind);
    grid.Write(vcol::kBillNo, r, bill);
    grid.Write(vcol::kBillYear, r, bill.empty() ? "" : "708");
    grid.Write(vcol::kAmount, r, amount);
    grid.Write(vcol::kCrDr, r, side);
    grid.WriteDefaults(grid.AppendRow(), "Cr");
}

void SaveReceipts(benchmark::State& state, const std::string& connectionString, bool flushEachCommit = true) {
    const int receipts = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    // The program itself always runs with every commit flushed.
    if (!flushEachCommit) g.gCompanyDb->ExecuteScript("PRAGMA synchronous=NORMAL");
    FillCompany(g, receipts);

    CashBankRules rules(g, kReceipt);
    rules.mode = FormMode::New;
    rules.header.account = "BK1";
    if (!rules.AccountLeft()) {
        state.SkipWithError("BK1 not accepted");
        return;
    }
    rules.header.amount = "150.00";
    for (auto _ : state) {
        for (int v = 0; v < receipts; ++v) {
            rules.header.date = bench::VoucherDay(v, receipts);
            VoucherGrid& grid = rules.Grid();
            grid.Reset("Cr");
            WriteRow(grid, 1, "P" + std::to_string(v % kParties), "100.00", "Cr", "S", "I" + std::to_string(v));
            WriteRow(grid, 2, "P" + std::to_string((v + 7) % kParties), "70.00", "Cr");
            WriteRow(grid, 3, "EX1", "20.00", "Dr");
            rules.ComputeTotals();
            if (!rules.AddVoucher()) {
                state.SkipWithError(("receipt refused: " + prompt.LastMessage()).c_str());
                return;
            }
        }
    }
    state.counters["receipts/s"] =
        benchmark::Counter(static_cast<double>(receipts) * state.iterations(), benchmark::Counter::kIsRate);
    g.CloseCompany();
}

void SaveReceiptsOnFile(benchmark::State& state, bool flushEachCommit) {
    bench::WithFileDatabase(state, "receipt-bench", [&](const std::string& cs) {
        SaveReceipts(state, cs, flushEachCommit);
    });
}

void BM_SaveReceipts_File(benchmark::State& state) { SaveReceiptsOnFile(state, true); }
void BM_SaveReceipts_File_NoFlush(benchmark::State& state) { SaveReceiptsOnFile(state, false); }

void BM_SaveReceipts_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "receiptbench", [&](const std::string& cs) { SaveReceipts(state, cs); });
}

BENCHMARK(BM_SaveReceipts_File)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveReceipts_File_NoFlush)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveReceipts_Server)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
