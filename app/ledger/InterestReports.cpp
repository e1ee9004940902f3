/*
 * Turns the interest rows that CalculateInterest stored for one session into the payable and
 * receivable statements. PrepareInterestReport fills a request for one side, and its session key
 * and side formula decide which rows print. WriteInterestFile calls it twice, builds both
 * documents, joins them and then writes a PDF or another export. A build that throws ends as a
 * failed outcome before anything is written to the path.
 */
#include "app/ledger/InterestReports.h"


#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

void PrepareInterestReport(const ZRGBL& g, const InterestOutput& output, bool payable, ReportRequest& report) {
    report.Reset();
    report.SetReportFolder(g.gReportPath);
    report.SetReportFileName("interest.rpt");
    const std::string title = payable ? "Interest Payable" : "Interest Receivable";
    report.SetWindowTitle(title);
    report.SetFormulaField("header", FormulaString(g.gCompanyNameSpaced));
    if (output.printDate) report.SetFormulaField("printdate", "'Date : ' + ToText(PrintDate)");
    // Typed text never becomes formula text: the divisor goes in as the
    // number it reads as (0 when it reads as none).
    const std::optional<std::int64_t> days = ParseWholeNumber(TrimBlanks(output.totalDays));
    report.SetFormulaField("TotalDays", FormulaNumber(days ? static_cast<double>(*days) : 0.0));
    report.SetFormulaField("statement", FormulaString(title));
    // TotalInterestCrDr is stored as net >= 0, so an account whose interest comes to nil lands on
    // the payable statement and not on both.
    report.SetSelectionFormula("{InterestDetail.TotalInterestCrDr} = " + FormulaBoolean(payable));
    BindReportControl(g, 2, report);
    if (g.gCompanyDb) report.BindConnection(*g.gCompanyDb);
    report.SetStoredProcParam(0, Value(output.sessionKey));
    // The bound is the day after, compared with less-than, so postings with a time of day still
    // count. With upto 31/03/2008, one made at 15:00 that day is listed and one on 01/04/2008 is
    // not.
    const Date after = output.upto.DateOnly().AddDays(1);
    report.OpenSubreport("TxnDetails").selectionFormula =
        "{Txn.Date} < " + FormulaDate(SqlDate::Ymd(after.Year(), after.Month(), after.Day()));
}

ReportOutcome WriteInterestFile(const ZRGBL& g, const InterestOutput& output, const std::string& path,
                                ExportFormat format) {
    if (format == ExportFormat::None) return {false, "This export format is not available."};
    // The name typed decides the type, as on every report's File.
    const NamedExport named = ExportFormatForName(path, format);
    if (named.format == ExportFormat::None) return {false, named.refusal};
    format = named.format;
    ReportDocument both;
    try {
        // Payable must come first: its document is moved into both and becomes the base that the
        // receivable bands and pages are appended to.
        for (bool payable : {true, false}) {
            ReportRequest report;
            PrepareInterestReport(g, output, payable, report);
            ReportDocument one = ReportEngine::Build(report);
            if (payable) {
                both = std::move(one);
                continue;
            }
            both.bands.insert(both.bands.end(), one.bands.begin(), one.bands.end());
            both.pages.insert(both.pages.end(), one.pages.begin(), one.pages.end());
        }
    } catch (const Error& e) {
        return {false, e.Description(), e.Number()};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
    if (format == ExportFormat::Pdf) {
        ReportOutput* out = CurrentReportOutput();
        if (!out) return {false, "No report output is installed for the window, the printer or PDF."};
        return out->WritePdf(both, path);
    }
    return WriteReportFile(path, ExportReport(both, format));
}

}  // namespace veltrano
