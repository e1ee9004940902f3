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
// `billYear` of kind `billKind` ("S" a sales invoice, "P" a purchase bill,
// "C" or "D" a note): its own cash and bank lines (of year `nextYearCode`)
// and its note, journal and advance lines of any year that settle a bill of
// that kind, each table's sum rounded to paise before it is added; 0 when
// none. A line settling another kind's bill of the same typed number is not
// this bill's.
double GetNextYearAdjustments(const Side& next, std::string_view billKind, std::string_view billNo, int billYear,
                              int nextYearCode);

// The same total for every bill of the kind the next year's vouchers name,
// by bill number and year, in one statement per table: for a walk over many
// bills.
using BillKey = std::pair<std::string, int>;
std::map<BillKey, double> GetNextYearAdjustmentsByBill(const Side& next, std::string_view billKind,
                                                       int nextYearCode);

}  // namespace veltrano::yearend
