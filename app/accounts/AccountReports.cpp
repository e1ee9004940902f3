/*
 * Both reports share one setup, which resets the request before filling it; the category list adds
 * its printer afterwards, since a reset coming later could undo that choice.
 */
#include "app/accounts/AccountReports.h"

#include <string>

#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "app/shell/ReportPrinter.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

void Prepare(const ZRGBL& g, ReportRequest& report, const char* file) {
    report.Reset();
    report.SetReportFolder(g.gReportPath);
    report.SetReportFileName(file);
    report.SetWindowMaximized(true);
    report.SetFormula(0, FormulaAssignment("header", Value(g.gCompanyNameSpaced)));
    BindReportControl(g, 1, report);
    // With no company database open the request stays unbound, and nothing is reported here.
    if (g.gCompanyDb) report.BindConnection(*g.gCompanyDb);
}

}  // namespace

void PrepareCategoryReport(const ZRGBL& g, ReportRequest& report) {
    Prepare(g, report, "category.rpt");
    SetDefaultPrinter(report);
}

void PrepareAccountListReport(const ZRGBL& g, ReportRequest& report) {
    Prepare(g, report, "accmst.rpt");
    report.SetWindowTitle("List Of Accounts");
}

}  // namespace veltrano
