/*
 * Makes the small texts order objects store or raise: a blank for an empty code, the missing-key
 * error, numbered child ids.
 */
#include "business/orders/OrderKeys.h"

#include "business/core/boObject.h"
#include "common/Error.h"
#include "common/Numbers.h"

namespace veltrano {

std::string BlankIfEmpty(const std::string& text) { return text.empty() ? std::string(" ") : text; }

void RequireKey(std::string_view key, std::string_view what) {
    if (key.empty()) throw Error(kErrValueRequired, kBusinessSource, "The " + std::string(what) + " is empty.");
}

std::string OrderChildId(std::string_view orderId, std::string_view kind, std::int32_t& counter) {
    ++counter;
    // A counter of 0 on entry becomes 1: order "A" with kind "01" gives "A-01001".
    return std::string(orderId) + "-" + std::string(kind) + FormatNumber(counter, "000");
}

}  // namespace veltrano
