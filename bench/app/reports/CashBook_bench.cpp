// The cash/bank book (103) of a busy bank account: a year of 50,000 bank
// vouchers of two or three lines (the bank's posting and one or two party
// postings each), from the criteria through the run step and the control's
// output to PDF, on a fresh company of each engine. Goal on the file kind:
// under 10 s.

#include <benchmark/benchmark.h>

#include <string>

#include "app/reports/AccountsReports.h"
#include "bench/app/reports/ReportBench.h"
#include "bench/support/BenchDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace {

using namespace veltrano;

constexpr int kVouchers = 50000;

// Expects the tables to exist and writes everything in one transaction, so the fill does not pay
// for a commit per row.
void Fill(Connection& db) {
    db.BeginTrans();
    db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Categoryname\", \"Accounttype\")"
               " VALUES ('BK', 'B1', 'Banks', 0), ('SD', 'D1', 'Debtors', 3)");
    db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", \"Accounttitle\","
               " \"Openingbal\") VALUES ('BK', 'B1', 'BK1', 'Bank One', 100000)");
    // The codes SD0 to SD199 must cover what (v + p) % 200 yields in the voucher loop below.
    for (int p = 0; p < 200; ++p)
        db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\","
                   " \"Accounttitle\") VALUES ('SD', 'D1', ?, ?)",
                   {Value("SD" + std::to_string(p)), Value("Party " + std::to_string(p))});
    // The posting table's name is asked of the dialect, so the same statement serves both engines.
    const std::string insert =
        "INSERT INTO " + Dialect::QuoteIdentifier(Dialect(db).PostingTable()) +
        " (\"Voucherno\", \"Year\", \"Entryno\", \"Detailentryno\", \"Date\", \"Accountno\", \"Amount\", \"Crdr\","
        " \"Type\") VALUES (?, 708, ?, ?, ?, ?, ?, ?, 'B')";
    for (int v = 0; v < kVouchers; ++v) {
        const std::string no = "V" + std::to_string(v);
        // v % 12 from 0 to 8 gives April to December 2007, and 9 to 11 gives January to March
        // 2008: for 9 the month is 1 + 12 % 12 = 1. Days stop at 28, so every month has them.
        const Value day(SqlDate::YmdHms(2007 + (v % 12 >= 9), 1 + (v % 12 + 3) % 12, 1 + v % 28, 9 + v % 9, 0, 0));
        const bool payment = v % 3 == 0;
        const int parties = 1 + v % 2;
        const double each = 100.0 + v % 50;
        // The bank line carries the sum of the party lines on the opposite side, so each voucher
        // balances. Voucher 3 is a payment with two parties: 206 on BK1 against 103 each on SD3
        // and SD4. Over the run this makes 50,000 bank and 75,000 party postings.
        db.Execute(insert, {Value(no), Value(1), Value(0), day, Value("BK1"), Value(each * parties), Value(payment)});
        for (int p = 0; p < parties; ++p)
            db.Execute(insert, {Value(no), Value(2 + p), Value(1 + p), day, Value("SD" + std::to_string((v + p) % 200)),
                                Value(each), Value(!payment)});
    }
    db.CommitTrans();
}

// The company must be open and filled before the report runs. The file kind passes true to have
// the schema made here, while the server database arrives with it.
void RunBook(benchmark::State& state, const std::string& companyCs, bool createSchema) {
    bench::EnsureGuiApplication();
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    bench::OpenBenchCompany(g, companyCs, createSchema);
    Fill(*g.gCompanyDb);
    ReportSteps steps;
    RegisterAccountsReports(steps);
    // The callback sets just the account, which must be the bank account made by Fill, as its
    // lines are the ones the book lists.
    bench::RunReportToPdf(state, g, steps, 103, [](ReportCriteria& c) {
        c.txtaccount.text = "BK1";
        c.txtaccountname.text = "Bank One";
    }, prompt);
}

void BM_CashBook103ToPdf_File(benchmark::State& s) {
    bench::WithFileDatabase(s, "cashbook", [&](const std::string& cs) { RunBook(s, cs, true); });
}
void BM_CashBook103ToPdf_Server(benchmark::State& s) {
    bench::WithServerDatabase(s, "cashbook", [&](const std::string& cs) { RunBook(s, cs, false); },
                              test::DbContent::Company);
}

// Wall-clock time is reported, so the work the server does in its own process counts as well.
BENCHMARK(BM_CashBook103ToPdf_File)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CashBook103ToPdf_Server)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
