// The sales book (101) of a busy year: 50,000 sales invoices of 200 parties
// on two sales accounts, from the criteria through the run step and the
// control's output to PDF, on a fresh company of each engine. Goal on the
// file kind: under 4 s.

#include <benchmark/benchmark.h>

#include <string>

#include "app/reports/TradingReports.h"
#include "bench/app/reports/ReportBench.h"
#include "bench/support/BenchDatabase.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;

// Times the registered sales book step on a company whose rows are spread evenly by remainders, so
// two runs work on the same data. The engine's wrapper supplies a connection string, RunBook opens
// the session and has Fill write the masters and then the invoices, and the shared RunReportToPdf
// does the timing. Filling happens before that call and is not measured.
constexpr int kInvoices = 50000;

void Fill(Connection& db) {
    db.BeginTrans();
    db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Categoryname\", \"Accounttype\")"
               " VALUES ('SA', 'S1', 'Sales', 6), ('SD', 'D1', 'Debtors', 3)");
    db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", \"Accounttitle\")"
               " VALUES ('SA', 'S1', 'SA1', 'Local Sales'), ('SA', 'S1', 'SA2', 'Central Sales')");
    for (int p = 0; p < 200; ++p)
        db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\","
                   " \"Accounttitle\") VALUES ('SD', 'D1', ?, ?)",
                   {Value("SD" + std::to_string(p)), Value("Party " + std::to_string(p))});
    for (int i = 0; i < kInvoices; ++i) {
        // The months run from April to March within the financial year: i = 0 gives 1 April 2007,
        // while i = 9 gives month 1 + 12 % 12 = 1 and so 10 January 2008.
        const Value day(SqlDate::YmdHms(2007 + (i % 12 >= 9), 1 + (i % 12 + 3) % 12, 1 + i % 28, 9 + i % 9, 0, 0));
        const double total = 1000.0 + i % 500;
        // The total includes 4 % tax: 1040 splits into 1000 and 40. Taking the tax as the
        // difference keeps the two parts adding up to the total.
        db.Execute("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"InvoiceType\", \"InvoiceDate\","
                   " \"SalesAccount\", \"PartyCode\", \"SubTotal\", \"SalesTax\", \"Total\")"
                   " VALUES (?, 708, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {Value("S" + std::to_string(i)), Value("I" + std::to_string(i)), Value(i % 50 == 0 ? "47" : "44"),
                    day, Value(i % 3 == 0 ? "SA2" : "SA1"), Value("SD" + std::to_string(i % 200)),
                    Value(total / 1.04), Value(total - total / 1.04), Value(total)});
    }
    db.CommitTrans();
}

void RunBook(benchmark::State& state, const std::string& companyCs, bool createSchema) {
    bench::EnsureGuiApplication();
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    bench::OpenBenchCompany(g, companyCs, createSchema);
    Fill(*g.gCompanyDb);
    ReportSteps steps;
    RegisterTradingReports(steps);
    // The empty callback leaves the criteria as the step's set-up made them.
    bench::RunReportToPdf(state, g, steps, 101, [](ReportCriteria&) {}, prompt);
}

void BM_SalesBook101ToPdf_File(benchmark::State& s) {
    bench::WithFileDatabase(s, "salebook", [&](const std::string& cs) { RunBook(s, cs, true); });
}
void BM_SalesBook101ToPdf_Server(benchmark::State& s) {
    // The server database is requested with company content, so RunBook must not create the schema
    // again.
    bench::WithServerDatabase(s, "salebook", [&](const std::string& cs) { RunBook(s, cs, false); },
                              test::DbContent::Company);
}

BENCHMARK(BM_SalesBook101ToPdf_File)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SalesBook101ToPdf_Server)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
