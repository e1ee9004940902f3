// Running a report definition: apply the request's formulas, parse and check
// every formula (a fault names its formula), read the data with one query
// whose selection is pushed into the WHERE clause as far as it translates,
// select the rest on the rows, sort (groups first, then the sort keys), keep
// the groups the group selection accepts, and build the bands and pages.
//
// The engine only produces the document; ReportRequest::Run delivers it.
// Read next: ReportRequest.h, FormulaSql.h, ReportDocument.h.
#pragma once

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
};

}  // namespace veltrano
