#include "app/reports/ReportSteps.h"

#include <array>
#include <cstdio>

#include "app/reports/AccountsReports.h"
#include "app/reports/RangeBound.h"
#include "app/reports/StockReports.h"
#include "app/reports/TradingReports.h"

namespace veltrano {
namespace {

constexpr std::string_view T = kTradingReportsOwner;

// Every report of the menus; a family moves its numbers out as it registers them.
constexpr std::array kLater{
    LaterReport{202, T},  LaterReport{203, T},  LaterReport{215, T},  LaterReport{216, T},  LaterReport{217, T},
    LaterReport{221, T},  LaterReport{222, T},  LaterReport{223, T},  LaterReport{224, T},  LaterReport{225, T},
    LaterReport{231, T},  LaterReport{239, T},  LaterReport{240, T},
};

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
