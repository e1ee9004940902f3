// Reprinting stored documents a range at a time (reports 290 to 294): sales
// documents, purchase orders, delivery challans, excise invoices, and cash,
// bank and journal vouchers. A clerk picks a document type, perhaps a party,
// and a range of numbers or dates; the run prints every document of the
// range on the layout the company keeps for that type (DocHdr/DocDtl), or on
// the fixed voucher layouts for report 294.
//
// Every run follows one routine (RunRangeBound): the company header from Par,
// the layout (an empty stationery box prints nothing), the face of the
// engine, the selection formula, the sub-reports and the header formulas.
// Each report only supplies its formula, sub-reports and header set. Typed
// values enter formulas only as formula literals (quotes doubled), so a party
// "CE'01" selects that party and nothing else.
//
// The number buttons list the stored documents of the chosen type through
// typed lookup requests whose values are all bound; the stationery button
// lists the active layouts of the type by priority.
// Read next: ReportSteps.h (how the five reports register), ReportCriteria.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/reports/CriteriaLookup.h"
#include "common/Date.h"

namespace veltrano {

class ReportCriteria;
class ReportSteps;
class ZRGBL;

// The document types of a report, in list order; empty for other reports.
std::vector<std::string_view> RangeBoundDocTypes(int reportNo);

// The stationery code of a document type's upper-case text ("1-INVOICE"
// gives "43"); empty for a type without stationery (those of report 294).
std::string_view StationeryCodeOf(std::string_view upperType);

// The company's particulars for the header formulas, read from Par before
// every run.
struct CompanyHeader {
    std::string salesTaxReg, cSalesTaxReg, salesTaxAuthNo;
    std::string companyName, companyAddress, telFax;
    bool ecUseNewFormat = false;
};
// Raises No current row (3021) when Par has no row.
CompanyHeader GetParameters(const ZRGBL& g);

// The criteria a formula is built from.
struct RangeCriteria {
    std::string party;  // empty: every party
    bool byDate = false;
    bool byNumber = false;
    Date fromDate, toDate;
    std::string fromNo, toNo;
};
RangeCriteria RangeCriteriaOf(const ReportCriteria& c);

// The selection formula of a report and document type (upper-case text);
// empty when neither option is on or the type is not the report's.
// `serverKind` writes the voucher direction as -1/0 instead of True/false.
std::string RangeFormula(int reportNo, std::string_view upperType, const RangeCriteria& criteria, bool serverKind,
                         int yearCode);

// What one run prints and how.
enum class HeaderSet {
    Stationery,      // For, MSTRCNo, CSTRCNo, MSTAuthNo, CompanyName, Address, Telephone
    None,            // the excise invoice
    Voucher,         // CompanyName, Address
    Acknowledgment,  // Header
};
struct RangeRun {
    std::string file;
    int tableCount = 0;
    std::string formula;
    std::vector<std::string> subreports;
    HeaderSet header = HeaderSet::Stationery;
};

// Prepares rptGeneral (control face, true) or shows the report in the
// viewer (false). An error other than 20 and 20000 is shown as " 3021 - "
// and its description; nothing is output then.
bool RunRangeBound(ReportCriteria& c, const RangeRun& run, const CompanyHeader& header);

// The document-number lookup of a type (upper-case text); none for a text
// that names no type.
std::optional<CodeLookup> DocNumberLookupOf(std::string_view upperType, const ZRGBL& g);

// The stationery lookup: DocName, PaperType, FileName, DBFileNumber of the
// active kinds of `code`, by Priority.
CodeLookup StationeryLookupOf(std::string_view code);

// Sets up and runs reports 290 to 294.
void RegisterRangeBoundReports(ReportSteps& steps);

}  // namespace veltrano
