// An excise tariff (table ExciseMaster, key ExciseId): the tariff heading,
// its description and the duty and cess percentages. Percentages are held as
// stored (12.5 stays 12.5), never narrowed to whole numbers. Filled by
// daReadAll::GetExcise. A delete names the row by number and heading: both
// must match, so a stale screen cannot remove a heading renumbered since.
// Read next: daItemClass.h (item classes refer to a tariff).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The number for a new heading: the highest ExciseId plus one (1 for an
    // empty table); after the highest is deleted its number is given again.
    // A failure reads this member's location, GetMaxNo's, then the engine's.
    std::int32_t GetMaxExciseId();

    // Writers on the holder's open connection inside the caller's
    // transaction; true when done, otherwise the 5555 chain with the
    // member's location text and nothing written. Update never rewrites
    // ExciseId; delete needs both ExciseID and ExTariffHeading to match.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
