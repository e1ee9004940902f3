// The feature texts of a product (ItemMaster.BasicSpecs and AddlSpecs)
// and the value limits of a template line. A text is a run of pieces
// ":" title ":" value ",", one per template line that has both a title and a
// value, in template order; nothing is escaped. Reading a value stops at the
// "," that ends its piece (the one followed by the next ":" or by the end),
// so a "," inside a value survives a round trip.
// Read next: ItemSpecsRules (the dialog's grid over these texts).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veltrano {

struct SpecLine {
    std::string title;
    std::string value;
};

// The value `specs` holds for `title` (both compared without surrounding
// blanks), or "" when no piece carries that title. A piece without its
// closing "," runs to the end of the text.
std::string GetSpecValue(std::string_view title, std::string_view specs);

// The text of the lines whose title and value are both non-blank, each
// written as the line holds it (blanks kept).
std::string BuildSpecText(std::span<const SpecLine> lines);

// What a numeric template line of size `size` accepts: 0 to `largest`, with
// `decimals` places. The whole part of the size is the number of digits ("9"
// repeated), the digits after its decimal point (read as a whole number) the
// decimals: 6.2 takes 0 to 999999 with two decimals, 5 whole numbers up to
// 99999. Sizes outside what a number can carry are held to it: at most 15
// digits and 6 decimals; a size below 1 accepts only 0.
struct NumericLimits {
    double largest = 0;
    int decimals = 0;
};
NumericLimits NumericLimitsOfSize(double size);

}  // namespace veltrano
