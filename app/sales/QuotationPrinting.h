// Printing a quotation on the stationery registered for document type "60"
// and its date: the layout the person picks, bound to the open company, the
// one quotation selected by its id (its terms through the sub-report
// "QuotationTC"), the seven company formulas by name, the window title with
// the visible number, the preview window or the printer. The printer itself
// is the caller's (the machine's default printer values).
// Read next: app/core/DocNoScheme_Stationery.h, platform/report/ReportRequest.h.
#pragma once

#include <string_view>

#include "app/core/DocNoScheme_Stationery.h"
#include "app/sales/QuotationNumbering.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;

// False after "Please select a valid document to print" for a blank number,
// and (without a word) when no layout was picked; then nothing is to run.
bool PrepareQuotationPrint(const ZRGBL& g, ReportRequest& report, const QuotationSettings& company,
                           std::string_view quotationNo, std::string_view quotationId, const Date& date,
                           const DocNoScheme::StationeryChooser& chooser, bool preview);

}  // namespace veltrano
