#include "app/reports/ReportSteps.h"

#include <array>
#include <cstdio>

#include "app/reports/AccountsReports.h"
#include "app/reports/RangeBound.h"
#include "app/reports/StockReports.h"
#include "app/reports/TradingReports.h"

namespace veltrano {
namespace {

// Every report of the menus that is not built yet; a family moves its
// numbers out as it registers them. All are built now.
constexpr std::array<LaterReport, 0> kLater{};

}  // namespace

ReportSteps& ReportSteps::Program() {
    static ReportSteps steps = [] {
        ReportSteps s;
        RegisterRangeBoundReports(s);
        RegisterAccountsReports(s);
        RegisterTradingReports(s);
        RegisterStockStatements(s);
        RegisterStockValuation(s);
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
