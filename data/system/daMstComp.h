// A company of the system database (table MstComp): its id (C + years +
// serial, see daReadAll::GetCompanyId), name and status ("A" active).
// Filled by the readers of daReadAll; the writers build on Columns().
// Read next: daComp2FY.h (its years), data/core/daRecord.h (the pattern).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daMstComp {
public:
    static constexpr std::string_view kTable = "MstComp";
    // The columns of MstComp, with their insert and update rules.
    static std::span<const daColumn<daMstComp>> Columns();

    std::string CompanyId;
    std::string CompanyName;
    std::string Status;
};

}  // namespace veltrano
