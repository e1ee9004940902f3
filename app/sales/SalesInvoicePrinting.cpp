/*
 * Prepares the printing of sales and proforma invoices by filling a ReportRequest; running the
 * report is left to the caller. GetInvoiceParameters reads the company's letterhead, which the
 * caller passes on to the two Prepare functions for invoices. Both go through
 * PrepareLetterheadPrint for the stationery, title, formulas and destination, and add the
 * selection of the one document only when that succeeds. A false result means that the request is
 * not ready to print.
 */
#include "app/sales/SalesInvoicePrinting.h"

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

// Doubles each single quote so that text can stand inside a quoted formula literal: A'1 becomes
// A''1 and does not end the literal early.
std::string Doubled(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

}  // namespace

InvoiceLetterhead GetInvoiceParameters(const ZRGBL& g) {
    InvoiceLetterhead p;
    Recordset rs = CompanyDbOf(g).Query(
        "SELECT \"name\", \"address1\", \"address2\", \"telephone\", \"Fax\", \"SalesTaxReg\", \"CSalesTaxreg\","
        " \"SalesTaxAuthNo\", \"PerUOMReqd\" FROM \"Par\"");
    // Without a company record the letterhead is returned with its initial values.
    if (rs.Eof()) return p;
    p.companyName = ReadTextOr(rs["name"], "");
    p.address = ReadTextOr(rs["address1"], "") + " " + ReadTextOr(rs["address2"], "");
    p.telephone = "Tel: " + ReadTextOr(rs["telephone"], "") + " Fax: " + ReadTextOr(rs["Fax"], "");
    p.salesTaxReg = ReadTextOr(rs["SalesTaxReg"], "");
    p.cSalesTaxReg = ReadTextOr(rs["CSalesTaxreg"], "");
    p.salesTaxAuthNo = ReadTextOr(rs["SalesTaxAuthNo"], "");
    // A null setting counts as not required.
    p.perRequired = !rs["PerUOMReqd"].IsNull() && ReadBool(rs["PerUOMReqd"]);
    return p;
}

// The number is compared as quoted text and the year as a bare number. Both are needed, since a
// number alone need not be unique across years.
std::string InvoiceSelection(std::string_view invoiceNo, int yearCode) {
    return "{@DiscardDuplicateRecords} = True AND {InvoiceHeader.InvoiceNo} = '" + Doubled(invoiceNo) +
           "' AND {InvoiceHeader.Year} = " + std::to_string(yearCode);
}

// Passes the letterhead to the report as named formulas. The names must match those in the report
// definitions.
void SetLetterheadFormulas(ReportRequest& report, const InvoiceLetterhead& letterhead) {
    const std::pair<const char*, std::string> formulas[] = {
        {"MSTRCNo", letterhead.salesTaxReg},   {"CSTRCNo", letterhead.cSalesTaxReg},
        {"MSTAuthNo", letterhead.salesTaxAuthNo}, {"For", "For " + letterhead.companyName},
        {"CompanyName", letterhead.companyName}, {"Address", letterhead.address},
        {"Telephone", letterhead.telephone},
    };
    int slot = 0;
    // Slots are numbered from 0 in the order of the table, so the seven formulas take slots 0 to
    // 6.
    for (const auto& [name, value] : formulas) report.SetFormula(slot++, FormulaAssignment(name, Value(value)));
}

std::string QuotedForFormula(std::string_view text) { return "'" + Doubled(text) + "'"; }

// The part shared by both kinds of invoice. It sets no selection, so a caller has to add one after
// a true result.
bool PrepareLetterheadPrint(const ZRGBL& g, std::string_view kind, const std::string& number, const Date& date,
                            const std::string& title, const InvoiceLetterhead& letterhead, bool preview,
                            const DocNoScheme::StationeryChooser& chooser, ReportRequest& report) {
    // A number of blanks alone counts as no document, and the report is not touched.
    if (TrimBlanks(number).empty()) {
        ShowMessage("Please select a valid document to print", Icon::Information);
        return false;
    }
    // The stationery comes first because it can fail; the title, formulas and destination are set
    // only on a report that has it.
    if (!DocNoScheme::PrepareStationeryReport(g, kind, date, chooser, report)) return false;
    report.SetWindowTitle(title);
    SetLetterheadFormulas(report, letterhead);
    report.SetDestination(preview ? ReportDestination::Window : ReportDestination::Printer);
    report.SetWindowMaximized(true);
    return true;
}

bool PrepareSalesInvoicePrint(const ZRGBL& g, std::string_view invoiceKind, const std::string& invoiceNo,
                              const Date& invoiceDate, const InvoiceLetterhead& letterhead, bool preview,
                              const DocNoScheme::StationeryChooser& chooser, ReportRequest& report) {
    const bool memo = invoiceKind == "41";
    // Services and free-description invoices keep stationery of their own
    // kind; every item invoice prints on the invoice's.
    const bool services = invoiceKind == "45" || invoiceKind == "46";
    // The document kind chooses the stationery: "45" and "46" keep their own, while a kind other
    // than these and "41" falls back to "43".
    const std::string stationery = memo ? "41" : services ? std::string(invoiceKind) : "43";
    const std::string title =
        (memo ? "Cash Memo No. : " : services ? "Services Invoice No. : " : "Invoice No. : ") + invoiceNo;
    if (!PrepareLetterheadPrint(g, stationery, invoiceNo, invoiceDate, title, letterhead, preview, chooser, report))
        return false;
    // Our definitions read the company database through SQL on either
    // engine, so the one selection narrows to the invoice on both (there is
    // no stored procedure to hand the number and year to).
    report.SetSelectionFormula(InvoiceSelection(invoiceNo, g.gYearCode));
    return true;
}

// The proforma counterpart of InvoiceSelection, on the proforma header table; here FormulaString
// makes the literal.
std::string ProformaSelection(std::string_view invoiceNo, int yearCode) {
    return "{ProInvHdr.InvoiceNo} = " + FormulaString(invoiceNo) + " AND {ProInvHdr.Year} = " +
           std::to_string(yearCode);
}

// Works like PrepareSalesInvoicePrint, but with the one stationery kind "70" and the proforma
// selection.
bool PrepareProformaPrint(const ZRGBL& g, const std::string& invoiceNo, const Date& invoiceDate,
                          const InvoiceLetterhead& letterhead, bool preview,
                          const DocNoScheme::StationeryChooser& chooser, ReportRequest& report) {
    if (!PrepareLetterheadPrint(g, "70", invoiceNo, invoiceDate, "Proforma Invoice No. : " + invoiceNo, letterhead,
                                preview, chooser, report))
        return false;
    report.SetSelectionFormula(ProformaSelection(invoiceNo, g.gYearCode));
    return true;
}

}  // namespace veltrano
