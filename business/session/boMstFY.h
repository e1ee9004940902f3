// One financial year of the system database (MstFY) as a business object:
// what the new-company wizard registers and what the login context and
// every company-year hold as "the year". A year is known by its two days:
// Add finds a year that already has them and takes its id instead of adding
// a second row. Writes through daMstFY on the caller's holder.
// Read next: boMstFYs.h (the active years), boComp2FY.h (who holds a year).
#pragma once

#include <string>

#include "business/core/boObject.h"
#include "common/Date.h"

namespace veltrano {

class boMstFY : public boObject {
public:
    // Handed to the id draw only; seven characters: "F", the four-digit year
    // of the first day, the two-digit year of the last day.
    std::string Prefix;
    std::string Status;  // "A" active, "I" inactive
    Date FYToDate;
    Date FYFromDate;
    std::string FYName;
    std::string FYId;

    // Rewrites the row of FYId from the properties.
    bool Edit();
    // Deletes the row of FYId.
    bool Delete();
    // Replaces FYId with the drawn id: an existing year with the same first
    // and last day (any status) keeps its row, name and status untouched and
    // lends its id; otherwise the year is inserted under the prefix's next
    // serial. True in both cases.
    bool Add();
};

}  // namespace veltrano
