// The VAT detail of the sales invoices of a period (237) and the VAT forms:
// the sales invoices (285) or purchase bills (286) of a period, for one sales
// (purchase) account and one party or all; each with its side's returns
// among its rows, taking their tax back (the files read the views that hold
// them); the purchase form takes the period on the bill's invoice date or
// its voucher date. The VAT detail offers no tax type: its selection is the
// period alone. Below its totals it says what the tax accounts took in the
// period beside it (LedgerNotes.h), as each form of every account and party
// does.
#include <array>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/LedgerNotes.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct VatForm {
    int no;
    std::string_view caption, file, title, table, accountColumn, accountWord, fixedOpen, dateField, toWord;
    bool purchases;
};

// Each form is titled by its own name, as the menu names it: the sales and
// purchase books are other reports, and a form headed as one of them is
// taken for it.
constexpr std::array kForms{
    VatForm{285, "Sales VAT Form - Report", "VATFormSales.rpt", "Sales VAT Form", "InvoiceHeader", "SalesAccount",
            "Sales", "{invoiceheader.invoicetype} <> '47' and ", "{invoiceheader.invoicedate}", " To  ", false},
    VatForm{286, "Purchase VAT Form - Report", "VATFormPurchase.rpt", "Purchase VAT Form", "PurchaseHeader",
            "PurchaseAccount", "Purchase", "{purchaseheader.InvoiceType} <> '25' and ", "{@PDate}", " To ", true},
};

void SetUpVatDetail(ReportCriteria& c) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    SetWidth(c, true);
}

bool RunVatDetail(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    AccountsRun run;
    run.file = "VAT.rpt";
    run.tables = 13;
    run.selection = "{InvoiceHeader.InvoiceDate} >= " + FormulaDateText(from) +
                    " and {InvoiceHeader.InvoiceDate} <= " + FormulaDateText(to);
    run.formulas = StandardFormulas(c, "VAT Details", "From  " + ShownDate(from) + " To " + ShownDate(to), 0, 1, 2, 3,
                                    "header");
    AddLedgerNote(run.formulas, TaxLedgerNote(CompanyDbOf(c.Context()), {from, to, std::nullopt, false}));
    return OutputAccountsRun(c, run);
}

void SetUpVatForm(ReportCriteria& c, const VatForm& f) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    c.lblCmb2.text = f.purchases ? "Purchase Account" : "Sales Account";
    c.lblCmb2.visible = c.cmbOpt2.visible = true;
    if (f.purchases) FillPurchaseAccounts(c.Context(), c.cmbOpt2.list);
    else FillSalesAccounts(c.Context(), c.cmbOpt2.list);
    c.cmbOpt2.list.entries.push_back({"[All]", 0});
    c.Choose(c.cmbOpt2, static_cast<int>(c.cmbOpt2.list.entries.size()) - 1);
    if (f.purchases) {
        c.lblSelDateType.text = "Select DateType";
        c.lblSelDateType.visible = c.cmbDateCriteria.visible = true;
        c.cmbDateCriteria.list.Clear();
        for (const char* e : {"Invoice Date", "Voucher Date"}) c.cmbDateCriteria.list.entries.push_back({e, 0});
        c.Choose(c.cmbDateCriteria, 0);
    } else {
        c.mCodeCaption = "Account";
    }
    c.panaccount.visible = true;
    c.lblAccount.text = "Account";
    SetWidth(c, true);
}

bool RunVatForm(ReportCriteria& c, const VatForm& f) {
    std::string from, to;
    c.GetDateRange(from, to);
    const std::string entry = c.cmbOpt2.Text();
    const bool oneAccount = !entry.empty() && entry != "[All]";
    const std::string accountCode = oneAccount ? AccountCodeOfEntry(entry) : std::string();
    const std::string party(TrimBlanks(c.txtaccount.text));
    AccountsRun run;
    run.file = std::string(f.file);
    run.tables = 2;
    run.selection = VatFormSelection(f.no, accountCode, party, from, to);
    std::string criteria = "From  " + ShownDate(from) + std::string(f.toWord) + ShownDate(to);
    if (oneAccount)
        criteria += "; " + std::string(f.accountWord) + " A/c: " + std::string(TrimBlanks(entry.substr(0, 50)));
    if (!party.empty()) criteria += "; Party: " + c.txtaccountname.text;
    run.formulas = StandardFormulas(c, f.title, criteria, 0, 1, 2, 4, "header");
    if (f.purchases)
        run.formulas.push_back(
            {"SelectDate", 3, c.cmbDateCriteria.list.selected == 1 ? "'VoucherDate'" : "'InvoiceDate'"});
    // Of every account and party, the form says what the tax accounts took
    // beside its documents.
    if (!oneAccount && party.empty()) {
        TaxNoteCriteria n{from, to, std::nullopt, false};
        n.purchases = f.purchases;
        n.voucherDate = f.purchases && c.cmbDateCriteria.list.selected == 1;
        AddLedgerNote(run.formulas, TaxLedgerNote(CompanyDbOf(c.Context()), n));
    }
    return OutputAccountsRun(c, run);
}

}  // namespace

std::string VatFormSelection(int reportNo, std::string_view account, std::string_view party, std::string_view from,
                             std::string_view to) {
    const VatForm& f = reportNo == 286 ? kForms[1] : kForms[0];
    const std::string table(f.table);
    std::string sel;
    if (!account.empty())
        sel += "{" + table + "." + std::string(f.accountColumn) + "} = " + FormulaString(account) + " AND ";
    if (!party.empty()) sel += "{" + table + ".PartyCode} = " + FormulaString(party) + " AND ";
    const std::string date(f.dateField);
    return sel + std::string(f.fixedOpen) + date + " >= " + FormulaDateText(from) + " and " + date +
           " <= " + FormulaDateText(to);
}

void RegisterVatReports(ReportSteps& steps) {
    steps.Register(237, {"VAT Detail - Report", SetUpVatDetail, RunVatDetail});
    for (const VatForm& f : kForms)
        steps.Register(f.no, {std::string(f.caption), [&f](ReportCriteria& c) { SetUpVatForm(c, f); },
                              [&f](ReportCriteria& c) { return RunVatForm(c, f); }});
}

}  // namespace veltrano
