// A line of a sales order (table SOItem): the line id SOItemId, the owning
// order SOId, the item, quantity, rate, whole-number discount, the sales-tax
// head (SalesTaxId) and the line's tax rate (SalesTaxRate, stored in the
// column SalesTax), the customer's confirmation and the agreed rate.
// Filled by daReadAll::GetSOItem.
// Read next: daSO.h (the order), daPoItem.h (the purchase twin).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daSOItem {
public:
    static constexpr std::string_view kTable = "SOItem";
    // The columns of SOItem in table order, with their insert and update rules.
    static std::span<const daColumn<daSOItem>> Columns();

    std::string SOItemId;
    std::string SOId;
    std::string ItemCode;
    std::string Narration;
    double Quantity = 0;
    double Rate = 0;
    std::int32_t DiscPercent = 0;
    std::string SalesTaxId;
    double SalesTaxRate = 0;
    std::string ConfirmationNo;
    double AgreedRate = 0;
};

}  // namespace veltrano
