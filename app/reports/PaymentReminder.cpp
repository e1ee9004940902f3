// The payment reminder letters (123): one letter per party for the sales
// bills still open above an amount and due (or dated) by the upto date, with
// the party's on-account entries, notes and advances beside them. The party
// filter reads the account's map, so choosing a head account reaches the
// bills of every account mapped to it; an account with a blank map stands
// for itself (the file reads its own code then).
#include "app/core/ZRGBL.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

void SetUpPaymentReminder(ReportCriteria& c) {
    c.fraUpto.visible = c.panaccount.visible = true;
    c.lblAccount.text = c.mCodeCaption = "Account";
    c.lblAmount.visible = c.txtAmount.visible = true;
    c.lblUse.visible = c.cmbUse.visible = true;
    c.cmbUse.list.Clear();
    for (const char* t : {"Due Date", "Invoice Date"}) c.cmbUse.list.entries.push_back({t, 0});
    c.Choose(c.cmbUse, 0);
    c.chkOnAccount.caption = "Show Other Debits";
    c.chkOnAccount.visible = true;
    c.chkShowAgeing.caption = "Computer Generated; W/o Signature";
    c.chkShowAgeing.visible = true;
    c.lblcmb.text = "Reminder";
    c.lblcmb.visible = c.cmbTaxCode.visible = true;
    c.cmbTaxCode.list.Clear();
    for (const char* t : {"Fresh", "Reminder 1", "Reminder 2"}) c.cmbTaxCode.list.entries.push_back({t, 0});
    c.Choose(c.cmbTaxCode, 0);
    // The kind-attention box takes the party type's place and label.
    c.lblUse1.text = "Kind Attn.";
    c.lblUse1.visible = c.txtKindAttn.visible = true;
    c.cmbPartyType.visible = false;
}

bool RunPaymentReminder(ReportCriteria& c) {
    std::string upto;
    c.FindUptoDate(upto);
    AccountsRun run;
    run.file = "pyremind.rpt";
    run.tables = 6;
    run.selection = PaymentReminderSelection(c.txtaccount.text, c.cmbUse.list.selected == 1, c.txtAmount.text);
    run.formulas = StandardFormulas(c, "", "", 0, 1, 2, -2, "header");
    run.formulas.front().value = "''";
    run.formulas.push_back({"UpToDate", 3, FormulaDateText(upto)});
    run.formulas.push_back({"Company", 4, FormulaString("FOR " + ToUpperAscii(c.Context().gCompanyName))});
    run.formulas.push_back({"ShowOtherDebits", 5, FormulaBoolean(c.chkOnAccount.checked)});
    run.formulas.push_back({"ReminderNo", 6, std::to_string(c.cmbTaxCode.list.selected < 0 ? 1 : c.cmbTaxCode.list.selected + 1)});
    run.formulas.push_back({"KindAttn", 7, FormulaString(c.txtKindAttn.text)});
    run.formulas.push_back({"CompGen", 8, FormulaBoolean(c.chkShowAgeing.checked)});
    run.subreports = OpenOnAccountSubreports;
    return OutputAccountsRun(c, run);
}

}  // namespace

std::string PaymentReminderSelection(std::string_view account, bool invoiceDateBasis, std::string_view amountText) {
    std::string sel = "{@pendingamount} > " + BareNumber(amountText);
    const std::string code(TrimBlanks(account));
    if (!code.empty()) sel += " and {accountmaster.accountmap} = " + FormulaString(code) + " ";
    sel += invoiceDateBasis ? " And ({InvoiceHeader.InvoiceDate}) <= {@UptoDate} "
                            : " And ({InvoiceHeader.InvoiceDate} + {InvoiceHeader.Credit}) <= {@UptoDate} ";
    return sel;
}

void RegisterPaymentReminder(ReportSteps& steps) {
    steps.Register(123, {"Payment Reminder - Report", SetUpPaymentReminder, RunPaymentReminder});
}

}  // namespace veltrano
