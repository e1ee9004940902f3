// What a screen's own print runner tells when the report cannot even be
// opened (error 20501): each print test holds that text against the
// screen's Part (the number plain or with a blank before it, " - ", the
// description).
#pragma once

#include <functional>
#include <string>

#include "common/RecordingPrompt.h"
#include "platform/report/ReportRequest.h"

namespace veltrano::test {

inline std::string PrintFailureTold(const std::function<void(ReportRequest&)>& runReport, RecordingPrompt& prompt) {
    ReportRequest report;
    report.SetReportFolder("/nonexistent-veltrano-reports/");
    report.SetReportFileName("None.rpt");
    report.SetDestination(ReportDestination::Printer);
    const std::size_t before = prompt.Entries().size();
    runReport(report);
    return prompt.Entries().size() == before ? std::string() : prompt.LastMessage();
}

// The start of that text: the missing file's number (20501), plain or after
// a blank, then " - ".
inline std::string MissingReportNumber(bool blankFirst) { return std::string(blankFirst ? " " : "") + "20501 - "; }

}  // namespace veltrano::test
