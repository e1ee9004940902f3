/*
 * Holds the number helpers to exact results: reading text, rounding, comparing, formatting and
 * summing. Most tests walk a table of literal cases, with a trace naming the case that failed. Two
 * tests of rounding and formatting use RoundHalfAwayOnDigits as the slow reference, and reading is
 * held against std::from_chars; agreement is demanded to the bit for doubles and to the character
 * for text. Bad input shows up in different ways depending on the function: a zero, an empty
 * optional, a refusal text, an Error carrying kErrOverflow, or std::invalid_argument. The tests
 * share no state, and the random loops use fixed seeds and stop at the first failure.
 */
#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/Error.h"
#include "tests/support/TestHelpers.h"

namespace veltrano {
namespace {

using test::ErrorNumberOf;

// Val skips leading blanks, takes the longest prefix that forms a number and ignores the rest;
// with no such prefix the result is 0, not an error. An exponent counts when it has digits, so
// "1e+" reads as 1 while "3e2x" reads as 300. A value too small for a double becomes 0, and
// "0e999" stays 0 however large its exponent.
TEST(ValTest, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } const cases[] = {
        {"", 0},          {"abc", 0},        {"1.50", 1.5},    {" 12abc", 12},   {"\t 7", 7},
        {"-3.25", -3.25}, {"+4", 4},         {".5", 0.5},      {"5.", 5},        {"-.5", -0.5},
        {"1e3", 1000},    {"2.5E-2", 0.025}, {"1e", 1},        {"1e+", 1},       {"3e2x", 300},
        {"1,234", 1},     {"1.2.3", 1.2},    {"- 5", 0},       {"--5", 0},       {"0007", 7},
        {"12 34", 12},    {".", 0},          {"-", 0},         {"1e-400", 0},    {"0e999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(Val(c.text), c.expected);
    }
}

// Val reads short decimals by itself; every decimal must come out as the
// correctly rounded reading gives it, to the bit.
TEST(ValTest, ReadsEveryDecimalAsTheCorrectlyRoundedReading) {
    // Reads the magnitude with std::from_chars, which rounds correctly, and puts the sign back
    // afterwards. Rounding to nearest is symmetric about zero, so this gives the same double as
    // reading the signed text.
    auto expectSame = [](const std::string& text) {
        double want = 0;
        const std::size_t from = text[0] == '-' ? 1 : 0;
        std::from_chars(text.data() + from, text.data() + text.size(), want);
        if (from) want = -want;
        // A negative zero compares equal to 0, so this replaces the -0.0 that "-0.000" leaves with
        // a positive zero. Without it the bit comparison below would fail on such texts.
        if (want == 0) want = 0.0;  // Val gives no negative zero
        // Comparing bit patterns is stricter than comparing doubles, which would accept -0.0 for
        // 0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Val(text)), std::bit_cast<std::uint64_t>(want)) << text;
    };
    // Several of these sit where a shortcut through exact doubles runs out: 9007199254740993 is
    // 2^53 + 1, halfway between two doubles, and must read as 9007199254740992, the even
    // neighbour.
    for (const char* text : {"0.1", "1.005", "2.675", "999999999999999", "0.000000000000001", "123456789012.345",
                             "9007199254740993", "0.30000000000000004", "-0.000", "00012.50", "4503599627370495.5",
                             ".5", "-.25", "100000000000000000000000", "1234567890123456"})
        expectSame(text);
    // The engine's sequence is fixed by the standard and only remainders are taken from it, so the
    // same texts are tried on every platform.
    std::mt19937_64 random(5);
    for (int i = 0; i < 200000 && !HasFailure(); ++i) {
        // Up to 18 digits, so that lengths on both sides of what a double holds exactly are drawn.
        const int length = 1 + static_cast<int>(random() % 18);
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < length; ++d) text += static_cast<char>('0' + random() % 10);
        // The point is counted from the right. With the digits 123, a count of 0 gives "123.", 2
        // gives "1.23", and 3, equal to the length, leaves the text without a point.
        const int point = static_cast<int>(random() % (length + 1));
        if (point < length) text.insert(text.size() - static_cast<std::size_t>(point), ".");
        expectSame(text);
    }
}

TEST(ValTest, TooLargeForADoubleIsAnOverflowError) {
    try {
        Val("1e400");
        // FAIL() records the failure and returns from the test, so a Val that gives a value here
        // cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrOverflow);
    }
}

// No text makes Val hand back an infinity or NaN: the words read as no
// number at all, and a number past the largest double is an overflow.
TEST(ValTest, NeverGivesInfinityOrNaN) {
    // Where overflow is true the expected value is not looked at. The long run of nines with e300
    // overflows although that exponent alone would fit, so digits and exponent have to be judged
    // together. In the other direction "0.0000001e-400" is quietly 0, and "5e-324", the smallest
    // positive double, must survive.
    struct Case {
        const char* text;
        bool overflow;
        double expected;
    } const cases[] = {
        {"inf", false, 0},           {"-inf", false, 0},         {"Infinity", false, 0},
        {"nan", false, 0},           {"NaN(1)", false, 0},       {"0x1p3", false, 0},
        {"1.7976931348623157e308", false, 1.7976931348623157e308},
        {"-1.7976931348623157e308", false, -1.7976931348623157e308},
        {"1.8e308", true, 0},        {"-1e400", true, 0},        {"1e99999999999", true, 0},
        {"99999999999999999999999999999999999999999999999999e300", true, 0},
        {"0.0000001e-400", false, 0}, {"5e-324", false, 5e-324},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.overflow) {
            EXPECT_EQ(ErrorNumberOf([&] { Val(c.text); }), kErrOverflow);
        } else {
            double v = Val(c.text);
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_EQ(v, c.expected);
        }
    }
}

// Unlike Val, ParseWholeNumber refuses the whole text if anything follows the digits, even a
// single blank, though leading blanks and a sign are accepted. A number outside 64 bits gives an
// empty optional, not an error. The lowest value needs care: its magnitude, 9223372036854775808,
// does not fit as a positive number, yet with the minus sign it must be read.
TEST(ParseWholeNumberTest, OnlyATextThatIsAllWholeNumber) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> expected;
    } const cases[] = {
        {"0101", 101},
        {"-1", -1},
        {"+7", 7},
        {" \t12", 12},
        {"9007199254740993", 9007199254740993},  // 2^53 + 1: exact, no double in between
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12x", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"- 5", std::nullopt},
        {"1,234", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << '"');
        // An empty optional never equals one holding 0, so a refusal cannot pass for a zero that
        // was read.
        EXPECT_EQ(ParseWholeNumber(c.text), c.expected);
    }
}

// A box that must hold a number and nothing else: blanks around it are
// allowed, units, exponents, grouping and a lone sign or point are not.
TEST(PlainNumberTest, OnlyATextThatIsAllNumber) {
    // The table keeps a bare pointer into this string, so it must be declared before the table and
    // stay unchanged while the cases run. Its value is 10^330, past the largest double, and
    // PlainNumber answers that with an empty optional where Val would raise an overflow.
    const std::string huge = "1" + std::string(330, '0');
    struct Case {
        const char* text;
        std::optional<double> expected;
    } const cases[] = {
        {"12", 12},      {" -3.50 ", -3.5}, {".5", 0.5},          {"5.", 5},          {"+7", 7},
        {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt}, {"12kg", std::nullopt},
        {"1e3", std::nullopt}, {"1,5", std::nullopt}, {"-", std::nullopt},   {".", std::nullopt},
        {"1.2.3", std::nullopt}, {"- 5", std::nullopt}, {"5x00", std::nullopt}, {"1,000", std::nullopt},
        {"12.345", 12.345}, {" 12 ", 12}, {"\t12\r\n", 12},
        {huge.c_str(), std::nullopt},  // beyond a double
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(PlainNumber(c.text), c.expected);
    }
}

// What a field says of a text it refuses, quoting it: careless typing is
// named in words, never read as its leading digits nor zeroed.
TEST(TypedNumberRefusalTest, NamesWhyAQuantityOrRateIsRefused) {
    // An empty said means the text is not refused. Advice on commas appears when the intent is
    // clear: groups ending in three digits, as in "1,200.50" or "1,20,000", are repeated without
    // commas, while a lone comma before one or two digits, as in "612,35", is taken for a decimal
    // point. "1,2,3" and "12,00.5" fit neither pattern and get the plain refusal. The limits are
    // quoted in the message, so they must print as "999999.99" or "1".
    struct Case {
        const char* typed;
        double min, max;
        const char* said;
    } const cases[] = {
        {"4o0", 0, 999999.99, "\"4o0\" is not a number"},
        {"1,200.50", 0, 99999999.9999, "\"1,200.50\" is not a number: type it without commas, as 1200.50"},
        {"1,20,000", 0, 99999999.9999, "\"1,20,000\" is not a number: type it without commas, as 120000"},
        {"612,35", 0, 99999999.9999, "\"612,35\" is not a number: the decimal point is typed as a point, type 612.35"},
        {"612,3", 0, 99999999.9999, "\"612,3\" is not a number: the decimal point is typed as a point, type 612.3"},
        {"1,2,3", 0, 99999999.9999, "\"1,2,3\" is not a number"},
        {"12,00.5", 0, 99999999.9999, "\"12,00.5\" is not a number"},
        {"-50", 0, 999999.99, "\"-50\" cannot be negative"},
        {"5000000", 0, 999999.99, "\"5000000\" is more than 999999.99"},
        {"0.5", 1, 10, "\"0.5\" is less than 1"},
        {" 12.345 ", 0, 100, ""},  // a number, rounded by the field
        {"", 0, 100, ""},           // nothing typed: the field's own rule
        {"-", 0, 100, "\"-\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypedNumberRefusal(c.typed, c.min, c.max), c.said);
    }
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. This differs from RoundHalfAway,
// which takes 2.5 to 3, so the two are not interchangeable. 2147483647.4 is accepted because the
// range applies to the rounded value, not to the value passed in.
TEST(RoundingTest, WholeNumbersTakeHalvesToEven) {
    struct Case {
        double value;
        std::int32_t expected;
    } const cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {7, 7}, {2147483647.4, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ToInt32(c.value), c.expected);
        EXPECT_EQ(ToInt64(c.value), c.expected);
    }
    // A tie beyond 32 bits: 5000000000000.5 is held exactly by a double and goes down to the even
    // whole number.
    EXPECT_EQ(ToInt64(5e12 + 0.5), 5000000000000);
}

TEST(RoundingTest, WholeNumbersOutOfRangeAreOverflowErrors) {
    // 2147483647.5 is a tie whose even neighbour is 2147483648, one more than an int32 holds, so
    // it must throw although the value before rounding is less than one past the limit.
    for (double v : {2147483647.5, -2147483649.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(v);
        EXPECT_THROW(ToInt32(v), Error);
    }
    // Rounds to -2147483648, the lowest int32, so it is still in range.
    EXPECT_EQ(ToInt32(-2147483648.4), std::numeric_limits<std::int32_t>::min());
    // The largest int64 is about 9.22e18.
    EXPECT_THROW(ToInt64(9.3e18), Error);
}

// Half away from zero on the decimal value: the binary value of 1.005 is
// 1.00499999999999989..., which naive x*100 rounding takes down to 1.00.
TEST(RoundingTest, PaiseTakeHalvesAwayFromZeroOnTheDecimalValue) {
    // Results are compared exactly, so each must be the double nearest to the expected decimal.
    // Sums with binary noise come back to the short decimal: 1.1 * 3 is 3.3000000000000003 as a
    // double and must give 3.3.
    struct Case {
        double value;
        double expected;
    } const cases[] = {
        {2.345, 2.35},     {-2.345, -2.35},     {1.005, 1.01},      {1.015, 1.02},
        {2.675, 2.68},     {0.125, 0.13},       {1.004999, 1.0},    {-0.005, -0.01},
        {-0.004, 0.0},     {0.1 + 0.2, 0.3},    {123456789.125, 123456789.13},
        {1.1 * 3, 3.3},    {100, 100},          {0, 0},             {99.995, 100},
    };
    for (const auto& c : cases) {
        // Seventeen digits tell any two doubles apart; at the default precision a failing 1.005
        // would look like a true tie.
        SCOPED_TRACE(::testing::Message() << std::setprecision(17) << c.value);
        EXPECT_EQ(RoundPaiseHalfAway(c.value), c.expected);
    }
    // Places count digits right of the point, and negative ones move left of it: 1250 at -2 is
    // 12.5 hundreds, which goes up to 13 hundreds.
    EXPECT_EQ(RoundHalfAway(2.5, 0), 3.0);
    EXPECT_EQ(RoundHalfAway(-2.5, 0), -3.0);
    EXPECT_EQ(RoundHalfAway(0.0005, 3), 0.001);
    EXPECT_EQ(RoundHalfAway(1250, -2), 1300);
    // A carry runs through every nine into a new leading digit; what rounds
    // to nothing is a plain zero, never a negative one.
    EXPECT_EQ(RoundHalfAway(999.9995, 3), 1000.0);
    // A value with fewer digits than the place asked for can still carry: 950 at -3 is 0.95
    // thousands and becomes 1000, while 449 is under half a thousand and becomes 0.
    EXPECT_EQ(RoundHalfAway(-9.5, 0), -10.0);
    EXPECT_EQ(RoundHalfAway(950, -3), 1000.0);
    EXPECT_EQ(RoundHalfAway(449, -3), 0.0);
    // The sign bit is tested directly because comparing with 0.0 would accept a negative zero.
    EXPECT_FALSE(std::signbit(RoundHalfAway(-0.004, 2)));
    EXPECT_FALSE(std::signbit(RoundHalfAway(-449, -3)));
    EXPECT_EQ(RoundHalfAway(123456789012345.6, 0), 123456789012346.0);
    // At -300 places a number of size 10^308 keeps eight decimals of its leading form, so
    // 1.7976931348... is cut to 1.79769313.
    EXPECT_EQ(RoundHalfAway(1.7976931348623157e308, -300), 1.79769313e308);
    // Any count of places: past the doubles' range the result stops changing,
    // and no count builds a string of that many digits.
    EXPECT_EQ(RoundHalfAway(1.5, 2000000000), 1.5);
    EXPECT_EQ(RoundHalfAway(5e-324, 2000000000), 5e-324);
    EXPECT_EQ(RoundHalfAway(1.5, -2000000000), 0.0);
    // The lowest int has no positive counterpart, so negating this count of places would overflow.
    EXPECT_EQ(RoundHalfAway(1.5, std::numeric_limits<int>::min()), 0.0);
    // Rounding hands a NaN back, whereas ToPaise, ToInt32 and the comparisons raise an error for
    // it.
    EXPECT_TRUE(std::isnan(RoundPaiseHalfAway(std::numeric_limits<double>::quiet_NaN())));
}

// Compares bits for two reasons: a NaN never equals itself as a double, and random bit patterns
// below can be NaN; and a zero of the wrong sign would otherwise pass. The check is not fatal, so
// a caller that loops has to test HasFailure itself to stop.
void ExpectSameRounding(double value, int places) {
    const double got = RoundHalfAway(value, places);
    const double want = RoundHalfAwayOnDigits(value, places);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
        << std::setprecision(17) << value << " to " << places << " places: " << got << " against " << want;
}

// Halves and near-halves (where binary and decimal part), values whose 15
// digits reach the places asked for, and the largest and smallest doubles.
TEST(RoundingTest, BinaryShortcutMatchesTheDecimalDigitsBitForBit) {
    const double hard[] = {0.5,          1.5,           2.5,           -0.5,           -2.5,
                           1.005,        2.675,         1.015,         0.125,          -1.005,
                           -2.675,       99.995,        999.9995,      0.0005,         1.004999,
                           0.1 + 0.2,    1.1 * 3,       123456789.125, 4503599627370495.5,
                           9007199254740993.0,          123456789012.345,              -123456789012.345,
                           99999999999.995,             999999999999.995,              9999999999999.5,
                           0.285,        1.255,         8.345,         10.075,         1e-5 + 0.5e-2,
                           0.015625,     0.5e-15,       1e-300,        5e-324,         1.7976931348623157e308,
                           123456789012345.0,           12345678901234.5,              0.1234567890123455,
                           -0.49999999999999994,        0.49999999999999994,           2.5e-3};
    // Each value is tried with both signs and from thousands down to sixteen decimals, so the
    // places fall before, on and after its last significant digit.
    for (const double v : hard)
        for (int places = -3; places <= 16; ++places) {
            ExpectSameRounding(v, places);
            ExpectSameRounding(-v, places);
        }

    // The seed makes a failure repeatable with the same standard library; the distributions,
    // unlike the engine, may give other values on another one.
    std::mt19937_64 random(20261220);
    std::uniform_int_distribution<int> placesFrom(-2, 16);
    std::uniform_int_distribution<int> magnitude(-8, 16);
    std::uniform_int_distribution<std::int64_t> digits(0, 999999999999999);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 300000; ++i) {
        const int places = placesFrom(random);
        // Plain doubles of every size; short decimals, where amounts live and
        // ties fall; and exact ties at the rounding place, nudged either way.
        const double plain = unit(random) * std::pow(10.0, magnitude(random));
        // Up to eight digits with zero to eight decimals, cycling with i.
        const double shortDecimal = static_cast<double>(digits(random) % 100000000) / std::pow(10.0, i % 9);
        // A whole number and a half, moved right by the places: 1234.5 at two places gives 12.345,
        // halfway between 12.34 and 12.35. Most such quotients are not exact in binary, which is
        // the case the shortcut must settle as the decimal digits do. Negative places are treated
        // as 0 here, so the divisor is never below 1.
        const double tie = (static_cast<double>(digits(random) % 10000000) + 0.5) / std::pow(10.0, std::max(places, 0));
        // nextafter steps to the adjacent double on each side of the tie. The raw random bits add
        // infinities, NaNs and subnormal numbers, which the scaled draws do not reach.
        for (const double v : {plain, shortDecimal, tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300),
                               std::bit_cast<double>(random())}) {
            ExpectSameRounding(v, places);
            if (HasFailure()) return;
        }
    }
}

TEST(RoundingTest, AmountsCompareAtPaisePrecision) {
    EXPECT_TRUE(AmountsEqual(0.1 + 0.2, 0.3));
    EXPECT_TRUE(AmountsEqual(10.004, 10.0));
    EXPECT_FALSE(AmountsEqual(10.005, 10.0));
    EXPECT_EQ(CompareAmounts(1.005, 1.01), 0);
    EXPECT_EQ(CompareAmounts(5.0, 4.99), 1);
    EXPECT_EQ(CompareAmounts(-5.0, 4.99), -1);
}

// Lot parts against their total: binary noise is equal, a thousandth is not.
TEST(RoundingTest, QuantitiesCompareAtThreeDecimals) {
    // The same scheme one decimal finer: 10.0004 rounds to 10.000, but 10.001 stays apart from 10,
    // a difference that AmountsEqual would not see.
    EXPECT_TRUE(QuantitiesEqual(0.1 + 0.2, 0.3));
    EXPECT_TRUE(QuantitiesEqual(10.0004, 10.0));
    EXPECT_EQ(CompareQuantities(10.001, 10.0), 1);
    EXPECT_EQ(CompareQuantities(59.99, 60.0), -1);
    EXPECT_EQ(ErrorNumberOf([] { CompareQuantities(std::numeric_limits<double>::quiet_NaN(), 1.0); }), kErrOverflow);
}

// NaN would compare equal to any amount; an infinity has no paise.
TEST(RoundingTest, NaNAndInfinityAreNoAmounts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each side is tried with a bad value while the other is good, so checking one argument is not
    // enough. Two equal infinities are refused as well, although == would call them equal.
    const std::pair<double, double> pairs[] = {{nan, 5.0}, {5.0, nan}, {nan, nan}, {inf, 5.0}, {5.0, -inf}, {inf, inf}};
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(::testing::Message() << a << " vs " << b);
        EXPECT_EQ(ErrorNumberOf([&] { CompareAmounts(a, b); }), kErrOverflow);
        EXPECT_EQ(ErrorNumberOf([&] { AmountsEqual(a, b); }), kErrOverflow);
    }
}

// A 0 in a picture forces a digit and a # shows one only if needed, so 0.5 is ".50" under "#.00"
// and 1.5 is "1.5" under "0.0#". Ties go away from zero, and a value that rounds to zero loses its
// minus: -0.001 gives "0.00". Digits past the fifteenth significant one are written as zeros, so
// 4503599627370497 comes out as 4503599627370500.
TEST(FormatNumberTest, EachPicture) {
    struct Case {
        double value;
        const char* picture;
        const char* expected;
    } const cases[] = {
        {7, "0", "7"},           {7.5, "0", "8"},            {0, "0", "0"},
        {7, "00", "07"},         {123, "00", "123"},
        {7, "000", "007"},       {1234, "000", "1234"},      {-7, "000", "-007"},
        {1, "0000", "0001"},     {708, "0000", "0708"},      {12345, "0000", "12345"},
        {0, "#0", "0"},          {7, "#0", "7"},             {0.4, "#0", "0"},  {-12.5, "#0", "-13"},
        {2.345, "#0.00", "2.35"}, {1.005, "#0.00", "1.01"},  {0, "#0.00", "0.00"},
        {-0.5, "#0.00", "-0.50"}, {1234567.891, "#0.00", "1234567.89"},
        {-0.001, "#0.00", "0.00"},
        {3, "0.00", "3.00"},     {0.1 + 0.2, "0.00", "0.30"},
        {2.0005, "0.000", "2.001"}, {-1.5, "0.000", "-1.500"},
        {1.23456, "#0.0000", "1.2346"}, {0.00005, "#0.0000", "0.0001"},
        {2.5, "Fixed", "2.50"},  {0.125, "Fixed", "0.13"},   {-1234.5, "Fixed", "-1234.50"},
        {0.5, "#.00", ".50"},    {1.5, "0.0#", "1.5"},       {1.25, "0.0#", "1.25"},  {1, "0.##", "1"},
        {10000, "#,##0.00", "10,000.00"}, {-1234567.5, "#,##0.00", "-1,234,567.50"}, {999, "#,##0.00", "999.00"},
        {0.5, "#,##0.00", "0.50"},
        {-0.0, "0.00", "0.00"},  {-0.0, "#0", "0"},          {20, "#0", "20"},  {-3000, "0.00", "-3000.00"},
        {999999999999999, "0", "999999999999999"},           {1e15, "0", "1000000000000000"},
        {123456789012345, "#,##0.00", "123,456,789,012,345.00"}, {4503599627370497, "0", "4503599627370500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " as " << c.picture);
        EXPECT_EQ(FormatNumber(c.value, c.picture), c.expected);
    }
}

// Below 10^14 once scaled, the digits of the decimal rounding are those of
// its double written to the places: the reference for what a picture writes.
TEST(FormatNumberTest, BinaryShortcutWritesTheDecimalDigits) {
    const char* pictures[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.000000"};
    auto expectSame = [&](double value, int places) {
        const double rounded = RoundHalfAwayOnDigits(value, places);
        char buf[64];
        // The zero is replaced because to_chars would write a negative zero with its minus sign,
        // which FormatNumber does not.
        const auto end = std::to_chars(buf, buf + sizeof buf, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed,
                                       places);
        // Places serve as the index into pictures, except that there is no picture of five places,
        // so six places sits at index 5. Adding a picture means changing this mapping and the
        // lists of places below.
        EXPECT_EQ(FormatNumber(value, pictures[places == 6 ? 5 : places]), std::string(buf, end.ptr))
            << std::setprecision(17) << value;
    };
    const double hard[] = {1.005, 2.675, 0.125, 0.5, 2.5, 99.995, 999.9995, -0.004, -0.005, 0.1 + 0.2,
                           123456789.125, 1.004999, 9999999.9999995, -1.5, 0.0005, -0.0};
    for (const double v : hard)
        for (const int places : {0, 1, 2, 3, 4, 6}) {
            expectSame(v, places);
            expectSame(-v, places);
        }
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Values stay below 10^7, so even at six places the scaled number is under 10^13, within the
    // range where the reference holds.
    std::uniform_int_distribution<int> magnitude(-8, 7);
    for (int i = 0; i < 100000 && !HasFailure(); ++i) {
        const int places = std::initializer_list<int>{0, 1, 2, 3, 4, 6}.begin()[i % 6];
        const double plain = unit(random) * std::pow(10.0, magnitude(random));
        // Dropping the fraction of plain * 10^4 and adding a half gives a tie at the rounding
        // place: 12345.5 at two places is 123.455.
        const double tie = (static_cast<double>(static_cast<std::int64_t>(plain * 1e4)) + 0.5) / std::pow(10.0, places);
        expectSame(plain, places);
        expectSame(tie, places);
    }
}

// The value 1 suits any picture, so the throw comes from the picture alone. It is
// std::invalid_argument and not Error, so a handler for Error does not take it for bad data.
TEST(FormatNumberTest, UnknownPictureIsACallerMistake) {
    for (const char* picture : {"", "x", "0,00", "0.00%", "00#"}) {
        SCOPED_TRACE(picture);
        EXPECT_THROW(FormatNumber(1, picture), std::invalid_argument);
    }
}

TEST(NumberTextTest, ShortestPlainText) {
    struct Case {
        double value;
        const char* expected;
    } const cases[] = {
        {2.5, "2.5"},         {100, "100"},           {0.1 + 0.2, "0.3"},     {0, "0"},
        {-0.0, "0"},          {-12.75, "-12.75"},     {1.0 / 3, "0.333333333333333"},
        {0.0001, "0.0001"},   {0.00001, "1E-05"},     {123456789012345, "123456789012345"},
        {1e15, "1E+15"},      {1.5e20, "1.5E+20"},    {1234567.1, "1234567.1"},
        {1.1 * 3, "3.3"},     {-120, "-120"},         {7, "7"},               {999999999999999, "999999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NumberText(c.value), c.expected);
    }
}

// Whole paise both ways, halves away from zero as the rounding of amounts;
// what is no amount is refused.
TEST(Paise, AmountsAsWholePaiseAndBack) {
    // 1.005 * 100 is 100.49999999999999 in doubles, so scaling and then rounding would give 100;
    // the expected 101 needs the decimal value.
    const struct {
        double amount;
        std::int64_t paise;
    } cases[] = {{0.0, 0}, {0.1, 10}, {1.005, 101}, {-1.005, -101}, {-0.004, 0},
                 {297682928375.78, 29768292837578}, {12345678901.235, 1234567890124}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(ToPaise(c.amount), c.paise);
        // The way back must land on the very double that rounding the amount gives, so amounts
        // from either route compare equal with ==.
        EXPECT_EQ(FromPaise(c.paise), RoundPaiseHalfAway(c.amount));
    }
    // 1e300 is a finite number, but its paise do not fit in 64 bits.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300})
        EXPECT_THROW(ToPaise(bad), Error) << bad;
}

// Each case's figures added in order: the exact decimal total where every
// figure has one of at most nine places, the places growing as they come;
// the plain double sum once one has none.
TEST(DecimalSum, AddsFiguresAtTheirDecimalValue) {
    // In "signs" a double near 10^15 moves in steps of 0.125, so plain addition would lose the
    // 0.01 and end at 0. In "places grow" the running total must be rescaled as finer figures
    // arrive: 15 tenths, then 175 hundredths, then 1875 thousandths, less 875, which is 1.
    const struct {
        const char* name;
        std::vector<double> figures;
        double total;
    } cases[] = {
        {"nothing", {}, 0.0},
        {"tenths", {0.1, 0.2}, 0.3},  // 0.30000000000000004 as doubles
        {"places grow", {1.5, 0.25, 0.125, -0.875}, 1.0},
        {"signs", {1e15, 0.01, -1e15}, 0.01},
        {"a third", {1.0 / 3.0, 0.1, 0.2}, 1.0 / 3.0 + 0.1 + 0.2},
        {"an infinity", {1.0, std::numeric_limits<double>::infinity()}, std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecimalSum sum;
        // Order matters once a figure has no short decimal value: the expected total of "a third"
        // is the double sum taken left to right.
        for (double f : c.figures) sum.Add(f);
        EXPECT_EQ(sum.Total(), c.total);
    }
    // Adding 0.01 as a double would build up a small error over so many steps; the decimal total
    // is exactly 1000.
    DecimalSum many;
    for (int i = 0; i < 100000; ++i) many.Add(0.01);
    EXPECT_EQ(many.Total(), 1000.0);
}

}  // namespace
}  // namespace veltrano
