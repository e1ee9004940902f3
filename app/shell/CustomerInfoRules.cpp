#include "app/shell/CustomerInfoRules.h"

#include "common/Numbers.h"

namespace veltrano {

namespace {

// What the box holds when it holds a number and nothing else; any other text
// (also one only starting with a number, "5x00") is none, never its leading
// digits.
double TypedNumber(std::string_view typed) { return PlainNumber(typed).value_or(0); }

}  // namespace

std::string CustomerInfoRules::InterestRateText(std::string_view typed) {
    const double v = TypedNumber(typed);
    if (v < 0) return "0.00";
    if (v > 100) return "100.00";
    return FormatNumber(v, "0.00");
}

std::string CustomerInfoRules::CreditLimitText(std::string_view typed) {
    const double v = TypedNumber(typed);
    return v < 0 ? "0.00" : FormatNumber(v, "0.00");
}

std::string CustomerInfoRules::CreditDaysText(std::string_view typed) {
    const double v = TypedNumber(typed);
    return v < 0 ? "0" : FormatNumber(v, "0");
}

PartyInfoEnabling CustomerInfoRules::Enabling(int localMode, int userLevel, int creditLockLevelReqd) {
    switch (localMode) {
        case 1:
        case 2: return {true, userLevel >= creditLockLevelReqd};
        case 0:
        case 3: return {false, false};
        default: return {};
    }
}

std::string CustomerInfoRules::LockLevelCaption(int level) {
    return "(Level " + std::to_string(level) + " user can unlock)";
}

}  // namespace veltrano
