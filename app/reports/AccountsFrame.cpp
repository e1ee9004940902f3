/*
 * Turns criteria values into formula text and writes a finished run to one of the two report
 * faces. The small helpers produce literals, dates and numbers, StandardFormulas and RangeFormulas
 * gather them into slots, and OutputAccountsRun applies the slots, parameters and selections. Text
 * helpers differ in what they expect: some take raw text and quote it, others extend a literal
 * that is already quoted.
 */
#include "app/reports/AccountsFrame.h"

#include "app/core/ZRGBL.h"
#include "app/reports/ReportCriteria.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

std::string HeaderValue(const ZRGBL& g) { return FormulaString(g.gCompanyNameSpaced); }

// An unchecked box still yields a formula, the empty literal, so the slot is written rather than
// skipped.
std::string PrintDateValue(const ReportCriteria& c) {
    return c.chkprintdate.checked ? "'Date : ' + ToText(PrintDate)" : "''";
}

// Only the length is checked: "2007,4,1" has eight characters and comes back unchanged.
std::string ShownDate(std::string_view formulaDate) {
    // "2007,04,01" -> "01/04/2007"
    if (formulaDate.size() != 10) return std::string(formulaDate);
    return std::string(formulaDate.substr(8, 2)) + "/" + std::string(formulaDate.substr(5, 2)) + "/" +
           std::string(formulaDate.substr(0, 4));
}

// An open company connection decides; the kind held in the globals counts only when there is none.
bool ServerKind(const ReportCriteria& c) {
    const ZRGBL& g = c.Context();
    return g.gCompanyDb ? g.gCompanyDb->Kind() == DbKind::Server : g.IsServerKind();
}

// The cut comes before the trim, so the code behind the padding never gets into the name; an entry
// shorter than 50 is taken whole.
std::string AccountEntryName(std::string_view entry) { return std::string(TrimBlanks(entry.substr(0, 50))); }

// Expects a literal that is already closed: its last quote is dropped, the phrase added as it
// stands and the quote put back. Quotes inside the phrase must be doubled beforehand.
void AppendCriteriaPhrase(std::string& literal, std::string_view phrase) {
    if (!literal.empty() && literal.back() == '\'') literal.pop_back();
    literal += phrase;
    literal += '\'';
}

void AppendCriteria(std::string& literal, std::string_view label, std::string_view name) {
    // FormulaString doubles the inner quotes and adds outer ones, which are then stripped because
    // the phrase lands inside an open literal. With label "Party", 'From X' and Traders' Co.
    // become 'From X; Party: Traders'' Co.'.
    const std::string quoted = FormulaString(name);
    AppendCriteriaPhrase(literal, "; " + std::string(label) + ": " + quoted.substr(1, quoted.size() - 2));
}

std::string BareNumber(std::string_view boxText) { return FormulaNumber(Val(boxText)); }

std::string BoxNumberText(std::string_view boxText) {
    const std::string_view text = TrimBlanks(boxText);
    if (PlainNumber(text)) return std::string(text);
    return BareNumber(boxText);
}

// Takes title and criteria as raw text and quotes them here, so a caller must not pass a finished
// literal. A slot of -1 is still added, for the viewer face, while -2 drops the formula from both.
std::vector<FormulaSlot> StandardFormulas(const ReportCriteria& c, std::string_view title, std::string criteria,
                                          int titleSlot, int headerSlot, int printdateSlot, int criteriaSlot,
                                          std::string viewerHeader) {
    std::vector<FormulaSlot> out;
    if (titleSlot != -2) out.push_back({"title", titleSlot, FormulaString(title)});
    if (headerSlot != -2) out.push_back({"header", headerSlot, HeaderValue(c.Context()), std::move(viewerHeader)});
    if (printdateSlot != -2) out.push_back({"printdate", printdateSlot, PrintDateValue(c)});
    if (criteriaSlot != -2) out.push_back({"criteria", criteriaSlot, FormulaString(criteria)});
    return out;
}

std::vector<FormulaSlot> RangeFormulas(const ReportCriteria& c, const std::string& from, const std::string& to) {
    // Title and criteria are left out by their -2 slots, so the empty texts passed for them reach
    // no report.
    std::vector<FormulaSlot> out = StandardFormulas(c, "", "", -2, 0, 1, -2, "header");
    out.push_back({"FromDate", 2, FormulaDateText(from)});
    out.push_back({"ToDate", 3, FormulaDateText(to)});
    return out;
}

// The two branches apply the same parts of a run, so a new member of AccountsRun has to be handled
// in both. The result tells the caller whether the control is prepared and still to be run, or the
// viewer has already been shown.
bool OutputAccountsRun(ReportCriteria& c, const AccountsRun& run) {
    if (!c.UsesControl()) {
        ReportRequest object = c.OpenReportObject(run.file, run.tables);
        for (const FormulaSlot& f : run.formulas)
            object.SetFormulaField(f.viewerName.empty() ? f.name : f.viewerName, f.value);
        if (run.companyParticulars) c.ReadParametersVwr(object);
        for (size_t i = 0; i < run.params.size(); ++i) object.SetStoredProcParam(static_cast<int>(i), Value(run.params[i]));
        if (!run.selection.empty()) object.SetRecordSelectionFormula(run.selection);
        if (!run.groupSelection.empty()) object.SetGroupSelectionFormula(run.groupSelection);
        if (run.fromRows) object.SetRowsFormulas(run.fromRows);
        if (run.subreports) run.subreports(object);
        c.ShowInViewer(object);
        return false;
    }
    c.rptGeneral.SetReportFileName(run.file);
    // The control face takes name and value as one text: slot 1, "header" and 'ABC' give
    // "header='ABC'" at index 1, under the control name even where the viewer uses "Header".
    // Entries with a negative slot are passed over.
    for (const FormulaSlot& f : run.formulas)
        if (f.slot >= 0) c.rptGeneral.SetFormula(f.slot, f.name + "=" + f.controlGap + f.value);
    if (run.companyParticulars) c.ReadParameters();
    for (size_t i = 0; i < run.params.size(); ++i)
        c.rptGeneral.SetStoredProcParam(static_cast<int>(i), Value(run.params[i]));
    // An empty selection is not written at all, here as on the viewer face.
    if (!run.selection.empty()) c.rptGeneral.SetSelectionFormula(run.selection);
    if (!run.groupSelection.empty()) c.rptGeneral.SetGroupSelectionFormula(run.groupSelection);
    if (run.fromRows) c.rptGeneral.SetRowsFormulas(run.fromRows);
    c.BindControl(run.tables);
    // Follows BindControl because the callback expects a request that is already bound.
    if (run.subreports) run.subreports(c.rptGeneral);
    return true;
}

void OpenOnAccountSubreports(ReportRequest& request) {
    for (const char* name : {"OnAcEntries", "CrNote", "Advances"}) request.OpenSubreport(name);
}

void SetWidth(ReportCriteria& c, bool wide) { c.lblwidth.text = wide ? "132 Columns" : "80 Columns"; }

}  // namespace veltrano
