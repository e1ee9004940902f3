// Purchase orders read back whole, keyed by order number (OrderNo). ReadAll
// starts from an empty list; each order comes with its parties, signatory
// and tax head resolved by code (a code with no row kept as a code-only
// object, so a read-then-Edit keeps it), its lines, its commercial and
// payment terms, and the change counter its Edit and Delete require. Item
// raises (5555) for a number not held rather than showing it. Orders read
// are not given the holder.
// Read next: boPO.h, boPoItems.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/orders/boPO.h"

namespace veltrano {

class boPOs : public boCollection<boPO> {
public:
    boPOs();

    // The orders numbered `PONo` (empty: every order); true when one was read.
    bool ReadAll(std::string_view PONo);

    // The order under `vntIndexKey`; raises 5555 when none is held.
    Pointer Item(std::string_view vntIndexKey);
};

}  // namespace veltrano
