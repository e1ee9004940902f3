// An excise tariff as the new-company wizard adds it (table ExciseMaster):
// heading, description and the duty, education cess and higher education
// cess percentages, kept with their fractions (12.5 stays 12.5). Add numbers
// the tariff one above the highest ExciseId, read in the caller's
// transaction, and stores the heading as the description when that is empty.
// Read next: data/items/daExcise.h.
#pragma once

#include <cstdint>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boExcise : public boObject {
public:
    // Takes the next number into ExciseID, then inserts the tariff; the
    // number stays in ExciseID when the insert fails.
    bool Add();

    std::string ExTariffHeading;
    std::string ExTariffDesc;
    double ExDutyPercent = 0;
    double ExDutyEduCess = 0;
    double SHEduCessPercent = 0;
    std::int32_t ExciseID = 0;
};

}  // namespace veltrano
