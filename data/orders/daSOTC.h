// A term of a sales order (table SOTC): the term id SOTCId, the owning order
// SOId, the kind of term (AttributeType: "CT" commercial, "PT" payment) and
// its text. Filled by daReadAll::GetSOTC.
// Read next: daSO.h (the order), daPOTC.h (the purchase twin).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daSOTC {
public:
    static constexpr std::string_view kTable = "SOTC";
    // The columns of SOTC in table order, with their insert and update rules.
    static std::span<const daColumn<daSOTC>> Columns();

    std::string SOTCId;
    std::string SOId;
    std::string AttributeType;
    std::string Narration;
};

}  // namespace veltrano
