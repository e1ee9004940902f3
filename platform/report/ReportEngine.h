// Running a report definition: apply the request's formulas, parse and check
// every formula (a fault names its formula), read the data with one query
// whose selection is pushed into the WHERE clause as far as it translates,
// select the rest on the rows, sort (groups first, then the sort keys), keep
// the groups the group selection accepts, and build the bands and pages.
//
// The engine only produces the document; ReportRequest::Run delivers it.
// Read next: ReportRequest.h, FormulaSql.h, ReportDocument.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

class ReportEngine {
public:
    // Raises veltrano::Error: kErrReportDefinition for a missing or faulty
    // definition, kErrReportFormula for a faulty formula (the message names
    // it), the database's own errors for the query. Fills the request's
    // LastStatement/LastParams/LastQueryCount.
    static ReportDocument Build(ReportRequest& request);
    // As Build, for a sub-report `depth` levels down; sub-reports nest at
    // most kMaxSubreportDepth deep (a definition that includes itself fails).
    static ReportDocument BuildNested(ReportRequest& request, int depth);
    static constexpr int kMaxSubreportDepth = 3;

    // What one run may spend in formula evaluations (a formula field worked
    // out for a row, a row gone over by an aggregate): the floor plus so many
    // a row read. Each formula field is worked out once a row and each
    // aggregate once a group, so a report stays far below it; a definition
    // that reaches it would run for minutes, and the run fails naming the
    // report instead (kErrReportRun), as it does when a formula makes a text
    // longer than kMaxFormulaText.
    static constexpr long long kEvaluationFloor = 20'000'000;
    static constexpr long long kEvaluationsPerRow = 2'000;
    // Replaces the ceiling while `ceiling` > 0, so that tests reach it
    // without a long run; 0 puts the real one back.
    static void SetEvaluationCeilingForTests(long long ceiling);
};

// The refusal of a report file name that is not a bare name in the report
// folder; a screen refusing a name it does not list says the same.
std::string UnknownReportFileMessage(std::string_view name);

// A report laid out a few pages at a time, so a viewer can show the first
// page of a long book while the rest is still being laid out. Start does
// what Build does up to the layout (reads, selects, sorts) and lays out the
// first `pages` pages; each page is final once complete, except that its
// page header and footer count the pages known so far until the last one is
// laid out. Once Finished, Document() equals what Build returns. A report
// with sub-reports reads the database while it lays out, so Start lays all
// of it out at once.
//
// Started `asRead`, a definition that names its ties (ReportDefinition.h)
// reads its rows only as far as the pages asked for need them, in the
// report's order, the rest as later pages are laid out (on the server only
// outside a transaction: inside one it reads them whole); before anything
// else uses the connection, or it closes, the rows still to come are read
// first. Should an engine deliver rows out of the report's order, the run
// reads all of them and lays the pages out again from the first, as Build
// does: pages shown so far may change then, so only a viewer starts one so.
class ReportLayout {
public:
    // Raises as Build does; fills the request's LastStatement and the like.
    static std::unique_ptr<ReportLayout> Start(ReportRequest& request, int pages = 1, bool asRead = false);
    ~ReportLayout();

    // Lays out until at least `pages` pages are complete (or all of them);
    // returns whether the report is finished.
    bool LayOutPages(int pages);
    bool Finished() const;
    // The complete pages, which are the first PagesReady() of Document().
    int PagesReady() const;
    // The share of the report's sections laid out, 0 to 1 (of those known
    // so far while rows are still to be read).
    double Progress() const;
    // The rows read from the database so far.
    size_t RowsRead() const;
    const ReportDocument& Document() const;

    // From now on each page is framed with the report's final page count as
    // it completes, so a complete page is final; only where that count
    // follows from the plan alone (see FramedFinally) and before the first
    // page is laid out. Returns whether it does.
    bool FrameWithFinalCount();
    // Once Finished: whether every page was final as it completed.
    bool FramedFinally() const;
    // What the run spent reading the data, and laying it out from then until
    // it finished, in seconds.
    double ReadSeconds() const;
    double LayoutSeconds() const;
    // The finished document, moved out; the layout is spent.
    ReportDocument TakeDocument();

private:
    ReportLayout() = default;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace veltrano
