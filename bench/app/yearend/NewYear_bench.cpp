// The New FY run over a year of 100,000 documents, half of them settled: 40,000
// sales invoices and 20,000 purchase bills (half paid), 20,000 stock receipts
// of one line with a lot (half drawn in full) and 20,000 despatches drawing
// on them. Goals: under 10 s on the file kind, under 15 s on the server.
// With VELTRANO_BENCH_STEPS set, the time from each status line to the next
// goes to the error stream, to show where a run spends it.
// The data is made by one set-based statement per table, outside the timing;
// each iteration makes the next year afresh (the made one is removed
// outside the timing).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/ledger/TrialBalanceExtract.h"
#include "app/yearend/NewYearRun.h"
#include "bench/app/yearend/YearFixture.h"
#include "bench/support/BenchDatabase.h"
#include "data/schema/CompanyFile.h"
#include "data/stock/StockValue.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace {

using namespace veltrano;

// Times the run; `remove` takes the made year away again, untimed.
void Measure(benchmark::State& state, const std::string& company, const std::string& system,
             const std::string& target, const std::string& admin, const std::function<void()>& remove) {
    ZRGBL g;
    bench::OpenYear(g, company, system);

    yearend::NewYearRequest request;
    request.year = {*Date::FromParts(2008, 4, 1), *Date::FromParts(2009, 3, 31)};
    request.target = target;
    request.emptyTemplate = VELTRANO_COMPANY_TEMPLATE;
    request.adminConnectionString = admin;
    std::chrono::steady_clock::time_point last;
    std::string step;
    yearend::RunHooks hooks;
    if (std::getenv("VELTRANO_BENCH_STEPS")) {
        hooks.status = [&](const std::string& line) {
            const auto now = std::chrono::steady_clock::now();
            std::fprintf(stderr, "%8.0f ms  %s\n", std::chrono::duration<double, std::milli>(now - last).count(),
                         step.c_str());
            last = now;
            step = line;
        };
    }
    for (auto _ : state) {
        last = std::chrono::steady_clock::now();
        step = "(start)";
        const yearend::RunOutcome outcome = yearend::RunNewYear(g, request, hooks);
        state.PauseTiming();
        remove();
        g.gSystemDb->Execute("DELETE FROM \"Comp2FY\" WHERE \"Comp2FYId\" <> 'CF0001'");
        // A skipped run's timer must stay stopped: the loop ends here.
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        state.ResumeTiming();
    }
    g.gCompanyDb->Close();
    g.gSystemDb->Close();
}

void BM_NewYear_File(benchmark::State& state) {
    bench::WithFileDatabase(state, "newyear-bench", [&](const std::string& company) {
        bench::WithFileDatabase(state, "newyear-system", [&](const std::string& system) {
            char folder[] = "/tmp/veltrano-newyear-XXXXXX";
            if (!mkdtemp(folder)) return;
            const std::string target = std::string(folder) + "/next.mdb";
            Measure(state, company, system, target, "", [&] { schema::RemoveDatabaseFile(target); });
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    });
}

void BM_NewYear_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "nyco", [&](const std::string& company) {
        bench::WithServerDatabase(state, "nysys", [&](const std::string& system) {
            test::PgTestCluster& cluster = bench::BenchCluster();
            const std::string target = cluster.UniqueName("nynext");
            Measure(state, company, system, target, cluster.ConnectionString(), [&] { cluster.DropDatabase(target); });
        });
    });
}

// The reports a clerk runs after New FY on the session that ran it: a trial
// balance of the year, the ledger of the cash account and the stock
// valuation, on the year above with 10,000 journals of two lines added.
// Timed on that session; each must equal the same report on a fresh
// session, or the run stops with the difference. The run's reads make a
// work table of their own in a transaction they roll back, and the
// reports' work tables come after it on the same session.
void BM_ReportsAfterNewYear_Server(benchmark::State& state) {
    bench::WithServerDatabase(state, "nyrco", [&](const std::string& company) {
        bench::WithServerDatabase(state, "nyrsys", [&](const std::string& system) {
            test::PgTestCluster& cluster = bench::BenchCluster();
            ZRGBL g;
            bench::OpenYear(g, company, system);
            const std::string posting = Dialect::QuoteIdentifier(Dialect(*g.gCompanyDb).PostingTable());
            for (const char* line : {"1, 'CA1', false", "2, 'SA1', true"}) {
                g.gCompanyDb->Execute("INSERT INTO " + posting +
                                      " (\"Voucherno\", \"Year\", \"Entryno\", \"Accountno\", \"Crdr\", \"Date\","
                                      " \"Amount\", \"Type\") SELECT " +
                                      bench::NumberedText(*g.gCompanyDb, "J", "n") + ", 708, " + line +
                                      ", DATE '2007-04-01' + (n % 366), 10 + n % 97, 'J' FROM " +
                                      bench::Series(*g.gCompanyDb, 10000));
            }
            const std::string target = cluster.UniqueName("nyrnext");
            yearend::NewYearRequest request;
            request.year = {*Date::FromParts(2008, 4, 1), *Date::FromParts(2009, 3, 31)};
            request.target = target;
            request.adminConnectionString = cluster.ConnectionString();
            const yearend::RunOutcome outcome = yearend::RunNewYear(g, request, {});
            if (!outcome.ok) {
                cluster.DropDatabase(target);
                state.SkipWithError(outcome.message.c_str());
                return;
            }
            const auto reports = [](ZRGBL& on) {
                Connection& db = *on.gCompanyDb;
                const auto rows = [&](const std::string& sql) {
                    std::string out;
                    for (Recordset rs = db.Query(sql, {"YE"}); !rs.Eof(); rs.MoveNext()) {
                        for (int i = 0; i < rs.FieldCount(); ++i) out += rs.Field(i).TextOr("<null>") + "|";
                        out += "\n";
                    }
                    return out;
                };
                TrialBalanceExtraction e;
                e.sessionKey = "YE";
                e.accounts = {"NP1", "CA1", "SA1"};
                ExtractTrialBalance(on, e);
                LedgerBuild b;
                b.sessionKey = "YE";
                b.fromDate = *Date::FromParts(2007, 4, 1);
                b.toDate = *Date::FromParts(2008, 3, 31);
                b.accountCode = "CA1";
                BuildLedgerTables(on, b);
                return rows("SELECT \"AccountCode\", \"TBOpeningBal\", \"TBOBCrDr\", \"turnovercr\", \"turnoverdr\""
                            " FROM \"TrialBalanceWork\" WHERE \"SessionKey\" = ? ORDER BY \"AccountCode\"") +
                       rows("SELECT \"AccountNo\", \"OpeningBal\", \"crdr\" FROM \"LedgerOB\" WHERE \"SessionKey\" = ?") +
                       rows("SELECT \"voucherno\", \"amount\", \"crdr\" FROM \"Ledger\" WHERE \"SessionKey\" = ?"
                            " ORDER BY \"SrNo\"") +
                       std::to_string(StockOnHandValue(db, *Date::FromParts(2008, 3, 31)));
            };
            std::string same;
            try {
                for (auto _ : state) same = reports(g);
                ZRGBL fresh;
                fresh.gCompanyDb = std::make_shared<Connection>(company);
                fresh.gCompanyDb->Open();
                fresh.gYearCode = g.gYearCode;
                fresh.gFYFrom = g.gFYFrom;
                fresh.gFYTo = g.gFYTo;
                if (reports(fresh) != same) state.SkipWithError("a report after New FY differs from a fresh session's");
                fresh.gCompanyDb->Close();
            } catch (const Error& e) {
                state.SkipWithError(e.Description().c_str());
            }
            g.gCompanyDb->Close();
            g.gSystemDb->Close();
            cluster.DropDatabase(target);
        });
    });
}

BENCHMARK(BM_NewYear_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NewYear_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportsAfterNewYear_Server)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
