// One term of a quotation (table QuotationTC): the term id (the quotation id,
// "-02" and a counter that runs over the commercial terms and goes on over
// the payment terms), the owning quotation, the kind ("CT" commercial, "PT"
// payment) and its text.
// Read next: daQuotation.h, data/orders/daSOTC.h (the order's twin).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daQuotationTC {
public:
    static constexpr std::string_view kTable = "QuotationTC";
    static std::span<const daColumn<daQuotationTC>> Columns();

    std::string QuotationTCID;
    std::string QuotationID;
    std::string AttributeType;
    std::string Narration;
};

}  // namespace veltrano
