// The rights letters of a group on one program of one company (table
// Comp2Group2Prog).
// Filled by the readers of daReadAll; the writers build on Columns().
// Read next: daComp2FY2Group.h, data/core/daRecord.h (the pattern).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daComp2Group2Prog {
public:
    static constexpr std::string_view kTable = "Comp2Group2Prog";
    // The columns of Comp2Group2Prog, with their insert and update rules.
    static std::span<const daColumn<daComp2Group2Prog>> Columns();

    std::string CompanyId;
    std::string GroupID;
    std::string ProgId;
    std::string Permission;
    std::string Status;
};

}  // namespace veltrano
