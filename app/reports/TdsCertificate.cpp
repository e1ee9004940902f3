/*
 * Carries the certificate from the company's row in Par to a filled ReportRequest. Load gives the
 * boxes their starting texts, and Certificate runs ValidateDates itself before it writes anything
 * to the report. Between the two, dates live as dd/MM/yyyy text and are parsed again where a real
 * date is needed. The period is held twice: txtDateFrom and txtDateTo feed the printed Period,
 * while txtFromDate and txtToDate feed the range that selects vouchers, so changing one pair
 * leaves the other as it was.
 */
#include "app/reports/TdsCertificate.h"

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "app/shell/ReportPrinter.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "platform/db/Recordset.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {
namespace {

// Null, or parts that make no real date, become empty text, which ValidateDates later refuses.
std::string ShortDate(const Value& v) {
    if (v.IsNull()) return {};
    const SqlDate d = v.AsDate();
    auto date = Date::FromParts(d.year, d.month, d.day);
    return date ? FormatDate(*date, kDatePattern) : std::string();
}

// Outer blanks are forgiven but short forms are not: "1/4/2007" has 8 characters and is turned
// away before ParseDate sees it.
std::optional<Date> TypedDate(const std::string& text) {
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.size() != 10) return std::nullopt;  // "dd/MM/yyyy" and nothing looser
    return ParseDate(trimmed, kDatePattern);
}

}  // namespace

void TdsCertificate::Load(const Date& today) {
    Recordset rs = CompanyDbOf(g_).Query(
        R"(SELECT "name", "address1", "address2", "TaxDeductionAcc", "pan", "financialyearfrom", "financialyearto",
                  "tds" FROM "Par")");
    // Without a row in Par these boxes and the rate keep what they held; the natures and today's
    // date are still set below.
    if (!rs.Eof()) {
        txtCName = rs.Field(0).TextOr("");
        txtCAddress = rs.Field(1).TextOr("") + " " + rs.Field(2).TextOr("");
        txtTaxDeductionAcc = rs.Field(3).TextOr("");
        txtCPANGIR = rs.Field(4).TextOr("");
        txtDateFrom = txtFromDate = ShortDate(rs.Field(5));
        txtDateTo = txtToDate = ShortDate(rs.Field(6));
        tdsRate = rs.Field(7).DoubleOr(0);
    }
    FillAttributeCombo(g_, cmbNatureOfPayment, "TD");
    if (!cmbNatureOfPayment.entries.empty()) cmbNatureOfPayment.selected = 0;
    TxtDate = FormatDate(today, kDatePattern);
}

bool TdsCertificate::ValidateDates() {
    // Cleared first, so a passing check leaves no box named by an earlier refusal.
    focusTarget.clear();
    if (!TypedDate(txtToDate)) {
        ShowMessage("To date cannot be blank", Icon::Information);
        focusTarget = "txtToDate";
        return false;
    }
    if (!TypedDate(txtFromDate)) {
        ShowMessage("From date cannot be blank", Icon::Information);
        focusTarget = "txtFromDate";
        return false;
    }
    return true;
}

bool TdsCertificate::Certificate(ReportRequest& report) {
    if (!ValidateDates()) return false;
    // Reset follows the check, so a refusal leaves the report's earlier contents alone.
    report.Reset();
    report.SetReportFolder(g_.gReportPath);
    report.SetReportFileName("tdscerti.rpt");
    if (g_.gCompanyDb) report.BindConnection(*g_.gCompanyDb);
    BindReportControl(g_, 3, report);
    const auto text = [&report](int slot, const char* name, const std::string& value) {
        report.SetFormula(slot, std::string(name) + "=" + FormulaString(value));
    };
    text(0, "Company", txtCName);
    text(1, "Address", txtCAddress);
    text(2, "TaxDeductionAc", txtTaxDeductionAcc);
    text(3, "PANGIR", txtCPANGIR);
    text(4, "TDSCircle", txtTDSCircle);
    // The index is tested at both ends before it is used; with nothing chosen the formula gets 0.
    const int nature = cmbNatureOfPayment.selected;
    report.SetFormula(5, "NatureOfPayment=" +
                             std::to_string(nature >= 0 && nature < static_cast<int>(cmbNatureOfPayment.entries.size())
                                                ? cmbNatureOfPayment.entries[static_cast<size_t>(nature)].itemData
                                                : 0));
    text(6, "Period", txtDateFrom + " To " + txtDateTo);
    report.SetFormula(7, "TDSRate=" + FormulaNumber(tdsRate));
    text(8, "Place", txtPlace);
    text(9, "Date", TxtDate);
    text(10, "FullName", txtFullName);
    text(11, "Designation", txtDesignation);
    // Dereferencing relies on ValidateDates having parsed these same boxes above; "01/04/2007" is
    // handed on as "2007, 04, 01".
    report.SetFormula(12, "FromDate=" + FormulaDateText(FormatDate(*TypedDate(txtFromDate), "yyyy, MM, dd")));
    report.SetFormula(13, "ToDate=" + FormulaDateText(FormatDate(*TypedDate(txtToDate), "yyyy, MM, dd")));
    // q from 0 to 3 fills slots 14 to 17 with Quarter1 to Quarter4.
    for (int q = 0; q < 4; ++q) text(14 + q, ("Quarter" + std::to_string(q + 1)).c_str(), txtQuarter[static_cast<size_t>(q)]);
    // The payees of the nature and the range the formulas name; nothing typed
    // enters this text.
    report.SetSelectionFormula("{CustomerMaster.NatureOfPayment} = {@NatureOfPayment} and {JournalDetail.VoucherDate} >= "
                               "{@FromDate} and {JournalDetail.VoucherDate} <= {@ToDate}");
    report.SetWindowTitle("TDS Certificate");
    report.SetWindowMaximized(true);
    report.SetDestination(ReportDestination::Window);
    SetDefaultPrinter(report);
    return true;
}

}  // namespace veltrano
