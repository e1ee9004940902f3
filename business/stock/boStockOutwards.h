// Despatch particulars read back, keyed by stock id exactly as given.
// ReadAll starts from an empty list and gives each part its transporter,
// broker, salesman and bank. It reads HasComDtls as stored, so a later Edit
// keeps it; a party code that names no party comes back as a party holding
// the code alone, so an Edit keeps that too.
// Read next: boStockOutward.h, boStocks.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/stock/boStockOutward.h"

namespace veltrano {

class boStockOutwards : public boCollection<boStockOutward> {
public:
    boStockOutwards();
    using boCollection::Clear;

    // The part of document `StockId` (blank: every part); True when a row
    // was read.
    bool ReadAll(std::string_view StockId, std::string_view ChallanNo = {});
};

}  // namespace veltrano
