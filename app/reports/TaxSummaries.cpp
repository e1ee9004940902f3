// The tax summaries of sales (226) and purchases (227) over a period, for one
// sales (purchase) account or all, read from the views SalesTaxSummary and
// PurchaseTaxSummary (each side's documents with its own returns); and the
// statement of sales against purchases for the sales-tax set-off (233), for
// one sales-tax type or all. A purchase against
// sales statement has no report of its own (no menu offers 228). Each
// summary of every account, and the statement of every tax type with every
// row shown, says below its totals what the tax accounts took in the period
// beside it (LedgerNotes.h).
#include <array>

#include "app/core/CompanyDbAccess.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/LedgerNotes.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct TaxSummary {
    int no;
    std::string_view caption, view, accountColumn, accountWord, title;
};

constexpr std::array kSummaries{
    TaxSummary{226, "Tax Summary [Sales] - Report", "SalesTaxSummary", "SalesAccount", "Sales", "Tax Summary - Sales"},
    TaxSummary{227, "Tax Summary [Purchase] - Report", "PurchaseTaxSummary", "PurchaseAccount", "Purchase",
               "Tax Summary - Purchase"},
};

// "[All]", LST, CST, VAT: the CST flag each selects (list index 1 to 3).
constexpr std::array<std::string_view, 4> kSetOffTypes{"", " AND {SalesTaxMaster.CST} = 0",
                                                       " AND {SalesTaxMaster.CST} = -1",
                                                       " AND {SalesTaxMaster.CST} = 1"};

void SetUpTaxSummary(ReportCriteria& c) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    c.panaccount.visible = true;
    c.lblAccount.text = "Account";
    SetWidth(c, false);
}

bool RunTaxSummary(ReportCriteria& c, const TaxSummary& t) {
    std::string from, to;
    c.GetDateRange(from, to);
    const std::string code(TrimBlanks(c.txtaccount.text));
    AccountsRun run;
    run.file = std::string(t.view) + ".rpt";
    run.selection = TaxSummarySelection(t.no, code, from, to);
    std::string criteria = "From  " + ShownDate(from) + " To " + ShownDate(to);
    if (!code.empty()) criteria += "; " + std::string(t.accountWord) + " A/c: " + c.txtaccountname.text;
    run.formulas = StandardFormulas(c, t.title, criteria, 0, 1, 2, 3, "header");
    if (code.empty()) {
        TaxNoteCriteria n{from, to, std::nullopt, false};
        n.purchases = t.no == 227;
        AddLedgerNote(run.formulas, TaxLedgerNote(CompanyDbOf(c.Context()), n));
    }
    return OutputAccountsRun(c, run);
}

void SetUpSalesVsPurchase(ReportCriteria& c) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    c.lblcmb.text = "Sales Tax Type";
    c.lblcmb.visible = c.cmbTaxCode.visible = true;
    c.cmbTaxCode.list.Clear();
    for (const char* e : {"[All]", "LST", "CST", "VAT"}) c.cmbTaxCode.list.entries.push_back({e, 0});
    c.Choose(c.cmbTaxCode, 0);
    SetWidth(c, true);
    c.chkDescReqd.caption = "Hide '0' Setoff";
    c.chkDescReqd.visible = true;
}

bool RunSalesVsPurchase(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    const int type = c.cmbTaxCode.list.selected;
    AccountsRun run;
    run.file = "Sales2Purchase.rpt";
    run.tables = 15;
    run.selection = "{InvoiceHeader.InvoiceDate} >= " + FormulaDateText(from) +
                    " and {InvoiceHeader.InvoiceDate} <= " + FormulaDateText(to) +
                    std::string(type > 0 && type < 4 ? kSetOffTypes[static_cast<size_t>(type)] : "");
    run.formulas = StandardFormulas(c, "Sales v/s Purchase Statement (For Sales Tax Set-off Purpose)",
                                    "From  " + ShownDate(from) + " To " + ShownDate(to), 0, 1, 2, 3, "header");
    run.formulas.push_back({"SuppressZeroSetoff", 4, FormulaBoolean(c.chkDescReqd.checked)});
    // Every tax type and every row shown: the statement's tax is what the
    // tax accounts took, as the sales tax summary's is.
    if (type <= 0 && !c.chkDescReqd.checked)
        AddLedgerNote(run.formulas, TaxLedgerNote(CompanyDbOf(c.Context()), {from, to, std::nullopt, false}));
    return OutputAccountsRun(c, run);
}

}  // namespace

std::string TaxSummarySelection(int reportNo, std::string_view account, std::string_view from, std::string_view to) {
    const TaxSummary& t = reportNo == 227 ? kSummaries[1] : kSummaries[0];
    const std::string view(t.view);
    std::string sel;
    if (!account.empty()) sel = "{" + view + "." + std::string(t.accountColumn) + "} = " + FormulaString(account) + " AND ";
    return sel + "{" + view + ".VDate} >= " + FormulaDateText(from) + " and {" + view +
           ".VDate} <= " + FormulaDateText(to);
}

void RegisterTaxSummaries(ReportSteps& steps) {
    for (const TaxSummary& t : kSummaries)
        steps.Register(t.no, {std::string(t.caption), SetUpTaxSummary,
                              [&t](ReportCriteria& c) { return RunTaxSummary(c, t); }});
    steps.Register(233, {"Sales v/s Purchase Statement - Report", SetUpSalesVsPurchase, RunSalesVsPurchase});
}

}  // namespace veltrano
