// Products keyed by their code exactly as given (no letter in front): the
// way items are read. ReadAll reads one code, one class's items or every
// item and gives each its category and class as objects, read one by one on
// the same holder.
// Read next: boItem.h, business/core/boCollection.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/items/boItem.h"

namespace veltrano {

class boItems : public boCollection<boItem> {
public:
    boItems();

    // The product of `itemcode` when that is given (`ICNo` then unused),
    // otherwise the products of class `ICNo`, or all when it is 0; a blank
    // code reads as none given. True when a row was read.
    bool ReadAll(std::string_view itemcode = {}, std::int32_t ICNo = 0);

    // A text a caller keeps here; nothing in the collection uses it.
    std::string GetXml;
};

}  // namespace veltrano
