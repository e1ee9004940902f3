// The journal book (104): the journal voucher lines of a period; and the
// bank pay-in slip (125): the cheques received on one bank account on one
// day under one clearing number, as handed to the bank.
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

void SetUpJournalBook(ReportCriteria& c) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    SetWidth(c, true);
}

bool RunJournalBook(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    AccountsRun run;
    run.file = "JOURBOOK.RPT";
    run.tables = 2;
    run.selection = "{journaldetail.voucherdate} >= " + FormulaDateText(from) +
                    " and  {journaldetail.voucherdate} <= " + FormulaDateText(to);
    run.formulas =
        StandardFormulas(c, "Journal Book", "From  " + ShownDate(from) + " To  " + ShownDate(to), 0, 1, 2, 3);
    return OutputAccountsRun(c, run);
}

void SetUpPayInSlip(ReportCriteria& c) {
    c.fradate.visible = true;
    c.optDateEnabled[0] = c.optDateEnabled[2] = false;
    c.ChooseDateOption(1);
    c.txtFromDate.enabled = c.txtToDate.enabled = false;
    c.lblcmb.text = "Clearing No";
    c.lblcmb.visible = c.cmbTaxCode.visible = true;
    c.panaccount.visible = true;
    c.ForDateChanged();
}

bool RunPayInSlip(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    AccountsRun run;
    run.file = "Payinslp.rpt";
    run.tables = 4;
    run.selection = PayInSlipSelection(c.txtaccount.text, from, to, c.cmbTaxCode.Text());
    run.formulas = StandardFormulas(c, "", "", 0, 1, 2, -2);
    // The viewer prints the date on the slip whatever the box says.
    if (!c.UsesControl()) run.formulas[2].value = "'Date : ' + ToText(PrintDate)";
    run.formulas.push_back({"For", 3, FormulaString(ToUpperAscii(c.Context().gCompanyName))});
    return OutputAccountsRun(c, run);
}

}  // namespace

std::string PayInSlipSelection(std::string_view account, std::string_view from,
                               std::string_view to, std::string_view clearingText) {
    // Booleans are written True on both engines; the engine reads -1 as True.
    return "{cashdetail.CrDr} = True AND {cashheader.accountcode}= " + FormulaString(account) +
           " AND Not IsNull({cashdetail.InstrumentNo}) AND {CashHeader.VoucherDate}>= " + FormulaDateText(from) +
           " and {CashHeader.VoucherDate}<= " + FormulaDateText(to) +
           " and {cashdetail.voucherno} = {CashHeader.VoucherNo} and {CashHeader.Year} = {cashdetail.Year} AND "
           "{cashheader.clearingno} = " +
           FormulaNumber(static_cast<double>(static_cast<long long>(Val(clearingText))));
}

void RegisterJournalAndPayIn(ReportSteps& steps) {
    steps.Register(104, {"Journal Book - Report", SetUpJournalBook, RunJournalBook});
    steps.Register(125, {"Pay-in-slip - Report", SetUpPayInSlip, RunPayInSlip});
}

}  // namespace veltrano
