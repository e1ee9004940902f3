// Feature texts: values read back exactly as written (a "," inside a
// value included), blank lines left out, and the limits of numeric lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/items/SpecText.h"

namespace veltrano::test {
namespace {

TEST(SpecText, ValuesComeBackAsWritten) {
    const std::vector<SpecLine> lines = {
        {"Colour", "Red"}, {"Finish", "  "}, {"Weight", "12.5"}, {"", "orphan"}, {"Grade", " A, B "},
    };
    const std::string text = BuildSpecText(lines);
    EXPECT_EQ(text, ":Colour:Red,:Weight:12.5,:Grade: A, B ,");
    const struct {
        const char* title;
        const char* value;
    } cases[] = {
        {"Colour", "Red"}, {" Weight ", "12.5"}, {"Grade", " A, B "}, {"Finish", ""}, {"Size", ""}, {"Red", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(GetSpecValue(c.title, text), c.value);
    }

    // Read and rebuilt along the template without a change, a text is unchanged.
    const std::string stored = ":Colour:Red,:Weight:12.5,";
    const std::vector<SpecLine> again = {{"Colour", GetSpecValue("Colour", stored)},
                                         {"Weight", GetSpecValue("Weight", stored)}};
    EXPECT_EQ(BuildSpecText(again), stored);

    EXPECT_EQ(GetSpecValue("Colour", ""), "");
    EXPECT_EQ(GetSpecValue("Colour", ":Colour:Red"), "Red");  // no closing ","
    EXPECT_EQ(GetSpecValue("Colour", "Colour=Red"), "");      // not the format
}

TEST(SpecText, NumericLinesTakeDigitsAndDecimalsFromTheSize) {
    const struct {
        double size;
        double largest;
        int decimals;
    } cases[] = {
        {6.2, 999999, 2}, {5, 99999, 0}, {6.20, 999999, 2}, {1, 9, 0}, {0.5, 0, 0}, {40, 999999999999999, 0},
        {6.25, 999999, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto limits = NumericLimitsOfSize(c.size);
        EXPECT_EQ(limits.largest, c.largest);
        EXPECT_EQ(limits.decimals, c.decimals);
    }
}

}  // namespace
}  // namespace veltrano::test
