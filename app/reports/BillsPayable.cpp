// The bills payable up to a date: 126 and 273 over the purchase bills from
// one file (273 with the on-account entries, notes and advances beside each
// supplier), 271 the wide layout, 272 over the view AccPybl. One criteria
// block and one run; a report differs by its row of kPayables.
#include <array>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/LedgerNotes.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct Payables {
    int no;
    std::string_view caption, file, title;
    int tables;
    // The selection names AccPybl rather than the purchase tables (the
    // files read the view under both names).
    bool overView;
    std::string_view onAccount;  // ShowOnAccount, or empty when not passed
};

constexpr std::array kPayables{
    Payables{126, "Bills Payable - Report", "BilspyblOnAcc.rpt", "Bills Payable", 4, false, "False"},
    Payables{271, "Bills Payable Wide - Report", "bilspybl.rpt", "Bills Payable", 4, false, ""},
    Payables{272, "Bills Payable On Account - Report", "AccPybl.rpt", "Bills Payable On Account", 1, true, ""},
    Payables{273, "Bills Payable On Account (Old) - Report", "bilspyblOnAcc.rpt", "Bills Payable On Account (Old)", 4,
             false, "True"},
};

const Payables& PayablesOf(int no) {
    for (const Payables& p : kPayables)
        if (p.no == no) return p;
    return kPayables[0];
}

void SetUpBillsPayable(ReportCriteria& c) {
    c.fraUpto.visible = c.panaccount.visible = true;
    c.lblAccount.text = "Account";
    c.lblUse.visible = c.cmbUse.visible = true;
    c.cmbUse.list.Clear();
    for (const char* t : {"Due Date", "Invoice Date"}) c.cmbUse.list.entries.push_back({t, 0});
    c.Choose(c.cmbUse, 0);
    c.lblAmount.visible = c.cmbLOper.visible = c.txtAmount.visible = true;
    c.Choose(c.cmbLOper, 5);
}

bool RunBillsPayable(ReportCriteria& c, const Payables& p) {
    const BillsSelection s = BillsPayableSelection(c, p.no);
    AccountsRun run;
    run.file = std::string(p.file);
    run.tables = p.tables;
    run.selection = s.selection;
    run.formulas = StandardFormulas(c, p.title, s.criteria, 0, 1, 2, 3, "header");
    if (!p.onAccount.empty()) run.formulas.push_back({"ShowOnAccount", 4, std::string(p.onAccount)});
    if (p.no == 273) run.subreports = OpenOnAccountSubreports;
    {
        const ZRGBL& g = c.Context();
        PartiesNoteCriteria n;
        n.payables = true;
        n.linesApart = p.no == 273;
        n.yearCode = g.gYearCode;
        n.upto = c.txtUptoDate.value.value_or(g.gFYTo);
        n.dueBasis = c.cmbUse.list.selected != 1;
        n.account = std::string(TrimBlanks(c.txtaccount.text));
        const std::string op = c.cmbLOper.Text().empty() ? "<>" : c.cmbLOper.Text();
        n.billsOnly = op != "<>" || Val(c.txtAmount.text) != 0;
        AddLedgerNote(run.formulas, PartiesLedgerNote(CompanyDbOf(g), n));
    }
    return OutputAccountsRun(c, run);
}

}  // namespace

BillsSelection BillsPayableSelection(const ReportCriteria& c, int reportNo) {
    const Payables& p = PayablesOf(reportNo);
    std::string upto;
    c.FindUptoDate(upto);
    const bool dueBasis = c.cmbUse.list.selected != 1;
    BillsSelection out;
    out.title = FormulaString(p.title);
    std::string& sel = out.selection;
    sel = p.overView ? "{AccPybl.AccountType} <> 4" : "{CategoryMaster.AccountType} <> 4";
    if (dueBasis)
        sel += " AND {@DueDate} <= " + FormulaDateText(upto);
    else
        sel += (p.overView ? " AND {AccPybl.InvoiceDate} <= " : " AND {PurchaseHeader.InvoiceDate} <= ") +
               FormulaDateText(upto);
    std::string& crit = out.criteria;
    // Every layout heads its date as the company writes dates, as the
    // receivables do, never in the selection's "yyyy,MM,dd".
    crit = std::string(dueBasis ? "Date Basis: Due Date upto " : "Date Basis: Invoice Date upto ") + ShownDate(upto) +
           "; ";
    const std::string code(TrimBlanks(c.txtaccount.text));
    if (!code.empty()) {
        sel += (p.overView ? " AND {AccPybl.accountcode}=" : " AND {accountmaster.accountcode}=") + FormulaString(code);
        crit += "Account: " + c.txtaccountname.text + "; ";
    }
    const std::string op = c.cmbLOper.Text().empty() ? "<>" : c.cmbLOper.Text();
    const std::string amount = BareNumber(c.txtAmount.text);
    sel += " AND {@pendingamount} " + op + " " + amount;
    crit += "Balance Amt " + op + " " + amount + ";";
    return out;
}

void RegisterBillsPayable(ReportSteps& steps) {
    for (const Payables& p : kPayables)
        steps.Register(p.no, {std::string(p.caption), SetUpBillsPayable,
                              [&p](ReportCriteria& c) { return RunBillsPayable(c, p); }});
}

}  // namespace veltrano
