// Bank reconciliation at the size of a busy account: 20,000 book lines (two
// a voucher, each voucher's own cheque) over one financial year. Three
// figures on each engine: Display of the whole year (the lines with their
// cheque totals and the balance; goal under 2 s on the file kind), a Run of
// a 5,000-line statement against those lines (goal under 1 s), and the Save
// of 5,000 ticks in one transaction (goal under 2 s).

#include <benchmark/benchmark.h>

#include <string>

#include "app/accounts/BankRecoRules.h"
#include "app/accounts/BankStatement.h"
#include "app/core/ZRGBL.h"
#include "bench/app/accounts/VoucherBenchCompany.h"
#include "bench/support/BenchDatabase.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

namespace {

using namespace veltrano;

// Must stay even: FillBook writes kLines / 2 vouchers of two lines, and Measure expects exactly
// kLines rows from Display.
constexpr int kLines = 20000;
constexpr int kStatementLines = 5000;

// The remainder keeps each date inside the year: n = 364 gives 30 March 2008, n = 365 is 1 April
// 2007 again.
Date Day(int n) { return Date::FromParts(2007, 4, 1)->AddDays(n % 365); }

// Asks FillCompany for no invoices, since these vouchers settle none, then writes all 10,000
// vouchers in one transaction, so that the file kind doesn't commit insert by insert.
void FillBook(ZRGBL& g) {
    bench::FillCompany(g, 0);
    Connection& db = *g.gCompanyDb;
    TransactionGuard tx(db);
    for (int v = 0; v < kLines / 2; ++v) {
        const std::string no = "B" + std::to_string(v);
        const Date d = Day(v);
        const SqlDate day = SqlDate::Ymd(d.Year(), d.Month(), d.Day());
        // Vouchers 0, 3, 6 and so on take the other side, so both amount columns of the statement
        // get used; the lines below carry the opposite CrDr of their header.
        const bool payment = v % 3 != 0;
        db.Execute("INSERT INTO \"CashHeader\" (\"VoucherNo\", \"Year\", \"VoucherDate\", \"AccountCode\", \"CrDr\")"
                   " VALUES (?, 708, ?, 'BK1', ?)",
                   {no, day, payment});
        // Voucher 100 gets lines of 103 and 203 (100 % 97 = 3), both under cheque 100100, 306
        // together.
        for (int e = 1; e <= 2; ++e)
            db.Execute("INSERT INTO \"CashDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"VoucherDate\","
                       " \"AccountNo\", \"CrDr\", \"Amount\", \"InstrumentNo\", \"Cleared\")"
                       " VALUES (?, 708, ?, ?, ?, ?, ?, ?, ?)",
                       {no, e, day, "P" + std::to_string(v % bench::kParties), !payment, 100.0 * e + v % 97,
                        std::to_string(100000 + v), false});
    }
    tx.Commit();
}

// The range spans the whole of Day's dates, which the row count checked in Measure relies on.
BankRecoRules YearRules(ZRGBL& g) {
    BankRecoRules r(g, *Date::FromParts(2008, 4, 15));
    r.account = "BK1";
    r.from = *Date::FromParts(2007, 4, 1);
    r.to = *Date::FromParts(2008, 3, 31);
    return r;
}

// The statement of the first 5,000 vouchers: the amount each voucher's
// total shows, on the side of its header.
std::string Statement(const BankRecoRules& r) {
    std::string text;
    int lines = 0;
    // Steps by two, a voucher's lines being taken as neighbours, so 5,000 statement lines use the
    // first 10,000 rows. Writing i + 1 < size keeps an empty list from underflowing.
    for (std::size_t i = 0; i + 1 < r.Rows().size() && lines < kStatementLines; i += 2, ++lines) {
        const BookRow& b = r.Rows()[i];
        const double total = b.total;
        // A total of -306 puts 306.00 in the third-last field's place after the cheque and leaves
        // the next empty; +306 does the reverse, and zero counts as positive.
        text += "10/04/2008\tCHQ\t" + b.cheque + "\t" + (total < 0 ? FormatNumber(-total, "0.00") : "") + "\t" +
                (total >= 0 ? FormatNumber(total, "0.00") : "") + "\r\n";
    }
    return text;
}

enum class Step { Display, Run, Save };

// Fills the book once, outside the timed loop; the step then decides which part of each pass is on
// the clock.
void Measure(benchmark::State& state, const std::string& connectionString, Step step) {
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(connectionString);
    g.gCompanyDb->Open();
    FillBook(g);
    BankRecoRules r = YearRules(g);
    for (auto _ : state) {
        if (step == Step::Display) {
            r.Display();
            if (r.Rows().size() != static_cast<std::size_t>(kLines)) state.SkipWithError("not every line shown");
            continue;
        }
        // Run and Save need freshly displayed rows, but loading them and writing the statement
        // text stay off the clock.
        state.PauseTiming();
        r.Display();
        const std::string text = Statement(r);
        state.ResumeTiming();
        if (step == Step::Run) {
            // Parsing is timed along with the matching and the update of the book rows.
            BankStatement st = ParseStatement(text);
            StatementMatcher matcher(r.Rows());
            matcher.Run(st, StatementColumns{});
            UpdateBankBook(r.Rows());
            // Only the last statement line is checked, as a sample of the whole run.
            if (st.results.back().empty() || st.results.back() == "Amt Mismatch") state.SkipWithError("no match");
        } else {
            // Here i is a row index: 2,500 calls, one per two-line block.
            for (int i = 0; i < kStatementLines; i += 2) r.ApplyClearingToBlock(i, true, Day(i));  // 5,000 lines
            if (!r.Save()) state.SkipWithError("save failed");
        }
    }
    g.CloseCompany();
}

// Measure runs whole inside the callback, closing the company before the helper gets control back.
void OnFile(benchmark::State& state, Step step) {
    bench::WithFileDatabase(state, "bankreco-bench", [&](const std::string& cs) { Measure(state, cs, step); });
}
void OnServer(benchmark::State& state, Step step) {
    bench::WithServerDatabase(state, "bankrecobench", [&](const std::string& cs) { Measure(state, cs, step); });
}

void BM_BankRecoDisplay_File(benchmark::State& state) { OnFile(state, Step::Display); }
void BM_BankRecoDisplay_Server(benchmark::State& state) { OnServer(state, Step::Display); }
void BM_StatementRun_File(benchmark::State& state) { OnFile(state, Step::Run); }
void BM_StatementRun_Server(benchmark::State& state) { OnServer(state, Step::Run); }
void BM_SaveTicks_File(benchmark::State& state) { OnFile(state, Step::Save); }
void BM_SaveTicks_Server(benchmark::State& state) { OnServer(state, Step::Save); }

// Display leaves the book as it was, so three passes measure the same work; real time also counts
// the waits for disk and server.
BENCHMARK(BM_BankRecoDisplay_File)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BankRecoDisplay_Server)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatementRun_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatementRun_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// One pass only: a second would find the first one's ticks already saved.
BENCHMARK(BM_SaveTicks_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveTicks_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
