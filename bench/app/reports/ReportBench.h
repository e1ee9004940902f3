// What the books' benchmarks share: an offscreen Qt application for the
// PDF output, a 2007-08 company session over a fresh database, and the timed
// loop that takes one report from its set-up step through the run step to a
// PDF file on the control face.
// Read next: bench/support/BenchDatabase.h.
#pragma once

#include <unistd.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/core/ZRGBL.h"
#include "bench/support/StatementRead.h"
#include "app/reports/ReportCriteria.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/report/QtReportOutput.h"

namespace veltrano::bench {

inline void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "bench_app_reports";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

// The session of year 2007-08 over `companyCs`, the shipped report files.
inline void OpenBenchCompany(ZRGBL& g, const std::string& companyCs, bool createSchema) {
    g.gCompanyDb = std::make_shared<Connection>(companyCs);
    g.gCompanyDb->Open();
    if (createSchema) schema::CreateCompanyDatabase(*g.gCompanyDb);
    g.gCompanyDb->Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
                          {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    g.gYearCode = 708;
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    g.gDBType = g.gCompanyDb->Kind() == DbKind::Server ? "SQL" : "ACC";
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
}

// Each iteration: a new screen, the set-up of `reportNo`, `prepare`, the run
// and the output to PDF. The pages of the last output are the counter.

// The processor time of the whole process so far, every thread's, in seconds.
inline double ProcessorSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// One run of `reportNo` from a new screen's set-up to the PDF file `pdf`:
// `prepare` fills the criteria; `done`, when the run was output, hears the
// screen before it goes. The run's outcome, or the message the screen
// showed (ok false) when it was not output.
inline ReportOutcome RunReportOnce(ZRGBL& g, const ReportSteps& steps, int reportNo,
                                   const std::function<void(ReportCriteria&)>& prepare, const std::string& pdf,
                                   RecordingPrompt& prompt,
                                   const std::function<void(ReportCriteria&)>& done = {}) {
    ReportCriteria c(g, steps);
    c.cmbRptViewFormat.list.selected = 0;
    c.mReportNo = reportNo;
    c.caption = steps.Find(reportNo)->caption;
    c.ResetCriteriaDates();
    steps.Find(reportNo)->setUp(c);
    prepare(c);
    c.RunSelectedReport();
    c.SetOutputFile(pdf, ExportFormat::Pdf);
    ReportOutcome outcome = c.OutputControlReport(2);
    if (outcome.ok && !c.LastOutputRan()) outcome = {false, prompt.LastMessage()};
    if (outcome.ok && done) done(c);
    return outcome;
}

inline void RunReportToPdf(benchmark::State& state, ZRGBL& g, const ReportSteps& steps, int reportNo,
                           const std::function<void(ReportCriteria&)>& prepare, RecordingPrompt& prompt) {
    ReportOutput* previous = InstallReportOutput(&QtReportOutput::Instance());
    const std::string pdf = (std::filesystem::temp_directory_path() /
                             ("report-bench-" + std::to_string(reportNo) + "-" + std::to_string(::getpid()) + ".pdf"))
                                .string();
    int pages = 0;
    ReportRequest::Times spent;
    double processor = 0, whole = 0;
    for (auto _ : state) {
        const double processorBefore = ProcessorSeconds();
        const auto started = std::chrono::steady_clock::now();
        const ReportOutcome outcome = RunReportOnce(g, steps, reportNo, prepare, pdf, prompt, [&](ReportCriteria& c) {
            pages = static_cast<int>(c.rptGeneral.Document().pages.size());
            spent.read += c.rptGeneral.LastTimes().read;
            spent.layout += c.rptGeneral.LastTimes().layout;
            spent.output += c.rptGeneral.LastTimes().output;
        });
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        processor += ProcessorSeconds() - processorBefore;
        whole += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    state.counters["pages"] = pages;
    // Where a run goes, per iteration: the query and its rows, the layout,
    // the drawing and the file.
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["read_s"] = spent.read / runs;
    state.counters["layout_s"] = spent.layout / runs;
    state.counters["output_s"] = spent.output / runs;
    // What the run cost the processor, all threads together.
    state.counters["cpu_s"] = processor / runs;
    // The whole run, from the set-up step to the file, against its query.
    state.counters["whole_s"] = whole / runs;
    state.counters["whole_per_read"] = spent.read > 0 ? whole / spent.read : 0;
    InstallReportOutput(previous);
    // A change to the engine or the painter must leave the output as it was:
    // VELTRANO_BENCH_KEEP_PDF names a folder that keeps the last PDF for the
    // before-and-after comparison.
    if (const char* keep = std::getenv("VELTRANO_BENCH_KEEP_PDF"); keep && *keep) {
        std::error_code ignored;
        std::filesystem::copy_file(pdf, std::filesystem::path(keep) / ("report-" + std::to_string(reportNo) + ".pdf"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    std::filesystem::remove(pdf);
}

}  // namespace veltrano::bench
