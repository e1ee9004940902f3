/*
 * Puts a prefix on keys at the border of the collection, so callers pass plain keys while the
 * frame stores prefixed ones. Add, Item, Remove and Contains prefix the key and then call the
 * frame's member of the same name; ReadAll prefixes in its key function.
 */
#include "business/items/boAttributes.h"

#include <string>

#include "data/core/daRecord.h"
#include "data/items/daAttribute.h"

namespace veltrano {

namespace {

// The texts are matched by position to the members of boCollectionTexts, so their order must
// follow that struct.
const boCollectionTexts kTexts{"Business Object: boAttributes. Function: Add",
                               "Business Object: boAttributes. Property: Get Item",
                               "Business Object: boAttributes. Property: Get Count",
                               "Business Object: boAttributes. Sub: Remove",
                               "Business Object: boAttributes. Property: Get NewEnum",
                               "Business Object: boAttributes. Sub: Initial",
                               "Business Object: boAttributes. Method: ReadAll"};

std::string Prefixed(std::string_view key) { return "A" + std::string(key); }

}  // namespace

boAttributes::boAttributes() : boCollection<boAttribute>(kTexts) {}

// Hides the frame's Add rather than overriding it: a call through a boCollection reference would
// store the key without its prefix, and Item here would not find it.
void boAttributes::Add(Pointer objAttribute, std::string_view sKey) {
    boCollection::Add(std::move(objAttribute), Prefixed(sKey));
}

boAttributes::Pointer boAttributes::Item(std::string_view vntIndexKey) {
    return boCollection::Item(Prefixed(vntIndexKey));
}

void boAttributes::Remove(std::string_view vntIndexKey) { boCollection::Remove(Prefixed(vntIndexKey)); }

bool boAttributes::Contains(std::string_view key) const { return boCollection::Contains(Prefixed(key)); }

bool boAttributes::ReadAll(std::int32_t varAttributeNo, std::string_view AttributeType, std::string_view varValue) {
    // Stops a call without criteria before a reader is created; a number such as 12, or a kind
    // alone, is enough to go on.
    if (varAttributeNo == 0 && IsBlank(AttributeType) && IsBlank(varValue)) return false;
    // ReadAllFrom calls the frame's own Add, which adds no prefix, so the key function must do it.
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetAttributes(varAttributeNo, AttributeType, varValue); },
        [](const daAttribute& row) {
            auto a = std::make_shared<boAttribute>();
            a->AttributeNo = row.AttributeNo;
            a->AttributeType = row.AttributeType;
            a->AttributeValue = row.AttributeValue;
            return a;
        },
        [](const boAttribute& a) { return Prefixed(std::to_string(a.AttributeNo)); });
}

}  // namespace veltrano
