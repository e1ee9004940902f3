// The report criteria screen without its window: the report tree of one menu
// family, the criteria controls as plain state (visibility, enabled, texts,
// lists, dates, options), the dispatch to the steps of ReportSteps.h, the
// checks before a run, the two output faces of the report engine, the
// handlers that keep the criteria in step, and the helpers the report steps
// share (date texts, opening balance, tariff classes, list fillers, company
// header formulas, code lookups and the typed-code check).
//
// frmRptCrit.h shows this state as widgets and writes the user's edits back.
// Choosing a list entry in code goes through Choose(), which raises the same
// click handler as the user's choice, so a set-up step's first choice keeps
// the dependent controls in step.
//
// Outputs: "Control" runs rptGeneral, which the run step prepared, to the
// window, the printer or a file; "Viewer" is the designer object face: the
// run step hands a report object to ShowInViewer, which builds it and gives
// it to the one viewer window. A button outputs only what this run prepared:
// RunSelectedReport resets rptGeneral and the step says whether it prepared
// it, so a step that fails (or prepares nothing) never prints the previous
// report again.
// Read next: ReportSteps.h (how reports arrive), CriteriaLookup.h (the code
// kinds), frmRptCrit.h.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/ReportSteps.h"
#include "common/Date.h"
#include "common/Prompt.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

class ReportLayout;
class ZRGBL;
struct ExtLookupRequest;

// A frame, panel, label or text box: its caption or text.
struct CritBox {
    bool visible = true;
    bool enabled = true;
    std::string text;
};

// A combo or list box; `marks` are the chosen entries of a list that takes several.
struct CritList {
    bool visible = true;
    bool enabled = true;
    std::string caption;
    ComboList list;
    std::vector<bool> marks;
    std::string Text() const;
};

// A date or month picker; no value is an empty picker.
struct CritDate {
    std::optional<Date> value;
    bool enabled = true;
    // The clerk typed or picked it: it stays while he moves between the
    // screen's reports, where a date he left alone starts the next report
    // at its default.
    bool typed = false;
};

struct CritCheck {
    bool visible = true;
    bool checked = false;
    std::string caption;
};

// One node of the report tree, in the order added.
struct ReportTreeNode {
    std::string key;
    std::string parentKey;  // empty at the top level
    std::string text;
    int image = 0;
    std::string tag;  // the row's TreeID
};

// The questions of a character separated export, asked after its file.
inline constexpr const char* kSeparationTitle = "Character Separated";
inline constexpr const char* kSeparatorQuestion = "Character that separates the fields:";
inline constexpr const char* kQuoteQuestion = "Character that encloses a field holding the separator, the quote or a line break:";

// The export types of the file button, in list order.
inline constexpr std::array<std::string_view, 27> kExportTypes{
    "0 - Record", "1 - Tab separated", "2 - Text", "3 - DIF", "4 - CSV", "5 - Character Separated",
    "6 - Tab separated text", "7 - Seagate Crystal Reports (RPT)", "8 - Excel 2.1 XLS", "9 - Excel 3.0 XLS",
    "10 - Excel 4.0 XLS", "11 - Lotus 1-2-3 WK1", "12 - Lotus 1-2-3 WK3", "13 - Lotus 1-2-3 WKS",
    "14 - Quattro Pro 5.0 WB1 (16-bit only)", "15 - RTF", "16 - Word for DOS (16-bit only)", "17 - Word for Windows",
    "18 - WordPerfect (16-bit only)", "19 - Excel 5", "20 - HTML 3", "21 - HTML Internet Explorer",
    "22 - HTML Netscape", "23 - HTML Netscape", "24 - ODBC", "25 - Paginated Text", "26 - PDF"};

// Reports that show the group tree: through the control (27) and the viewer (26, without 109).
bool ShowsGroupTreeInControl(int reportNo);
bool ShowsGroupTreeInViewer(int reportNo);

// Window titles of the output: the caption less its last nine characters.
std::string OutputTitle(std::string_view caption);

// The registry key of the stored view of reports 202 and 203; empty for others.
std::string PendingViewKey(int reportNo);

class ReportCriteria {
public:
    // `steps` and `g` must outlive the screen.
    explicit ReportCriteria(ZRGBL& g, const ReportSteps& steps = ReportSteps::Program());

    ZRGBL& Context() const { return g_; }

    // The screen's own key for the rows a run writes into shared work tables
    // (ledger, final accounts): two screens never read each other's rows.
    const std::string& WorkSessionKey();
    // Keeps what a run built (its work rows) until the next run of the same
    // `name` replaces it or the screen closes; the holder's destructor removes
    // the rows, so a closed screen leaves none behind.
    void KeepUntilClose(const std::string& name, std::shared_ptr<void> holder);

    // --- the screen's state (names as the controls) ---
    std::string MainReportId;
    int mReportNo = 0;
    std::string mCodeCaption = "Account No.";
    std::string mProgramCode;
    std::string caption;     // the window caption the set-up gives
    std::string statusText;  // "Not available yet" for a later report (LaterReports)

    std::vector<ReportTreeNode> nodes;
    int selectedNode = -1;

    CritBox fradate{true, true, "Date"}, framonth{true, true, "Month"}, fraUpto, fraSelDtNo{true, true, "Select Date / No"};
    CritBox panaccount, panDocument;
    // optDate(0..6) as the options of the date, month and number frames; optNo.
    std::array<bool, 7> optDate{};
    std::array<bool, 7> optDateEnabled{true, true, true, true, true, true, true};
    bool optNo = false;
    CritDate txtFromDate, txtToDate, txtForDate, txtForMonth, txtFromMonth, txtToMonth, txtUptoDate;
    CritDate txtVoucherFromDate, txtVoucherToDate;
    CritList cmbTaxCode, cmbOpt2, cmbDateCriteria, cmbLOper, cmbCrDaysPeriod, cmbUptoDateRange, cmbPartyType, cmbUse,
        cmbDocType, lstSelect;
    CritList cmbRptViewFormat, cmbtofile;
    CritBox txtaccount, txtaccountname, txtAmount{true, true, "0.00"}, txtTitle, txtCrDaysPeriod{true, true, "6"},
        txtKindAttn, txtfromInvNo, txttoInvNo, txtStType{true, true, "Quotation.RPT"}, txtDBFileNumber;
    CritBox lblcmb{true, true, "Sub Category"}, lblCmb2{true, true, "Sub Category"}, lblAmount{true, true, "Amount >"},
        lblSelDateType{true, true, "Select Date"}, lblTitle{true, true, "Title"}, lblAccount{true, true, "A&ccount"},
        lblwidth{true, true, "80 Columns"}, lblUptoDate{true, true, "Upto Date"},
        lblsttype{true, true, "Stationary Typ&e :"}, lblUse{true, true, "Use"};
    // lblUse(1): names the party type box, or the kind-attention box that
    // stands in its place (payment reminders).
    CritBox lblUse1{true, true, "Party Type"};
    // The "..." button of the stationery box (the third of cmdLookupCode).
    CritBox cmdStationery;
    CritCheck chkDescReqd{true, false, "Desc Required"}, chkOldRpt{true, false, "Old Report"},
        chkColorScheme{true, false, "Colour Scheme"}, chkOnAccount{true, false, "Show On A/c"},
        chkShowAgeing{true, false, "Show Ageing"}, chkprintdate{true, false, "Print &Date"},
        chkprintpage{true, false, "Print Page No."};

    // The report control: prepared by a run step, run by the output buttons.
    ReportRequest rptGeneral;
    // The user's print right "P" on the report, as the window found it for
    // "&Printer" and "&File": the viewer offers Print and Export only with it.
    bool printAllowed = true;

    // --- the tree and the node click ---
    // Load: "Control", the tree, the company parameters, the default dates,
    // then the click of the start node.
    void Load();
    void LoadReportTree();
    // Selects the node of `key`; false when the tree has none.
    bool SelectNode(std::string_view key);
    // The click of the selected node (before the rights, which the window applies).
    void NodeClick();
    void ResetCriteriaDates();
    void SetCriteriaVisible(bool visible);
    void FillExportTypes();

    // --- choices made in code raise their click, as the user's would ---
    void Choose(CritList& list, int index);
    void ChooseDateOption(int index);  // 0 to 6
    void ChooseNumberOption();         // optNo
    // The user's click on a list (after `list.list.selected` changed).
    void ListClicked(CritList& list);

    // --- running ---
    bool UsesControl() const;
    // The checks before a run; the first that fails shows its message and
    // names the control to focus (`focusTarget`).
    bool ValidateCriteria();
    std::string focusTarget;
    void RunSelectedReport();
    // Runs rptGeneral to the destination (0 window, 1 printer, 2 file) when
    // this run prepared it; otherwise nothing is output (ok, `ran` false).
    ReportOutcome OutputControlReport(int destination);
    bool LastOutputRan() const { return ran_; }
    // The file of the next file output in one of our own formats (PDF among
    // them), in place of the export list's choice.
    void SetOutputFile(std::string path, ExportFormat format) {
        pendingFile_ = std::move(path);
        pendingFormat_ = format;
    }
    // The viewer face: builds the report object and hands it to the viewer.
    void ShowInViewer(ReportRequest& reportObject);
    // A report object of the report folder, bound to the company database.
    ReportRequest OpenReportObject(const std::string& fileName, int tableCount = 1) const;
    // Points rptGeneral's first `tableCount` tables at the company database.
    void BindControl(int tableCount);

    // The three output buttons; errors are shown with the information icon.
    void WindowButton();
    void PrinterButton();
    // `chooseFile` shows the file dialog (OutputFileRequest): nullopt when
    // cancelled. A type that cannot be written is refused with its message
    // before the dialog. A name chosen without an extension gets the chosen
    // type's. A character separated export then asks for its separator and quote
    // characters; a cancelled question ends the output silently. The run
    // itself goes through `whileRunning` when given (the window shows the
    // hourglass and its progress there, as for the other two buttons).
    void FileButton(const std::function<std::optional<std::string>()>& chooseFile,
                    const std::function<void(const std::function<void()>&)>& whileRunning = {});
    // The file dialog of the file button for the chosen export type.
    FileRequest OutputFileRequest() const;

    // Where the viewer face delivers: the report object, its layout (the
    // first page laid out, the rest for the viewer to lay out as it shows
    // it), the window title and whether the group tree shows. Without one,
    // the report is laid out whole and its document kept in viewerDocument.
    std::function<void(const ReportRequest&, std::shared_ptr<ReportLayout>, const std::string&, bool)> viewerSink;
    std::optional<ReportDocument> viewerDocument;

    // --- company header formulas of the statutory reports ---
    void ReadParameters();
    void ReadParametersVwr(ReportRequest& reportObject);

    // --- handlers of the criteria controls ---
    void AmountLostFocus();
    void ForDateChanged();
    void ForDateLostFocus();
    void CrDaysPeriodLostFocus();
    void InvNoClicked() { ChooseNumberOption(); }
    void VoucherDateClicked() { ChooseDateOption(6); }

    // --- helpers of the report steps ---
    void GetDateRange(std::string& from, std::string& to) const;
    void GetMonthRange(std::string& from, std::string& to) const;
    void FindUptoDate(std::string& upto) const;
    // The count of `txtCrDaysPeriod`: a whole number from 0 to 9999, blanks
    // around it aside; nullopt for any other text ("abc", "6x", "1.5").
    std::optional<int> PeriodCount() const;
    // Debit positive, rounded to paise; `dateText` "YYYY,MM,DD" or empty.
    double GetOpeningBalance(std::string_view accountCode, std::string_view dateText) const;
    std::string GetTariffClassList(long exciseId) const;
    void FillLoanSubCategories();
    void FillSalesTaxCodes();

    // --- the code box: lookup and typed-code check ---
    // Shows the lookup modally; its pick is in the context's gExtLookupResult.
    using LookupPicker = std::function<void(const ExtLookupRequest&)>;
    void CodeLookupClick(const LookupPicker& pick);
    // Insert (45) opens the lookup; other keys are left to the box.
    void AccountKeyDown(int keyCode, const LookupPicker& pick);
    void CheckTypedCode();

    // --- the range-bound documents (RangeBound.h) ---
    // A change of cmbDocType: the first layout of the type's stationery.
    void DocTypeClicked();
    // cmdLookupCode(index): 0 and 1 the number boxes, 2 the stationery.
    void DocLookupClick(int index, const LookupPicker& pick);

    // The working day's clock, for tests; by default the clock's day.
    void SetToday(Date today) { today_ = today; }
    Date Today() const;
    // The clock of printing times ("As on ..."), for tests; by default now.
    void SetClock(Date now) { clock_ = now; }
    Date Now() const { return clock_ ? *clock_ : Date::Now(); }

private:
    // The run step, then (with a destination) the control's output; errors shown.
    void RunAndOutput(std::optional<int> destination);
    void ApplyUptoDate();
    void UptoDateRangeClicked();
    void TaxCodeClicked();
    void CodeSubjectClicked(const CritList& list);
    void SetCodeSubject(std::string_view label, std::string_view word);

    ZRGBL& g_;
    const ReportSteps& steps_;
    std::string workSession_;
    std::map<std::string, std::shared_ptr<void>> kept_;
    bool prepared_ = false;
    bool ran_ = false;
    std::string pendingFile_;
    int pendingFileType_ = 2;
    std::optional<ExportFormat> pendingFormat_;
    ExportSeparation pendingSeparation_;
    std::optional<Date> today_;
    std::optional<Date> clock_;
};

}  // namespace veltrano
