// The print of a sales invoice (and of a pro forma invoice): the company's letterhead values read once
// at opening, and the report request the Print command runs - the
// stationery of kind "43" ("41" for a cash memo, the kind itself for
// services and free-description invoices) valid on the invoice date, the
// window title, the seven letterhead formulas (quotes doubled so a
// value stays one string of the formula language), the destination and the
// selection of the one invoice by number and year.
// Read next: app/core/DocNoScheme_Stationery.h, SalesInvoiceRules.h.
#pragma once

#include <string>
#include <string_view>

#include "app/core/DocNoScheme_Stationery.h"
#include "common/Date.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;

// The Par values the print hands to the report.
struct InvoiceLetterhead {
    std::string companyName;
    std::string address;    // Address1, a blank, Address2
    std::string telephone;  // "Tel: " ... " Fax: " ...
    std::string salesTaxReg;
    std::string cSalesTaxReg;
    std::string salesTaxAuthNo;
    bool perRequired = false;
};
InvoiceLetterhead GetInvoiceParameters(const ZRGBL& g);

// The selection of one invoice by number and year, as the file engine reads it.
std::string InvoiceSelection(std::string_view invoiceNo, int yearCode);

// The seven letterhead formulas every document print carries, quotes
// doubled so a value stays one string of the formula language.
void SetLetterheadFormulas(ReportRequest& report, const InvoiceLetterhead& letterhead);
// A text as a quoted string of the formula language.
std::string QuotedForFormula(std::string_view text);

// The steps every document print on the company's letterhead shares: the
// stationery of `kind` valid on `date`, the title, the seven letterhead
// formulas and the destination. False, with nothing to run, for a blank
// number ("Please select a valid document to print") or no stationery chosen.
bool PrepareLetterheadPrint(const ZRGBL& g, std::string_view kind, const std::string& number, const Date& date,
                            const std::string& title, const InvoiceLetterhead& letterhead, bool preview,
                            const DocNoScheme::StationeryChooser& chooser, ReportRequest& report);

// Fills `report` for printing invoice `invoiceNo` of kind `invoiceKind`
// dated `invoiceDate`. False, with nothing to run, for a blank number
// ("Please select a valid document to print") or no stationery chosen.
bool PrepareSalesInvoicePrint(const ZRGBL& g, std::string_view invoiceKind, const std::string& invoiceNo,
                              const Date& invoiceDate, const InvoiceLetterhead& letterhead, bool preview,
                              const DocNoScheme::StationeryChooser& chooser, ReportRequest& report);

// The same for a pro forma invoice (stationery "70"), selected by number
// and year.
std::string ProformaSelection(std::string_view invoiceNo, int yearCode);
bool PrepareProformaPrint(const ZRGBL& g, const std::string& invoiceNo, const Date& invoiceDate,
                          const InvoiceLetterhead& letterhead, bool preview,
                          const DocNoScheme::StationeryChooser& chooser, ReportRequest& report);

}  // namespace veltrano
