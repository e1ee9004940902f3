// The books' views at volume, on a fresh company database of each engine
// whose postings are written in bulk, in one transaction, by SQL (not by
// the screens):
// - TrialBalance: the extraction of 1,000 accounts over 1,000,000 postings
//   (All, so its turnovers are the plain sums) timed in the same run as the
//   plain "SELECT Accountno, Crdr, SUM(Amount) ... GROUP BY" on the same
//   data; the counters tb_s and plain_s are the two times and ratio their
//   quotient (goal: 1.5 or less on the file kind, 2 or less on the server).
//   The run fails when the two disagree on any account.
// - LedgerToPdf: the ledger of one account with 100,000 journal postings,
//   from building the work rows to the PDF file of ledger.rpt (goal on the
//   file kind: under 20 s).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/ledger/LedgerReports.h"
#include "app/ledger/TrialBalanceExtract.h"
#include "common/Numbers.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/QtReportOutput.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/ReportRequest.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;
using Clock = std::chrono::steady_clock;

constexpr int kAccounts = 1000;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The n-th day of the year 2007-08, by engine.
std::string DayExpression(const Connection& db, const char* n) {
    if (db.Kind() == DbKind::Server) return std::string("(DATE '2007-04-01' + (") + n + ")::int)";
    return std::string("date('2007-04-01', '+' || (") + n + ") || ' days')";
}

// `postings` postings over `accounts` accounts (account i % accounts, side
// and amount from i), each with its journal line, written in one
// transaction.
void FillBooks(Connection& db, int accounts, int postings) {
    TransactionGuard guard(db);
    for (int a = 0; a < accounts; ++a)
        db.Execute(R"(INSERT INTO "AccountMaster" ("Accountcode", "Accounttitle", "Openingbal", "Obcrdr")
                      VALUES (?, ?, ?, ?))",
                   {"AC" + std::to_string(1000 + a), "Account " + std::to_string(a), 100.0 * (a % 7), a % 2 == 0});
    const std::string table = Dialect::QuoteIdentifier(Dialect(db).PostingTable());
    const std::string series =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(postings) + ") ";
    const std::string account = "'AC' || CAST(1000 + i % " + std::to_string(accounts) + " AS text)";
    db.Execute(series + "INSERT INTO " + table +
               R"( ("Voucherno", "Year", "Entryno", "Detailentryno", "Date", "Accountno", "Amount", "Crdr", "Type")
                   SELECT 'V' || CAST(i AS text), 708, 1, 1, )" + DayExpression(db, "i % 365") + ", " + account +
               ", (i * 37 % 100000) / 100.0, (i % 2 = 0), 'J' FROM n");
    db.Execute(series +
               R"(INSERT INTO "JournalDetail" ("VoucherNo", "Year", "EntryNo", "accountNo", "Amount", "Crdr", "Narration")
                  SELECT 'V' || CAST(i AS text), 708, 1, )" + account +
               ", (i * 37 % 100000) / 100.0, (i % 2 = 0), 'Narration of voucher ' || CAST(i AS text) FROM n");
    guard.Commit();
}

struct Company {
    std::string connection;
    std::string folder;  // file kind
};

Company NewFileCompany(const char* name) {
    char folder[] = "/tmp/veltrano-ledger-bench-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("mkdtemp failed");
    const std::string path = std::string(folder) + "/" + name + ".db";
    Connection::CreateFileDatabase(path);
    return {"Provider=Veltrano.File;Data Source=" + path, folder};
}

test::PgTestCluster& Cluster() {
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    return cluster;
}

void Prepare(ZRGBL& g, const std::string& connection) {
    g.gYearCode = 708;
    g.gUserId = "BENCH";
    g.gCompanyDb = std::make_shared<Connection>(connection);
    g.gCompanyDb->Open();
    schema::CreateCompanyDatabase(*g.gCompanyDb);
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
}

void TrialBalance(benchmark::State& state, const std::string& connection) {
    ZRGBL g;
    Prepare(g, connection);
    Connection& db = *g.gCompanyDb;
    FillBooks(db, kAccounts, static_cast<int>(state.range(0)));
    db.Execute("ANALYZE");
    TrialBalanceExtraction e;
    e.sessionKey = "BENCH";
    for (int a = 0; a < kAccounts; ++a) e.accounts.push_back("AC" + std::to_string(1000 + a));
    const std::string plain = "SELECT \"Accountno\", \"Crdr\", SUM(\"Amount\") AS \"Total\" FROM " +
                              Dialect::QuoteIdentifier(Dialect(db).PostingTable()) +
                              " GROUP BY \"Accountno\", \"Crdr\"";
    double tbSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        Clock::time_point t = Clock::now();
        ExtractTrialBalance(g, e);
        tbSeconds += Seconds(t);
        t = Clock::now();
        std::map<std::string, std::pair<double, double>> sums;
        Recordset rs = db.OpenRecordset(plain, {}, RecordsetType::ForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            auto& s = sums[rs["Accountno"].TextOr("")];
            (rs["Crdr"].BoolOr(false) ? s.first : s.second) += rs["Total"].DoubleOr(0.0);
        }
        plainSeconds += Seconds(t);
        state.PauseTiming();
        Recordset w = db.OpenRecordset(
            R"(SELECT "AccountCode", "turnovercr", "turnoverdr" FROM "TrialBalanceWork" WHERE "SessionKey" = 'BENCH')",
            {}, RecordsetType::ForwardOnly);
        for (; !w.Eof(); w.MoveNext()) {
            const auto& s = sums[w["AccountCode"].TextOr("")];
            if (FormatNumber(s.first, "0.00") != FormatNumber(w["turnovercr"].DoubleOr(0), "0.00") ||
                FormatNumber(s.second, "0.00") != FormatNumber(w["turnoverdr"].DoubleOr(0), "0.00")) {
                state.SkipWithError("the trial balance and the plain query disagree");
                return;
            }
        }
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["tb_s"] = tbSeconds / n;
    state.counters["plain_s"] = plainSeconds / n;
    state.counters["ratio"] = tbSeconds / plainSeconds;
    g.gCompanyDb->Close();
}

void StartQt() {
    static int argc = 1;
    static char name[] = "bench_app_ledger";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        InstallReportOutput(&QtReportOutput::Instance());
    }
}

void LedgerToPdf(benchmark::State& state, const std::string& connection) {
    StartQt();
    ZRGBL g;
    Prepare(g, connection);
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    FillBooks(*g.gCompanyDb, 1, static_cast<int>(state.range(0)));
    g.gCompanyDb->Execute("ANALYZE");
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("ledger-bench-" + std::to_string(::getpid()) + ".pdf")).string();
    std::vector<std::string> list{"AC1000\tAccount 0"};
    double buildSeconds = 0, reportSeconds = 0;
    for (auto _ : state) {
        Clock::time_point t = Clock::now();
        LedgerBuild build;
        build.sessionKey = "BENCH";
        build.fromDate = g.gFYFrom;
        build.toDate = g.gFYTo;
        build.accountList = &list;
        BuildLedgerTables(g, build);
        buildSeconds += Seconds(t);
        t = Clock::now();
        LedgerOutput o;
        o.mode = LedgerMode::Ledger;
        o.sessionKey = "BENCH";
        ReportRequest report;
        PrepareLedgerReport(g, o, report);
        report.SetDestination(ReportDestination::File);
        report.SetExportFormat(ExportFormat::Pdf);
        report.SetPrintFileName(pdf);
        const ReportOutcome outcome = report.Run();
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        reportSeconds += Seconds(t);
        state.counters["pages"] = static_cast<double>(report.Document().pages.size());
    }
    state.counters["build_s"] = buildSeconds / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["report_s"] = reportSeconds / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    std::filesystem::remove(pdf);
    g.gCompanyDb->Close();
}

void LedgerFirstPage(benchmark::State& state, const std::string& connection) {
    StartQt();
    ZRGBL g;
    Prepare(g, connection);
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    FillBooks(*g.gCompanyDb, 1, static_cast<int>(state.range(0)));
    g.gCompanyDb->Execute("ANALYZE");
    std::vector<std::string> list{"AC1000\tAccount 0"};
    LedgerBuild build;
    build.sessionKey = "BENCH";
    build.fromDate = g.gFYFrom;
    build.toDate = g.gFYTo;
    build.accountList = &list;
    BuildLedgerTables(g, build);
    double firstSeconds = 0, querySeconds = 0, restSeconds = 0;
    // Both are timed warm: one untimed run of the report first.
    {
        LedgerOutput o;
        o.mode = LedgerMode::Ledger;
        o.sessionKey = "BENCH";
        ReportRequest report;
        PrepareLedgerReport(g, o, report);
        report.SetDestination(ReportDestination::File);
        report.SetExportFormat(ExportFormat::Csv);
        report.SetPrintFileName((std::filesystem::temp_directory_path() /
                                 ("ledger-bench-" + std::to_string(::getpid()) + ".csv")).string());
        report.Run();
        std::filesystem::remove(report.PrintFileName());
    }
    for (auto _ : state) {
        LedgerOutput o;
        o.mode = LedgerMode::Ledger;
        o.sessionKey = "BENCH";
        ReportRequest report;
        PrepareLedgerReport(g, o, report);
        report.SetDestination(ReportDestination::Window);

        Clock::time_point t = Clock::now();
        const ReportOutcome outcome = report.Run();
        ReportViewer* viewer = QtReportOutput::Instance().Viewer();
        if (!outcome.ok || !viewer || viewer->PageCount() < 1) {
            state.SkipWithError(outcome.ok ? "the viewer shows no page" : outcome.message.c_str());
            break;
        }
        firstSeconds += Seconds(t);

        t = Clock::now();
        viewer->LastPage();
        restSeconds += Seconds(t);
        state.counters["pages"] = viewer->PageCount();
        viewer->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The report's own statement, run again and read as the report reads it.
        t = Clock::now();
        Recordset rs = g.gCompanyDb->OpenRecordset(report.LastStatement(), report.LastParams(), RecordsetType::ForwardOnly);
        std::vector<std::vector<Value>> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            std::vector<Value> row;
            row.reserve(static_cast<size_t>(rs.FieldCount()));
            for (int i = 0; i < rs.FieldCount(); ++i) row.push_back(rs.Field(i));
            rows.push_back(std::move(row));
        }
        querySeconds += Seconds(t);
    }
    const double n = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["first_s"] = firstSeconds / n;
    state.counters["query_s"] = querySeconds / n;
    state.counters["rest_s"] = restSeconds / n;
    state.counters["ratio"] = firstSeconds / querySeconds;
    g.gCompanyDb->Close();
}

void BM_TrialBalance_File(benchmark::State& state) {
    const Company c = NewFileCompany("tb");
    TrialBalance(state, c.connection);
    std::filesystem::remove_all(c.folder);
}

void BM_TrialBalance_Server(benchmark::State& state) {
    const std::string name = Cluster().UniqueName("tbbench");
    TrialBalance(state, Cluster().CreateDatabase(name));
    Cluster().DropDatabase(name);
}

void BM_LedgerToPdf_File(benchmark::State& state) {
    const Company c = NewFileCompany("ledger");
    LedgerToPdf(state, c.connection);
    std::filesystem::remove_all(c.folder);
}

void BM_LedgerToPdf_Server(benchmark::State& state) {
    const std::string name = Cluster().UniqueName("ledgerbench");
    LedgerToPdf(state, Cluster().CreateDatabase(name));
    Cluster().DropDatabase(name);
}

void BM_LedgerFirstPage_File(benchmark::State& state) {
    const Company c = NewFileCompany("ledger");
    LedgerFirstPage(state, c.connection);
    std::filesystem::remove_all(c.folder);
}

void BM_LedgerFirstPage_Server(benchmark::State& state) {
    const std::string name = Cluster().UniqueName("ledgerbench");
    LedgerFirstPage(state, Cluster().CreateDatabase(name));
    Cluster().DropDatabase(name);
}

}  // namespace

BENCHMARK(BM_TrialBalance_File)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TrialBalance_Server)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LedgerToPdf_File)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LedgerToPdf_Server)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LedgerFirstPage_File)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LedgerFirstPage_Server)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
