// A term of a purchase order (table POTC): the term id POTCId, the owning
// order POId, the kind of term (AttributeType: "CT" commercial, "PT"
// payment) and its text. Filled by daReadAll::GetPOTC.
// Read next: daPO.h (the order), daSOTC.h (the sales twin).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daPOTC {
public:
    static constexpr std::string_view kTable = "POTC";
    // The columns of POTC in table order, with their insert and update rules.
    static std::span<const daColumn<daPOTC>> Columns();

    std::string POTCId;
    std::string POId;
    std::string AttributeType;
    std::string Narration;
};

}  // namespace veltrano
