/*
 * Turns the despatch shown on the screen into a filled ReportRequest: report file, window title,
 * record selection and destination. PrepareDespatchPrint turns away a despatch without number or
 * id, lets LayoutOf pick the layout, then goes through the excise path or PrepareLetterheadPrint,
 * and adds the selection once either has succeeded. PrepareDeliveryOrderPrint takes a shorter way
 * to one fixed layout. Nothing here runs the report: true tells the caller that the request is
 * ready, false that there is nothing to run.
 */
#include "app/stock/StockOutwardPrinting.h"

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

constexpr const char* kNothingToPrint = "Please select a valid document to print";

struct DespatchLayout {
    const char* titlePrefix;
    const char* stationery;
    const char* selectionField;
};

// Invoice layouts list an invoice's lines through their stock lines, so the
// stock line's document id picks the despatch's own invoice.
DespatchLayout LayoutOf(const DespatchToPrint& d) {
    if (d.invoiceType == "41") return {"Cash Memo No. : ", "41", "StockItem.StockId"};
    // This test has to stand before the next one, which takes "42" as well: an excise invoice with
    // exciseLayout off falls through to the commercial stationery "43".
    if (d.invoiceType == "42" && d.exciseLayout) return {"Excise Invoice No. : ", "42", "RG23DPurchase.StockID"};
    if (d.invoiceType == "42" || d.invoiceType == "43") return {"Invoice No. : ", "43", "StockItem.StockId"};
    if (d.invoiceType == "47") return {"Return to Vendor No. : ", "47", "StockItem.StockId"};
    return {"Challan No. : ", "31", "Stock.StockID"};
}

// Either value missing is enough to refuse: the number goes into the title and the id into the
// selection. Blanks count as missing.
bool NothingShown(const DespatchToPrint& d) {
    if (!TrimBlanks(d.docNo).empty() && !TrimBlanks(d.stockId).empty()) return false;
    ShowMessage(kNothingToPrint, Icon::Information);
    return true;
}

// The excise layout reads its own source beside the party tables, always
// eight of them, and takes no letterhead: the excise particulars are the
// supplier's and the manufacturer's.
bool PrepareExciseInvoicePrint(const ZRGBL& g, const DespatchToPrint& d, const DespatchPrintSettings& settings,
                               bool preview, const DocNoScheme::StationeryChooser& chooser, ReportRequest& report) {
    int tables = 0;
    const std::string file = DocNoScheme::ChoosePrintFormat(g, "42", d.docDate, tables, chooser);
    // No stationery chosen ends the print before the report has been touched.
    if (file.empty()) return false;
    report.SetReportFolder(g.gReportPath);
    report.SetReportFileName(file);
    BindReportControl(g, 8, report);
    for (const char* sub : {"SupplierDetails", "MfgrDetails", "Declaration"}) report.OpenSubreport(sub);
    if (settings.ecUseNewFormat) report.OpenSubreport("MfgrDocDtls");
    report.SetWindowTitle(std::string("Excise Invoice No. : ") + d.docNo);
    report.SetDestination(preview ? ReportDestination::Window : ReportDestination::Printer);
    report.SetWindowMaximized(true);
    return true;
}

}  // namespace

// A company without a "Par" row, or with a null in it, prints the excise invoice without the extra
// sub-report.
DespatchPrintSettings ReadDespatchPrintSettings(const ZRGBL& g) {
    DespatchPrintSettings s;
    s.letterhead = GetInvoiceParameters(g);
    Recordset rs = CompanyDbOf(g).Query("SELECT \"ECUseNewFormat\" FROM \"Par\"");
    s.ecUseNewFormat = !rs.Eof() && !rs.Field(0).IsNull() && rs.Field(0).AsBool();
    return s;
}

// For the field Stock.StockID this gives {Stock.StockID} = followed by the quoted id.
std::string DespatchSelection(std::string_view field, std::string_view stockId) {
    return "{" + std::string(field) + "} = " + QuotedForFormula(stockId);
}

bool PrepareDespatchPrint(const ZRGBL& g, const DespatchToPrint& despatch, const DespatchPrintSettings& settings,
                          bool preview, const DocNoScheme::StationeryChooser& chooser, ReportRequest& report) {
    if (NothingShown(despatch)) return false;
    const DespatchLayout layout = LayoutOf(despatch);
    // The stationery is a plain char pointer, so it is wrapped in a string_view to compare the
    // text and not the address.
    const bool prepared =
        std::string_view(layout.stationery) == "42"
            ? PrepareExciseInvoicePrint(g, despatch, settings, preview, chooser, report)
            : PrepareLetterheadPrint(g, layout.stationery, despatch.docNo, despatch.docDate,
                                     layout.titlePrefix + despatch.docNo, settings.letterhead, preview, chooser,
                                     report);
    if (!prepared) return false;
    report.SetSelectionFormula(DespatchSelection(layout.selectionField, despatch.stockId));
    return true;
}

// Only the id is required here, unlike NothingShown: a despatch with a blank number still prints
// its delivery order.
bool PrepareDeliveryOrderPrint(const ZRGBL& g, const DespatchToPrint& despatch, bool preview, ReportRequest& report) {
    if (TrimBlanks(despatch.stockId).empty()) {
        ShowMessage(kNothingToPrint, Icon::Information);
        return false;
    }
    report.SetReportFolder(g.gReportPath);
    report.SetReportFileName("DO.RPT");
    BindReportControl(g, 13, report);
    report.SetWindowTitle("DO No. : " + despatch.docNo);
    report.SetSelectionFormula(DespatchSelection("Stock.StockID", despatch.stockId));
    report.SetDestination(preview ? ReportDestination::Window : ReportDestination::Printer);
    report.SetWindowMaximized(true);
    return true;
}

}  // namespace veltrano
