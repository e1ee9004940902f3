// What the next financial year already settled of a bill of an earlier
// year, and the next year's own code: the figures the carry-forward of
// bills and advances sets against what the open year still shows owing.
// Both read the next year as the run reaches it (NextYearTransfer.h), on
// either engine, with every value bound.
// Read next: NextYearTransfer.h.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "app/yearend/NewYearFill.h"
#include "common/Date.h"

namespace veltrano::yearend {

struct YearOfDatabase {
    Date from;
    Date to;
    int code = 0;  // 2008-09 gives 809
};

// The first Par row's year. A database without one, or whose dates are
// blank, raises (kErrNoCurrentRow): carrying on with code 0 would leave out
// every cash settlement of the next year.
YearOfDatabase ReadYearOfDatabase(const Side& side);
int GetNextYearCode(const Side& next);

// The total the next year's database holds against bill `billNo` of year
// `billYear`: its own cash and bank lines (of year `nextYearCode`) and its
// note, journal and advance lines of any year, each table's sum rounded to
// paise before it is added; 0 when none.
double GetNextYearAdjustments(const Side& next, std::string_view billNo, int billYear, int nextYearCode);

// The same total for every bill the next year's vouchers name, by bill
// number and year, in one statement per table: for a walk over many bills.
using BillKey = std::pair<std::string, int>;
std::map<BillKey, double> GetNextYearAdjustmentsByBill(const Side& next, int nextYearCode);

}  // namespace veltrano::yearend
