// An excise tariff as the new-company wizard adds it (table ExciseMaster):
// heading, description and the duty, education cess and higher education
// cess percentages, kept with their fractions (12.5 stays 12.5). Add numbers
// the tariff one above the highest ExciseId, read in the caller's
// transaction, and stores the heading as the description when that is empty.
// Delete refuses a tariff a class still names, asked inside the caller's
// transaction so a class added meanwhile still blocks it.
// Read next: data/items/daExcise.h, boExcises.h.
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
    // Rewrites the row of ExciseID from all five values as they are.
    bool Edit();
    // Deletes the row of ExciseID and ExTariffHeading (both must match).
    bool Delete();

    std::string ExTariffHeading;
    std::string ExTariffDesc;
    double ExDutyPercent = 0;
    double ExDutyEduCess = 0;
    double SHEduCessPercent = 0;
    std::int32_t ExciseID = 0;
};

}  // namespace veltrano
