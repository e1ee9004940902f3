// A company-year of the system database (table Comp2FY): which company
// keeps which financial year in which database (ConnectionString) of which
// kind (DBType "ACC" file, "SQL" server). FyId is a Variant: a Null year
// stays Null.
// Filled by the readers of daReadAll; the writers build on Columns().
// Read next: daMstComp.h, daMstFY.h, data/core/daRecord.h (the pattern).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daComp2FY {
public:
    static constexpr std::string_view kTable = "Comp2FY";
    // The columns of Comp2FY, with their insert and update rules.
    static std::span<const daColumn<daComp2FY>> Columns();

    std::string comp2fyId;
    std::string CompanyId;
    Value FyId;
    std::string ConnectionString;
    std::string Status;
    std::string DBType;
};

}  // namespace veltrano
