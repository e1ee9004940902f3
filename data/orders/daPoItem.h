// A line of a purchase order (table POItem): the line id POItemId (built
// from the order's POId), the item, quantity, rate, whole-number discount,
// the sales-tax head (SalesTaxId) and its rate (SalesTax), the supplier's
// confirmation, the agreed rate and the delivery date (text; Null when
// empty). Filled by daReadAll::GetPoItem.
// Read next: daPO.h (the order), daPOTC.h (its terms).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daPoItem {
public:
    static constexpr std::string_view kTable = "POItem";
    // The columns of POItem in table order, with their insert and update rules.
    static std::span<const daColumn<daPoItem>> Columns();

    std::string POItemId;
    std::string POId;
    std::string ItemCode;
    std::string Narration;
    double Quantity = 0;
    double Rate = 0;
    std::int32_t DiscPercent = 0;
    std::string SalesTaxId;
    double SalesTax = 0;
    std::string ConfirmationNo;
    double AgreedRate = 0;
    std::string DeliveryDate;
};

}  // namespace veltrano
