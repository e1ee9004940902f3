// A user of the system database (table MstUser): login id, name, the stored
// password form (a salted hash; never shown or logged), level and status
// ("A" active, "I" inactive). Filled by daReadAll::GetMstUser; the writers
// come with the security issue and build on Columns().
// Read next: data/core/daRecord.h (the pattern), daGroup2User.h (membership).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daMstUser {
public:
    static constexpr std::string_view kTable = "MstUser";
    // The columns of MstUser in table order, with their insert and update rules.
    static std::span<const daColumn<daMstUser>> Columns();

    std::string sUserID;
    std::string sUserName;
    std::string sPassword;
    double Level = 0;
    std::string Status;
    std::string sDesignation;
};

}  // namespace veltrano
