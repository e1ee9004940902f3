// What every accounts and statutory report run shares: the standard
// formulas (title, header, printdate, criteria), the formula table of a run
// (name, slot, value) written to whichever face of the report engine the
// clerk chose, the report file and its table count, the selection formula
// and the sub-reports. A family builds one AccountsRun from the criteria and
// hands it to OutputAccountsRun; it never touches rptGeneral or a report
// object itself, so both faces always receive the same formulas.
//
// Values from the criteria reach formulas only through FormulaString /
// FormulaNumber (platform/report/FormulaLiteral.h): a party "Traders' Co."
// arrives with its quote doubled and cannot end the literal early, and a
// typed amount is read with Val and written as a plain number.
// Read next: AccountsReports.h (the families), ReportCriteria.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/ReportRows.h"

namespace veltrano {

class ReportCriteria;
class ReportRequest;
class ReportSteps;
class ZRGBL;

struct FormulaSlot {
    std::string name;   // the control face's name
    int slot = -1;      // -1: the viewer face only
    std::string value;  // formula text
    std::string viewerName = {};  // when the viewer face names it otherwise ("Header")
    // Blanks the control face's entry holds after its "=" ("UpToDate= Date(..)").
    std::string controlGap = {};
};

struct AccountsRun {
    std::string file;
    int tables = 1;
    std::vector<FormulaSlot> formulas;
    std::string selection;
    // Called on the bound request of either face: sub-reports re-pointed.
    std::function<void(ReportRequest&)> subreports;
    // The company's particulars of ReadParameters (reports 122, 210, 238).
    bool companyParticulars = false;
    // Values for the definition's "?" (a work session key), in order.
    std::vector<std::string> params;
    // The group selection formula; empty leaves the file's own.
    std::string groupSelection;
    // Formulas the run works out from its own rows once they are read, on
    // either face (ReportRows.h).
    RowsFormulas fromRows;
};

// "'" + gCompanyNameSpaced + "'", as a literal.
std::string HeaderValue(const ZRGBL& g);
// "'Date : ' + ToText(PrintDate)" when the box is checked, else "''".
std::string PrintDateValue(const ReportCriteria& c);
// "YYYY,MM,DD" (GetDateRange) as "DD/MM/YYYY"; empty stays empty.
std::string ShownDate(std::string_view formulaDate);
// True on a server company database: the report files of that kind name the
// posting table txn/txn1 rather than transaction/transaction1.
bool ServerKind(const ReportCriteria& c);
// The number a box holds, read as Val reads it, as a bare formula number.
std::string BareNumber(std::string_view boxText);
// An amount box's text unquoted, as the box shows it ("0.00"), when it is
// wholly a number; anything else goes as BareNumber reads it, so no typed
// text ever becomes formula code.
std::string BoxNumberText(std::string_view boxText);

// The name of an account combo entry (title padded to 50, then the code):
// its first 50 characters, blanks trimmed. The code is AccountCodeOfEntry.
std::string AccountEntryName(std::string_view entry);
// A criteria literal ('From ...') grows by a phrase set before its closing
// quote: "; Salesperson-wise". The named form adds "; label: name" with the
// name's quotes doubled, so a screen value never ends the literal early.
void AppendCriteriaPhrase(std::string& literal, std::string_view phrase);
void AppendCriteria(std::string& literal, std::string_view label, std::string_view name);

// title, header (viewer "Header" unless `viewerHeader` says otherwise),
// printdate and criteria at the given slots; a slot of -2 leaves that one out.
std::vector<FormulaSlot> StandardFormulas(const ReportCriteria& c, std::string_view title, std::string criteria,
                                          int titleSlot, int headerSlot, int printdateSlot, int criteriaSlot,
                                          std::string viewerHeader = "Header");

// Re-points a party's on-account entries, notes and advances
// ("OnAcEntries", "CrNote", "Advances") on either face (123, 268, 273).
void OpenOnAccountSubreports(ReportRequest& request);

// header, printdate, FromDate and ToDate at slots 0 to 3, the dates as
// Date(from) and Date(to) (the excise returns and Annexure D).
std::vector<FormulaSlot> RangeFormulas(const ReportCriteria& c, const std::string& from, const std::string& to);

// Prepares rptGeneral (control face, true) or builds the report object and
// shows it (viewer face, false).
bool OutputAccountsRun(ReportCriteria& c, const AccountsRun& run);

// The set-up every family starts from: the caption comes from the table;
// `wide` sets "132 Columns".
void SetWidth(ReportCriteria& c, bool wide);

}  // namespace veltrano
