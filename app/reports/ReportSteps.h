// The dispatch table of the report criteria screen: report number -> the
// caption its set-up gives the window, its set-up step and its run step. A
// report family registers its reports here; the screen (ReportCriteria.h)
// finds them by the number of the node clicked in its tree.
//
// How a family registers a report (once, before the first screen opens,
// e.g. from the family's Register...Reports(ReportSteps::Program())):
//
//     steps.Register(101, {"Sales Book - Report",
//         [](ReportCriteria& c) {            // set-up: show and fill criteria
//             c.fradate.visible = true;
//             c.ChooseOption(2);
//         },
//         [](ReportCriteria& c) {            // run: prepare the output
//             std::string from, to;
//             c.GetDateRange(from, to);
//             if (!c.UsesControl()) {        // "Viewer": show it at once
//                 ReportRequest object = c.OpenReportObject("SalesBook.rpt", 1);
//                 object.SetRecordSelectionFormula("...");
//                 c.ShowInViewer(object);
//                 return false;
//             }
//             c.rptGeneral.SetReportFileName("SalesBook.rpt");
//             c.rptGeneral.SetSelectionFormula("...");
//             c.BindControl(1);
//             return true;                   // rptGeneral is ready to output
//         }});
//
// Before the set-up step runs, the screen has reset the dates, hidden and
// emptied every criteria control, stored the report number in mReportNo,
// set the window caption to the registered caption and mProgramCode to "R"
// and the number in four digits (a set-up step may change both; 295 sets
// R0209). The run step starts on a reset rptGeneral and returns true only
// when it prepared rptGeneral for the output buttons; errors are raised
// (veltrano::Error or std::exception) and shown by the button.
//
// The numbers the report menus list but whose family has not registered
// them yet stand in LaterReports() with the family that owns them; a family
// that registers its reports takes them out of that list. A menu node of
// such a number behaves as a node without a step, with the status text
// "Not available yet". The families of this folder (the range-bound
// documents, RangeBound.h) register when the program's table is first used.
// Read next: ReportCriteria.h.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace veltrano {

class ReportCriteria;

struct ReportStep {
    std::string caption;
    std::function<void(ReportCriteria&)> setUp;
    // True when rptGeneral was prepared for the output buttons.
    std::function<bool(ReportCriteria&)> run;
};

class ReportSteps {
public:
    // The program's table, which the menus' screens use.
    static ReportSteps& Program();

    // Replaces an earlier registration of the same number.
    void Register(int reportNo, ReportStep step);
    // nullptr for a number without steps.
    const ReportStep* Find(int reportNo) const;
    const std::map<int, ReportStep>& All() const { return steps_; }

private:
    std::map<int, ReportStep> steps_;
};

// A report of the menus whose steps its family has not registered yet.
struct LaterReport {
    int reportNo;
    std::string_view owner;
};

inline constexpr std::string_view kAccountsReportsOwner = "accounts and statutory reports";

std::span<const LaterReport> LaterReports();
// The owner of a later report; empty when the number is not in the list.
std::string_view LaterReportOwner(int reportNo);

// "R" and the number in four digits: 122 gives "R0122".
std::string ReportKeyOf(int reportNo);

}  // namespace veltrano
