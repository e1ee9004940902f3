// Whether bytes read from outside (an exchange file, a template, a statement)
// are UTF-8 text as both engines store it: shortest forms only, no surrogate
// halves, nothing past U+10FFFF. The server refuses anything else with its
// own words and the file engine would keep it as broken text, so every reader
// of such a file asks here before anything of it is stored.
// Read next: AsciiText.h (the byte-wise helpers for text that passed).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrano {

bool IsUtf8(std::string_view bytes) noexcept;

// The 1-based line that holds the first byte that is not part of valid UTF-8
// text; 0 when all of `bytes` is valid.
std::size_t FirstLineNotUtf8(std::string_view bytes) noexcept;

// The refusal of a file whose line `line` is not UTF-8, naming the file as
// the user chose it; ends without a full stop so callers can add a place.
std::string NotUtf8Refusal(std::size_t line, std::string_view file);

}  // namespace veltrano
