/*
 * Prepares the report request for printing one stock receipt. PrepareReceiptPrint picks the
 * stationery from the kind's print series, lets PrepareLetterheadPrint fill the request and then
 * narrows it to the one StockID. The letterhead is handed in by the caller; GetPurchaseParameters
 * builds one with the purchase tax numbers.
 */
#include "app/stock/StockInwardPrinting.h"

#include "app/core/CompanyDbAccess.h"
#include "app/stock/StockInwardRules.h"
#include "common/AsciiText.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

// The match is exact, so an empty or lower-case series gets "11" as well.
std::string ReceiptStationery(std::string_view printSeries) {
    if (printSeries == "PV") return "15";
    if (printSeries == "SR") return "16";
    return "11";
}

InvoiceLetterhead GetPurchaseParameters(const ZRGBL& g) {
    InvoiceLetterhead p = GetInvoiceParameters(g);
    Recordset rs = CompanyDbOf(g).Query("SELECT \"VATTIN\", \"CSTTIN\" FROM \"Par\"");
    // With no row the invoice's own two tax numbers stay. Once there is a row both are replaced,
    // and the fallback is empty text, not the invoice's number.
    if (rs.Eof()) return p;
    p.salesTaxReg = ReadTextOr(rs["VATTIN"], "");
    p.cSalesTaxReg = ReadTextOr(rs["CSTTIN"], "");
    return p;
}

std::string ReceiptSelection(std::string_view stockId) { return "{Stock.StockID} = " + FormulaString(stockId); }

bool PrepareReceiptPrint(const ZRGBL& g, const ReceiptKind& kind, const std::string& stockId,
                         const std::string& docNo, const Date& docDate, const InvoiceLetterhead& letterhead,
                         bool preview, const DocNoScheme::StationeryChooser& chooser, ReportRequest& report) {
    // A cleared screen keeps a document without a StockID: printing it
    // would select nothing, so it is refused as a blank number is.
    const std::string number = TrimBlanks(stockId).empty() ? std::string() : docNo;
    if (!PrepareLetterheadPrint(g, ReceiptStationery(kind.printSeries), number, docDate,
                                std::string(kind.caption) + " : " + docNo, letterhead, preview, chooser, report))
        return false;
    // Set only after the letterhead step has succeeded; without it the report would not be limited
    // to this receipt.
    report.SetSelectionFormula(ReceiptSelection(stockId));
    return true;
}

}  // namespace veltrano
