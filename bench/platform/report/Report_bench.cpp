// A register of 10,000 invoices in a file database, grouped three deep
// (region, month, account) with sums in every group footer and the report
// footer, run from its definition to a PDF file; and the same rows through
// two long chains of formulas.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/report/QtReportOutput.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportRequest.h"

namespace {

// The same Sum stands in all three group footers and the report footer, so each amount counts
// towards four totals. The page footer prints the total page count, which is known only once the
// whole register has been laid out. Sorting by number orders the invoices inside the innermost
// group.
const char* kRegister = R"([report]
title = Invoice Register
[data]
from = "Inv"
field = Inv.No
field = Inv.Day
field = Inv.Region
field = Inv.Month
field = Inv.Account
field = Inv.Amount
[sort]
key = {Inv.No}
[group 1]
by = {Inv.Region}
[group 2]
by = {Inv.Month}
[group 3]
by = {Inv.Account}
[section PageHeader]
height = 6
text x=0 y=0 w=30 h=5 bold : Invoice
text x=150 y=0 w=40 h=5 bold align=right : Amount
[section GroupHeader 1]
height = 6
field x=0 y=0 w=100 h=5 bold : 'Region ' & {Inv.Region}
[section Details]
height = 4.5
field x=0 y=0 w=30 h=4.5 : {Inv.No}
field x=32 y=0 w=25 h=4.5 format=dd/MM/yyyy : {Inv.Day}
field x=60 y=0 w=40 h=4.5 : {Inv.Account}
field x=150 y=0 w=40 h=4.5 align=right format=#0.00 : {Inv.Amount}
[section GroupFooter 3]
height = 5
field x=60 y=0 w=60 h=5 : 'Total ' & {Inv.Account}
field x=150 y=0 w=40 h=5 align=right format=#0.00 : Sum({Inv.Amount})
[section GroupFooter 2]
height = 5
field x=30 y=0 w=60 h=5 bold : 'Month ' & {Inv.Month}
field x=150 y=0 w=40 h=5 bold align=right format=#0.00 : Sum({Inv.Amount})
[section GroupFooter 1]
height = 6
field x=0 y=0 w=60 h=5 bold : 'Region ' & {Inv.Region}
field x=150 y=0 w=40 h=5 bold align=right format=#0.00 : Sum({Inv.Amount})
[section ReportFooter]
height = 6
text x=0 y=0 w=60 h=5 bold : Grand total
field x=150 y=0 w=40 h=5 bold align=right format=#0.00 : Sum({Inv.Amount})
[section PageFooter]
height = 5
field x=0 y=0 w=190 h=5 align=center : 'Page ' & ToText(PageNumber, 0) & ' of ' & ToText(TotalPageCount, 0)
)";

// The same register, grouped by region and month, printing the ends of two
// chains of 24 formulas: each of f2..f24 adds the one before to itself, each
// of a2..a24 averages the one before over the section's group.
std::string ChainedFormulas() {
    // Both chains start from the plain amount. Each f doubles the one before, so f24 is the amount
    // times 2^23: 1.25 becomes 10,485,760. Worked out afresh at every mention, one f24 would read
    // f1 8,388,608 times, so this report shows whether a formula's value is reused within a row.
    std::string formulas = "f1 = {Inv.Amount}\na1 = {Inv.Amount}\n";
    for (int k = 2; k <= 24; ++k) {
        const std::string n = std::to_string(k), before = std::to_string(k - 1);
        // For k = 2 this writes "f2 = {@f1} + {@f1}", and the next line writes "a2 =
        // Average({@a1})".
        formulas += "f" + n + " = {@f" + before + "} + {@f" + before + "}\n";
        formulas += "a" + n + " = Average({@a" + before + "})\n";
    }
    return "[report]\ntitle = Chains\n[data]\nfrom = \"Inv\"\nfield = Inv.No\nfield = Inv.Region\n"
           "field = Inv.Month\nfield = Inv.Amount\n[formulas]\n" +
           formulas +
           "[sort]\nkey = {Inv.No}\n[group 1]\nby = {Inv.Region}\n[group 2]\nby = {Inv.Month}\n"
           "[section Details]\nheight = 4.5\nfield x=0 y=0 w=30 h=4.5 : {Inv.No}\n"
           "field x=150 y=0 w=40 h=4.5 format=#0.00 : {@f24}\n"
           "[section GroupFooter 2]\nheight = 5\nfield x=150 y=0 w=40 h=5 format=#0.00 : {@a24}\n"
           "[section GroupFooter 1]\nheight = 5\nfield x=150 y=0 w=40 h=5 format=#0.00 : {@a24}\n"
           "[section ReportFooter]\nheight = 5\nfield x=100 y=0 w=40 h=5 format=#0.00 : Sum({@f24})\n"
           "field x=150 y=0 w=40 h=5 format=#0.00 : {@a24}\n";
}

struct Setup {
    std::string folder;
    veltrano::Connection db;
    std::unique_ptr<QGuiApplication> app;

    Setup() {
        // Must be set before the application object is made, since Qt picks its platform plugin
        // there. A value already in the environment is left alone.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv, so they must live as long as it does;
        // hence static.
        static int argc = 1;
        static char name[] = "bench_report";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
        // A writable array, because mkdtemp puts the real name in place of the X's.
        char pattern[] = "/tmp/veltrano-bench-report-XXXXXX";
        folder = mkdtemp(pattern);
        veltrano::Connection::CreateFileDatabase(folder + "/bench.db");
        db.SetConnectionString("Provider=Veltrano.File;Data Source=" + folder + "/bench.db");
        db.Open();
        db.ExecuteScript("CREATE TABLE \"Inv\" (\"No\" TEXT PRIMARY KEY, \"Day\" DATE, \"Region\" TEXT, "
                         "\"Month\" TEXT, \"Account\" TEXT, \"Amount\" REAL)");
        const char* regions[] = {"East", "North", "South", "West"};
        // One transaction for all 10,000 rows saves a commit for each insert.
        db.BeginTrans();
        for (int i = 0; i < 10000; ++i) {
            char no[16];
            // Zero-padded, so that sorting the number as text gives the order of insertion. The
            // month below is padded for the same reason. Row 1000 is INV01000, 21 May 2024, East,
            // month "05", AC0, 3.75.
            std::snprintf(no, sizeof no, "INV%05d", i);
            const int month = 1 + i % 12;
            db.Execute("INSERT INTO \"Inv\" VALUES (?, ?, ?, ?, ?, ?)",
                       {no, veltrano::SqlDate::Ymd(2024, month, 1 + i % 28), regions[i % 4],
                        (month < 10 ? "0" : "") + std::to_string(month), "AC" + std::to_string(i % 40),
                        (i % 997) * 1.25});
        }
        db.CommitTrans();
        // The temporary stream closes at the end of the statement, so the definition is wholly on
        // disk before a report reads it.
        std::ofstream(folder + "/register.rpt") << kRegister;
        std::ofstream(folder + "/chains.rpt") << ChainedFormulas();
        // Set once for the process, after the application exists and before the first request
        // runs.
        veltrano::InstallReportOutput(&veltrano::QtReportOutput::Instance());
    }
    ~Setup() {
        // The database file lies in the folder, so the connection is closed before the folder is
        // deleted.
        db.Close();
        std::filesystem::remove_all(folder);
    }
};

// One data set (and one application) for every benchmark here.
Setup& Shared() {
    // The first benchmark to call this pays for the setup, ahead of its timed loop; the folder is
    // deleted when the program ends.
    static Setup setup;
    return setup;
}

void BM_RegisterToPdf(benchmark::State& state) {
    Setup& setup = Shared();
    veltrano::ReportRequest request;
    request.SetReportFolder(setup.folder);
    request.SetReportFileName("register.rpt");
    request.BindConnection(setup.db);
    request.SetDestination(veltrano::ReportDestination::File);
    request.SetExportFormat(veltrano::ExportFormat::Pdf);
    request.SetPrintFileName(setup.folder + "/register.pdf");
    // The request is prepared once, and each pass times a whole Run: query, layout and PDF. All
    // passes use the same output path.
    for (auto _ : state) {
        veltrano::ReportOutcome outcome = request.Run();
        // Marks the benchmark as failed with the report's own message, so a failed run is not
        // shown as a time.
        if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
    }
    // Read after the loop, so it gives the page count of the last run's document.
    state.counters["pages"] = static_cast<double>(request.Document().pages.size());
}
BENCHMARK(BM_RegisterToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The chained formulas laid out (no output file): worked out once a row and
// once a group, the chains cost about what their 48 formulas do one by one.
void BM_ChainedFormulas(benchmark::State& state) {
    Setup& setup = Shared();
    veltrano::ReportRequest request;
    request.SetReportFolder(setup.folder);
    request.SetReportFileName("chains.rpt");
    request.BindConnection(setup.db);
    for (auto _ : state) {
        // Build is called directly, so drawing and file output stay out of the time and no
        // destination is set on the request.
        const veltrano::ReportDocument doc = veltrano::ReportEngine::Build(request);
        benchmark::DoNotOptimize(doc.bands.size());
        // The data does not change between passes, so setting the counter again in each pass
        // leaves the same figure.
        state.counters["bands"] = static_cast<double>(doc.bands.size());
    }
}
BENCHMARK(BM_ChainedFormulas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
