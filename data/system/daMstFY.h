// A financial year of the system database (table MstFY): id (F + years +
// serial, see daReadAll::GetFYId), name, first and last day, status.
// Filled by the readers of daReadAll; the writers build on Columns().
// Read next: daComp2FY.h (which company uses it), data/core/daRecord.h (the pattern).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daMstFY {
public:
    static constexpr std::string_view kTable = "MstFY";
    // The columns of MstFY, with their insert and update rules.
    static std::span<const daColumn<daMstFY>> Columns();

    std::string FyId;
    std::string FYName;
    Date FYFromDate;
    Date FYToDate;
    std::string Status;
};

}  // namespace veltrano
