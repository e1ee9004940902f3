// The loan accounts: loans payable (118, credit balances) and receivable
// (119, debit balances), for all loan sub-categories or one, and the loan
// confirmation letter (238) of one lender for a period. The letter reads
// the ledger work rows it builds under the screen's own session key, so two
// screens confirming two lenders at once each print their own lender, and
// the rows go when the screen closes.
#include <array>
#include <memory>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/Error.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct LoanList {
    int no;
    std::string_view caption, title, cramount;
};

constexpr std::array kLoanLists{
    LoanList{118, "Loans Payable - Report", "Loans Payable",
             "if {accountmaster.closingbal} >= 0 then Abs ({accountmaster.closingbal}) else 0"},
    LoanList{119, "Loans Receivable - Report", "Loans Receivable",
             "if {accountmaster.closingbal} < 0 then Abs ({accountmaster.closingbal}) else 0"},
};

void SetUpLoansPayable(ReportCriteria& c) {
    c.lblcmb.text = "Sub Category";
    c.lblcmb.visible = true;
    c.cmbTaxCode.visible = true;
    c.FillLoanSubCategories();
}

bool RunLoansPayable(ReportCriteria& c, const LoanList& list) {
    AccountsRun run;
    run.file = "loans.rpt";
    run.tables = 2;
    run.selection = "{@cramount} > 0 And {categorymaster.accounttype} = 1";
    const std::string chosen = c.cmbTaxCode.Text();
    if (chosen != "[All]") run.selection += " and {categorymaster.subcategorycode} = " + FormulaString(chosen.substr(0, 2));
    run.formulas = StandardFormulas(c, list.title, "", 0, 1, 2, -2, "header");
    run.formulas.push_back({"cramount", 3, std::string(list.cramount)});
    return OutputAccountsRun(c, run);
}

// Removes the screen's ledger rows when the next confirmation or the
// screen's close lets it go.
struct LedgerRows {
    const ZRGBL& g;
    std::string session;
    ~LedgerRows() {
        try {
            ClearLedgerTables(g, session);
        } catch (...) {
            // Left for the compaction's purge of work rows.
        }
    }
};

void SetUpLoanConfirmation(ReportCriteria& c) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    c.panaccount.visible = true;
    c.lblAccount.text = "Party";
    c.mCodeCaption = "Party";
    SetWidth(c, false);
}

bool RunLoanConfirmation(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    const auto day = [](const std::string& text) {
        auto d = ParseDate(text, "yyyy,MM,dd");
        if (!d) throw Error(kErrInvalidArgument, "Report", "The date " + text + " is not valid.");
        return *d;
    };
    const std::string& session = c.WorkSessionKey();
    // The previous confirmation's rows go before this one's are built.
    c.KeepUntilClose("ledger", nullptr);
    auto rows = std::make_shared<LedgerRows>(LedgerRows{c.Context(), session});
    c.KeepUntilClose("ledger", rows);
    LedgerBuild build;
    build.sessionKey = session;
    build.fromDate = day(from);
    build.toDate = day(to);
    build.consolidated = true;
    build.accountCode = c.txtaccount.text;  // empty: no account, an empty letter
    BuildLedgerTables(c.Context(), build, [&c](const std::string& text) { c.statusText = text; });

    AccountsRun run;
    run.file = "confirm.rpt";
    run.tables = 4;
    run.params = {session};
    run.companyParticulars = true;
    run.selection =
        "{ledgerOB.accountno} = {accountmaster.accountcode} and {ledgerOB.accountno} = {ledger.accountno} And Not "
        "({ledgerOB.openingbal}=0 And {ledger.amount} =0)";
    const std::string lead =
        "I/We give herebelow the details of loan account as per my/our books of accounts for the period ";
    run.formulas = StandardFormulas(c, "Confirmation of Loan", lead + "From " + ShownDate(from) + " To " + ShownDate(to),
                                    0, 1, 2, 3, "header");
    return OutputAccountsRun(c, run);
}

}  // namespace

void RegisterLoans(ReportSteps& steps) {
    for (const LoanList& list : kLoanLists)
        steps.Register(list.no, {std::string(list.caption), SetUpLoansPayable,
                                 [&list](ReportCriteria& c) { return RunLoansPayable(c, list); }});
    steps.Register(238, {"Loan Confirmation - Report", SetUpLoanConfirmation, RunLoanConfirmation});
}

}  // namespace veltrano
