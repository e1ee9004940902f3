// An excise tariff (table ExciseMaster, key ExciseId): the tariff heading,
// its description and the duty and cess percentages. Percentages are held as
// stored (12.5 stays 12.5), never narrowed to whole numbers. Filled by
// daReadAll::GetExcise; the writers come with the excise issue and build on
// Columns().
// Read next: daItemClass.h (item classes refer to a tariff).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daExcise {
public:
    static constexpr std::string_view kTable = "ExciseMaster";
    // The columns of ExciseMaster in table order, with their insert and update rules.
    static std::span<const daColumn<daExcise>> Columns();

    std::int32_t ExciseID = 0;
    std::string ExTariffHeading;
    std::string ExTariffDesc;
    double ExDutyPercent = 0;
    double ExDutyEduCess = 0;
    double SHEduCessPercent = 0;
};

}  // namespace veltrano
