// The on-account receipts (229) and payments (230) of one party or all, as
// they stand on the day the heading names: each reads its own view
// (RcptOnAcc, PymtOnAcc) up to that day; both list the company year's own
// vouchers alone.
#include <array>

#include "app/core/ZRGBL.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/TradingReports.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct OnAccount {
    int no;
    std::string_view caption, view, title;
    bool namesParty;  // the payments name the party in the criteria
};

constexpr std::array kOnAccount{
    OnAccount{229, "On Account Receipts - Report", "RcptOnAcc", "On Account Receipts", false},
    OnAccount{230, "On Account Payments - Report", "PymtOnAcc", "On Account Payments", true},
};

void SetUpOnAccount(ReportCriteria& c) {
    c.panaccount.visible = true;
    c.lblAccount.text = c.mCodeCaption = "Party";
    SetWidth(c, false);
}

bool RunOnAccount(ReportCriteria& c, const OnAccount& o) {
    const std::string code(TrimBlanks(c.txtaccount.text));
    AccountsRun run;
    run.file = std::string(o.view) + ".rpt";
    run.tables = 1;
    // The bank vouchers an earlier year's bank reconciliation transfer
    // carries in, still uncleared, keep that year's code: entries of that
    // year, not of this one.
    const std::string view(o.view);
    run.selection = "{" + view + ".Year} = " + std::to_string(c.Context().gYearCode);
    if (!code.empty()) run.selection += " and {" + view + ".AccountNo} = " + FormulaString(code);
    // The entries up to the day the heading names.
    run.selection += " and {" + view + ".VoucherDate} <= {@AsOnDate}";
    std::string criteria = AsOnText(c);
    if (o.namesParty && !code.empty()) criteria += "; Party: " + c.txtaccountname.text;
    run.formulas = StandardFormulas(c, o.title, criteria, 0, 1, 2, 3, "header");
    run.formulas.push_back(AsOnDateFormula(c, 4));
    return OutputAccountsRun(c, run);
}

}  // namespace

void RegisterOnAccountEntries(ReportSteps& steps) {
    for (const OnAccount& o : kOnAccount)
        steps.Register(o.no, {std::string(o.caption), SetUpOnAccount,
                              [&o](ReportCriteria& c) { return RunOnAccount(c, o); }});
}

}  // namespace veltrano
