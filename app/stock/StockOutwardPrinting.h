// The print of a despatch: which layout, title and letterhead each despatch
// kind prints with, and the delivery order of a despatch from a godown.
// Challans and the kinds without an invoice of their own print on the
// challan stationery ("31"), the cash memo on "41", the challan cum invoice
// and an excise invoice's commercial invoice on the invoice's "43", the
// purchase return on "47"; the excise invoice itself ("42") prints without
// letterhead formulas over its excise source and four sub-reports. Every
// layout reads the company database through SQL on either engine, so one
// selection by the despatch's StockID narrows each of them to the one
// document (numbers repeat across years and series; the id does not).
// Read next: app/sales/SalesInvoicePrinting.h (the letterhead),
// app/core/DocNoScheme_Stationery.h.
#pragma once

#include <string>
#include <string_view>

#include "app/core/DocNoScheme_Stationery.h"
#include "app/sales/SalesInvoicePrinting.h"
#include "common/Date.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;

// The despatch as the screen shows it.
struct DespatchToPrint {
    std::string invoiceType;  // "0", "41", "42", "43", "47"
    std::string stockId;
    std::string docNo;  // the number shown: the title's
    Date docDate;
    // An excise invoice prints its excise layout; off, its commercial invoice.
    bool exciseLayout = true;
};

// The company values the despatch print needs, read once at opening.
struct DespatchPrintSettings {
    InvoiceLetterhead letterhead;
    bool ecUseNewFormat = false;  // the excise invoice adds its documents' list
};
DespatchPrintSettings ReadDespatchPrintSettings(const ZRGBL& g);

// The one selection: `table`'s StockID field equal to the id, as a quoted
// string of the formula language.
std::string DespatchSelection(std::string_view field, std::string_view stockId);

// Fills `report` for the despatch's print. False, with nothing to run, for
// no document shown ("Please select a valid document to print") or no
// stationery chosen.
bool PrepareDespatchPrint(const ZRGBL& g, const DespatchToPrint& despatch, const DespatchPrintSettings& settings,
                          bool preview, const DocNoScheme::StationeryChooser& chooser, ReportRequest& report);

// The delivery order on its fixed layout "DO.RPT". False for no document.
bool PrepareDeliveryOrderPrint(const ZRGBL& g, const DespatchToPrint& despatch, bool preview, ReportRequest& report);

}  // namespace veltrano
