// The texts a clerk may type where a screen wants an amount, a rate or a
// quantity, with what each is: a number to be stored (rounded as the field
// rounds) or a text to be refused whole. Every screen family's test runs
// the same table through its own boxes and cells, so that one screen
// reading "5x00" as 5 stands out.
// Read next: tests/support/GridTyping.h.
#pragma once

#include <optional>
#include <string>

#include "common/AsciiText.h"
#include "common/Numbers.h"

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
    {"4o0", std::nullopt},     // a letter o for a nought
    {"1,200.50", std::nullopt},  // a thousands separator
    {"BOLT10", std::nullopt},    // an item's code typed one cell too far
};

// A document screen's number cell holds a text it refuses as typed, for the
// clerk to correct; an empty one is the screen's nothing (or its 0).
inline bool ShownAsTyped(const TypedNumber& t, const std::string& shown) {
    if (t.number) return PlainNumber(shown).has_value();
    if (TrimBlanks(t.typed).empty()) return TrimBlanks(shown).empty() || PlainNumber(shown).has_value();
    return shown == t.typed;
}

// What OK says of a text the number cell under `heading` in `row` refused:
// the cell, the row and why ("Rate in Row 1: \"5x00\" is not a number.");
// an empty text is the screen's own "nothing given", `emptyRefusal`.
inline std::string RefusalOf(const TypedNumber& t, const std::string& heading, int row,
                             const std::string& emptyRefusal) {
    if (TrimBlanks(t.typed).empty()) return emptyRefusal;
    return heading + " in Row " + std::to_string(row) + ": " + TypedNumberRefusal(t.typed, -1e15, 1e15) + ".";
}

}  // namespace veltrano::test
