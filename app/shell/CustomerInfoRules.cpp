#include "app/shell/CustomerInfoRules.h"

#include "common/Numbers.h"

namespace veltrano {

namespace {

double LeadingNumber(std::string_view typed) {
    try {
        return Val(typed);
    } catch (...) {
        return 0;  // a number too large for a double reads as none
    }
}

}  // namespace

std::string CustomerInfoRules::InterestRateText(std::string_view typed) {
    const double v = LeadingNumber(typed);
    if (v < 0) return "0.00";
    if (v > 100) return "100.00";
    return FormatNumber(v, "0.00");
}

std::string CustomerInfoRules::CreditLimitText(std::string_view typed) {
    const double v = LeadingNumber(typed);
    return v < 0 ? "0.00" : FormatNumber(v, "0.00");
}

std::string CustomerInfoRules::CreditDaysText(std::string_view typed) {
    const double v = LeadingNumber(typed);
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
