// Excise tariffs read by number, each a boExcise held under "E" followed by
// the text its caller keys it by: tariff 5 is fetched with Item("5"), never
// with "E5" and never by position. Item classes read their tariff through it.
// Read next: boExcise.h, business/core/boCollection.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/items/boExcise.h"

namespace veltrano {

class boExcises : public boCollection<boExcise> {
public:
    boExcises();

    void Add(Pointer objExcise, std::string_view sKey);
    Pointer Item(std::string_view vntIndexKey);
    void Remove(std::string_view vntIndexKey);
    bool Contains(std::string_view key) const;

    // Adds the tariff numbered `varExciseID`; 0 reads nothing. True when a
    // row was read.
    bool ReadAll(std::int32_t varExciseID);
};

}  // namespace veltrano
