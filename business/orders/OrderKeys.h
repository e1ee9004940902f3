// Small rules the order objects share: the one blank an order's Add stores
// for an empty code, the refusal of a keyed write without its key, and the
// ids of an order's children.
// Read next: boSO.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrano {

// " " for an empty text, the text itself otherwise.
std::string BlankIfEmpty(const std::string& text);

// Raises kErrValueRequired naming `what` when `key` is empty: an Edit or
// Delete without its key would address no row, or the wrong one.
void RequireKey(std::string_view key, std::string_view what);

// The id of an order's next line ("01") or term ("02"): the order id, "-",
// the kind and the counter, raised by one first, as three digits at least.
std::string OrderChildId(std::string_view orderId, std::string_view kind, std::int32_t& counter);

}  // namespace veltrano
