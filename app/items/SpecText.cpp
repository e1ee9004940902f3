/*
 * Writes and reads the ":title:value," texts and turns a template size into number limits.
 * BuildSpecText closes even the last piece with a comma, one of the two piece ends GetSpecValue
 * looks for.
 */
#include "app/items/SpecText.h"

#include <algorithm>

#include "common/AsciiText.h"
#include "common/Numbers.h"

namespace veltrano {

namespace {

constexpr int kMaxDigits = 15;   // what a double carries exactly
constexpr int kMaxDecimals = 6;

}  // namespace

std::string GetSpecValue(std::string_view title, std::string_view specs) {
    const auto wanted = TrimBlanks(title);
    // In ":Colour:Red, dark,:Size:10," the first value starts at 8. The comma after "Red" is
    // followed by a blank and stays in the value; the one at 17 is followed by ":" and ends it, so
    // the next piece starts at 18.
    std::size_t pos = 0;
    while (pos < specs.size() && specs[pos] == ':') {
        const auto titleEnd = specs.find(':', pos + 1);
        if (titleEnd == std::string_view::npos) break;
        const auto valueStart = titleEnd + 1;
        // The piece ends at the first "," followed by the next piece or the end.
        std::size_t end = valueStart;
        while (end < specs.size() && !(specs[end] == ',' && (end + 1 == specs.size() || specs[end + 1] == ':'))) ++end;
        if (TrimBlanks(specs.substr(pos + 1, titleEnd - pos - 1)) == wanted) {
            return std::string(specs.substr(valueStart, end - valueStart));
        }
        pos = end + 1;
    }
    return {};
}

std::string BuildSpecText(std::span<const SpecLine> lines) {
    std::string text;
    for (const auto& line : lines) {
        if (TrimBlanks(line.title).empty() || TrimBlanks(line.value).empty()) continue;
        text += ":" + line.title + ":" + line.value + ",";
    }
    return text;
}

NumericLimits NumericLimitsOfSize(double size) {
    NumericLimits limits;
    // Written as a negation so that a NaN also leaves here with 0 and no decimals.
    if (!(size >= 1)) return limits;
    const std::string text = NumberText(size);  // plain decimal text, no trailing zeros
    const auto point = text.find('.');
    // The comparison comes before the cast, as a size too large for int could not be converted. A
    // size of 6.25 gives six digits, 999999, and its 25 places are held to 6.
    const int digits = size >= kMaxDigits ? kMaxDigits : static_cast<int>(size);
    for (int i = 0; i < digits; ++i) limits.largest = limits.largest * 10 + 9;
    if (point != std::string::npos) {
        const auto places = ParseWholeNumber(text.substr(point + 1)).value_or(0);
        limits.decimals = static_cast<int>(std::min<long long>(places, kMaxDecimals));
    }
    return limits;
}

}  // namespace veltrano
