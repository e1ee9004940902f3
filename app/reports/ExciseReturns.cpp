// The excise returns: the gate pass details of goods received for one
// inward document, one item class (and the classes below it) or all (206),
// the statement of revenue tariff-wise or godown-wise (207), both over a
// range of months, and Form 2 over a From/To range with the company's
// excise particulars (210).
#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {
namespace {

void SetUpGatepassDetails(ReportCriteria& c) {
    ChooseLastMonth(c);
    c.panaccount.visible = true;
    c.lblAccount.text = "I/w No.";
    c.mCodeCaption = "Inward No.";
    c.lblwidth.text = "8in x 6in";
    c.lblcmb.text = "Classification";
    c.lblcmb.visible = c.cmbTaxCode.visible = true;
    FillItemClasses(c.Context(), c.cmbTaxCode.list, false, true);
}

bool RunGatepassDetails(ReportCriteria& c) {
    std::string from, to;
    c.GetMonthRange(from, to);
    AccountsRun run;
    run.file = "GatePassDtls.rpt";
    run.tables = 6;
    run.selection = GatepassSelection(TrimBlanks(c.txtaccount.text), c.cmbTaxCode.list.selected > 0 ? c.cmbTaxCode.Text() : "");
    run.formulas = RangeFormulas(c, from, to);
    return OutputAccountsRun(c, run);
}

void SetUpRevenueStatement(ReportCriteria& c) {
    ChooseLastMonth(c);
    SetWidth(c, false);
    c.lblcmb.text = "Report Type";
    c.lblcmb.visible = c.cmbTaxCode.visible = true;
    c.cmbTaxCode.list.Clear();
    for (const char* e : {"Tariff-wise", "Godown-wise Tariff-wise"}) c.cmbTaxCode.list.entries.push_back({e, 0});
    c.Choose(c.cmbTaxCode, 0);
}

bool RunRevenueStatement(ReportCriteria& c) {
    std::string from, to;
    c.GetMonthRange(from, to);
    AccountsRun run;
    run.file = "RevenueStmt.rpt";
    run.tables = 7;
    run.formulas = StandardFormulas(c, "Statement of Revenue", "From " + ShownDate(from) + " To " + ShownDate(to), 1, 0,
                                    2, 5, "header");
    run.formulas.push_back({"FromDate", 3, FormulaDateText(from)});
    run.formulas.push_back({"ToDate", 4, FormulaDateText(to)});
    run.formulas.push_back({"IsGodownwise", 6, FormulaBoolean(c.cmbTaxCode.list.selected == 1)});
    return OutputAccountsRun(c, run);
}

void SetUpExciseForm2(ReportCriteria& c) {
    FromToOnly(c);
    SetWidth(c, true);
}

bool RunExciseForm2(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    AccountsRun run;
    run.file = "ExForm2.rpt";
    run.tables = 13;
    run.companyParticulars = true;
    run.formulas = RangeFormulas(c, from, to);
    // The form opens with what the register held on its first day and ends
    // with what it held once its last day was over.
    const std::string opening = FormulaDateText(from), closing = FormulaDateText(to) + " + 1";
    run.subreports = [opening, closing](ReportRequest& r) {
        auto& bf = r.OpenSubreport("BroughtForward").formulaFields;
        bf["AsOn"] = opening;
        bf["Caption"] = "'Brought forward'";
        bf["DutyCaption"] = "'Duty brought forward'";
        bf["ListEntries"] = "True";
        auto& cb = r.OpenSubreport("ClosingBalance").formulaFields;
        cb["AsOn"] = closing;
        cb["Caption"] = "'Closing balance'";
        cb["DutyCaption"] = "'Duty of the closing balance'";
        cb["ListEntries"] = "False";
    };
    return OutputAccountsRun(c, run);
}

}  // namespace

std::string GatepassSelection(std::string_view inwardNo, std::string_view classEntry) {
    if (!inwardNo.empty()) return "{Stock.DocNo} = " + FormulaString(inwardNo);
    const size_t mark = classEntry.find("~!~");
    if (mark == std::string_view::npos) return {};
    // The chosen class and every class below it: their tree ids start with its own.
    return "{ItemMasterClass.TreeID} Like " + FormulaString(std::string(classEntry.substr(mark + 3)) + "*");
}

void RegisterExciseReturns(ReportSteps& steps) {
    steps.Register(206, {"Gatepass Details - Report", SetUpGatepassDetails, RunGatepassDetails});
    steps.Register(207, {"Statement of Revenue - Report", SetUpRevenueStatement, RunRevenueStatement});
    steps.Register(210, {"Form 2 - Report", SetUpExciseForm2, RunExciseForm2});
}

}  // namespace veltrano
