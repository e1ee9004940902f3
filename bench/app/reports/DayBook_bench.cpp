// The day book a clerk opens for the year, the journal book (104): the
// journal voucher lines of the period with their accounts, from the
// criteria through the run step to PDF, over 1,000 lines and over 100,000
// of a company of each engine, by turns (bench/support/RowScaling.h; goal:
// a line of the large book costs at most 1.3 times a line of the small one).
// Also the 100,000 lines alone, timed as the stock valuation is (ReportBench.h):
// the whole run against its query, the rows read while the pages are laid
// out (goal: whole_per_query 1.3 or less on two cores).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/reports/AccountsReports.h"
#include "bench/app/reports/ReportBench.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/RowScaling.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

namespace {

using namespace veltrano;
using bench::NumberedText;
using bench::Series;

// `lines` journal lines in pairs (a debit and a credit of one voucher) over
// 100 accounts, spread over the year.
void Fill(Connection& db, long lines) {
    TransactionGuard t(db);
    db.Execute("INSERT INTO \"AccountMaster\" (\"Accountcode\", \"Accounttitle\") SELECT " +
               NumberedText(db, "AC", "n") + ", " + NumberedText(db, "Account ", "n") + " FROM " + Series(db, 100));
    const std::string day = db.Kind() == DbKind::Server ? "(DATE '2007-04-01' + (n / 2 % 360)::int)"
                                                        : "date('2007-04-01', '+' || (n / 2 % 360) || ' days')";
    db.Execute("INSERT INTO \"JournalDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"VoucherDate\", \"accountNo\","
               " \"Narration\", \"Amount\", \"Crdr\") SELECT " + NumberedText(db, "J", "n / 2") + ", 708, 1 + n % 2, " +
               day + ", " + NumberedText(db, "AC", "n % 100") + ", " + NumberedText(db, "Narration of ", "n / 2") +
               ", 100 + n / 2 % 977, n % 2 = 1 FROM " + Series(db, lines));
    t.Commit();
    db.Execute("ANALYZE");
}

void DayBook(benchmark::State& state, const std::string& smallCs, const std::string& largeCs, bool createSchema) {
    bench::EnsureGuiApplication();
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ReportOutput* previous = InstallReportOutput(&QtReportOutput::Instance());
    ReportSteps steps;
    RegisterAccountsReports(steps);
    ZRGBL small, large;
    bench::OpenBenchCompany(small, smallCs, createSchema);
    Fill(*small.gCompanyDb, bench::kSmallRows);
    bench::OpenBenchCompany(large, largeCs, createSchema);
    Fill(*large.gCompanyDb, bench::kLargeRows);
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("day-book-bench-" + std::to_string(::getpid()) + ".pdf")).string();
    auto book = [&](ZRGBL& g, long lines) -> long {
        const ReportOutcome outcome = bench::RunReportOnce(g, steps, 104, [](ReportCriteria&) {}, pdf, prompt);
        return outcome.ok ? lines : 0;
    };
    bench::ListByTurns(state, [&] { return book(small, bench::kSmallRows); },
                       [&] { return book(large, bench::kLargeRows); });
    std::filesystem::remove(pdf);
    InstallReportOutput(previous);
    small.CloseCompany();
    large.CloseCompany();
}

void BM_DayBook_File(benchmark::State& s) {
    bench::WithFileDatabase(s, "daybook-small", [&](const std::string& small) {
        bench::WithFileDatabase(s, "daybook-large", [&](const std::string& large) { DayBook(s, small, large, true); });
    });
}
void BM_DayBook_Server(benchmark::State& s) {
    bench::WithServerDatabase(s, "daybooksmall", [&](const std::string& small) {
        bench::WithServerDatabase(s, "daybooklarge", [&](const std::string& large) { DayBook(s, small, large, false); },
                                  test::DbContent::Company);
    }, test::DbContent::Company);
}

void BM_DayBook104ToPdf_File(benchmark::State& s) {
    bench::WithKeptFileDatabase(s, "daybook", [&](const std::string& cs, bool fresh) {
        bench::EnsureGuiApplication();
        RecordingPrompt prompt;
        ScopedPrompt scoped{prompt};
        ReportSteps steps;
        RegisterAccountsReports(steps);
        ZRGBL g;
        bench::OpenBenchCompany(g, cs, fresh);
        if (fresh) Fill(*g.gCompanyDb, bench::kLargeRows);
        bench::RunReportToPdf(s, g, steps, 104, [](ReportCriteria&) {}, prompt);
        g.CloseCompany();
    });
}

}  // namespace

BENCHMARK(BM_DayBook104ToPdf_File)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DayBook_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DayBook_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
