// Sundry debtors (136) and creditors (137) whose sales (purchases) of a
// period come to more than an amount the clerk types, for all sales-tax
// types or one, and for the debtors one sales-tax head. The amount reaches
// the file as the bare number Above (read as Val reads the box) and inside
// the title as typed, within a literal.
#include <array>

#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

// One row per report. The index into titles is the same tax type number that picks the list entry
// and the clause in kTypeClauses.
struct Sundry {
    int no;
    std::string_view caption, file;
    int tables;
    bool debtors;
    std::array<std::string_view, 4> titles;
};

constexpr std::array kSundries{
    Sundry{136, "Sundry Debtors Over Certain Amount - Report", "salesabv.rpt", 5, true,
           {"Details of Sundry Debtors Over ", "Details of Sundry Debtors (Only CST) Over ",
            "Details of Sundry Debtors  (Only LST) Over ", "Details of Sundry Debtors  (Only VAT) Over "}},
    Sundry{137, "Sundry Creditors Over Certain Amount - Report", "purchabv.rpt", 4, false,
           {"Details of Sundry Creditors Over ", "Details of Sundry Creditors (Only CST) Over ",
            "Details of Sundry Creditors (Only LST) Over ", "Details of Sundry Creditors (Only VAT) Over "}},
};

// Indexed by list position: 0 all, 1 CST, 2 LST, 3 VAT. The order must match the entries
// SetUpSundryDebtorsOverAmount adds and the titles in kSundries, or a heading would name one type
// while the rows are of another. Each clause that is not empty ends in AND because more always
// follows it.
constexpr std::array<std::string_view, 4> kTypeClauses{"", "{SalesTaxMaster.CST} = -1 AND ",
                                                       "{SalesTaxMaster.CST} = 0 AND ", "{SalesTaxMaster.CST} = 1 AND "};

void SetUpSundryDebtorsOverAmount(ReportCriteria& c, const Sundry& s) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    SetWidth(c, false);
    c.lblcmb.text = "Sales Tax Type";
    c.lblcmb.visible = c.cmbTaxCode.visible = true;
    // The list is shared with other reports, so it is emptied first; otherwise their entries would
    // shift the positions the run reads as tax types.
    c.cmbTaxCode.list.Clear();
    for (const char* t : {"[ALL]", "CST", "LST", "VAT"}) c.cmbTaxCode.list.entries.push_back({t, 0});
    c.Choose(c.cmbTaxCode, 0);
    c.lblAmount.visible = c.txtAmount.visible = true;
    if (s.debtors) {
        c.panaccount.visible = true;
        c.lblAccount.text = "Tax Code";
        c.mCodeCaption = "Tax Code";
    }
}

bool RunSundryDebtorsOverAmount(ReportCriteria& c, const Sundry& s) {
    std::string from, to;
    c.GetDateRange(from, to);
    // No choice (a negative index) counts as all types, and the remainder keeps the index within
    // the four titles.
    const int type = c.cmbTaxCode.list.selected < 0 ? 0 : c.cmbTaxCode.list.selected % 4;
    const std::string code(TrimBlanks(c.txtaccount.text));
    AccountsRun run;
    run.file = std::string(s.file);
    run.tables = s.tables;
    // The selection carries no amount: it narrows by type, code and dates, and the limit goes to
    // the file only as Above.
    run.selection = SundryOverAmountSelection(s.no, type, s.debtors ? code : std::string(), from, to);
    std::string criteria = "From  " + ShownDate(from) + " To " + ShownDate(to);
    if (s.debtors && !code.empty()) criteria += "; Sales A/c: " + c.txtaccountname.text;
    run.formulas = StandardFormulas(c, std::string(s.titles[static_cast<size_t>(type)]) + c.txtAmount.text, criteria,
                                    0, 1, 2, 3);
    run.formulas.push_back({"Above", 4, BoxNumberText(c.txtAmount.text)});
    return OutputAccountsRun(c, run);
}

}  // namespace

// Any number but 136 builds the purchase side, where taxCode is ignored. For 136, type 1 and a
// code, the parts run: party and account type, CST = -1, SalesTaxID, then the dates, both ends
// included.
std::string SundryOverAmountSelection(int reportNo, int taxType, const std::string& taxCode, std::string_view from,
                                      std::string_view to) {
    const bool debtors = reportNo == 136;
    std::string sel = debtors ? "{invoiceheader.PartyCode}<>'SD0' AND {categorymaster.accounttype} = 3 And "
                              : "{purchaseheader.PartyCode}<>'SC0' AND {categorymaster.accounttype} = 3 And ";
    sel += kTypeClauses[static_cast<size_t>(taxType) % kTypeClauses.size()];
    if (debtors && !taxCode.empty()) sel += "{InvoiceHeader.SalesTaxID} = " + FormulaString(taxCode) + " AND ";
    const std::string date = debtors ? "{invoiceheader.invoicedate}" : "{purchaseheader.PNumberDate}";
    // The date range closes the text since it is the one part always present without a trailing
    // AND.
    return sel + date + " >= " + FormulaDateText(from) + " and " + date + " <= " + FormulaDateText(to);
}

void RegisterSundryOverAmount(ReportSteps& steps) {
    // The steps keep a reference to the row, which holds because kSundries lives as long as the
    // program; looping over copies would leave them dangling.
    for (const Sundry& s : kSundries)
        steps.Register(s.no, {std::string(s.caption), [&s](ReportCriteria& c) { SetUpSundryDebtorsOverAmount(c, s); },
                              [&s](ReportCriteria& c) { return RunSundryDebtorsOverAmount(c, s); }});
}

}  // namespace veltrano
