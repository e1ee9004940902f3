/*
 * Translates the choices of the ledger screen into a report request for the ledger, the trial
 * balance or the schedule. PrepareLedgerReport drives the rest: it resets the request, asks the
 * helpers for file, caption and criteria line, sets the numbered formulas, and ends with the
 * record selection and the session key. The mode decides nearly every branch, and the helpers read
 * it from the same LedgerOutput, so it must be set before the call. Nothing is run here.
 */
#include "app/ledger/LedgerReports.h"

#include "app/accounts/AccountReports.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

std::string Day(const Date& d) { return FormatDate(d, "dd/MM/yyyy"); }

// The closing balance of a schedule row, credit positive, as its own
// formula {@closingbal} gives it.
const char* const kDebitColumn = "if {@closingbal} < 0 then -1 * {@closingbal} else 0.00";
// Together with the debit column this splits one signed balance: -250 shows 250.00 under debit and
// 0.00 under credit, and 0 shows 0.00 in both.
const char* const kCreditColumn = "if {@closingbal} > 0 then {@closingbal} else 0.00";

}  // namespace

std::string LedgerReportFile(const LedgerOutput& output) {
    switch (output.mode) {
        case LedgerMode::TrialBalance: return "trialbal.rpt";
        case LedgerMode::Schedule: return "sch.rpt";
        case LedgerMode::Ledger: break;
    }
    // The order of the tests ranks the choices: with tFormat and narration both set the T format
    // is used, and narration counts only when the two before it are off.
    if (output.summary) return "LedgerSummary.rpt";
    if (output.tFormat) return "ledgerTFormat.rpt";
    return output.narration ? "ledger.rpt" : "led1.rpt";
}

std::string LedgerCaption(LedgerMode mode) {
    switch (mode) {
        case LedgerMode::TrialBalance: return "Trial Balance";
        case LedgerMode::Schedule: return "Schedule";
        case LedgerMode::Ledger: break;
    }
    return "Ledger";
}

std::string LedgerCriteria(const ZRGBL& g, const LedgerOutput& output) {
    // The schedule returns before the period is looked at, so its line names the year even when a
    // single day or a range was chosen.
    if (output.mode == LedgerMode::Schedule)
        return "Accounting Year " + FormatDate(g.gFYFrom, "yyyy") + "-" + FormatDate(g.gFYTo, "yy");
    const LedgerPeriod& p = output.period;
    switch (p.option) {
        case PeriodOption::All: return "From " + Day(g.gFYFrom) + " To " + Day(g.gFYTo);
        case PeriodOption::For:
            // A ledger for one day lists that day, hence For. The schedule has already returned,
            // so Upto is the trial balance's wording here.
            return (output.mode == LedgerMode::Ledger ? "For " : "Upto ") + Day(p.forDate);
        case PeriodOption::FromTo: break;
    }
    return "From " + Day(p.fromDate) + " To " + Day(p.toDate);
}

void PrepareLedgerReport(const ZRGBL& g, const LedgerOutput& output, ReportRequest& report) {
    // The reset comes first so that formulas and selections of an earlier use do not carry over;
    // the modes fill different slots, and 6 and 7 are set for the schedule alone.
    report.Reset();
    report.SetReportFolder(g.gReportPath);
    report.SetReportFileName(LedgerReportFile(output));
    const bool ledger = output.mode == LedgerMode::Ledger;
    const std::string title = output.mode == LedgerMode::Schedule ? output.title : LedgerCaption(output.mode);
    report.SetFormula(0, FormulaAssignment("title", Value(title)));
    report.SetWindowTitle(output.mode == LedgerMode::Schedule ? "Account Balances" : LedgerCaption(output.mode));
    // Slot 5 has two uses: this one in ledger mode and closingbal1 in schedule mode. The modes
    // exclude each other, so neither overwrites the other.
    if (ledger) report.SetFormula(5, "EachLedgerOnNewPage=" + FormulaBoolean(output.eachOnNewPage));
    BindReportControl(g, ledger ? 3 : 2, report);
    if (g.gCompanyDb) report.BindConnection(*g.gCompanyDb);

    report.SetFormula(1, FormulaAssignment("header", Value(g.gCompanyNameSpaced)));
    // Unticked, the formula is set empty rather than left as the definition
    // has it, so no stale text prints.
    report.SetFormula(2, output.printDate ? "printdate='Date : ' + ToText(PrintDate)" : "printdate=''");
    report.SetFormula(3, output.printPage ? "printpage='Page : ' + ToText(PageNumber,0)" : "printpage=''");
    report.SetFormula(4, FormulaAssignment("criteria", Value(LedgerCriteria(g, output))));
    if (output.mode == LedgerMode::Schedule) {
        // The side works twice: the group selection drops accounts with a balance on the other
        // side, and the column of that side is fixed at 0.00. Both leaves the two column formulas
        // live, so each account shows its amount in one of them.
        switch (output.side) {
            case ScheduleSide::CreditOnly:
                report.SetGroupSelectionFormula("{@closingbal} > 0");
                report.SetFormula(5, "closingbal1=0.00");
                report.SetFormula(6, std::string("closingbal2=") + kCreditColumn);
                break;
            case ScheduleSide::DebitOnly:
                report.SetGroupSelectionFormula("{@closingbal} < 0");
                report.SetFormula(5, std::string("closingbal1=") + kDebitColumn);
                report.SetFormula(6, "closingbal2=0.00");
                break;
            case ScheduleSide::Both:
                report.SetGroupSelectionFormula("");
                report.SetFormula(5, std::string("closingbal1=") + kDebitColumn);
                report.SetFormula(6, std::string("closingbal2=") + kCreditColumn);
                break;
        }
        report.SetFormula(7, FormulaAssignment("Schedule", Value(output.schedule)));
    }

    const std::string yes = FormulaBoolean(true);
    switch (output.mode) {
        case LedgerMode::Ledger:
            // Joins the session's opening balances to account and postings, and drops a row only
            // when opening balance and amount are both 0. An account with an opening balance but a
            // zero amount still prints.
            report.SetSelectionFormula(
                "{ledgerOB.accountno} = {accountmaster.accountcode} and {ledgerOB.accountno} = {ledger.accountno} "
                "And Not ({ledgerOB.openingbal}=0 And {ledger.amount} =0) ");
            break;
        case LedgerMode::TrialBalance:
            // Tests the three figures one by one, not their sum. An account with no opening
            // balance and turnover of 500 on each side stays on the trial balance, although it
            // closes at 0.
            report.SetSelectionFormula("{accountmaster.TrialBalance} = " + yes +
                                       " and not ({accountmaster.TBOpeningBal} = 0 and {accountmaster.turnoverdr} = 0"
                                       " and {accountmaster.turnovercr} = 0) ");
            break;
        case LedgerMode::Schedule:
            // Here the closing balance itself is tested, credit positive, so accounts that close
            // at 0 drop out. A debit opening of 1000 with turnover of 200 debit and 1200 credit
            // gives -1000 - 200 + 1200 = 0 and is left out.
            report.SetSelectionFormula("{accountmaster.TrialBalance} = " + yes + " And Not (IIF({accountmaster.TBOBCrDr}=" +
                                       yes +
                                       ",{accountmaster.TBOpeningBal},-1*{accountmaster.TBOpeningBal}) + "
                                       "(-1*{accountmaster.turnoverdr}) + {accountmaster.turnovercr} = 0) ");
            break;
    }
    report.SetStoredProcParam(0, Value(output.sessionKey));
}

}  // namespace veltrano
