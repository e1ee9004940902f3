// The pending documents: goods received and not yet billed by the supplier
// (202), goods despatched and not yet invoiced (203), despatches of direct
// dispatch orders not yet invoiced (239), inward godown transfers that no
// receipt has taken in (231) and delivery-note lines not yet despatched
// (240). Only 202 and 203 hand the pending rule over as a group selection;
// the other three keep theirs in the report files.
//
// The rule compares a line's quantity with the sum of what was billed
// against it at three decimals, as lot balances are judged: 1.00 billed as
// 0.70, 0.20 and 0.10 adds up to 0.9999999999999999 in doubles and would
// otherwise stay pending for ever.
#include <cmath>

#include "app/core/ZRGBL.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/reports/TradingReports.h"
#include "app/shell/RegModule.h"
#include "common/Date.h"
#include "common/Numbers.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct Pending {
    int no;
    std::string_view caption, file, title;
    int tables;
    bool sales;  // 203: despatches against invoices; 202: receipts against bills
};

constexpr Pending kPurchase{202, "Pending Purchase Invoice -  Report", "UnInvdStkRcpt.rpt",
                            "List of Pending Purchase Invoices", 7, false};
constexpr Pending kSales{203, "Pending Sales Invoice -  Report", "UnInvdDC.rpt", "List of Pending Sales Invoices",
                         7, true};

// The remembered entry of the item display: any stored text but "0" or
// "1" (read as a number) falls back to the first entry.
int StoredItemDisplay(int reportNo) {
    const RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, PendingViewKey(reportNo));
    const std::string text = RegModule::ReadRegistryString(key, "View");
    RegModule::CloseRegistryKey(key);
    const double stored = std::round(Val(text));
    return stored == 1 ? 1 : 0;
}

void SetUpPending(ReportCriteria& c, const Pending& p) {
    c.lblcmb.text = p.sales ? "Item Display" : "Report Type";
    c.lblcmb.visible = true;
    c.cmbTaxCode.list.Clear();
    for (const char* e : {"Item code-wise", "Item name-wise"}) c.cmbTaxCode.list.entries.push_back({e, 0});
    c.cmbTaxCode.visible = true;
    // Raises the screen's click, which writes the choice back as it stands.
    c.Choose(c.cmbTaxCode, StoredItemDisplay(p.no));
    if (p.sales) {
        c.lblCmb2.text = "Document Type";
        c.lblCmb2.visible = true;
        ShowList(c, c.cmbOpt2, {"All", "DC with Comm. Dtls", "DC w/o Comm. Dtls"}, 0);
    }
    c.panaccount.visible = true;
    c.lblAccount.text = "Account";
}

std::string PendingRule(const Pending& p) {
    const std::string billed = p.sales ? "{InvoiceDetail." : "{PurchaseDetail.";
    return "IsNull(" + billed + "StockItemID}) OR Round({StockItem.Quantity} - Sum (" + billed +
           "Quantity}, {StockItem.StockItemId}), 3) > 0";
}

bool RunPending(ReportCriteria& c, const Pending& p) {
    const std::string fy = FormatDate(c.Context().gFYFrom, "yyyy,MM,dd");
    std::string selection = p.sales ? "{Stock.DocType} Like '3*'" : "{Stock.DocType} = '11'";
    // The documents of the year up to the day the heading names; the files
    // count only the bills and invoices dated up to it against them.
    selection += " AND {Stock.DocDate} >= " + FormulaDateText(fy) + " AND {Stock.DocDate} <= {@AsOnDate}";
    if (!c.txtaccount.text.empty())
        selection += CodeClause(p.sales ? " AND {Stock.Consignee} = " : " AND {Stock.Consignor} = ", c.txtaccount.text);

    std::string group = PendingRule(p);
    if (p.sales) {
        // Both engines read a stored Boolean as True or False.
        switch (c.cmbOpt2.list.selected) {
            case 0: break;
            case 1: group = "(" + group + ") AND {StockOutward.HasComDtls} = True"; break;
            case 2: group = "(" + group + ") AND {StockOutward.HasComDtls} = False"; break;
            default: group.clear();
        }
    }
    AccountsRun run;
    run.file = std::string(p.file);
    run.tables = p.tables;
    run.formulas = StandardFormulas(c, p.title, AsOnText(c), 1, 0, 2, 3, "header");
    run.formulas.push_back({"DisplayItemName", 4, c.cmbTaxCode.list.selected == 0 ? "False" : "True"});
    run.formulas.push_back(AsOnDateFormula(c, 5));
    run.selection = std::move(selection);
    run.groupSelection = std::move(group);
    return OutputAccountsRun(c, run);
}

struct Listed {
    int no;
    std::string_view caption, file, title;
    int tables;
    bool asOn;  // 231 and 240 say when the list was made; 239 has no criteria
};

constexpr Listed kListed[] = {
    {239, "Pending Sales Invoice (Direct Dispatch) - Report", "PendingInvDirDispatch.rpt",
     "List of Pending Sales Invoices (Direct Dispatch)", 8, false},
    {231, "Pending Inward Godown Transfer - Report", "PenInwGdTrf.rpt", "Pending Inward Godown Transfer", 1, true},
    {240, "Pending Delivery Notes - Report", "DNoteStatus.rpt", "Pending Delivery Notes", 5, true},
};

bool RunListed(ReportCriteria& c, const Listed& l) {
    AccountsRun run;
    run.file = std::string(l.file);
    run.tables = l.tables;
    run.formulas = StandardFormulas(c, l.title, l.asOn ? AsOnText(c) : "", 1, 0, 2, l.asOn ? 3 : -2, "header");
    // The lists "As on" a day read the documents up to it.
    if (l.asOn) run.formulas.push_back(AsOnDateFormula(c, 4));
    return OutputAccountsRun(c, run);
}

}  // namespace

void RegisterPendingDocuments(ReportSteps& steps) {
    for (const Pending* p : {&kPurchase, &kSales})
        steps.Register(p->no, {std::string(p->caption), [p](ReportCriteria& c) { SetUpPending(c, *p); },
                               [p](ReportCriteria& c) { return RunPending(c, *p); }});
    for (const Listed& l : kListed)
        steps.Register(l.no, {std::string(l.caption), [](ReportCriteria& c) { SetWidth(c, false); },
                              [&l](ReportCriteria& c) { return RunListed(c, l); }});
}

}  // namespace veltrano
