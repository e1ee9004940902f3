// The printer a report goes to when the machine's default settings name one
// (SOFTWARE\VELTRANO\Default: "PrinterDriver", "PrinterName", "PrinterPort"),
// for every report run through the report control: the report criteria
// screen, the chart of accounts and the voucher prints. Missing values give
// empty texts, which leave the printer to the output.
// Read next: RegModule.h, platform/report/ReportRequest.h.
#pragma once

namespace veltrano {

class ReportRequest;

void SetDefaultPrinter(ReportRequest& report);

}  // namespace veltrano
