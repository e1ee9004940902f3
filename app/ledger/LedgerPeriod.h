// The period options of the books' views: All (the whole year, every
// posting), For one day (captioned Upto on the schedule) and From-To. The
// period's days are whole: its last day runs to midnight.
// Read next: TrialBalanceExtract.h.
#pragma once

#include <optional>

#include "common/Date.h"

namespace veltrano {

enum class PeriodOption { All = 0, For = 1, FromTo = 2 };

struct LedgerPeriod {
    PeriodOption option = PeriodOption::All;
    Date forDate;
    Date fromDate;
    Date toDate;

    // The first day (no limit under All).
    std::optional<Date> FirstDay() const {
        if (option == PeriodOption::All) return std::nullopt;
        return (option == PeriodOption::For ? forDate : fromDate).DateOnly();
    }
    // The day after the last, the first moment outside the period.
    std::optional<Date> EndDay() const {
        if (option == PeriodOption::All) return std::nullopt;
        return (option == PeriodOption::For ? forDate : toDate).DateOnly().AddDays(1);
    }
};

}  // namespace veltrano
