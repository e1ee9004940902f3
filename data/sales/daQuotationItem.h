// One line of a quotation (table QuotationItem): the line id (the quotation
// id, "-01" and the row number "001".."999"), the owning quotation, the item
// and its narration, quantity, the rate for PerUnitOfMeasure units and the
// line percentages. Description, basic and additional details and unit
// stay in the item master; the amounts are computed when shown.
// Read next: daQuotation.h.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daQuotationItem {
public:
    static constexpr std::string_view kTable = "QuotationItem";
    static std::span<const daColumn<daQuotationItem>> Columns();

    std::string QuotationItemID;
    std::string QuotationId;
    std::string ItemCode;
    std::string Narration;
    double Quantity = 0;
    double PerUnitOfMeasure = 0;
    double Rate = 0;
    double DiscPercent = 0;
    double Surcharge = 0;
    double ED = 0;
};

}  // namespace veltrano
