// The lines of a stock document, keyed by line id without letter case.
// ReadAll starts from an empty list and reads the lines in id order - the
// order they were saved in on both engines - each with its item, valuation
// rows and lots.
// Read next: boStockItem.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/stock/boStockItem.h"

namespace veltrano {

class boStockItems : public boCollection<boStockItem> {
public:
    boStockItems();
    using boCollection::Clear;

    // The lines of document `StockID`, of item `itemcode` and the one line
    // `StockItemId`, each only where given.
    bool ReadAll(std::string_view StockID, std::string_view itemcode = {}, std::string_view StockItemId = {});
};

}  // namespace veltrano
