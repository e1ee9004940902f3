// The lines of a purchase order, and its terms (boPOTCs, one collection per
// kind in an order). ReadAll adds the stored lines (terms) of an order, each
// under its own id, with the line's item and tax head resolved by code (a
// code with no row kept as a code-only object); it adds to what is held,
// and Clear empties the list. Lines read are not given the holder.
// Read next: boPoItem.h, boPO.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/orders/boPoItem.h"

namespace veltrano {

class boPoItems : public boCollection<boPoItem> {
public:
    boPoItems();

    // The lines of order `POId` (empty: of every order); true when one was read.
    bool ReadAll(std::string_view POId);

    using boCollection<boPoItem>::Clear;
};

class boPOTCs : public boCollection<boPOTC> {
public:
    boPOTCs();

    // The terms of order `POId` (empty: of every order) of kind `TermType`
    // (blank: both kinds); true when one was read.
    bool ReadAll(std::string_view POId, std::string_view TermType = {});

    using boCollection<boPOTC>::Clear;
};

}  // namespace veltrano
