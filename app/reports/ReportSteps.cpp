#include "app/reports/ReportSteps.h"

#include <array>
#include <cstdio>

#include "app/reports/AccountsReports.h"
#include "app/reports/RangeBound.h"
#include "app/reports/TradingReports.h"

namespace veltrano {
namespace {

constexpr std::string_view T = kTradingReportsOwner;

// Every report of the menus; a family moves its numbers out as it registers them.
constexpr std::array kLater{
    LaterReport{201, T}, LaterReport{209, T}, LaterReport{211, T}, LaterReport{232, T}, LaterReport{263, T},
    LaterReport{264, T}, LaterReport{265, T}, LaterReport{266, T}, LaterReport{288, T}, LaterReport{289, T},
    LaterReport{295, T},
};

}  // namespace

ReportSteps& ReportSteps::Program() {
    static ReportSteps steps = [] {
        ReportSteps s;
        RegisterRangeBoundReports(s);
        RegisterAccountsReports(s);
        RegisterTradingReports(s);
        return s;
    }();
    return steps;
}

void ReportSteps::Register(int reportNo, ReportStep step) { steps_[reportNo] = std::move(step); }

const ReportStep* ReportSteps::Find(int reportNo) const {
    auto it = steps_.find(reportNo);
    return it == steps_.end() ? nullptr : &it->second;
}

std::span<const LaterReport> LaterReports() { return kLater; }

std::string_view LaterReportOwner(int reportNo) {
    for (const LaterReport& r : kLater)
        if (r.reportNo == reportNo) return r.owner;
    return {};
}

std::string ReportKeyOf(int reportNo) {
    char key[16];
    std::snprintf(key, sizeof key, "R%04d", reportNo);
    return key;
}

}  // namespace veltrano
