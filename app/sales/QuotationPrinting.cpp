/*
 * Fills a report request for one stored quotation and leaves running it to the caller, who should
 * go on only after true. The number serves the blank check and the window title, while the id
 * picks the record.
 */
#include "app/sales/QuotationPrinting.h"

#include <string>
#include <utility>

#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

bool PrepareQuotationPrint(const ZRGBL& g, ReportRequest& report, const QuotationSettings& company,
                           std::string_view quotationNo, std::string_view quotationId, const Date& date,
                           const DocNoScheme::StationeryChooser& chooser, bool preview) {
    // This comes before Reset, so a blank number leaves the request as it was.
    if (TrimBlanks(quotationNo).empty()) {
        ShowMessage("Please select a valid document to print", Icon::Information);
        return false;
    }
    report.Reset();
    // On false the request has already been reset and has no selection or destination from here.
    if (!DocNoScheme::PrepareStationeryReport(g, "60", date, chooser, report)) return false;
    if (g.gCompanyDb) report.BindConnection(*g.gCompanyDb);
    report.SetWindowTitle("Quotaion No. " + std::string(quotationNo));
    report.SetSelectionFormula("{Quotation.QuotationID} = " + FormulaString(quotationId));
    report.OpenSubreport("QuotationTC");
    const std::pair<const char*, std::string> formulas[] = {
        {"For", "For " + company.companyName},
        {"MSTRCNo", company.salesTaxReg},
        {"CSTRCNo", company.cSalesTaxReg},
        {"MSTAuthNo", company.salesTaxAuthNo},
        {"CompanyName", company.companyName},
        {"Address", company.companyAddress},
        {"Telephone", company.companyPhones},
    };
    // The bound repeats the number of entries above: a formula added there needs it raised, or it
    // is never set.
    for (int i = 0; i < 7; ++i) report.SetFormula(i, FormulaAssignment(formulas[i].first, Value(formulas[i].second)));
    report.SetDestination(preview ? ReportDestination::Window : ReportDestination::Printer);
    report.SetWindowMaximized(true);
    return true;
}

}  // namespace veltrano
