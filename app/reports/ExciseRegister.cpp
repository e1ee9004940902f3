// The RG23D register of one godown over a range of months, for all tariff
// headings or one (205), and the pending excise stock with its duty as on a
// date, for all items or one (287). Both read the view RG23DRegister; the
// godown column is named as each kind's report files name it.
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

void SetUpRG23DRegister(ReportCriteria& c) {
    ChooseLastMonth(c);
    c.panaccount.visible = true;
    c.lblAccount.text = c.mCodeCaption = "Godown";
    SetWidth(c, true);
    c.lblcmb.text = "Tariff Classification";
    c.lblcmb.visible = c.cmbTaxCode.visible = true;
    FillExciseTariffHeadings(c.Context(), c.cmbTaxCode.list);
}

bool RunRG23DRegister(ReportCriteria& c) {
    std::string from, to;
    c.GetMonthRange(from, to);
    AccountsRun run;
    run.file = "RG23DRegister.rpt";
    run.tables = 11;
    // Without a chosen heading (none exists) the register runs for all.
    const int chosen = c.cmbTaxCode.list.selected;
    std::string classes;
    std::string tariff = "''";
    if (chosen > 0 && chosen < static_cast<int>(c.cmbTaxCode.list.entries.size())) {
        const ComboEntry& heading = c.cmbTaxCode.list.entries[static_cast<size_t>(chosen)];
        classes = c.GetTariffClassList(heading.itemData);
        if (classes.empty()) classes = "-1";
        tariff = FormulaString(heading.text);
    }
    run.selection = RG23DRegisterSelection(ServerKind(c), TrimBlanks(c.txtaccount.text), classes);
    run.formulas = RangeFormulas(c, from, to);
    run.formulas.push_back({"TariffCode", 4, tariff});
    return OutputAccountsRun(c, run);
}

void SetUpPendingExciseStock(ReportCriteria& c) {
    c.fraUpto.visible = c.panaccount.visible = true;
    c.lblUptoDate.visible = true;
    c.lblAccount.text = c.mCodeCaption = "Item";
}

bool RunPendingExciseStock(ReportCriteria& c) {
    std::string upto;
    c.FindUptoDate(upto);
    AccountsRun run;
    run.file = "BalExStockWithDuty.rpt";
    run.tables = 2;
    run.selection = PendingExciseStockSelection(upto, TrimBlanks(c.txtaccount.text));
    run.formulas = StandardFormulas(c, "Pending Modvat Stock & Duty", "As on " + ShownDate(upto), 0, 1, 2, 3);
    // The day the balances are drawn up to.
    run.formulas.push_back({"upto", 4, FormulaDateText(upto)});
    return OutputAccountsRun(c, run);
}

}  // namespace

void ChooseLastMonth(ReportCriteria& c) {
    c.framonth.visible = true;
    c.ChooseDateOption(3);
    c.txtForMonth.value = c.txtToMonth.value = DocNoScheme::DefaultReportMonth(c.Context(), c.Today());
}

std::string RG23DRegisterSelection(bool serverKind, std::string_view godown, std::string_view classes) {
    std::string sel = std::string(serverKind ? "{RG23DRegister.Consignee} = " : "{RG23DRegister.Stock.Consignee} = ") +
                      FormulaString(godown);
    if (!classes.empty()) sel += " AND {ItemMaster.ICNo} in [" + std::string(classes) + "] ";
    return sel;
}

std::string PendingExciseStockSelection(std::string_view upto, std::string_view item) {
    const std::string u = FormulaDateText(upto);
    const std::string narrow = item.empty() ? "" : " AND  {ItemMaster.ItemCode}= " + FormulaString(item);
    // One row of each entry received by the day: the undrawn entry's only
    // row, the last drawing by the day, or (all drawings later) the first,
    // whose balance is then the whole receipt.
    return " {RG23DRegister.InwardDate} <= " + u + " And (IsNull({RG23DRegister.DocDate}) Or ({RG23DRegister.DocDate} <= " +
           u + " And (IsNull({RG23DRegister.NextDocDate}) Or {RG23DRegister.NextDocDate} > " + u +
           ")) Or ({RG23DRegister.DocDate} > " + u + " And {RG23DRegister.EarlierDrawings} = 0))" + narrow;
}

void RegisterExciseRegister(ReportSteps& steps) {
    steps.Register(205, {"RG23D Register - Report", SetUpRG23DRegister, RunRG23DRegister});
    steps.Register(287, {"Pending Item Wise Excise Stock & Duty  - Report", SetUpPendingExciseStock,
                         RunPendingExciseStock});
}

}  // namespace veltrano
