// The book debt statement (133): the sales invoices of a period still
// pending, beside the hypothecation limit the clerk types; and the balance
// sheet (109), printed from final accounts built at run time under the
// screen's own session, so it shows the books as they stand when printed and
// never what another user's last refresh left behind.
#include <memory>

#include "app/core/ZRGBL.h"
#include "app/ledger/FinalAccounts.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/TradingReports.h"
#include "app/reports/ReportSteps.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

void SetUpBookDebtStatement(ReportCriteria& c) {
    c.fradate.visible = true;
    c.optDateEnabled[0] = c.optDateEnabled[2] = true;
    c.ChooseDateOption(0);
    c.txtFromDate.enabled = c.txtToDate.enabled = true;
    c.lblAmount.text = "Hyp. Limit";
    c.lblAmount.visible = c.txtAmount.visible = true;
}

bool RunBookDebtStatement(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    AccountsRun run;
    run.file = "BKDEBT.RPT";
    run.tables = 2;
    run.selection =
        "(({accountmaster.accountcode} <> 'CA0' AND {accountmaster.accountcode} <> 'SD0' ) and "
        "{InvoiceHeader.Invoicedate} >=" +
        FormulaDateText(from) + " and {InvoiceHeader.Invoicedate} <=" + FormulaDateText(to) +
        " and {@pendingamount}<> 0 )";
    run.formulas = StandardFormulas(c, "Book Debt Statement", "From  " + ShownDate(from) + " To " + ShownDate(to), 0,
                                    1, 2, 4);
    run.formulas.push_back({"HypLimit", 3, BareNumber(c.txtAmount.text)});
    return OutputAccountsRun(c, run);
}

void SetUpBalanceSheet(ReportCriteria& c) { SetWidth(c, false); }

bool RunBalanceSheet(ReportCriteria& c) {
    // The books on the day the heading names, not every posting as it
    // stands: a sheet printed "As on" a day inside the year leaves out what
    // was posted after it.
    auto finalAccounts = std::make_shared<FinalAccounts>(c.Context());
    finalAccounts->Refresh(FinalView::UptoDate, AsOnDay(c), [&c](const std::string& text) { c.statusText = text; });
    c.KeepUntilClose("final accounts", finalAccounts);

    AccountsRun run;
    run.file = "FinalAccounts.rpt";
    run.tables = 1;
    run.params = {finalAccounts->SessionKey()};
    run.formulas = StandardFormulas(c, "Final Account - Balance Sheet", AsOnText(c), 1, 0, 2, 3, "header");
    // The net result comes from the profit and loss account, which the
    // balance sheet's own rows do not hold.
    run.formulas.push_back({"NetProfit", 4, FormulaNumber(finalAccounts->netProfit)});
    run.formulas.push_back({"NetLoss", 5, FormulaNumber(finalAccounts->netLoss)});
    return OutputAccountsRun(c, run);
}

}  // namespace

void RegisterBookDebtAndBalanceSheet(ReportSteps& steps) {
    steps.Register(133, {"Book Debt Statement - Report", SetUpBookDebtStatement, RunBookDebtStatement});
    steps.Register(109, {"Balance Sheet - Report", SetUpBalanceSheet, RunBalanceSheet});
}

}  // namespace veltrano
