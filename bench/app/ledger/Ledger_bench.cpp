// The books' views at volume, on a fresh company database of each engine
// whose postings are written in bulk, in one transaction, by SQL (not by
// the screens):
// - TrialBalance: the extraction over 1,000,000 postings (the first
//   argument) on 1,000 accounts or on 10 with 100,000 each (the second),
//   All, timed in the same run as the bare "SELECT Accountno, Crdr,
//   SUM(ROUND(Amount * 100)) ... GROUP BY" on the same data, the sum in
//   whole paise the extraction itself asks for; the counters tb_s and
//   plain_s are the two times and ratio their quotient (goal: 1.1 or less).
//   Both are timed warm: one untimed run of each first, so that the first
//   timed one does not pay for the scan that marks the freshly written rows
//   committed (on a live server its vacuum did that long before).
//   The postings (an even number) come in pairs of one amount on the two
//   sides, with paise and a large amount now and then, so that doubles
//   drift: the run fails unless every account's turnovers equal its sums
//   worked out here in whole paise, the debits equal the credits and the
//   bare query's sums agree with the extraction's.
// - LedgerToPdf: the ledger of one account with 1,000, 10,000 and 100,000
//   journal postings, from building the work rows to the PDF file of
//   ledger.rpt (goal on the file kind: under 20 s at 100,000); the counters
//   build_us_line and whole_us_line are the build's time and the whole
//   time a line, which should not grow with the lines (goal: 1.3x or less
//   from 1,000 to 100,000).
// - LedgerOfAccount: the build of the ledger of one account of 175 lines
//   in books of 1,000 and of 1,000,000 postings (the first argument) over
//   1,000 other accounts: it should cost its own lines, not the books (goal:
//   1.3x or less from the small books to the large).
// - LedgerFirstPage: the ledger of one account with 1,000, 10,000 and
//   100,000 lines shown in the viewer, timed from asking for the report to
//   its first page laid out and shown (first_s; goal: at 100,000 within
//   1.3x of its time at 1,000), beside the report's own statement read
//   whole (query_s) and the rest of the pages laid out after (rest_s).
// - LedgerFirstPageByTurns: the same first page of the ledger of 1,000
//   lines and of 100,000, each in its own database, shown by turns, so
//   that a neighbour's load falls on both alike (the benchmarks above time
//   each book at its own moment); the counters first_ms_1k and
//   first_ms_100k are the middle turn's times of each and ratio the one
//   against the other (goal: 1.3 or less), the middle turn because on a
//   busy machine one turn the scheduler put off for some milliseconds
//   moves the mean of a few by more than the book's size does.
// - JournalBookFirstPage: the journal book of the year with 1,000, 10,000
//   and 100,000 lines on the file kind, timed as the ledger's first page,
//   read as its pages are laid out (second argument 1) and, beside it, from
//   the same definition without its ties, read whole and sorted first (0).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/ledger/LedgerReports.h"
#include "app/ledger/TrialBalanceExtract.h"
#include "bench/support/BenchBooks.h"
#include "bench/support/StatementRead.h"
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
using bench::FillBooks;
using bench::PaiseOfPosting;
using Clock = std::chrono::steady_clock;


double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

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
    const int postings = static_cast<int>(state.range(0));
    const int accounts = static_cast<int>(state.range(1));
    FillBooks(db, accounts, postings);
    db.Execute("ANALYZE");
    TrialBalanceExtraction e;
    e.sessionKey = "BENCH";
    for (int a = 0; a < accounts; ++a) e.accounts.push_back("AC" + std::to_string(1000 + a));
    // The exact turnovers (credit, debit) in paise, as FillBooks wrote them.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> exact;
    for (std::int64_t i = 1; i <= postings; ++i) {
        auto& x = exact["AC" + std::to_string(1000 + i % accounts)];
        (i % 2 == 0 ? x.first : x.second) += PaiseOfPosting(i);
    }
    const Dialect dialect(db);
    const std::string plain = "SELECT \"Accountno\", \"Crdr\", " + dialect.SumPaise("\"Amount\"") +
                              " AS \"Total\" FROM " + Dialect::QuoteIdentifier(dialect.PostingTable()) +
                              " GROUP BY \"Accountno\", \"Crdr\"";
    // The bare query's sums (credit, debit) in paise by account.
    auto plainSums = [&] {
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> sums;
        Recordset rs = db.OpenRecordset(plain, {}, RecordsetType::ForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            auto& s = sums[rs["Accountno"].TextOr("")];
            (rs["Crdr"].BoolOr(false) ? s.first : s.second) += rs["Total"].IntOr(0);
        }
        return sums;
    };
    ExtractTrialBalance(g, e);
    plainSums();
    double tbSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        Clock::time_point t = Clock::now();
        ExtractTrialBalance(g, e);
        tbSeconds += Seconds(t);
        t = Clock::now();
        const auto sums = plainSums();
        plainSeconds += Seconds(t);
        state.PauseTiming();
        Recordset w = db.OpenRecordset(
            R"(SELECT "AccountCode", "turnovercr", "turnoverdr" FROM "TrialBalanceWork" WHERE "SessionKey" = 'BENCH')",
            {}, RecordsetType::ForwardOnly);
        std::int64_t credits = 0, debits = 0;
        for (; !w.Eof(); w.MoveNext()) {
            const std::string code = w["AccountCode"].TextOr("");
            const std::int64_t cr = ToPaise(w["turnovercr"].DoubleOr(0)), dr = ToPaise(w["turnoverdr"].DoubleOr(0));
            if (cr != exact[code].first || dr != exact[code].second) {
                state.SkipWithError("the trial balance differs from the exact sums in paise");
                return;
            }
            credits += cr;
            debits += dr;
            const auto s = sums.find(code);
            if (s == sums.end() ? cr != 0 || dr != 0 : s->second != std::pair(cr, dr)) {
                state.SkipWithError("the bare query's sums differ from the trial balance's");
                return;
            }
        }
        if (credits != debits) {
            state.SkipWithError("the trial balance's debits and credits differ");
            return;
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

// A company of one account with `lines` journal lines, ready for its reports.
void OneAccountBooks(ZRGBL& g, const std::string& connection, int lines) {
    Prepare(g, connection);
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    FillBooks(*g.gCompanyDb, 1, lines);
    g.gCompanyDb->Execute("ANALYZE");
}

// The work rows of the year's ledger of the accounts of `list`.
void BuildYearLedger(ZRGBL& g, const std::vector<std::string>& list) {
    LedgerBuild build;
    build.sessionKey = "BENCH";
    build.fromDate = g.gFYFrom;
    build.toDate = g.gFYTo;
    build.accountList = &list;
    BuildLedgerTables(g, build);
}

void LedgerToPdf(benchmark::State& state, const std::string& connection) {
    StartQt();
    ZRGBL g;
    OneAccountBooks(g, connection, static_cast<int>(state.range(0)));
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("ledger-bench-" + std::to_string(::getpid()) + ".pdf")).string();
    std::vector<std::string> list{"AC1000\tAccount 0"};
    double buildSeconds = 0, reportSeconds = 0, querySeconds = 0;
    ReportRequest::Times spent;
    {
        // One untimed build first: the connection's work tables and its
        // statements are made once a session, not a line.
        BuildYearLedger(g, list);
    }
    for (auto _ : state) {
        Clock::time_point t = Clock::now();
        BuildYearLedger(g, list);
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
        querySeconds += bench::ReadStatementSeconds(*g.gCompanyDb, report.LastStatement(), report.LastParams());
        spent.read += report.LastTimes().read;
        spent.layout += report.LastTimes().layout;
        spent.output += report.LastTimes().output;
        state.counters["pages"] = static_cast<double>(report.Document().pages.size());
    }
    // The report's time by step: the query and its rows, the layout, the PDF.
    const double runs = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["read_s"] = spent.read / runs;
    state.counters["layout_s"] = spent.layout / runs;
    state.counters["output_s"] = spent.output / runs;
    state.counters["build_s"] = buildSeconds / runs;
    state.counters["report_s"] = reportSeconds / runs;
    // The report against its query read alone, right after it (the rows are
    // read while the pages are laid out: goal 1.3 or less on two cores).
    state.counters["query_s"] = querySeconds / runs;
    state.counters["report_per_read"] = spent.read > 0 ? reportSeconds / spent.read : 0;
    state.counters["report_per_query"] = querySeconds > 0 ? reportSeconds / querySeconds : 0;
    const double lines = static_cast<double>(state.range(0));
    state.counters["build_us_line"] = 1e6 * buildSeconds / runs / lines;
    state.counters["whole_us_line"] = 1e6 * (buildSeconds + reportSeconds) / runs / lines;
    // As the books' benchmarks keep theirs (bench/app/reports/ReportBench.h):
    // VELTRANO_BENCH_KEEP_PDF names a folder for the last PDF.
    if (const char* keep = std::getenv("VELTRANO_BENCH_KEEP_PDF"); keep && *keep) {
        std::error_code ignored;
        std::filesystem::copy_file(pdf, std::filesystem::path(keep) / ("ledger-" + std::to_string(state.range(0)) + ".pdf"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    std::filesystem::remove(pdf);
    g.gCompanyDb->Close();
}

// The account the ledger is built for, with its 175 postings: the first
// 175 vouchers of the books move to it.
constexpr int kAccountLines = 175;

void LedgerOfAccount(benchmark::State& state, const std::string& connection) {
    ZRGBL g;
    Prepare(g, connection);
    Connection& db = *g.gCompanyDb;
    const int postings = static_cast<int>(state.range(0));
    FillBooks(db, 1000, postings);
    {
        TransactionGuard guard(db);
        db.Execute(R"(INSERT INTO "AccountMaster" ("Accountcode", "Accounttitle", "Openingbal", "Obcrdr")
                      VALUES ('AC0175', 'Account of 175 lines', 250.0, ?))",
                   {true});
        const std::string moved =
            " SET \"Accountno\" = 'AC0175' WHERE CAST(substr(\"Voucherno\", 2) AS INTEGER) <= " +
            std::to_string(kAccountLines);
        db.Execute("UPDATE " + Dialect::QuoteIdentifier(Dialect(db).PostingTable()) + moved);
        db.Execute("UPDATE \"JournalDetail\" SET \"accountNo\" = 'AC0175' WHERE CAST(substr(\"VoucherNo\", 2) AS INTEGER) <= " +
                   std::to_string(kAccountLines));
        guard.Commit();
    }
    db.Execute("ANALYZE");
    std::vector<std::string> list{"AC0175\tAccount of 175 lines"};
    LedgerBuild build;
    build.sessionKey = "BENCH";
    build.fromDate = g.gFYFrom;
    build.toDate = g.gFYTo;
    build.accountList = &list;
    BuildLedgerTables(g, build);  // warm
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point t = Clock::now();
        BuildLedgerTables(g, build);
        seconds += Seconds(t);
    }
    Recordset rs = db.OpenRecordset(
        R"(SELECT COUNT(*) AS "n" FROM "Ledger" WHERE "SessionKey" = 'BENCH' AND "voucherno" IS NOT NULL)", {},
        RecordsetType::ForwardOnly);
    const std::int64_t lines = rs["n"].IntOr(0);
    rs.Close();
    if (lines != kAccountLines) state.SkipWithError("the ledger has not the account's 175 lines");
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["build_ms"] = 1e3 * seconds / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    g.gCompanyDb->Close();
}

// The report `prepare` sets up shown in the viewer, timed from asking for it
// to its first page shown (first_s), the rest of its pages after (rest_s),
// and its own statement run again and read whole (query_s); and the report
// written whole to a CSV file (file_s). All are timed warm: one untimed run
// of the report to a file first.
void FirstPageTimes(benchmark::State& state, ZRGBL& g, const std::function<void(ReportRequest&)>& prepare) {
    double fileSeconds = 0;
    for (int run = 0; run < 2; ++run) {
        ReportRequest report;
        prepare(report);
        report.SetDestination(ReportDestination::File);
        report.SetExportFormat(ExportFormat::Csv);
        report.SetPrintFileName((std::filesystem::temp_directory_path() /
                                 ("first-page-bench-" + std::to_string(::getpid()) + ".csv")).string());
        const Clock::time_point t = Clock::now();
        report.Run();
        fileSeconds = Seconds(t);
        std::filesystem::remove(report.PrintFileName());
    }
    state.counters["file_s"] = fileSeconds;
    double firstSeconds = 0, querySeconds = 0, restSeconds = 0;
    for (auto _ : state) {
        ReportRequest report;
        prepare(report);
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
        Recordset rs = g.gCompanyDb->OpenStreamedRead(report.LastStatement(), report.LastParams());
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
}

void LedgerFirstPage(benchmark::State& state, const std::string& connection) {
    StartQt();
    ZRGBL g;
    OneAccountBooks(g, connection, static_cast<int>(state.range(0)));
    std::vector<std::string> list{"AC1000\tAccount 0"};
    BuildYearLedger(g, list);
    FirstPageTimes(state, g, [&](ReportRequest& report) {
        LedgerOutput o;
        o.mode = LedgerMode::Ledger;
        o.sessionKey = "BENCH";
        PrepareLedgerReport(g, o, report);
    });
    g.gCompanyDb->Close();
}

// The ledger's first page shown in the viewer once; its time, or a
// negative one when it could not be shown.
double LedgerFirstPageOnce(benchmark::State& state, ZRGBL& g) {
    LedgerOutput o;
    o.mode = LedgerMode::Ledger;
    o.sessionKey = "BENCH";
    ReportRequest report;
    PrepareLedgerReport(g, o, report);
    report.SetDestination(ReportDestination::Window);
    const Clock::time_point t = Clock::now();
    const ReportOutcome outcome = report.Run();
    ReportViewer* viewer = QtReportOutput::Instance().Viewer();
    if (!outcome.ok || !viewer || viewer->PageCount() < 1) {
        state.SkipWithError(outcome.ok ? "the viewer shows no page" : outcome.message.c_str());
        return -1;
    }
    const double seconds = Seconds(t);
    viewer->LastPage();
    viewer->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seconds;
}

void LedgerFirstPageByTurns(benchmark::State& state, const std::string& smallConnection,
                            const std::string& largeConnection) {
    StartQt();
    ZRGBL small, large;
    const std::vector<std::string> list{"AC1000\tAccount 0"};
    OneAccountBooks(small, smallConnection, 1000);
    OneAccountBooks(large, largeConnection, 100000);
    BuildYearLedger(small, list);
    BuildYearLedger(large, list);
    // Warm: each shown once untimed.
    if (LedgerFirstPageOnce(state, small) < 0 || LedgerFirstPageOnce(state, large) < 0) return;
    std::vector<double> smallTimes, largeTimes;
    for (auto _ : state) {
        const double s = LedgerFirstPageOnce(state, small);
        const double l = s < 0 ? -1 : LedgerFirstPageOnce(state, large);
        if (l < 0) break;
        smallTimes.push_back(s);
        largeTimes.push_back(l);
    }
    const auto middle = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double smallMiddle = middle(smallTimes), largeMiddle = middle(largeTimes);
    state.counters["first_ms_1k"] = 1e3 * smallMiddle;
    state.counters["first_ms_100k"] = 1e3 * largeMiddle;
    state.counters["ratio"] = smallMiddle > 0 ? largeMiddle / smallMiddle : 0;
    small.gCompanyDb->Close();
    large.gCompanyDb->Close();
}

void JournalBookFirstPage(benchmark::State& state, const std::string& connection) {
    StartQt();
    ZRGBL g;
    Prepare(g, connection);
    FillBooks(*g.gCompanyDb, 100, static_cast<int>(state.range(0)));
    g.gCompanyDb->Execute(std::string(R"(UPDATE "JournalDetail" SET "VoucherDate" = )") +
                          bench::DayExpression(*g.gCompanyDb, R"(CAST(substr("VoucherNo", 2) AS int) % 365)"));
    g.gCompanyDb->Execute("ANALYZE");
    // Without its ties, the book as it was read before: whole, then sorted.
    std::string folder = VELTRANO_REPORTS_DIR;
    if (state.range(1) == 0) {
        folder = (std::filesystem::temp_directory_path() / ("untied-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        std::ifstream in(std::string(VELTRANO_REPORTS_DIR) + "/JOURBOOK.RPT");
        std::ofstream out(folder + "/JOURBOOK.RPT");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("ties = ", 0) != 0) out << line << "\n";
    }
    FirstPageTimes(state, g, [&](ReportRequest& report) {
        report.SetReportFolder(folder);
        report.SetReportFileName("JOURBOOK.RPT");
        report.BindConnection(*g.gCompanyDb);
        report.SetSelectionFormula(
            "{journaldetail.voucherdate} >= Date(2007,4,1) and  {journaldetail.voucherdate} <= Date(2008,3,31)");
    });
    if (state.range(1) == 0) std::filesystem::remove_all(folder);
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

void BM_LedgerOfAccount_File(benchmark::State& state) {
    const Company c = NewFileCompany("ledger");
    LedgerOfAccount(state, c.connection);
    std::filesystem::remove_all(c.folder);
}

void BM_LedgerOfAccount_Server(benchmark::State& state) {
    const std::string name = Cluster().UniqueName("ledgerbench");
    LedgerOfAccount(state, Cluster().CreateDatabase(name));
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

void BM_LedgerFirstPageByTurns_Server(benchmark::State& state) {
    const std::string smallName = Cluster().UniqueName("ledgerbench");
    const std::string smallConnection = Cluster().CreateDatabase(smallName);
    const std::string largeName = Cluster().UniqueName("ledgerbench");
    LedgerFirstPageByTurns(state, smallConnection, Cluster().CreateDatabase(largeName));
    Cluster().DropDatabase(smallName);
    Cluster().DropDatabase(largeName);
}

void BM_JournalBookFirstPage_File(benchmark::State& state) {
    const Company c = NewFileCompany("journal");
    JournalBookFirstPage(state, c.connection);
    std::filesystem::remove_all(c.folder);
}

}  // namespace

BENCHMARK(BM_TrialBalance_File)->Args({1000000, 1000})->Args({1000000, 10})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TrialBalance_Server)->Args({1000000, 1000})->Args({1000000, 10})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LedgerToPdf_File)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LedgerToPdf_File)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LedgerToPdf_Server)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LedgerToPdf_Server)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LedgerOfAccount_File)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LedgerOfAccount_Server)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LedgerFirstPage_File)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LedgerFirstPage_Server)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LedgerFirstPageByTurns_Server)->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_JournalBookFirstPage_File)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
