// The texts a clerk may type where a screen wants an amount, a rate or a
// quantity, with what each is: a number to be stored (rounded as the field
// rounds) or a text to be refused whole. Every screen family's test runs
// the same table through its own boxes and cells, so that one screen
// reading "5x00" as 5 stands out.
// Read next: tests/support/GridTyping.h.
#pragma once

#include <optional>

namespace veltrano::test {

struct TypedNumber {
    const char* typed;
    // The number the field holds, before the field's rounding; none when the
    // text is refused. An empty text is the field's "nothing typed", which
    // each screen refuses or takes as 0 as it says.
    std::optional<double> number;
};

inline constexpr TypedNumber kTypedNumbers[] = {
    {"5x00", std::nullopt},    // only its leading digits are a number
    {"1,000", std::nullopt},   // no box or cell shows a thousands separator
    {"-", std::nullopt},       // a sign alone
    {"12.345", 12.345},        // more decimals than the field keeps
    {" 12 ", 12},              // blanks around a number
    {"1e3", std::nullopt},     // an exponent is no way to type an amount
    {"", std::nullopt},        // nothing typed
};

}  // namespace veltrano::test
