// The manufacturer's documents of a received stock line, keyed by document
// id without letter case. ReadAll starts from an empty list; each document
// comes with its maker (the full party when the code names one) and its lots, and a NULL text or date reads as empty.
// Read next: boStockItemMfgDoc.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/lots/boStockItemMfgDoc.h"

namespace veltrano {

class boStockItemMfgDocs : public boCollection<boStockItemMfgDoc> {
public:
    boStockItemMfgDocs();
    using boCollection::Clear;

    // Narrowed to one document and to one own RG23D entry when those are not blank.
    bool ReadAll(std::string_view StockItemId, std::string_view StockMfgDocId = {}, std::string_view RG23DNo = {});
};

}  // namespace veltrano
