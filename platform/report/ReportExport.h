// The text exports of a run report, read from its bands (page headers and
// footers are not exported):
//   Text          one line per row of objects in a band, objects placed at
//                 their column (2 mm a character), aligned in their width;
//   TabSeparated  the same rows, objects joined by tabs;
//   Csv           one record per band, objects in order of position, fields
//                 quoted when they hold a comma, quote or line break; CRLF;
//   Html          one table row per band.
// Lines are ended by "\n" except in CSV.
// Read next: ReportRequest.h (the file destination).
#pragma once

#include <string>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

// Raises veltrano::Error for None and Pdf, which are not text.
std::string ExportReport(const ReportDocument& document, ExportFormat format);

}  // namespace veltrano
