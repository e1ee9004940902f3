// One entry of the general lists (AttributeDtls): a number, a two-letter
// kind ("CI" city, "ST" state, "CY" country, "RG" region, "CC" customer
// category, "UM" unit, "MK" make, ...) and its text. Parties, customer
// records and items name entries by number (0 names none). One numbering
// serves every kind: Add takes the highest number in the table plus one,
// read in the caller's transaction, so entries added one after another in
// one save get consecutive numbers. Writes through daAttribute as given.
// Read next: boAttributes.h, data/items/daAttribute.h.
#pragma once

#include <cstdint>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boAttribute : public boObject {
public:
    // Deletes the entry of AttributeNo; refused while a party, customer or
    // product still names it.
    bool Delete();
    // Rewrites kind and text of the entry of AttributeNo.
    bool Edit();
    // Replaces AttributeNo with the next free number, then inserts the entry;
    // the number stays in AttributeNo when the insert fails.
    bool Add();

    std::string AttributeType;
    std::string AttributeValue;
    std::int32_t AttributeNo = 0;
};

}  // namespace veltrano
