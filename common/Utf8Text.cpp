#include "common/Utf8Text.h"

namespace veltrano {

namespace {

// The length of the valid sequence at `i`, or 0 when none starts there.
std::size_t SequenceLength(std::string_view s, std::size_t i) noexcept {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead == 0xE0) n = 3, low = 0xA0;   // shorter forms are overlong
    else if (lead == 0xED) n = 3, high = 0x9F;  // surrogate halves
    else if (lead >= 0xE1 && lead <= 0xEF) n = 3;
    else if (lead == 0xF0) n = 4, low = 0x90;
    else if (lead == 0xF4) n = 4, high = 0x8F;  // past U+10FFFF
    else if (lead >= 0xF1 && lead <= 0xF3) n = 4;
    else return 0;
    if (s.size() - i < n) return 0;
    if (at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::size_t FirstLineNotUtf8(std::string_view bytes) noexcept {
    std::size_t line = 1;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = SequenceLength(bytes, i);
        if (n == 0) return line;
        if (bytes[i] == '\n') ++line;
        i += n;
    }
    return 0;
}

bool IsUtf8(std::string_view bytes) noexcept { return FirstLineNotUtf8(bytes) == 0; }

std::string NotUtf8Refusal(std::size_t line, std::string_view file) {
    return "Line " + std::to_string(line) + " of " + std::string(file) +
           " holds characters that are not UTF-8 text: nothing was imported";
}

}  // namespace veltrano
