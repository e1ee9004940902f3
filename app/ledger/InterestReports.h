// The two interest statements of a computation, payable (net credit or nil)
// and receivable, from "interest.rpt" with its sub-report TxnDetails (the
// account's postings up to the interest date). The window and the printer
// take them one after the other; a file holds both, payable first.
// Read next: InterestRules.h.
#pragma once

#include <string>

#include "common/Date.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

class ZRGBL;

struct InterestOutput {
    std::string sessionKey;
    Date upto;
    std::string totalDays;  // as typed on the screen at output time
    bool printDate = true;
};

// Fills the request for one statement; "Interest Payable" or "Interest
// Receivable" is its window title and heading.
void PrepareInterestReport(const ZRGBL& g, const InterestOutput& output, bool payable, ReportRequest& report);

// Builds both statements and writes them into one file in the request's
// export format (text formats one after the other, PDF as one document).
ReportOutcome WriteInterestFile(const ZRGBL& g, const InterestOutput& output, const std::string& path,
                                ExportFormat format);

}  // namespace veltrano
