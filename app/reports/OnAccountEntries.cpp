// The on-account receipts (229) and payments (230) of one party or all, as
// they stand when printed: each reads its own view (RcptOnAcc, PymtOnAcc)
// and carries the printing moment to the minute in its criteria.
#include <array>

#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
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
    if (!code.empty()) run.selection = "{" + std::string(o.view) + ".AccountNo} = " + FormulaString(code);
    std::string criteria = "As on " + FormatDate(c.Now(), "dd/MM/yyyy HH:mm");
    if (o.namesParty && !code.empty()) criteria += "; Party: " + c.txtaccountname.text;
    run.formulas = StandardFormulas(c, o.title, criteria, 0, 1, 2, 3, "header");
    return OutputAccountsRun(c, run);
}

}  // namespace

void RegisterOnAccountEntries(ReportSteps& steps) {
    for (const OnAccount& o : kOnAccount)
        steps.Register(o.no, {std::string(o.caption), SetUpOnAccount,
                              [&o](ReportCriteria& c) { return RunOnAccount(c, o); }});
}

}  // namespace veltrano
