// Letter case and blanks as stored codes and names compare: only the ASCII letters fold,
// so an answer never depends on the process locale and a multi-byte UTF-8
// character is compared byte for byte. Used wherever a code, a picture name
// or a settings key is matched "without regard to case".
// Read next: Numbering.h (series prefixes compare this way).
#pragma once

#include <algorithm>
#include <string_view>

namespace veltrano {

constexpr char AsciiUpper(char c) noexcept { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Equal when the texts differ only in the case of ASCII letters.
inline bool EqualsNoCase(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// `text` begins with `head`, ASCII letters compared without case.
inline bool StartsWithNoCase(std::string_view text, std::string_view head) noexcept {
    return text.size() >= head.size() && EqualsNoCase(text.substr(0, head.size()), head);
}

// `text` without leading and trailing blanks (spaces only: a tab or a line
// break is data, not padding).
inline std::string_view TrimBlanks(std::string_view text) noexcept {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace veltrano
