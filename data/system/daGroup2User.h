// Membership of a user in a group (table Group2User); only rows whose
// Status is "A" give the user the group's rights.
// Filled by the readers of daReadAll; the writers build on Columns().
// Read next: daMstGroup.h, daMstUser.h, data/core/daRecord.h (the pattern).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daGroup2User {
public:
    static constexpr std::string_view kTable = "Group2User";
    // The columns of Group2User, with their insert and update rules.
    static std::span<const daColumn<daGroup2User>> Columns();

    std::string GroupID;
    std::string sUserID;
    std::string Status;
};

}  // namespace veltrano
