// A report asked for through the criteria screen's rules: a bench step's
// sales register of 10,000 invoices in three groups (type, party, day), from
// the node click through RunSelectedReport and OutputControlReport to a PDF
// file, on a fresh company of each engine. Goal on the file kind: under 2 s.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/reports/ReportCriteria.h"
#include "bench/app/reports/ReportBench.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/report/QtReportOutput.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

// Builds a company filled with invoices, then times one report repeatedly from a new criteria
// screen to the finished PDF. Each engine's benchmark function prepares a company and a system
// database and passes their connection strings to RunRegister, which opens both, fills the company
// once and keeps only the report work inside the timed loop. BenchStep supplies the one registered
// step, and the screen finds it through the session and steps it is constructed with.
constexpr int kInvoices = 10000;

// A single transaction spares a commit for each row. The remainders spread the rows over the
// groups: i = 41 gives invoice 42 of type 43 (41 % 3 is 2), party SD1 and a total of 141.
void FillInvoices(Connection& db) {
    db.BeginTrans();
    for (int i = 0; i < kInvoices; ++i) {
        const std::string no = std::to_string(i + 1);
        db.Execute(
            "INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"InvoiceType\", \"PartyCode\","
            " \"InvoiceDate\", \"Total\") VALUES (?, 708, ?, ?, ?, ?, ?)",
            {Value(no), Value("S" + no), Value(i % 3 == 0 ? "41" : "43"), Value("SD" + std::to_string(i % 40)),
             Value(SqlDate::Ymd(2007, 4 + i % 12 > 12 ? 4 + i % 12 - 12 : 4 + i % 12, 1 + i % 28)),
             Value(100.0 + i % 97)});
    }
    db.CommitTrans();
}

ReportStep BenchStep() {
    return {"Sales Register - Report", [](ReportCriteria& c) { c.fradate.visible = true; },
            [](ReportCriteria& c) {
                c.rptGeneral.SetReportFileName("SalesRegister.rpt");
                c.rptGeneral.SetFormula(0, "title='Sales Register'");
                c.BindControl(1);
                return true;
            }};
}

void RunRegister(benchmark::State& state, const std::string& companyCs, const std::string& systemCs) {
    bench::EnsureGuiApplication();
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(companyCs);
    g.gCompanyDb->Open();
    g.gSystemDb = std::make_shared<Connection>(systemCs);
    g.gSystemDb->Open();
    g.gCompanyDb->Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
                          {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    g.gReportPath = std::string(VELTRANO_BENCH_REPORTS_DIR) + "/";
    FillInvoices(*g.gCompanyDb);
    ReportSteps steps;
    steps.Register(101, BenchStep());
    // The earlier output is kept here and put back after the loop, which is why a failure inside
    // the loop breaks instead of returning.
    ReportOutput* previous = InstallReportOutput(&QtReportOutput::Instance());
    const std::string pdf = (std::filesystem::temp_directory_path() /
                             ("register-bench-" + std::to_string(::getpid()) + ".pdf")).string();
    int pages = 0;
    for (auto _ : state) {
        // A new screen in each pass puts its construction and Load into the measured time, and no
        // criteria carry over between passes.
        ReportCriteria c(g, steps);
        c.MainReportId = "RM006";
        c.Load();
        // The report number is never set here but comes out of Load, so this makes sure that the
        // registered step is the one being timed.
        if (c.mReportNo != 101) {
            state.SkipWithError("the tree did not start on R0101");
            break;
        }
        c.RunSelectedReport();
        c.SetOutputFile(pdf, ExportFormat::Pdf);
        const ReportOutcome outcome = c.OutputControlReport(2);
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        pages = static_cast<int>(c.rptGeneral.Document().pages.size());
    }
    state.counters["pages"] = pages;
    InstallReportOutput(previous);
    // A missing file is no error for remove, so this also holds when the loop broke before any
    // output.
    std::filesystem::remove(pdf);
}

void BM_RegisterToPdf_File(benchmark::State& state) {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/veltrano-rptcrit-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string company = std::string(folder) + "/company.db";
    const std::string system = std::string(folder) + "/system.db";
    Connection::CreateFileDatabase(company);
    Connection::CreateFileDatabase(system);
    {
        // The block ends the life of both schema connections before RunRegister opens its own on
        // the same files.
        Connection c("Provider=Veltrano.File;Data Source=" + company);
        c.Open();
        schema::CreateCompanyDatabase(c);
        Connection s("Provider=Veltrano.File;Data Source=" + system);
        s.Open();
        schema::CreateSystemDatabase(s, schema::DefaultSystemDatabasePassword());
    }
    RunRegister(state, "Provider=Veltrano.File;Data Source=" + company,
                "Provider=Veltrano.File;Data Source=" + system);
    std::filesystem::remove_all(folder);
}

void BM_RegisterToPdf_Server(benchmark::State& state) {
    // Static, so later calls in the same process reuse the cluster.
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    const std::string company = cluster.UniqueName("rptcritbench");
    const std::string system = cluster.UniqueName("rptcritsys");
    RunRegister(state, cluster.CreateDatabase(company, test::DbContent::Company), cluster.CreateDatabase(system, test::DbContent::System));
    // RunRegister has returned by now, and the session that held its two connections is gone.
    cluster.DropDatabase(company);
    cluster.DropDatabase(system);
}

// The fixed count keeps the library from calling the function again with growing counts, which
// would refill a company each time.
BENCHMARK(BM_RegisterToPdf_File)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegisterToPdf_Server)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
