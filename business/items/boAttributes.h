// Entries of the general lists, each a boAttribute held under "A" followed
// by the text its caller keys it by; ReadAll keys by the entry's number, so
// entry 12 is fetched with Item("12") (never "A12", never a position).
// Read next: boAttribute.h, business/core/boCollection.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/items/boAttribute.h"

namespace veltrano {

class boAttributes : public boCollection<boAttribute> {
public:
    boAttributes();

    // The frame's members, under "A" followed by the key given.
    void Add(Pointer objAttribute, std::string_view sKey);
    Pointer Item(std::string_view vntIndexKey);
    void Remove(std::string_view vntIndexKey);
    bool Contains(std::string_view key) const;

    // Adds the entries of number `varAttributeNo` (0: any), kind and text
    // (blank: any); with no criterion at all nothing is read and the result
    // is false. True when an entry was read. Items are not given the holder.
    bool ReadAll(std::int32_t varAttributeNo, std::string_view AttributeType = {}, std::string_view varValue = {});
};

}  // namespace veltrano
