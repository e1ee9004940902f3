// One attribute value of the item masters and the party addresses (table
// AttributeDtls, key AttributeNo): a two-letter type ("UM" unit of measure,
// "CI" city, "RG" region, ...) and the value's text. Filled by
// daReadAll::GetAttributes; the writers come with the item-master issue and
// build on Columns().
// Read next: daItem.h (items refer to an attribute by number).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daAttribute {
public:
    static constexpr std::string_view kTable = "AttributeDtls";
    // The columns of AttributeDtls in table order, with their insert and update rules.
    static std::span<const daColumn<daAttribute>> Columns();

    std::int32_t AttributeNo = 0;
    std::string AttributeType;
    std::string AttributeValue;
};

}  // namespace veltrano
