// The annual TDS return of one nature of payment (120), Annexure D of the
// amounts above a limit with the company's excise particulars (122), and the
// service tax liability (234, sales invoices and notes) and payment (235,
// voucher lines) of a period, each over the tax heads of the service-tax
// group; the liability says below its totals what the heads' tax accounts
// took in the period beside it (LedgerNotes.h).
#include <array>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/LedgerNotes.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct ServiceTax {
    int no;
    std::string_view caption, file, title, dateField;
    int tables;
    bool choosesAll;  // 235 keeps the option the screen holds
};

constexpr std::array kServiceTax{
    ServiceTax{234, "Service Tax Liability - Report", "ServTaxLiability.rpt", "Service Tax Liability",
               "{invoiceheader.invoicedate}", 4, true},
    ServiceTax{235, "Service Tax Payment - Report", "ServTaxPayment.rpt", "Service Tax Payment",
               "{CashDetail.VoucherDate}", 5, false},
};

void SetUpTdsReturn(ReportCriteria& c) {
    c.lblcmb.text = "Nature of Payment";
    c.lblcmb.visible = c.cmbTaxCode.visible = true;
    FillAttributeCombo(c.Context(), c.cmbTaxCode.list, "TD");
}

bool RunTdsReturn(ReportCriteria& c) {
    const ZRGBL& g = c.Context();
    AccountsRun run;
    run.file = "tdsrtn.rpt";
    run.tables = 4;
    run.formulas = StandardFormulas(c, "Annual Return Of Deduction  of Tax Report for the Year Ended " +
                                           FormatDate(g.gFYTo, "dd/MM/yyyy"),
                                    "", 0, 1, 2, -2, "header");
    const int chosen = c.cmbTaxCode.list.selected;
    const long nature = chosen >= 0 && chosen < static_cast<int>(c.cmbTaxCode.list.entries.size())
                            ? c.cmbTaxCode.list.entries[static_cast<size_t>(chosen)].itemData
                            : 0;
    run.formulas.push_back({"NatureOfPayment", 3, std::to_string(nature)});
    return OutputAccountsRun(c, run);
}

void SetUpAnnexureD(ReportCriteria& c) {
    FromToOnly(c);
    c.lblAmount.visible = c.txtAmount.visible = true;
    SetWidth(c, false);
}

bool RunAnnexureD(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    AccountsRun run;
    run.file = "AnnexureD.rpt";
    run.tables = 17;
    run.companyParticulars = true;
    run.formulas = RangeFormulas(c, from, to);
    run.formulas.push_back({"AmtGreaterThan", 4, BoxNumberText(c.txtAmount.text)});
    return OutputAccountsRun(c, run);
}

void SetUpServiceTax(ReportCriteria& c, const ServiceTax& s) {
    c.fradate.visible = true;
    // 235 keeps the option the screen holds; a screen that holds none yet
    // (newly opened) stands on the whole year.
    if (s.choosesAll || !(c.optDate[0] || c.optDate[1] || c.optDate[2])) c.ChooseDateOption(0);
    SetWidth(c, true);
}

bool RunServiceTax(ReportCriteria& c, const ServiceTax& s) {
    std::string from, to;
    c.GetDateRange(from, to);
    const std::string date(s.dateField);
    AccountsRun run;
    run.file = std::string(s.file);
    run.tables = s.tables;
    run.selection = "({SalesTaxMaster.CST} = 2) AND (" + date + " >= " + FormulaDateText(from) + " and " + date +
                    " <= " + FormulaDateText(to) + ")";
    run.formulas = StandardFormulas(c, s.title, "From  " + ShownDate(from) + " To " + ShownDate(to), 0, 1, 2, 3, "header");
    if (s.no == 234) AddLedgerNote(run.formulas, TaxLedgerNote(CompanyDbOf(c.Context()), {from, to, 2, true}));
    return OutputAccountsRun(c, run);
}

}  // namespace

// Only a From/To range: the whole year and one day are switched off for
// this report (the next choice in the tree makes them usable again).
void FromToOnly(ReportCriteria& c) {
    c.fradate.visible = true;
    c.optDateEnabled[0] = c.optDateEnabled[1] = false;
    c.ChooseDateOption(2);
    c.txtForDate.enabled = false;
}

void RegisterTdsAndServiceTax(ReportSteps& steps) {
    steps.Register(120, {"TDS Return - Report", SetUpTdsReturn, RunTdsReturn});
    steps.Register(122, {"ANNEXURE D - Report", SetUpAnnexureD, RunAnnexureD});
    for (const ServiceTax& s : kServiceTax)
        steps.Register(s.no, {std::string(s.caption), [&s](ReportCriteria& c) { SetUpServiceTax(c, s); },
                              [&s](ReportCriteria& c) { return RunServiceTax(c, s); }});
}

}  // namespace veltrano
