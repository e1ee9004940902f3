#include "platform/grid/GridFormula.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "common/Numbers.h"

namespace veltrano {
namespace {

TEST(GridRound, RoundsHalvesAwayFromZeroOnTheDecimalValue) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {1.005, 2, 1.01},  // stored as 1.00499999...
        {-1.005, 2, -1.01},
        {0.125, 2, 0.13},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {1234.56, 0, 1235},
        {1234.40, 0, 1234},
        {5.481, 2, 5.48},
        {10.333, 2, 10.33},
        {1250, -2, 1300},
        {0.0004, 2, 0},
        {99999999.995, 2, 100000000.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(GridRound(c.value, c.decimals), c.expected);
    }
}

// The number a fixed text shows, worked out without the text, is that text
// read back, to the bit: ties, near-ties, sizes past any amount, and places
// beyond those honoured.
TEST(GridText, FixedValueIsTheFixedTextReadBack) {
    auto expectSame = [](double value, int decimals) {
        const std::optional<double> read = PlainNumber(GridFormatFixed(value, decimals));
        ASSERT_TRUE(read) << GridFormatFixed(value, decimals);
        const double fixed = GridFixedValue(value, decimals);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fixed), std::bit_cast<std::uint64_t>(*read))
            << value << " to " << decimals << " shows " << GridFormatFixed(value, decimals);
    };
    const double hard[] = {1.005, -1.005, 2.675, 0.125, -0.001, -0.0, 0.1 + 0.2, 99999999.995, 1e15 + 0.5,
                           123456789012.345, 1e22, 1.7976931348623157e308, 5e-324, 4503599627370495.5};
    for (const double v : hard)
        for (int decimals = -2; decimals <= 17; ++decimals) expectSame(v, decimals);
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-8, 20);
    for (int i = 0; i < 50000 && !testing::Test::HasFailure(); ++i)
        expectSame(unit(random) * std::pow(10.0, magnitude(random)), i % 17);
}

TEST(GridText, LeadingNumberAndFormatting) {
    struct Case {
        const char* text;
        double expected;
    } numbers[] = {
        {"", 0}, {"abc", 0}, {" 12.5kg", 12.5}, {"-3", -3}, {"+4", 4}, {".5", 0.5},
        {"1e3", 1000}, {"1e", 1}, {"1,234", 1}, {"-", 0}, {".", 0},
    };
    for (const Case& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GridLeadingNumber(c.text), c.expected);
    }
    EXPECT_EQ(GridFormatFixed(1235.0 - 1234.56, 2), "0.44");
    EXPECT_EQ(GridFormatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(GridFormatFixed(1.005, 2), "1.01");
    EXPECT_EQ(GridFormatFixed(162.1, 4), "162.1000");
    EXPECT_EQ(GridFormatGeneral(12.5), "12.5");
    EXPECT_EQ(GridFormatGeneral(1235.0 - 1234.56), "0.44");
    EXPECT_EQ(GridFormatGeneral(-1e-12), "0");
    EXPECT_EQ(GridColumnName(1), "A");
    EXPECT_EQ(GridColumnName(27), "AA");
    EXPECT_EQ(GridColumnNumber("z"), 26);
    EXPECT_EQ(GridColumnNumber("AB"), 28);
}

// Cells of a tiny sheet: A1 = 2, B1 = 3, A2 = 10, B2 = 4, C2 = 0.
constexpr GridExtent kSheet{2, 3};
double Sheet(int col, int row) {
    static const std::map<std::pair<int, int>, double> cells = {
        {{1, 1}, 2}, {{2, 1}, 3}, {{1, 2}, 10}, {{2, 2}, 4}, {{3, 2}, 0}};
    auto it = cells.find({col, row});
    return it == cells.end() ? 0 : it->second;
}

TEST(GridFormula, EvaluatesTheGridNotation) {
    struct Case {
        const char* text;
        int row;
        double expected;
    } cases[] = {
        {"1+2*3", 1, 7},
        {"(1+2)*3", 1, 9},
        {"-A1+10", 1, 8},
        {"- -A1", 1, 2},
        {"=A1*B1", 1, 6},
        {"A#*B#", 2, 40},  // own row
        {"A# / C#", 2, 0},  // division by zero gives 0
        {"SUM(A1:B2)", 1, 19},
        {"sum(B2:A1, 1, A1*2)", 1, 24},
        {"SUM(A#:B#)", 1, 5},
        {"$A$2-B$1", 1, 7},
        {"Round(10.333,2)*3", 1, 30.99},
        {"ROUND(A2/3, 2)", 1, 3.33},
        {"Z99 + 1", 1, 1},  // outside the sheet reads 0
        {"  2 - 3 - 4 ", 1, -5},
        {"8 / 4 / 2", 1, 1},
        {"Round(((A2 \u2212 B2) * 3 / 100), 2)", 1, 0.18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = GridFormula::Parse(c.text);
        ASSERT_TRUE(f);
        EXPECT_NEAR(f->Evaluate(c.row, kSheet, Sheet), c.expected, 1e-9);
    }
}

TEST(GridFormula, ReportsWhatItReads) {
    auto f = GridFormula::Parse("H#*Round(SUM(E1:E10), 2)");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Reads().size(), 2u);
    EXPECT_TRUE(f->Reads()[0].first.ownRow);
    EXPECT_EQ(f->Reads()[0].first.col, 8);
    EXPECT_EQ(f->Reads()[1].first.row, 1);
    EXPECT_EQ(f->Reads()[1].last.row, 10);
    EXPECT_EQ(f->Text(), "H#*Round(SUM(E1:E10), 2)");
}

TEST(GridFormula, RejectsBadText) {
    for (const char* text : {"", "1+", "ROUND(1)", "A0", "SUM(A1:B#)", "FOO(1)", "1 2", "(1", "A1B", "1..2"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(GridFormula::Parse(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

// Parsing and evaluation recurse once per level: thousands of levels must
// be a syntax error, not a stack overflow. A chain of operators builds its
// tree in a loop and counts the same.
TEST(GridFormula, NestingPastTheLimitIsRefusedNotACrash) {
    const auto repeat = [](const std::string& part, int times) {
        std::string out;
        for (int k = 0; k < times; ++k) out += part;
        return out;
    };
    const struct {
        const char* before;
        const char* after;
        double atTheLimit;
    } cases[] = {
        {"(", ")", 1},  {"-", "", -1},        {"+", "", 1},         {"", "+1", kMaxGridFormulaDepth},
        {"", "*1", 1},  {"ROUND(", ",0)", 1}, {"SUM(", ")", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + "1" + c.after);
        // The whole formula is the first level.
        const auto nested = [&](int times) { return repeat(c.before, times) + "1" + repeat(c.after, times); };
        auto f = GridFormula::Parse(nested(kMaxGridFormulaDepth - 1));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Evaluate(1, kSheet, [](int, int) { return 0.0; }), c.atTheLimit);
        for (int times : {kMaxGridFormulaDepth, 10000}) {
            std::string error;
            EXPECT_FALSE(GridFormula::Parse(nested(times), &error)) << times;
            EXPECT_EQ(error.rfind("nested too deeply at position ", 0), 0u) << error;
        }
    }
}

// Places past what GridRound honours: written in the formula they are its
// syntax error; read from a cell (any double, even NaN) they are held to the
// range before the conversion to int, never converted out of range.
TEST(GridFormula, RoundPlacesOutOfRange) {
    for (const char* text : {"Round(A#, 99999999999)", "ROUND(1, 16)", "ROUND(1, -16)", "ROUND(1, 2*9)",
                             "ROUND(1, 99999999999999999999999999)"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(GridFormula::Parse(text, &error));
        EXPECT_EQ(error.rfind("ROUND places out of range at position ", 0), 0u) << error;
    }
    const struct {
        const char* text;
        double expected;
    } fixed[] = {{"ROUND(1234.5, -2)", 1200}, {"ROUND(2.5, 15)", 2.5}, {"ROUND(1234, -15)", 0}};
    for (const auto& c : fixed) {
        SCOPED_TRACE(c.text);
        auto f = GridFormula::Parse(c.text);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Evaluate(1, kSheet, Sheet), c.expected);
    }
    // A1 = 2.5, B1 = the places.
    const struct {
        double places;
        double expected;
    } read[] = {{1e300, 2.5}, {99999999999, 2.5}, {-1e300, 0}, {std::nan(""), 3}, {0.9, 3}};
    auto f = GridFormula::Parse("ROUND(A1, B1)");
    ASSERT_TRUE(f);
    for (const auto& c : read) {
        SCOPED_TRACE(c.places);
        EXPECT_EQ(f->Evaluate(1, kSheet, [&](int col, int) { return col == 1 ? 2.5 : c.places; }), c.expected);
    }
}

// A range reaching past the grid reads only the grid's cells: the rows that
// do not exist are not walked one by one.
TEST(GridFormula, RangesAreClippedToTheGrid) {
    const struct {
        const char* text;
        int row;
        double expected;
    } cases[] = {
        {"SUM(A2:C31111111)", 1, 12},   // rows 2-5 of columns A-C
        {"SUM(C31111111:A1)", 1, 15},   // reversed corners
        {"SUM(A1:ZZZ5)", 1, 15},        // columns past the grid
        {"SUM(A99999999:C99999999)", 1, 0},
        {"SUM(A#:ZZZ#)", 3, 3},
        {"A31111111 + 1", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = GridFormula::Parse(c.text);
        ASSERT_TRUE(f);
        long asked = 0;
        long outside = 0;
        const double value = f->Evaluate(c.row, GridExtent{5, 3}, [&](int col, int row) {
            ++asked;
            if (col < 1 || col > 3 || row < 1 || row > 5) ++outside;
            return 1.0;
        });
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(outside, 0);
        EXPECT_LE(asked, 15);
    }
}

}  // namespace
}  // namespace veltrano
