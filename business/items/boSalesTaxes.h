// The sales-tax heads read back, each a boSalesTax under its TaxID with its
// posting account. ReadAll adds to what is held (Clear empties it); the
// heads it reads are not given the holder, so a caller that saves one hands
// it a holder first. Order and invoice readers resolve their tax codes
// through it.
// Read next: boSalesTax.h, business/core/boCollection.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/items/boSalesTax.h"

namespace veltrano {

class boSalesTaxes : public boCollection<boSalesTax> {
public:
    boSalesTaxes();

    // Adds the head coded `SalesTaxId`, or every head when it is empty
    // (closed ones too). True when a head was read.
    bool ReadAll(std::string_view SalesTaxId);

    using boCollection<boSalesTax>::Clear;
};

}  // namespace veltrano
