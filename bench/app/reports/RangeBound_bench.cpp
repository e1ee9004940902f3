// Reprinting a year's documents in one run: 1,000 five-line invoices on an
// invoice stationery and 1,000 quotations with their terms on the delivered
// quotation layout, each from the set-up step through the run step and the
// control's output to PDF, on a fresh company of each engine. The same
// quotations on a layout without the terms sub-report give the sub-reports'
// share. Goal on the file kind: under 3 s each.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/reports/RangeBound.h"
#include "app/reports/ReportCriteria.h"
#include "bench/app/reports/ReportBench.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/report/QtReportOutput.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/TestHelpers.h"

namespace {

using namespace veltrano;

constexpr int kDocuments = 1000;

enum class Kind { Invoices, Quotations, QuotationsWithoutTerms };

void Fill(Connection& db) {
    db.BeginTrans();
    // The bench's own invoice layout replaces the one a new company ships.
    db.Execute("DELETE FROM \"DocDtl\" WHERE \"DocID\" = 43");
    db.Execute("DELETE FROM \"DocHdr\" WHERE \"DocID\" = 43");
    db.Execute("INSERT INTO \"DocHdr\" (\"DocID\", \"DocType\", \"DocName\", \"Status\") VALUES (43, '43', 'Invoice', 'A')");
    db.Execute("INSERT INTO \"DocDtl\" (\"DocID\", \"EntryNo\", \"FileName\", \"DBFileNumber\") VALUES (43, 1, ?, 2)",
               {Value("RangeInvoice.rpt")});
    // The plain quotation layout is listed beside the shipped one, as a
    // layout the stationery box may name must be.
    db.Execute("INSERT INTO \"DocDtl\" (\"DocID\", \"EntryNo\", \"FileName\", \"DBFileNumber\") VALUES (60, 2, ?, 4)",
               {Value("QuotationPlain.rpt")});
    // The quotation layout names each quotation's party from its master.
    for (int p = 0; p < 40; ++p)
        db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\") VALUES (?, ?)",
                   {Value("SD" + std::to_string(p)), Value("Party " + std::to_string(p))});
    for (int i = 0; i < kDocuments; ++i) {
        const std::string no = std::to_string(10000 + i);
        const Value day(SqlDate::Ymd(2007, 4 + i % 9, 1 + i % 28));
        db.Execute(
            "INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"InvoiceType\", \"PartyCode\","
            " \"InvoiceDate\") VALUES (?, 708, ?, '43', ?, ?)",
            {Value(no), Value("S" + no), Value("SD" + std::to_string(i % 40)), day});
        for (int line = 1; line <= 5; ++line)
            db.Execute(
                "INSERT INTO \"InvoiceDetail\" (\"InvoiceNo\", \"Year\", \"SInvItemID\", \"EntryNo\", \"Quantity\")"
                " VALUES (?, 708, ?, ?, ?)",
                {Value(no), Value("I" + no + "-" + std::to_string(line)), Value(line), Value(1.0 * line)});
        db.Execute(
            "INSERT INTO \"Quotation\" (\"QuotationID\", \"QuotationNo\", \"QuotationDate\", \"PartyCode\")"
            " VALUES (?, ?, ?, ?)",
            {Value("Q" + no), Value("Q/" + no), day, Value("SD" + std::to_string(i % 40))});
        for (int term = 1; term <= 3; ++term)
            db.Execute("INSERT INTO \"QuotationTC\" (\"QuotationTCID\", \"QuotationID\", \"Narration\") VALUES (?, ?, ?)",
                       {Value("T" + no + "-" + std::to_string(term)), Value("Q" + no),
                        Value("Term " + std::to_string(term) + " of the quotation")});
    }
    db.CommitTrans();
}

void RunRange(benchmark::State& state, Kind kind, const std::string& companyCs) {
    bench::EnsureGuiApplication();
    // The program reads a layout only by its bare name in its report
    // folder: the shipped layouts and the bench's own share one here.
    const test::ScratchFolder reports;
    std::filesystem::copy(VELTRANO_REPORTS_DIR, reports.Path());
    for (const char* own : {"RangeInvoice.rpt", "QuotationPlain.rpt"})
        std::filesystem::copy_file(std::filesystem::path(VELTRANO_BENCH_REPORTS_DIR) / own, reports / own,
                                   std::filesystem::copy_options::overwrite_existing);
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    g.gCompanyDb = std::make_shared<Connection>(companyCs);
    g.gCompanyDb->Open();
    g.gCompanyDb->Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
                          {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    g.gYearCode = 708;
    g.gDBType = g.gCompanyDb->Kind() == DbKind::Server ? "SQL" : "ACC";
    g.gReportPath = reports.Path().string() + "/";
    Fill(*g.gCompanyDb);
    ReportSteps steps;
    RegisterRangeBoundReports(steps);
    ReportOutput* previous = InstallReportOutput(&QtReportOutput::Instance());
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("range-bench-" + std::to_string(::getpid()) + ".pdf")).string();
    int pages = 0;
    for (auto _ : state) {
        ReportCriteria c(g, steps);
        c.cmbRptViewFormat.list.entries = {{"Control", 0}, {"Viewer", 0}};
        c.cmbRptViewFormat.list.selected = 0;
        c.mReportNo = 290;
        c.caption = steps.Find(290)->caption;
        steps.Find(290)->setUp(c);
        if (kind == Kind::Invoices) c.Choose(c.cmbDocType, 1);
        // The same quotations on a layout that declares the terms but never draws them.
        if (kind == Kind::QuotationsWithoutTerms)
            c.txtStType.text = "QuotationPlain.rpt";
        c.ChooseDateOption(6);
        c.txtVoucherFromDate.value = Date::FromParts(2007, 4, 1);
        c.txtVoucherToDate.value = Date::FromParts(2008, 3, 31);
        c.RunSelectedReport();
        c.SetOutputFile(pdf, ExportFormat::Pdf);
        const ReportOutcome outcome = c.OutputControlReport(2);
        if (!outcome.ok || !c.LastOutputRan()) {
            state.SkipWithError(outcome.ok ? prompt.LastMessage().c_str() : outcome.message.c_str());
            break;
        }
        pages = static_cast<int>(c.rptGeneral.Document().pages.size());
    }
    state.counters["pages"] = pages;
    InstallReportOutput(previous);
    std::filesystem::remove(pdf);
}

void OnFile(benchmark::State& state, Kind kind) {
    char folder[] = "/tmp/veltrano-range-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string company = std::string(folder) + "/company.db";
    Connection::CreateFileDatabase(company);
    {
        Connection c("Provider=Veltrano.File;Data Source=" + company);
        c.Open();
        schema::CreateCompanyDatabase(c);
    }
    RunRange(state, kind, "Provider=Veltrano.File;Data Source=" + company);
    std::filesystem::remove_all(folder);
}

void OnServer(benchmark::State& state, Kind kind) {
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    const std::string company = cluster.UniqueName("rangebench");
    RunRange(state, kind, cluster.CreateDatabase(company, test::DbContent::Company));
    cluster.DropDatabase(company);
}

void BM_InvoicesToPdf_File(benchmark::State& s) { OnFile(s, Kind::Invoices); }
void BM_QuotationsToPdf_File(benchmark::State& s) { OnFile(s, Kind::Quotations); }
void BM_QuotationsWithoutTerms_File(benchmark::State& s) { OnFile(s, Kind::QuotationsWithoutTerms); }
void BM_InvoicesToPdf_Server(benchmark::State& s) { OnServer(s, Kind::Invoices); }
void BM_QuotationsToPdf_Server(benchmark::State& s) { OnServer(s, Kind::Quotations); }
void BM_QuotationsWithoutTerms_Server(benchmark::State& s) { OnServer(s, Kind::QuotationsWithoutTerms); }

BENCHMARK(BM_InvoicesToPdf_File)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuotationsToPdf_File)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuotationsWithoutTerms_File)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InvoicesToPdf_Server)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuotationsToPdf_Server)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuotationsWithoutTerms_Server)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
