/*
 * Drives the report criteria screen, from the menu tree to the window, printer or file. Selecting
 * a node resets and hides the criteria, then lets the set-up step found for the report number show
 * and fill what it needs. A button validates the criteria and runs the report's run step. Only
 * when that step returns true is the shared control request, rptGeneral, left for output;
 * otherwise the step shows its own report or nothing. The order matters because each run resets
 * rptGeneral, so the choices for a file wait in the pending fields until after the step. Lookups
 * hand their result back through globals of g_, which are emptied before and after each pick.
 */
#include "app/reports/ReportCriteria.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>

#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "app/reports/CriteriaLookup.h"
#include "app/reports/RangeBound.h"
#include "app/core/DocNoScheme_Stationery.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MenuMap.h"
#include "app/shell/RegModule.h"
#include "app/shell/ReportPrinter.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/config/ConfigFolders.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExport.h"

namespace veltrano {
namespace {

// An installation whose system database an earlier version made still holds
// one name for several reports of the stock family; the report menu is
// written only by the administrator's sessions, so the tree gives those
// reports the names a new installation's menu has, where the stored name is
// still the one the earlier version gave.
struct RenamedReport {
    // Needed beside the name, since one earlier name stands for several reports: "Stock Valuation"
    // alone could be any of five rows.
    int number;  // the report's number, its id without the "R" and its zeros
    const char* earlierName;
    const char* name;
};
// At most one row per report number, as the search returns on the first row whose number and
// earlier name both match. The earlier names must be spelled exactly as stored, apart from
// surrounding blanks, or the stored name stays.
constexpr RenamedReport kRenamedReports[] = {
    {263, "Stock Valuation", "Stock Valuation at Cost"},
    {264, "Stock Valuation", "Stock Valuation Before Tax"},
    {265, "Stock Valuation", "Stock Valuation After Tax"},
    {266, "Stock Valuation", "Stock Valuation Lot-wise"},
    {295, "Stock Valuation", "Stock Valuation with Additional Detail"},
    {288, "Stock Statement (Qty & Value)", "Stock Statement (Qty & Value) Before Tax"},
    {289, "Stock Statement (Qty & Value)", "Stock Statement (Qty & Value) After Tax"},
};

// Gives the name to show for a menu row without writing anything back. "R0263" stored as "Stock
// Valuation" is shown as "Stock Valuation at Cost"; the same id stored under another name keeps
// that name, so a name changed in the menu is respected.
std::string ReportNameInTree(const std::string& id, std::string stored) {
    // A report's id is "R" and its number in four digits; the families are "RM" and theirs.
    if (id.size() != 5 || (id[0] != 'R' && id[0] != 'r') || !std::all_of(id.begin() + 1, id.end(), IsAsciiDigit))
        return stored;
    const int number = static_cast<int>(Val(id.substr(1)));
    for (const RenamedReport& r : kRenamedReports)
        if (r.number == number && TrimBlanks(stored) == r.earlierName) return r.name;
    return stored;
}

// Shape of the dates handed to report steps as text, for example "2024,04,01". GetOpeningBalance
// parses its date text with the same pattern, so a change here has to suit both directions.
constexpr std::string_view kFormulaDatePattern = "yyyy,MM,dd";
constexpr const char* kDateOrderMessage = "'From Date' Should be Less Than or Equal To 'To Date'";
// Shown when PeriodCount refuses the text, which also covers negative numbers and those above
// 9999.
constexpr const char* kPeriodMessage = "Please Give valid Period: a whole number of months or days";

bool In(int n, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), n) != list.end(); }

// Reports whose upto date can follow from a range choice and a period. The click handlers, the
// lost-focus handler and the validation all ask here, so a report added to the list gets all of
// that behaviour at once.
bool IsBillsReceivable(int r) { return In(r, {127, 267, 268, 269, 270, 274}); }

// The optional can be dereferenced because day 1 exists in every month of a valid date.
Date FirstOfMonth(const Date& d) { return *Date::FromParts(d.Year(), d.Month(), 1); }
// Goes to the first of the month, one month on and one day back, so the month's length never has
// to be known: 15 Feb 2024 gives 1 Feb, then 1 Mar, then 29 Feb.
Date LastOfMonth(const Date& d) { return FirstOfMonth(d).AddMonths(1).AddDays(-1); }

// A missing date becomes empty text, so callers must expect an empty bound.
std::string DateText(const std::optional<Date>& d) { return d ? FormatDate(*d, kFormulaDatePattern) : std::string(); }

void SetEntries(CritList& list, std::initializer_list<const char*> texts) {
    list.list.Clear();
    for (const char* t : texts) list.list.entries.push_back({t, 0});
}

// What the code and name boxes show of a stored value: dates as the screen writes them.
std::string BoxText(const Value& v) {
    // A database null is shown as an empty box.
    if (v.IsNull()) return "";
    if (v.GetType() == Value::Type::Date) {
        const SqlDate d = v.AsDate();
        return FormatDate(*Date::FromParts(d.year, d.month, d.day), kDatePattern);
    }
    std::string text = v.AsText();
    // Dates may also arrive as text, so text with hyphens at the fifth and eighth places, such as
    // "2024-04-01", is tried as a date. A code that merely has that shape but does not parse is
    // returned unchanged.
    if (v.GetType() == Value::Type::Text && text.size() >= 10 && text[4] == '-' && text[7] == '-')
        if (auto d = ParseIsoText(text)) return FormatDate(*d, kDatePattern);
    return text;
}

void ShowFailure(const std::string& description) { ShowMessage(description, Icon::Information); }

}  // namespace

// A selection of -1, or one past the end of a list that has since been refilled, reads as empty
// text instead of reaching outside the entries.
std::string CritList::Text() const {
    const int i = list.selected;
    return i >= 0 && i < static_cast<int>(list.entries.size()) ? list.entries[static_cast<size_t>(i)].text : "";
}

bool ShowsGroupTreeInControl(int reportNo) {
    return In(reportNo, {109, 133, 201, 202, 203, 209, 211, 212, 217, 218, 225, 226, 227, 232, 263, 264, 265, 280, 288,
                         289, 1001, 1002, 1003, 1004, 1005, 1006, 1007});
}

// The viewer follows the control's list except for report 109, which has a group tree only in the
// control.
bool ShowsGroupTreeInViewer(int reportNo) { return reportNo != 109 && ShowsGroupTreeInControl(reportNo); }

// Drops the last nine characters of the screen caption: one of 20 characters keeps its first 11.
// The length test comes first because the subtraction is unsigned and would wrap for a shorter
// caption; nine characters or fewer give an empty title.
std::string OutputTitle(std::string_view caption) {
    return caption.size() > 9 ? std::string(caption.substr(0, caption.size() - 9)) : std::string();
}

// Registry place where the chosen view of reports 202 and 203 is remembered. Other reports get an
// empty key, so callers check the number before writing.
std::string PendingViewKey(int reportNo) {
    if (reportNo == 202) return std::string(kRegistryRoot) + "\\Reports\\rcPendingPInv";
    if (reportNo == 203) return std::string(kRegistryRoot) + "\\Reports\\rcPendingSInv";
    return {};
}

ReportCriteria::ReportCriteria(ZRGBL& g, const ReportSteps& steps) : g_(g), steps_(steps) {
    SetEntries(cmbRptViewFormat, {"Control", "Viewer"});
    cmbRptViewFormat.list.selected = 0;
    SetEntries(cmbLOper, {"=", ">", "<", ">=", "<=", "<>"});
    SetEntries(cmbCrDaysPeriod, {"months", "days"});
    SetEntries(cmbUptoDateRange, {"All Bills Upto Date", "Bills Older Than", "Bills Within"});
    // The document range starts on its date option, with optNo as the alternative; the two are
    // switched together by ChooseDateOption and ChooseNumberOption.
    optDate[6] = true;
    FillExportTypes();
}

// Without a working day of its own the screen's day is its clock's, so a
// report as on the day and its printing time never name different days.
Date ReportCriteria::Today() const { return today_ ? *today_ : Now().DateOnly(); }

// ------------------------------------------------------------ tree and click

void ReportCriteria::Load() {
    // Every opening starts on the control face, whatever was chosen before. The tree is loaded
    // before the click because NodeClick reads the selection that LoadReportTree makes; an empty
    // tree leaves the criteria without a report.
    cmbRptViewFormat.list.selected = 0;
    LoadReportTree();
    g_.LoadCompanyParameters();
    ResetCriteriaDates();
    if (!nodes.empty()) NodeClick();
}

// Rebuilds the nodes from the active menu rows whose TreeID begins with the root's. The order by
// TreeID matters: a child is kept only if its parent was already added, so a parent sorted after
// its child would lose that child. Without a system database or an active root row the tree stays
// empty and nothing is selected.
void ReportCriteria::LoadReportTree() {
    nodes.clear();
    selectedNode = -1;
    if (!g_.gSystemDb) return;
    Connection& db = *g_.gSystemDb;
    Recordset root = db.Query(
        "SELECT \"ParentReportId\", \"TreeID\" FROM \"MstRptMenu\" WHERE \"ReportId\" = ? AND \"Status\" = 'A'",
        {Value(MainReportId)});
    if (root.Eof()) return;
    const std::string rootParent = root.Field("ParentReportId").TextOr("");
    const std::string rootTree = root.Field("TreeID").TextOr("");
    // The menu is small: read the active rows in TreeID order and keep the
    // family by its prefix here, so no pattern is built from stored text.
    Recordset rs = db.Query(
        "SELECT \"ReportId\", \"ParentReportId\", \"TreeID\", \"Description\", \"ImageId\" FROM \"MstRptMenu\""
        " WHERE \"Status\" = 'A' ORDER BY \"TreeID\"");
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string tree = rs.Field("TreeID").TextOr("");
        if (!StartsWithNoCase(tree, rootTree)) continue;
        ReportTreeNode node;
        node.key = rs.Field("ReportId").TextOr("");
        const std::string parent = rs.Field("ParentReportId").TextOr("");
        // Rows sharing the root's own parent, the root among them, become top-level nodes with an
        // empty parentKey. Any other row must name a node already read; dropping one therefore
        // drops its descendants too.
        if (!EqualsNoCase(parent, rootParent)) {
            // A row whose parent is not in the tree has nowhere to go.
            const bool known = std::any_of(nodes.begin(), nodes.end(),
                                           [&](const ReportTreeNode& n) { return EqualsNoCase(n.key, parent); });
            if (!known) continue;
            node.parentKey = parent;
        }
        node.text = ReportNameInTree(node.key, rs.Field("Description").TextOr(""));
        node.image = static_cast<int>(Val(rs.Field("ImageId").TextOr("")));
        node.tag = tree;
        nodes.push_back(std::move(node));
    }
    // The root's own TreeID is the bare prefix and sorts ahead of longer ones, so the second node
    // is the first entry below it. The root itself is selected only when it stands alone.
    if (nodes.size() >= 2) selectedNode = 1;
    else if (nodes.size() == 1) selectedNode = 0;
}

// Only moves the selection; the criteria change when NodeClick is called afterwards. An unknown
// key returns false and keeps the current selection.
bool ReportCriteria::SelectNode(std::string_view key) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (EqualsNoCase(nodes[i].key, key)) {
            selectedNode = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// Puts the panel into a neutral state first and calls the set-up step last, so that what the step
// shows, fills or disables is not undone. Criteria left over from the previous report would
// otherwise reach the next one.
void ReportCriteria::NodeClick() {
    ResetCriteriaDates();
    SetCriteriaVisible(false);
    mCodeCaption = "Account No.";
    statusText.clear();
    // A set-up step may disable date choices for its report (the pay-in
    // slip does); the next report starts with all of them usable again.
    optDateEnabled.fill(true);
    for (CritDate* d : {&txtFromDate, &txtToDate, &txtForDate, &txtUptoDate}) d->enabled = true;

    int number = 0;
    if (selectedNode >= 0 && selectedNode < static_cast<int>(nodes.size())) {
        const std::string& key = nodes[static_cast<size_t>(selectedNode)].key;
        // "R0127" gives 127. A key whose second character is no digit, such as a family starting
        // with "RM", leaves the number at 0, for which the output buttons do not use the control.
        if (key.size() > 1 && IsAsciiDigit(key[1])) number = static_cast<int>(Val(std::string_view(key).substr(1)));
    }
    // Set before the set-up step runs, because the click handlers a step may trigger, for example
    // through Choose, decide by this number.
    mReportNo = number;
    if (const ReportStep* step = steps_.Find(number)) {
        caption = step->caption;
        mProgramCode = ReportKeyOf(number);
        if (step->setUp) step->setUp(*this);
    } else if (!LaterReportOwner(number).empty()) {
        // Only a report the menus list ahead of its family says so; any
        // other number without steps is no report and leaves the panel alone.
        statusText = std::string(kNotAvailableYet);
    }
}

// The key is made on first use and then kept, so every step that asks during the life of this
// screen works under the same one.
const std::string& ReportCriteria::WorkSessionKey() {
    if (workSession_.empty()) workSession_ = NewWorkSessionKey(g_.gUserId);
    return workSession_;
}

// Keeps the holder alive together with the screen. A second holder under the same name replaces
// the first and gives up this reference to it, so names must differ for things needed side by
// side.
void ReportCriteria::KeepUntilClose(const std::string& name, std::shared_ptr<void> holder) {
    kept_[name] = std::move(holder);
}

// Puts the default dates back without touching those marked as typed, so a date the user entered
// carries over from one report to the next. The month boxes hold the first of a month: a working
// date of 17 Aug becomes 1 Aug.
void ReportCriteria::ResetCriteriaDates() {
    const Date work = DocNoScheme::DefaultReportDate(g_, Today());
    const auto reset = [](CritDate& date, const Date& value) {
        if (!date.typed) date.value = value;
    };
    reset(txtToDate, work);
    reset(txtForDate, work);
    reset(txtFromDate, g_.gFYFrom);
    reset(txtToMonth, FirstOfMonth(work));
    reset(txtForMonth, FirstOfMonth(work));
    reset(txtFromMonth, FirstOfMonth(g_.gFYFrom));
    reset(txtUptoDate, work);
    reset(txtVoucherFromDate, g_.gFYFrom);
    reset(txtVoucherToDate, g_.gFYTo);
    lblwidth.text = "80 Columns";
    mCodeCaption = "Account No.";
    // Refilling also puts the export type back to its default, so a type chosen for one report
    // does not carry over to the next.
    FillExportTypes();
}

// Besides showing or hiding, this empties the lists and text boxes named below, whichever value is
// passed. A set-up step therefore has to fill its lists after this call, not before.
void ReportCriteria::SetCriteriaVisible(bool visible) {
    for (CritBox* b : {&fradate, &framonth, &fraUpto, &panaccount, &panDocument, &txtAmount, &txtTitle,
                       &txtCrDaysPeriod, &txtKindAttn, &lblcmb, &lblCmb2, &lblAmount, &lblSelDateType, &lblTitle})
        b->visible = visible;
    for (CritCheck* c : {&chkDescReqd, &chkOldRpt, &chkColorScheme, &chkOnAccount, &chkShowAgeing}) c->visible = visible;
    for (CritList* l : {&cmbTaxCode, &cmbOpt2, &cmbDateCriteria, &cmbLOper, &cmbCrDaysPeriod, &lstSelect})
        l->visible = visible;
    chkShowAgeing.checked = false;
    for (CritList* l : {&cmbPartyType, &cmbDateCriteria, &cmbTaxCode, &cmbOpt2, &cmbUse}) {
        l->list.Clear();
        l->marks.clear();
    }
    lblTitle.text.clear();
    for (CritBox* b : {&txtTitle, &txtaccount, &txtaccountname, &txtfromInvNo, &txttoInvNo}) b->text.clear();
    if (!txtUptoDate.typed) txtUptoDate.value = DocNoScheme::DefaultReportDate(g_, Today());
}

// The entries must stay in the order of kExportTypes, since the selected position itself is passed
// on as the print file type. Position 2, the third entry, is the default.
void ReportCriteria::FillExportTypes() {
    cmbtofile.list.Clear();
    for (std::string_view t : kExportTypes) cmbtofile.list.entries.push_back({std::string(t), 0});
    cmbtofile.list.selected = 2;
}

// ------------------------------------------------------------ choices

void ReportCriteria::Choose(CritList& list, int index) {
    // Selecting from code goes through the same handler as a user's click, so dependent boxes
    // follow. Setting list.selected directly skips those effects.
    list.list.selected = index;
    ListClicked(list);
}

// Index 4, for example, turns 3 and 5 off and leaves the date options 0 to 2 as they were, so one
// choice from each frame can be on at the same time. Indexes outside 0 to 6 are ignored.
void ReportCriteria::ChooseDateOption(int index) {
    if (index < 0 || index > 6) return;
    // Each frame's options exclude each other: 0-2 dates, 3-5 months, 6 with optNo.
    if (index <= 2) {
        for (int i = 0; i <= 2; ++i) optDate[static_cast<size_t>(i)] = i == index;
    } else if (index <= 5) {
        for (int i = 3; i <= 5; ++i) optDate[static_cast<size_t>(i)] = i == index;
    } else {
        optDate[6] = true;
        optNo = false;
    }
}

// Counterpart of date option 6; exactly one of the two is on after either call.
void ReportCriteria::ChooseNumberOption() {
    optNo = true;
    optDate[6] = false;
}

// Lists are recognised by their address, so the argument has to be this screen's own member; a
// copy would match no branch. Lists without a branch simply keep their selection.
void ReportCriteria::ListClicked(CritList& list) {
    if (&list == &cmbOpt2 || &list == &cmbDateCriteria || &list == &cmbPartyType) {
        CodeSubjectClicked(list);
    } else if (&list == &cmbTaxCode) {
        TaxCodeClicked();
    } else if (&list == &cmbUptoDateRange) {
        UptoDateRangeClicked();
    } else if (&list == &cmbCrDaysPeriod) {
        if (IsBillsReceivable(mReportNo)) ApplyUptoDate();
    } else if (&list == &cmbDocType) {
        DocTypeClicked();
    }
}

// The label stands at the code box, while the word goes into messages such as "Please Give valid
// Consignor". They may differ: report 283 labels the box "Account" but speaks of the "Consignor".
void ReportCriteria::SetCodeSubject(std::string_view label, std::string_view word) {
    lblAccount.text = std::string(label);
    mCodeCaption = std::string(word);
}

// Changes what the code box asks for. The box is emptied at the end because a code typed for one
// subject, say a party, has no meaning for another, say an item. The early returns leave the typed
// code alone for reports where the clicked list does not choose the subject.
void ReportCriteria::CodeSubjectClicked(const CritList& list) {
    const int r = mReportNo;
    const int i = list.list.selected;
    if (&list == &cmbOpt2) {
        if (r != 280) return;
        static constexpr std::string_view words[] = {"Party", "Sales Man", "Broker", "Agent"};
        if (i >= 0 && i < 4) SetCodeSubject(words[i], words[i]);
    } else if (&list == &cmbDateCriteria) {
        if (r == 281 || r == 282) {
            if (i == 0) SetCodeSubject("Account", "Account");
            if (i == 1) SetCodeSubject("Item", "Item");
        } else if (r == 283 || r == 284) {
            // The inward register's party comes from the consignor side, the
            // outward register's from the consignee side.
            if (i == 0) SetCodeSubject("Account", r == 283 ? "Consignor" : "Consignee");
            if (i == 1) SetCodeSubject("Godown", "Godown");
            if (i == 2) SetCodeSubject("Item", "Item");
        } else {
            return;
        }
    } else {
        // The order differs from the list for report 280: here position 1 is "Broker" and 2 is
        // "Sales Man", there it is the other way round. The words must follow the entries of their
        // own list.
        static constexpr std::string_view words[] = {"Party", "Broker", "Sales Man", "Group"};
        if (i >= 0 && i < 4) SetCodeSubject(words[i], words[i]);
    }
    txtaccount.text.clear();
    txtaccountname.text.clear();
}

void ReportCriteria::TaxCodeClicked() {
    const int r = mReportNo;
    const int i = cmbTaxCode.list.selected;
    // Position 0 selects by item code and position 1 by a wildcard text. Each choice hides and
    // empties the other's box, so a value no longer visible cannot still restrict the report.
    if (In(r, {212, 215, 218})) {
        if (i == 0) {
            lblTitle.visible = txtTitle.visible = false;
            txtTitle.text.clear();
            panaccount.visible = true;
            SetCodeSubject("Item", "Item");
        } else if (i == 1) {
            panaccount.visible = false;
            txtaccount.text.clear();
            txtaccountname.text.clear();
            lblTitle.visible = txtTitle.visible = true;
            lblTitle.text = "Item Code with Wildcard";
        }
    } else if (r == 202 || r == 203) {
        RegModule::SaveRegistryValue(PendingViewKey(r), "View", std::to_string(i));
    }
}

// Works out the upto date from the day DefaultReportDate gives. With "Bills Older Than", 3 months
// and a day of 15 Jul, the date becomes 15 Apr; 30 days give 15 Jun. The other two ranges take the
// day itself, and for "Bills Within" the period is left out of this date.
void ReportCriteria::ApplyUptoDate() {
    const Date today = DocNoScheme::DefaultReportDate(g_, Today());
    switch (cmbUptoDateRange.list.selected) {
        case 0:
        case 2: txtUptoDate.value = today; break;
        case 1: {
            // A period that is no number moves nothing: the run refuses it.
            const std::optional<int> period = PeriodCount();
            if (!period) break;
            // Only the first letter of the unit counts, in either case. With no unit chosen the
            // text is empty and the day itself is used.
            const std::string unit = ToLowerAscii(cmbCrDaysPeriod.Text().substr(0, 1));
            if (unit == "m") txtUptoDate.value = today.AddMonths(-*period);
            else if (unit == "d") txtUptoDate.value = today.AddDays(-*period);
            else txtUptoDate.value = today;
            break;
        }
        default: break;
    }
}

// Decides which boxes can be edited: only the date for all bills, only the period when the date is
// derived from it, and both for "Bills Within". The date is then recomputed so it agrees with the
// new range at once; with nothing selected neither step happens.
void ReportCriteria::UptoDateRangeClicked() {
    if (!IsBillsReceivable(mReportNo)) return;
    switch (cmbUptoDateRange.list.selected) {
        case 0:
            txtUptoDate.enabled = true;
            txtCrDaysPeriod.enabled = cmbCrDaysPeriod.enabled = false;
            break;
        case 1:
            txtUptoDate.enabled = false;
            txtCrDaysPeriod.enabled = cmbCrDaysPeriod.enabled = true;
            break;
        case 2:
            txtUptoDate.enabled = true;
            txtCrDaysPeriod.enabled = cmbCrDaysPeriod.enabled = true;
            break;
        default: return;
    }
    ApplyUptoDate();
}

void ReportCriteria::CrDaysPeriodLostFocus() {
    // The whole family recomputes, not only 127: leaving the period with a
    // new value and seeing the old upto date would print the wrong bills.
    if (IsBillsReceivable(mReportNo)) ApplyUptoDate();
}

// Rewrites the typed amount with two decimals, so "1250" becomes "1250.00".
void ReportCriteria::AmountLostFocus() { txtAmount.text = FormatNumber(Val(txtAmount.text), "0.00"); }

void ReportCriteria::ForDateChanged() {
    if (mReportNo != 125 || !txtForDate.value) return;
    // The list is refilled in a copy, so if the query fails the entries on screen stay as they
    // were and only a message appears. The copy replaces the list once it is complete.
    ComboList refreshed = cmbTaxCode.list;
    try {
        FillClearingNumbers(g_, refreshed, *txtForDate.value);
    } catch (const Error& e) {
        ShowMessage(FailureText(e), Icon::Information);
        return;
    }
    cmbTaxCode.list = std::move(refreshed);
}

void ReportCriteria::ForDateLostFocus() {
    // Drops the time of day, leaving a plain date.
    if (txtForDate.value) txtForDate.value = txtForDate.value->DateOnly();
}

// ------------------------------------------------------------ running

bool ReportCriteria::UsesControl() const { return cmbRptViewFormat.Text() == "Control"; }

// Stops at the first criterion that fails, shows its message and names the box to return to in
// focusTarget. An empty focusTarget after the call means that all checks passed. The buttons call
// this before they touch the engine, so a refused run leaves the previous state alone.
bool ReportCriteria::ValidateCriteria() {
    focusTarget.clear();
    const auto fail = [this](const std::string& message, const char* focus) {
        ShowMessage(message, Icon::None);
        focusTarget = focus;
        return false;
    };
    if (txtaccount.text.empty() && In(mReportNo, {103, 125, 138, 205, 236}))
        return fail("Please Give valid " + mCodeCaption, "txtaccount");
    if (mReportNo == 120 && cmbTaxCode.list.selected < 0) return fail("Please Give valid Nature of Payment", "cmbTaxCode");
    // Compares whole days, so times do not matter and equal dates pass. If either date is missing
    // the order is not judged here.
    const auto before = [](const CritDate& to, const CritDate& from) {
        return to.value && from.value && to.value->DayNumber() < from.value->DayNumber();
    };
    // The order is checked only while the matching range option is on; dates left in an unused
    // range do not block a run.
    if (optDate[2] && before(txtToDate, txtFromDate)) return fail(kDateOrderMessage, "txtFromDate");
    if (optDate[6] && before(txtVoucherToDate, txtVoucherFromDate)) return fail(kDateOrderMessage, "txtVoucherFromDate");
    const int range = cmbUptoDateRange.list.selected;
    // The period matters only for the two ranges that allow editing it, so a leftover text is
    // ignored for "All Bills Upto Date".
    if (IsBillsReceivable(mReportNo) && (range == 1 || range == 2) && !PeriodCount())
        return fail(kPeriodMessage, "txtCrDaysPeriod");
    return true;
}

// Accepts whole numbers from 0 to 9999 with blanks around them; " 30 " gives 30, while "", "-1"
// and "10000" give nothing. The upper limit also makes the narrowing to int lossless.
// ApplyUptoDate and ValidateCriteria share this reading, so a period that moves no date is also
// refused at the run.
std::optional<int> ReportCriteria::PeriodCount() const {
    const std::optional<std::int64_t> count = ParseWholeNumber(TrimBlanks(txtCrDaysPeriod.text));
    if (!count || *count < 0 || *count > 9999) return std::nullopt;
    return static_cast<int>(*count);
}

// The reset discards the settings of the previous run, so folder and connection are set again
// before the step adds its own. prepared_ is cleared before the step is called: if the step throws
// or the report has none, nothing can be output.
void ReportCriteria::RunSelectedReport() {
    rptGeneral.Reset();
    rptGeneral.SetReportFolder(g_.gReportPath);
    if (g_.gCompanyDb) rptGeneral.BindConnection(*g_.gCompanyDb);
    prepared_ = false;
    const ReportStep* step = steps_.Find(mReportNo);
    if (step && step->run) prepared_ = step->run(*this);
}

// Sends out what RunSelectedReport prepared. An unprepared run returns a default outcome without
// touching the engine. The window, printer and title settings are applied here, after the step,
// because the reset at the start of the run would have wiped them.
ReportOutcome ReportCriteria::OutputControlReport(int destination) {
    ran_ = false;
    if (!prepared_) return {};
    rptGeneral.SetShowGroupTree(ShowsGroupTreeInControl(mReportNo));
    rptGeneral.SetWindowMaximized(true);
    rptGeneral.SetDestination(static_cast<ReportDestination>(destination));
    rptGeneral.SetWindowTitle(OutputTitle(caption));
    rptGeneral.SetPrintAllowed(printAllowed);
    // Destination 2 is the file, as passed by FileButton; 0 comes from the window button and 1
    // from the printer button. Only the file uses the pending fields.
    if (destination == 2) {
        rptGeneral.SetPrintFileName(pendingFile_);
        if (pendingFormat_) rptGeneral.SetExportFormat(*pendingFormat_);
        else rptGeneral.SetPrintFileType(pendingFileType_);
        rptGeneral.SetSeparation(pendingSeparation_);
    }
    SetDefaultPrinter(rptGeneral);
    ReportOutcome outcome = rptGeneral.Run();
    ran_ = outcome.ok;
    return outcome;
}

// Builds a separate request for the viewer, with the folder set before the file name and the
// tables bound last. rptGeneral is not involved, so its settings do not reach this request.
ReportRequest ReportCriteria::OpenReportObject(const std::string& fileName, int tableCount) const {
    ReportRequest object;
    object.SetReportFolder(g_.gReportPath);
    object.SetReportFileName(fileName);
    BindReportObject(g_, tableCount, object);
    return object;
}

void ReportCriteria::BindControl(int tableCount) { BindReportControl(g_, tableCount, rptGeneral); }

void ReportCriteria::ShowInViewer(ReportRequest& reportObject) {
    const bool groupTree = ShowsGroupTreeInViewer(mReportNo);
    const std::string title = OutputTitle(caption);
    reportObject.SetShowGroupTree(groupTree);
    reportObject.SetWindowMaximized(true);
    reportObject.SetWindowTitle(title);
    reportObject.SetPrintAllowed(printAllowed);
    // A connection the step has already bound is kept; the company database is only the fallback.
    if (!reportObject.BoundConnection() && g_.gCompanyDb) reportObject.BindConnection(*g_.gCompanyDb);
    // The viewer shows the first page of a long report as soon as it is laid
    // out and lays out the rest while the user reads it.
    std::shared_ptr<ReportLayout> layout = ReportLayout::Start(reportObject, 1, true);
    // With a sink the layout is handed over while still in progress, and the sink takes this
    // function's share of its ownership. Without one there is nobody to ask for further pages, so
    // all are laid out here before the finished document is kept.
    if (viewerSink) {
        viewerSink(reportObject, std::move(layout), title, groupTree);
        return;
    }
    layout->LayOutPages(std::numeric_limits<int>::max());
    viewerDocument = layout->Document();
}

// Runs the step and, if a destination is given, the output. Without one the step has done its own
// showing, as on the viewer face. Failures of both parts end here as messages, so the buttons do
// not let an Error or a standard exception through.
void ReportCriteria::RunAndOutput(std::optional<int> destination) {
    try {
        RunSelectedReport();
        if (!destination) return;
        ReportOutcome outcome = OutputControlReport(*destination);
        if (!outcome.ok) ShowFailure(outcome.message);
    } catch (const Error& e) {
        ShowFailure(e.Description());
    } catch (const std::exception& e) {
        ShowFailure(e.what());
    }
}

void ReportCriteria::WindowButton() {
    if (!ValidateCriteria()) return;
    // On the viewer face, or without a report number, no destination is passed: the step still
    // runs, but the control outputs nothing.
    RunAndOutput(UsesControl() && mReportNo != 0 ? std::optional<int>(0) : std::nullopt);
}

void ReportCriteria::PrinterButton() {
    if (!ValidateCriteria()) return;
    // Printing goes through the control only; on the viewer face the button does nothing after
    // validation.
    if (!UsesControl() || mReportNo == 0) return;
    RunAndOutput(1);
}

// Asks every question before the run starts: the file name, then separator and quote where the
// format needs them. Cancelling any of them returns before the pending fields are written, so
// nothing runs and earlier values stay.
void ReportCriteria::FileButton(const std::function<std::optional<std::string>()>& chooseFile,
                                const std::function<void(const std::function<void()>&)>& whileRunning) {
    if (!ValidateCriteria()) return;
    if (!UsesControl() || mReportNo == 0) return;
    // A type that cannot be written says so before the user picks a name for it.
    if (const std::string refused = ReportRequest::UnavailableTypeMessage(cmbtofile.list.selected); !refused.empty()) {
        ShowFailure(refused);
        return;
    }
    // Having no chooser counts as a cancelled choice.
    const std::optional<std::string> file = chooseFile ? chooseFile() : std::nullopt;
    if (!file) return;
    const int type = cmbtofile.list.selected;
    // The name typed decides the type, refused before anything more is asked.
    const NamedExport named = ExportFormatForName(*file, ReportRequest::FormatOfPrintFileType(type));
    if (named.format == ExportFormat::None) {
        ShowFailure(named.refusal);
        return;
    }
    ExportSeparation separation;
    // Only a character-separated file needs these two answers; the prompts offer the defaults of
    // ExportSeparation, and the answers are taken over together once both are given.
    if (named.format == ExportFormat::CharacterSeparated) {
        const InputAnswer separator = CurrentPrompt().Input(kSeparatorQuestion, kSeparationTitle, separation.separator);
        if (separator.cancelled) return;
        const InputAnswer quote = CurrentPrompt().Input(kQuoteQuestion, kSeparationTitle, separation.quote);
        if (quote.cancelled) return;
        separation = {separator.text, quote.text};
    }
    // Kept until the output, which sets them after the step's reset.
    pendingFile_ = *file;
    // A name without an extension gets the one of the type chosen in the list, while "dues.txt"
    // stays as typed. An empty name or one ending in "/" names no file to extend and is left
    // alone.
    if (std::filesystem::path(pendingFile_).extension().empty() && !pendingFile_.empty() && pendingFile_.back() != '/')
        pendingFile_ += "." + ExportFileKindOf(ReportRequest::FormatOfPrintFileType(type)).extension;
    pendingFileType_ = type;
    pendingFormat_.reset();
    pendingSeparation_ = std::move(separation);
    // The caller may wrap the run, for example to show that work is going on. The callback holds a
    // pointer to this screen, so it must be called while the screen exists.
    if (whileRunning) whileRunning([this] { RunAndOutput(2); });
    else RunAndOutput(2);
}

// The filter follows the export type selected at the moment of the call, so the request has to be
// built anew after the type changes.
FileRequest ReportCriteria::OutputFileRequest() const {
    return {"Select Output File Name", ExportFileKindOf(ReportRequest::FormatOfPrintFileType(cmbtofile.list.selected)).filter,
            DataFolder().string()};
}

// ------------------------------------------------------------ company header formulas

namespace {

// One company value for a report formula. The control needs both slot and name, the viewer finds
// the formula by name alone; keeping them together lets both faces print the same values.
struct HeaderFormula {
    const char* name;
    int slot;
    std::string value;
};

// Supplies the company formulas of reports 122, 210 and 238; any other number gives an empty list
// without reading Par. Slots belong to the report, not to the formula: "Company" is slot 6 in
// report 210 but 11 in 122. A Par table without a row raises an error, which stops the run instead
// of printing a blank heading.
std::vector<HeaderFormula> HeaderFormulas(const ZRGBL& g, int reportNo) {
    if (!In(reportNo, {122, 210, 238})) return {};
    Recordset rs = CompanyDbOf(g).Query(
        "SELECT \"name\", \"address1\", \"address2\", \"City\", \"pan\", \"CentExciseReg\", \"EccNo\", \"Range\","
        " \"Division\", \"Collectorate\", \"PostalAddrRange1\", \"PostalAddrRange2\" FROM \"Par\"");
    if (rs.Eof()) throw Error(kErrNoCurrentRow, "DAO.Field", "No current record.");
    // Null columns become empty text, so a company without, say, an excise number still prints.
    const auto t = [&rs](const char* column) { return rs.Field(column).TextOr(""); };
    const std::string address = t("address1") + " " + t("address2");
    if (reportNo == 238) return {{"PAN", 5, t("pan")}, {"address", 6, address}};
    if (reportNo == 210)
        return {{"Company", 6, t("name")}, {"CompanyAddress", 7, address}, {"CERegNo", 8, t("CentExciseReg")},
                {"ECCNo", 9, t("EccNo")}, {"Place", 10, t("City")}};
    return {{"Range", 7, t("Range")},
            {"Division", 8, t("Division")},
            {"Commissionerate", 9, t("Collectorate")},
            {"RangeAddr", 10, t("PostalAddrRange1") + ", " + t("PostalAddrRange2")},
            {"Company", 11, t("name")},
            {"CERegNo", 12, t("CentExciseReg")},
            {"ECCNo", 13, t("EccNo")},
            {"Place", 14, t("City")}};
}

}  // namespace

// For the control face: each value is written as a formula assignment into its numbered slot. A
// step has to call this after the reset in RunSelectedReport, or the slots are cleared again.
void ReportCriteria::ReadParameters() {
    for (const HeaderFormula& f : HeaderFormulas(g_, mReportNo))
        rptGeneral.SetFormula(f.slot, FormulaAssignment(f.name, Value(f.value)));
}

// The same values for the viewer face, set by name on the step's own request.
void ReportCriteria::ReadParametersVwr(ReportRequest& reportObject) {
    for (const HeaderFormula& f : HeaderFormulas(g_, mReportNo))
        reportObject.SetFormulaField(f.name, FormulaString(f.value));
}

// ------------------------------------------------------------ helpers

void ReportCriteria::GetDateRange(std::string& from, std::string& to) const {
    // Reads the choice of the date frame: the whole financial year, one day used for both ends, or
    // a typed range. If none of the three is on, the caller's strings keep what they held. A
    // missing date, by contrast, sets its bound to empty text.
    if (optDate[0]) {
        from = DateText(g_.gFYFrom);
        to = DateText(g_.gFYTo);
    } else if (optDate[1]) {
        from = to = DateText(txtForDate.value);
    } else if (optDate[2]) {
        from = DateText(txtFromDate.value);
        to = DateText(txtToDate.value);
    }
}

// Widens months to whole days: Feb 2024 gives "2024,02,01" and "2024,02,29". The last branch
// serves the month range and also the case of no option being on. A missing month leaves the
// caller's string unchanged instead of emptying it.
void ReportCriteria::GetMonthRange(std::string& from, std::string& to) const {
    if (optDate[3]) {
        from = DateText(g_.gFYFrom);
        to = DateText(g_.gFYTo);
    } else if (optDate[4]) {
        if (!txtForMonth.value) return;
        from = DateText(FirstOfMonth(*txtForMonth.value));
        to = DateText(LastOfMonth(*txtForMonth.value));
    } else {
        if (txtFromMonth.value) from = DateText(FirstOfMonth(*txtFromMonth.value));
        if (txtToMonth.value) to = DateText(LastOfMonth(*txtToMonth.value));
    }
}

void ReportCriteria::FindUptoDate(std::string& upto) const { upto = DateText(txtUptoDate.value); }

// Returns the balance in the books' sense, so a ledger credit of 500 comes back as -500, rounded
// to paise. Empty date text passes no date on to the ledger function, while text that does not fit
// the pattern raises an error. The namespace qualifier is needed in the call: without it the name
// would find this method and not the ledger function.
double ReportCriteria::GetOpeningBalance(std::string_view accountCode, std::string_view dateText) const {
    std::optional<Date> asOf;
    if (!dateText.empty()) {
        asOf = ParseDate(dateText, kFormulaDatePattern);
        if (!asOf) throw Error(kErrInvalidArgument, "Report", "The date " + std::string(dateText) + " is not valid.");
    }
    // The ledger keeps credit positive; the books print debit positive.
    return RoundPaiseHalfAway(-veltrano::GetOpeningBalance(g_, accountCode, asOf, true));
}

// Joins the classes in ICNo order, for example "A, B". An id without classes gives empty text.
std::string ReportCriteria::GetTariffClassList(long exciseId) const {
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT c.\"ICNo\" FROM \"ExciseMaster\" e JOIN \"ItemMasterClass\" c ON e.\"ExciseId\" = c.\"ExciseID\""
        " WHERE e.\"ExciseId\" = ? ORDER BY c.\"ICNo\"",
        {Value(exciseId)});
    std::string list;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!list.empty()) list += ", ";
        list += rs.Field(0).TextOr("");
    }
    return list;
}

// "[All]" always comes first, followed by entries of the form "code : name". It is selected
// through Choose only when categories were found, so the click effects run on a filled list.
void ReportCriteria::FillLoanSubCategories() {
    cmbTaxCode.list.Clear();
    cmbTaxCode.list.entries.push_back({"[All]", 0});
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"Subcategorycode\", \"Subcategoryname\" FROM \"CategoryMaster\" WHERE \"Accounttype\" = 1"
        " ORDER BY \"Categorycode\", \"Subcategorycode\"");
    bool any = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        any = true;
        cmbTaxCode.list.entries.push_back(
            {rs.Field(0).TextOr("") + " : " + rs.Field(1).TextOr(""), 0});
    }
    if (any) Choose(cmbTaxCode, 0);
}

// Appends to the list without clearing it, so the caller must start from an empty one; NodeClick
// empties it before the set-up step. Entries read like "12.5% " and the tax name, and a rate that
// is null counts as 0.
void ReportCriteria::FillSalesTaxCodes() {
    Recordset rs = CompanyDbOf(g_).Query("SELECT \"Rate\", \"SalesTax\" FROM \"SalesTaxMaster\" ORDER BY \"TaxID\"");
    for (; !rs.Eof(); rs.MoveNext())
        cmbTaxCode.list.entries.push_back(
            {std::string(TrimBlanks(NumberText(rs.Field(0).DoubleOr(0)))) + "% " + rs.Field(1).TextOr(""), 0});
}

// ------------------------------------------------------------ code box

void ReportCriteria::CodeLookupClick(const LookupPicker& pick) {
    // What is listed depends on the criteria now on screen, so the code subject must be chosen
    // first.
    const CodeChoice choice = CodeChoiceOf(*this);
    // No entry chosen: there is nothing to list the code of.
    if (choice.kind == CodeKind::None || !pick) return;
    const CodeLookup lookup = CodeLookupOf(choice, g_.gYearCode);
    // The picker returns its result through g_, so the result is emptied before the call;
    // otherwise a cancelled pick could be mistaken for an earlier choice.
    g_.gExtLookupFindIndex = lookup.findIndex;
    g_.gExtLookupResult = {};
    try {
        pick(lookup.request);
    } catch (...) {
        ClearExtLookupGlobals(g_);
        throw;
    }
    // An empty first column means nothing was picked, and the code already in the box stays.
    if (!g_.gExtLookupResult[0].empty()) {
        txtaccount.text = g_.gExtLookupResult[0];
        txtaccountname.text = g_.gExtLookupResult[1];
    }
    ClearExtLookupGlobals(g_);
}

void ReportCriteria::AccountKeyDown(int keyCode, const LookupPicker& pick) {
    if (keyCode == 45) CodeLookupClick(pick);
}

// Checks a typed code against the same subject the lookup would list. A blank box clears the name,
// an unknown code empties both boxes after a message, and a known one is replaced by its stored
// form with the name beside it. If no subject is chosen, the code stays in upper case without a
// check.
void ReportCriteria::CheckTypedCode() {
    if (TrimBlanks(txtaccount.text).empty()) {
        txtaccountname.text.clear();
        return;
    }
    txtaccount.text = ToUpperAscii(txtaccount.text);
    const CodeChoice choice = CodeChoiceOf(*this);
    if (choice.kind == CodeKind::None) return;
    Connection& db = CompanyDbOf(g_);
    const LookupQuery q = BuildLookupQuery(CodeCheckOf(choice, txtaccount.text), db.Kind(), 0, "");
    Recordset rs = db.Query(q.sql, q.params);
    if (rs.Eof()) {
        ShowMessage(mCodeCaption + " Not Valid", Icon::Information);
        txtaccount.text.clear();
        txtaccountname.text.clear();
        return;
    }
    txtaccount.text = BoxText(rs.Field(0));
    txtaccountname.text = BoxText(rs.Field(1));
}

// ------------------------------------------------------------ range-bound documents

void ReportCriteria::DocTypeClicked() {
    // Choosing a document type preselects its first stationery layout and that layout's file
    // count. Types without a stationery code, such as the vouchers of report 294, leave both boxes
    // untouched.
    const std::string_view code = StationeryCodeOf(ToUpperAscii(cmbDocType.Text()));
    if (code.empty()) return;
    int count = 0;
    txtStType.text = DocNoScheme::FirstStationeryLayout(g_, code, count);
    txtDBFileNumber.text = std::to_string(count);
}

// Index 0 fills the from number, 1 the to number and 2 the stationery layout. All three share the
// globals, and the column read depends on the index: numbers come from column 0, the layout's file
// name and file count from columns 2 and 3.
void ReportCriteria::DocLookupClick(int index, const LookupPicker& pick) {
    if (index < 0 || index > 2 || !pick) return;
    const std::string type = ToUpperAscii(cmbDocType.Text());
    std::optional<CodeLookup> lookup;
    if (index == 2) {
        const std::string_view code = StationeryCodeOf(type);
        if (code.empty()) return;
        lookup = StationeryLookupOf(code);
    } else {
        // Asking for a number list already switches the range from dates to numbers, even if the
        // pick is then cancelled or no type is chosen.
        ChooseNumberOption();
        lookup = DocNumberLookupOf(type, g_);
        // No type chosen: there is nothing to list.
        if (!lookup) return;
    }
    g_.gExtLookupFindIndex = lookup->findIndex;
    g_.gExtLookupResult = {};
    try {
        pick(lookup->request);
    } catch (...) {
        ClearExtLookupGlobals(g_);
        throw;
    }
    if (index == 2) {
        // A cancelled choice empties the box: a run then prints nothing.
        const bool chosen = !g_.gExtLookupResult[2].empty();
        txtStType.text = chosen ? g_.gExtLookupResult[2] : "";
        // A stored count out of range is the overflow error, never a wrapped count.
        txtDBFileNumber.text = chosen ? std::to_string(ToInt32(std::trunc(Val(g_.gExtLookupResult[3])))) : "0";
    } else if (!g_.gExtLookupResult[0].empty()) {
        (index == 0 ? txtfromInvNo : txttoInvNo).text = g_.gExtLookupResult[0];
    }
    ClearExtLookupGlobals(g_);
}

}  // namespace veltrano
