/*
 * Joins the report families into one registration and holds the helpers their steps share. A
 * set-up step fills its combos through ShowAccountCombo or ShowList; a run step then builds its
 * selection with CodeClause and its heading with RangeLiteral, numbers the formulas through
 * TradingFormulas and hands everything to OutputTradingRun. Nothing is kept between calls except
 * the list of report numbers.
 */
#include "app/reports/TradingReports.h"

#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {

void RegisterTradingReports(ReportSteps& steps) {
    RegisterTradingBooks(steps);
    RegisterOrderStatus(steps);
    RegisterManagementSummaries(steps);
    RegisterItemRegisters(steps);
    RegisterPendingDocuments(steps);
    RegisterStockMovement(steps);
}

// Registers the families once into a scratch ReportSteps and reads the numbers back, so a newly
// registered report appears here without a second list to maintain. The static makes later calls
// return the same vector.
const std::vector<int>& TradingReportNumbers() {
    static const std::vector<int> numbers = [] {
        ReportSteps steps;
        RegisterTradingReports(steps);
        std::vector<int> out;
        for (const auto& [no, step] : steps.All()) out.push_back(no);
        return out;
    }();
    return numbers;
}

// The quotes are put on by hand and nothing is doubled, so neither word may contain a quote.
std::string RangeLiteral(std::string_view from, std::string_view to, std::string_view fromWord,
                         std::string_view toWord) {
    return "'" + std::string(fromWord) + ShownDate(from) + std::string(toWord) + ShownDate(to) + "'";
}

Date AsOnDay(const ReportCriteria& c) {
    // Both tests matter: a date left in a hidden box must not decide the day.
    if (c.fraUpto.visible && c.txtUptoDate.value) return c.txtUptoDate.value->DateOnly();
    return DocNoScheme::DefaultReportDate(c.Context(), c.Today());
}

std::string AsOnText(const ReportCriteria& c) { return "As on " + FormatDate(AsOnDay(c), "dd/MM/yyyy"); }

FormulaSlot AsOnDateFormula(const ReportCriteria& c, int slot) {
    return {"AsOnDate", slot, FormulaDateText(FormatDate(AsOnDay(c), "yyyy,MM,dd"))};
}

std::string CodeClause(std::string_view head, std::string_view value) {
    return std::string(head) + FormulaString(value);
}

// Lets FormulaString do the doubling, then cuts one character from each end: St. John's becomes
// 'St. John''s' and comes back as St. John''s.
std::string LiteralInside(std::string_view text) {
    const std::string quoted = FormulaString(text);
    return quoted.substr(1, quoted.size() - 2);
}

// An empty combo counts as all, so RunBook adds no account clause for it.
bool AllAccounts(const CritList& combo) {
    const std::string text = combo.Text();
    return text.empty() || text == "[All]";
}

void ShowAccountCombo(ReportCriteria& c, std::string_view label, bool purchases) {
    c.lblCmb2.text = std::string(label);
    c.lblCmb2.visible = true;
    if (purchases) FillPurchaseAccounts(c.Context(), c.cmbOpt2.list);
    else FillSalesAccounts(c.Context(), c.cmbOpt2.list);
    c.cmbOpt2.list.entries.push_back({"[All]", 0});
    // "[All]" was added last, so its index is the size less one: after three accounts, 3.
    c.Choose(c.cmbOpt2, static_cast<int>(c.cmbOpt2.list.entries.size()) - 1);
    c.cmbOpt2.visible = true;
}

void ShowList(ReportCriteria& c, CritList& list, std::initializer_list<const char*> entries, int chosen) {
    // Cleared first so that a repeated set-up does not double the entries; Choose waits until they
    // exist.
    list.list.Clear();
    for (const char* e : entries) list.list.entries.push_back({e, 0});
    c.Choose(list, chosen);
    list.visible = true;
}

std::vector<FormulaSlot> TradingFormulas(const ReportCriteria& c, std::string_view title,
                                         std::vector<std::pair<std::string, std::string>> own) {
    std::vector<FormulaSlot> out{{"title", 0, FormulaString(title)},
                                 {"header", 1, HeaderValue(c.Context())},
                                 {"printdate", 2, PrintDateValue(c)}};
    // Slots follow the order of `own`, so reordering a caller's pairs renumbers them: SelectDate,
    // criteria, IsSummary take 3, 4 and 5.
    int slot = 3;
    for (auto& [name, value] : own) out.push_back({std::move(name), slot++, std::move(value)});
    return out;
}

bool OutputTradingRun(ReportCriteria& c, std::string_view file, int tables, std::string selection,
                      std::vector<FormulaSlot> formulas) {
    AccountsRun run;
    run.file = std::string(file);
    run.tables = tables;
    run.selection = std::move(selection);
    run.formulas = std::move(formulas);
    return OutputAccountsRun(c, run);
}

}  // namespace veltrano
