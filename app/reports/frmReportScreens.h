// How the main window reaches the report criteria screen: the fifteen report
// items of the Reports and MIS menus each open a new screen on their family
// ("L&oans" RM002 ... "Range &Bound Document" RM021, MIS "&Sales" RM101 and
// "&Purchase" RM102), and the process chart's report hot-spots open a family
// on one report.
// Read next: frmRptCrit.h, ReportSteps.h (where the families register).
#pragma once

#include <span>
#include <string_view>

namespace veltrano {

class zrmdi;

struct ReportMenuFamily {
    std::string_view menuItem;
    std::string_view family;
};

std::span<const ReportMenuFamily> ReportMenuFamilies();

void RegisterReportScreens(zrmdi& window);

}  // namespace veltrano
