// One attribute value of the item masters and the party addresses (table
// AttributeDtls, key AttributeNo): a two-letter type ("UM" unit of measure,
// "CI" city, "RG" region, ...) and the value's text. Filled by
// daReadAll::GetAttributes; written through the generic writers of
// data/core/daWriter.h, every value as it stands. One numbering serves the
// whole table: a new entry takes GetMaxAttributeNo, whatever its type.
// Read next: daItem.h (items refer to an attribute by number).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daAttribute {
public:
    static constexpr std::string_view kTable = "AttributeDtls";
    // The columns of AttributeDtls in table order, with their insert and update rules.
    static std::span<const daColumn<daAttribute>> Columns();

    std::int32_t AttributeNo = 0;
    std::string AttributeType;
    std::string AttributeValue;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The number for a new entry: the highest AttributeNo in the table plus
    // one (1 for an empty table), read on the holder's connection, so rows
    // its open transaction added count. Nothing is reserved or stored.
    std::int32_t GetMaxAttributeNo();

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a number already held, or for update and delete a
    // number no row has) raises the 5555 chain with the member's location
    // text and writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
