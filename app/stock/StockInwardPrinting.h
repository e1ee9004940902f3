// The print of a stock receipt: the stationery of its series ("11" for every
// goods receipt kind, "15" for a purchase invoice cum challan, "16" for a
// sales return with value) valid on the receipt's date, the company's
// letterhead with its VAT and CST numbers, and the selection of the one
// receipt by its StockID (numbers repeat across kinds).
// Read next: app/sales/SalesInvoicePrinting.h (the letterhead), StockInwardRules.h.
#pragma once

#include <string>
#include <string_view>

#include "app/core/DocNoScheme_Stationery.h"
#include "app/sales/SalesInvoicePrinting.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;
struct ReceiptKind;

// The stationery document type a receipt kind's print series prints on.
std::string ReceiptStationery(std::string_view printSeries);

// The letterhead of a receipt: the company's heading, with its VAT TIN and
// CST TIN in the two registration formulas.
InvoiceLetterhead GetPurchaseParameters(const ZRGBL& g);

std::string ReceiptSelection(std::string_view stockId);

// Fills `report` for printing the stored receipt `stockId` of `kind`,
// numbered `docNo` and dated `docDate`. False, with nothing to run, for no
// receipt shown ("Please select a valid document to print") or no
// stationery chosen.
bool PrepareReceiptPrint(const ZRGBL& g, const ReceiptKind& kind, const std::string& stockId,
                         const std::string& docNo, const Date& docDate, const InvoiceLetterhead& letterhead,
                         bool preview, const DocNoScheme::StationeryChooser& chooser, ReportRequest& report);

}  // namespace veltrano
