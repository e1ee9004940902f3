// The report steps of the chart of accounts: the category list
// ("category.rpt") of the chart of accounts screen and the list of accounts
// ("accmst.rpt") of the ledger account screen and its opening-balances panel.
// Each fills a report request; the screen chooses the destination and runs it.
// Read next: platform/report/ReportRequest.h, app/shell/ReportPrinter.h.
#pragma once

#include "app/shell/ReportPrinter.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;

// Report folder, file, the "header" formula (the spaced company name through
// the report literal helper) and the company database binding. The category
// report also takes the printer the machine's default settings name
// (SOFTWARE\VELTRANO\Default: "PrinterDriver", "PrinterName",
// "PrinterPort"); missing values give empty texts. The account list keeps
// the report's own printer.
void PrepareCategoryReport(const ZRGBL& g, ReportRequest& report);
void PrepareAccountListReport(const ZRGBL& g, ReportRequest& report);

}  // namespace veltrano
