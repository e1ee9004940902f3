// The item lines of a sales order, and its terms (boSOTCs, one collection
// per kind in an order). ReadAll adds the stored lines (terms) of an order,
// each under its own id, with the line's item and tax head resolved by code
// (a code with no row kept as a code-only object); it adds to what is held,
// and Clear empties the list. Lines read are not given the holder.
// Read next: boSOItem.h, boSOTC.h, boSO.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/orders/boSOItem.h"
#include "business/orders/boSOTC.h"

namespace veltrano {

class boSOItems : public boCollection<boSOItem> {
public:
    boSOItems();

    // The lines of order `SOId` (empty: of every order); true when one was read.
    bool ReadAll(std::string_view SOId);

    using boCollection<boSOItem>::Clear;
};

class boSOTCs : public boCollection<boSOTC> {
public:
    boSOTCs();

    // The terms of order `SOId` (empty: of every order) of kind `TermType`
    // (blank: both kinds); true when one was read.
    bool ReadAll(std::string_view SOId, std::string_view TermType = {});

    using boCollection<boSOTC>::Clear;
};

}  // namespace veltrano
