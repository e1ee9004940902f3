// The rights letters of a group on one company-year (table
// Comp2FY2Group). A screen grants a letter only where this row and the
// program row (daComp2Group2Prog) both carry it.
// Filled by the readers of daReadAll; the writers build on Columns().
// Read next: daComp2Group2Prog.h, data/core/daRecord.h (the pattern).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daComp2FY2Group {
public:
    static constexpr std::string_view kTable = "Comp2FY2Group";
    // The columns of Comp2FY2Group, with their insert and update rules.
    static std::span<const daColumn<daComp2FY2Group>> Columns();

    std::string comp2fyId;
    std::string GroupID;
    std::string Permission;
    std::string Status;
};

}  // namespace veltrano
