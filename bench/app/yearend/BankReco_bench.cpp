// The Bank Reco Trf run on the year-end fixture (YearFixture.h) with 20,000
// bank vouchers of two lines and 2,000 cash vouchers: half the first lines
// cleared within the year, a third of the second lines cleared after its
// end, the rest outstanding. The next year is made by the New FY run,
// untimed. Goal on the file kind: under 10 s for the first run (everything
// carried) and for a run again (everything compared and refreshed).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/yearend/BankRecoTransfer.h"
#include "app/yearend/NewYearRun.h"
#include "bench/app/yearend/YearFixture.h"
#include "data/schema/CompanyFile.h"

namespace {

using namespace veltrano;

void FillBankLines(Connection& db) {
    db.Execute("INSERT INTO \"CashHeader\" (\"VoucherNo\", \"Year\", \"VoucherDate\", \"AccountCode\", \"Amount\") SELECT " +
                   bench::NumberedText(db, "K", "n") + ", 708, ?, CASE WHEN n % 11 = 0 THEN 'CA1' ELSE 'BK1' END, 100 FROM " +
                   bench::Series(db, 22000),
               {SqlDate::Ymd(2008, 2, 1)});
    db.Execute("INSERT INTO \"CashDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"AccountNo\", \"Amount\","
               " \"InstrumentNo\", \"Cleared\", \"ClearingDate\") SELECT " +
                   bench::NumberedText(db, "K", "n") + ", 708, 1, 'PA1', 60, " + bench::NumberedText(db, "", "n") +
                   ", n % 2 = 0, CASE WHEN n % 2 = 0 THEN ? END FROM " + bench::Series(db, 22000),
               {SqlDate::Ymd(2008, 3, 15)});
    db.Execute("INSERT INTO \"CashDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"AccountNo\", \"Amount\","
               " \"InstrumentNo\", \"Cleared\", \"ClearingDate\") SELECT " +
                   bench::NumberedText(db, "K", "n") + ", 708, 2, 'PA2', 40, " + bench::NumberedText(db, "", "n") +
                   ", n % 3 = 0, CASE WHEN n % 3 = 0 THEN ? END FROM " + bench::Series(db, 22000),
               {SqlDate::Ymd(2008, 4, 5)});
}

void BankReco(benchmark::State& state, bool again) {
    bench::WithFileDatabase(state, "bankreco-bench", [&](const std::string& company) {
        bench::WithFileDatabase(state, "bankreco-system", [&](const std::string& system) {
            char folder[] = "/tmp/veltrano-bankreco-XXXXXX";
            if (!mkdtemp(folder)) return;
            ZRGBL g;
            bench::OpenYear(g, company, system);
            FillBankLines(*g.gCompanyDb);
            yearend::NewYearRequest year;
            year.year = {*Date::FromParts(2008, 4, 1), *Date::FromParts(2009, 3, 31)};
            year.target = std::string(folder) + "/next.mdb";
            year.emptyTemplate = VELTRANO_COMPANY_TEMPLATE;
            const yearend::RunOutcome made = yearend::RunNewYear(g, year);
            if (!made.ok) {
                state.SkipWithError(made.message.c_str());
            } else {
                const yearend::TransferRequest request{year.target, {}};
                if (again) yearend::RunBankRecoTransfer(g, request, {});
                for (auto _ : state) {
                    const yearend::TransferOutcome outcome = yearend::RunBankRecoTransfer(g, request, {});
                    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
                }
            }
            g.gCompanyDb->Close();
            g.gSystemDb->Close();
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    });
}

void BM_BankReco_File(benchmark::State& state) { BankReco(state, false); }
void BM_BankReco_File_Again(benchmark::State& state) { BankReco(state, true); }

BENCHMARK(BM_BankReco_File)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BankReco_File_Again)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
