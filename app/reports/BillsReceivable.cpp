// The bills receivable: the lists (127 and 268 over the invoice tables, 267
// over the view AccRcbl) and the ageing reports (274 summary and 269 detail
// over AccRcbl, 270 over the invoice tables). All six share one criteria
// block and one set-up; the runs share one selection builder whose pieces
// differ by report only in the table they name (kBills).
#include <array>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/LedgerNotes.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct Bills {
    int no;
    std::string_view caption, file;
    int tables;
    // The selection names AccRcbl rather than the invoice tables (the
    // files read the view under both names).
    bool overView;
    std::string_view amountOpen;   // the opening piece of the amount filter
    std::string_view isSummary;    // "True"/"False" for the ageing view's file, else empty
};

// Every layout reads the open items of the debtors' side, credits (a sales
// return, a receipt on account) among them: a "> 0" lower bound would leave
// those out of the total and set it apart from the ledger, so the lists and
// the older ageing open their amount filter as the ageing does.
constexpr std::string_view kAmountOpen = " AND {@pendingamount} ";

constexpr std::array kBills{
    Bills{127, "Bills Receivable - Report", "Bilsrcbl.rpt", 4, false, kAmountOpen, ""},
    Bills{267, "Bills Receivable On Account - Report", "AccRcbl.rpt", 1, true, "  AND {@pendingamount} ", ""},
    Bills{268, "Bills Receivable On Account (Old)- Report", "BilsrcblOnAcc.rpt", 4, false, kAmountOpen, ""},
    Bills{274, "Bills Receivable Ageing Summary - Report", "AccRcblAge.rpt", 1, true, "  AND {@pendingamount} ", "True"},
    Bills{269, "Bills Receivable Ageing - Report", "AccRcblAge.rpt", 1, true, " AND {@pendingamount} ", "False"},
    Bills{270, "Bills Receivable Ageing (Old) - Report", "BilsrcblAge.rpt", 4, false, kAmountOpen, ""},
};

bool IsBillsAgeing(int no) { return no == 269 || no == 270 || no == 274; }

const Bills& BillsOf(int no) {
    for (const Bills& b : kBills)
        if (b.no == no) return b;
    return kBills[0];
}

void SetEntries(CritList& list, std::initializer_list<std::string_view> texts) {
    list.list.Clear();
    for (std::string_view t : texts) list.list.entries.push_back({std::string(t), 0});
}

void SetUpBillsReceivable(ReportCriteria& c) {
    c.fraUpto.text = "Criteria";
    c.fraUpto.visible = true;
    c.lblcmb.visible = c.lstSelect.visible = true;
    FillAttributeList(c.Context(), c.lstSelect.list, "RG");
    c.lstSelect.marks.assign(c.lstSelect.list.entries.size(), false);
    c.panaccount.visible = c.txtUptoDate.enabled = true;
    c.lblUse.visible = c.cmbUse.visible = true;
    SetEntries(c.cmbUse, {"Due Date", "Invoice Date"});
    c.Choose(c.cmbUse, 0);
    c.cmbCrDaysPeriod.visible = c.txtCrDaysPeriod.visible = true;
    c.Choose(c.cmbCrDaysPeriod, 0);
    c.cmbUptoDateRange.visible = true;
    c.Choose(c.cmbUptoDateRange, 0);
    c.lblAmount.visible = true;
    c.lblAccount.text = "Party";
    c.cmbLOper.visible = true;
    c.Choose(c.cmbLOper, 5);
    c.txtAmount.visible = true;
    c.lblcmb.text = "Region";
    c.lblUse1.text = "Party Type";
    c.lblUse1.visible = true;
    SetEntries(c.cmbPartyType, {"Party", "Broker", "Sales Man", "Group"});
    c.Choose(c.cmbPartyType, 0);
    c.cmbPartyType.visible = true;
}

// The criteria as the ledger note reads them: the accounts the report
// speaks for, or that it lists only some bills of each.
PartiesNoteCriteria NoteCriteria(const ReportCriteria& c) {
    const ZRGBL& g = c.Context();
    PartiesNoteCriteria n;
    n.yearCode = g.gYearCode;
    n.upto = c.txtUptoDate.value.value_or(g.gFYTo);
    n.dueBasis = c.cmbUse.list.selected != 1;
    const int partyType = c.cmbPartyType.list.selected;
    const std::string code(TrimBlanks(c.txtaccount.text));
    if (!code.empty() && partyType == 3) n.group = static_cast<long long>(Val(code));
    else if (!code.empty() && partyType <= 0) n.account = code;
    const auto& entries = c.lstSelect.list.entries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (i < c.lstSelect.marks.size() && c.lstSelect.marks[i]) n.regions.push_back(entries[i].itemData);
    const std::string op = c.cmbLOper.Text().empty() ? "<>" : c.cmbLOper.Text();
    n.billsOnly = (!code.empty() && (partyType == 1 || partyType == 2)) || c.cmbUptoDateRange.list.selected > 0 ||
                  op != "<>" || Val(c.txtAmount.text) != 0;
    return n;
}

bool RunBills(ReportCriteria& c, const Bills& bills) {
    bool currentYearOnly = false;
    if (c.cmbUptoDateRange.list.selected == 1)
        currentYearOnly = Ask("Do you want select bills from current finanacial year only?", Buttons::YesNo,
                              Answer::Yes, Icon::Question) == Answer::Yes;
    const BillsSelection s = BillsReceivableSelection(c, bills.no, currentYearOnly);
    AccountsRun run;
    run.file = std::string(bills.file);
    run.tables = bills.tables;
    run.selection = s.selection;
    run.formulas.push_back({"title", 0, s.title});
    run.formulas.push_back({"header", 1, HeaderValue(c.Context()), "Header"});
    run.formulas.push_back({"printdate", 2, PrintDateValue(c)});
    run.formulas.push_back({"criteria", 3, FormulaString(s.criteria)});
    if (!bills.isSummary.empty()) run.formulas.push_back({"IsSummary", 4, std::string(bills.isSummary)});
    // The ageing bands count back from the upto date, which the selection
    // alone does not hand to the file; the outstanding lists need no bands.
    if (IsBillsAgeing(bills.no)) {
        std::string upto;
        c.FindUptoDate(upto);
        if (!upto.empty()) run.formulas.push_back({"UptoDate", 5, FormulaDateText(upto)});
    }
    if (bills.no == 268) run.subreports = OpenOnAccountSubreports;
    PartiesNoteCriteria note = NoteCriteria(c);
    note.linesApart = bills.no == 268;
    AddLedgerNote(run.formulas, PartiesLedgerNote(CompanyDbOf(c.Context()), note));
    return OutputAccountsRun(c, run);
}

}  // namespace

BillsSelection BillsReceivableSelection(const ReportCriteria& c, int reportNo, bool currentYearOnly) {
    const Bills& bills = BillsOf(reportNo);
    const std::string table = bills.overView ? "AccRcbl" : "InvoiceHeader";
    const int range = c.cmbUptoDateRange.list.selected;
    const bool dueBasis = c.cmbUse.list.selected != 1;
    BillsSelection out;
    const std::string unitText = c.cmbCrDaysPeriod.Text();
    if (range == 0) out.title = "'Bills Receivable'";
    else
        out.title = FormulaString((range == 1 ? "Bills Receivable over " : "Bills Receivable within ") +
                                  c.txtCrDaysPeriod.text + " " + unitText);

    std::string upto;
    c.FindUptoDate(upto);
    std::string& sel = out.selection;
    sel = (bills.overView ? "{AccRcbl.AccountType} <> " : "{CategoryMaster.AccountType} <> ") + std::string("4");
    const std::string invoiceDate = "{" + table + ".InvoiceDate}";
    std::string lower;
    if (range == 1 && currentYearOnly) lower = FormatDate(c.Context().gFYFrom, "yyyy,MM,dd");
    if (range == 2 && c.txtUptoDate.value) {
        const int period = c.PeriodCount().value_or(0);  // the run's checks refused any other text
        const std::string unit = ToLowerAscii(unitText.substr(0, 1));
        Date w = *c.txtUptoDate.value;
        if (unit == "m") w = w.AddMonths(-period);
        else if (unit == "d") w = w.AddDays(-period);
        lower = FormatDate(w, "yyyy,MM,dd");
    }
    const std::string upper = dueBasis ? "{@DueDate}" : invoiceDate;
    if (lower.empty())
        sel += " AND " + upper + " <= " + FormulaDateText(upto);
    else
        sel +=
            " AND " + invoiceDate + " >= " + FormulaDateText(lower) + " AND " + upper + " <= " + FormulaDateText(upto);

    std::string& crit = out.criteria;
    crit = std::string(dueBasis ? "Due Dt upto " : "Inv Dt upto ") + ShownDate(upto) + "; ";

    const std::string& code = c.txtaccount.text;
    if (!code.empty()) {
        const std::string& name = c.txtaccountname.text;
        switch (c.cmbPartyType.list.selected) {
            case 1:
                sel += " AND {" + table + ".BrokerCode}=" + FormulaString(code);
                crit += "Broker: " + name + "; ";
                break;
            case 2:
                sel += " AND {" + table + ".SalesManCode}=" + FormulaString(code);
                crit += "Sales Man: " + name + "; ";
                break;
            case 3:
                // A group is a number: the box's value, never its text.
                sel += (bills.overView ? " AND {AccRcbl.group}=" : " AND {customermaster.group}=") +
                       FormulaNumber(Val(code)) + " ";
                crit += "Group: " + name + "; ";
                break;
            default:
                sel += (bills.overView ? " AND {AccRcbl.accountcode}=" : " AND {accountmaster.accountcode}=") +
                       FormulaString(code);
                crit += "A/c: " + name + "; ";
                break;
        }
    }

    std::string regions;
    int chosen = 0;
    const auto& entries = c.lstSelect.list.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i >= c.lstSelect.marks.size() || !c.lstSelect.marks[i]) continue;
        ++chosen;
        regions += std::to_string(entries[i].itemData) + ",";
    }
    if (chosen == 1)
        for (size_t i = 0; i < entries.size(); ++i)
            if (i < c.lstSelect.marks.size() && c.lstSelect.marks[i]) crit += "Region: " + entries[i].text + "; ";
    if (!regions.empty()) {
        regions.pop_back();
        sel += (bills.overView ? " AND {AccRcbl.Region} IN [" : " AND {CustomerMaster.Region} IN [") + regions + "]";
        if (chosen > 1) crit += "Region: Multiple; ";
    }

    const std::string op = c.cmbLOper.Text().empty() ? "<>" : c.cmbLOper.Text();
    const std::string amount = BareNumber(c.txtAmount.text);
    sel += std::string(bills.amountOpen) + op + " " + amount;
    crit += "Balance Amt " + op + " " + amount + ";";
    return out;
}

void RegisterBillsReceivable(ReportSteps& steps) {
    for (const Bills& bills : kBills)
        steps.Register(bills.no, {std::string(bills.caption), SetUpBillsReceivable,
                                  [&bills](ReportCriteria& c) { return RunBills(c, bills); }});
}

}  // namespace veltrano
