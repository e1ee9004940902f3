// Receipt particulars read back, keyed by stock id exactly as given. ReadAll
// adds to what is held (a stock id already held is shown and left out) and
// gives each part its transporter. The reader fills OutwardStockID too, so
// a later Edit of a transfer's receipt keeps the despatch it receives; a
// transporter code that names no party comes back as a party holding the
// code alone, so an Edit keeps it as well.
// Read next: boStockInward.h, boStocks.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/stock/boStockInward.h"

namespace veltrano {

class boStockInwards : public boCollection<boStockInward> {
public:
    boStockInwards();
    using boCollection::Clear;

    // The part of document `StockId` and/or of challan `ChallanNo` (blank:
    // any); True when a row was read.
    bool ReadAll(std::string_view StockId, std::string_view ChallanNo = {});
};

}  // namespace veltrano
