// Classes of the product tree, each under "I" followed by the text its
// caller keys it by: ReadAll keys by number (class 7 is Item("7")), or by
// name when it reads by name. A flat list in path order, so every parent
// comes before its children; each class gets its tariff and, on request,
// its products.
// Read next: boItemClass.h, business/core/boCollection.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/items/boItemClass.h"

namespace veltrano {

class boItemClasses : public boCollection<boItemClass> {
public:
    boItemClasses();

    void Add(Pointer objItemclass, std::string_view sKey);
    Pointer Item(std::string_view vntIndexKey);
    void Remove(std::string_view vntIndexKey);
    bool Contains(std::string_view key) const;

    // Every class named `ClassDescription` when it is given, otherwise the
    // class `ICNo`, or all classes for 0. `FillItem` reads each class's
    // products into its itemcode. True when a class was read.
    bool ReadAll(std::int32_t ICNo = 0, std::string_view ClassDescription = {}, bool FillItem = false);
};

}  // namespace veltrano
