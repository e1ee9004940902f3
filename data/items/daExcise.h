// An excise tariff (table ExciseMaster, key ExciseId): the tariff heading,
// its description and the duty and cess percentages. Percentages are held as
// stored (12.5 stays 12.5), never narrowed to whole numbers. Filled by
// daReadAll::GetExcise; InsertRecords writes a new tariff through the
// generic writers of data/core/daWriter.h.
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
    // The number for a new tariff: the highest ExciseId plus one (1 for an
    // empty table), read on the holder's connection, so rows its open
    // transaction added count.
    std::int32_t GetMaxExciseId();
    // The writers run on the holder's open connection inside the caller's
    // transaction; a failure raises the 5555 chain and writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
