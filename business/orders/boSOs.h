// Sales orders read back whole, keyed by order number (OrderNo). ReadAll
// starts from an empty list; each order comes with its parties and tax head
// resolved by code (a code with no row kept as a code-only object, so a
// read-then-Edit keeps it), its lines, its commercial and payment terms, and
// the change counter its Edit and Delete require. Orders read are not given
// the holder.
// Read next: boSO.h, boSOItems.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/orders/boSO.h"

namespace veltrano {

class boSOs : public boCollection<boSO> {
public:
    boSOs();

    // The orders numbered `SONo` (empty: every order); true when one was read.
    bool ReadAll(std::string_view SONo);
};

}  // namespace veltrano
