// Stock documents read back whole, keyed by stock id exactly as given. Its
// Add, Item and Remove let the keyed collection's errors reach the caller
// (kErrKeyExists, kErrKeyNotFound) instead of showing them. ReadAll starts
// from an empty list; each document comes with its parties, the receipt or
// despatch particulars (the transfer's other side and the commercial-details
// flag included, so a later Edit keeps them), its lines, and the change
// counter its Edit and Delete require.
// Read next: boStock.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/stock/boStock.h"

namespace veltrano {

class boStocks : public boCollection<boStock> {
public:
    boStocks();

    // The documents numbered `DocNo` and/or of id `StockId` (blank: any).
    bool ReadAll(std::string_view DocNo, std::string_view StockId = {});
};

}  // namespace veltrano
