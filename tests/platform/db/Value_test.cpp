/*
 * Pins down how Value converts what it holds to text, numbers, booleans and dates, and how SqlDate
 * reads and writes ISO text. Refused conversions are compared by the error number that ErrorOf
 * catches. Null and unreadable text raise different numbers, and the tables keep them apart.
 */
#include "platform/db/Value.h"

#include <functional>

#include <gtest/gtest.h>

#include "common/Error.h"
#include "platform/db/DbErrors.h"

namespace veltrano {
namespace {

// Zero means nothing was raised, so a conversion that wrongly succeeds fails the comparison with
// the expected number; exceptions other than Error pass through to the test.
long ErrorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const Error& e) {
        return e.Number();
    }
    return 0;
}

TEST(ValueTest, ReadsFollowTheNullAndConversionRules) {
    // Text keeps its blanks while the number read ignores them, true counts as -1, and "12abc"
    // raises a mismatch instead of yielding 12. Empty text is a mismatch too, not a null.
    struct Case {
        Value value;
        const char* text;  // AsText, or nullptr when it raises
        double number;     // AsDouble when numberError is 0
        long numberError;
    } cases[] = {
        {Value(0.1), "0.1", 0.1, 0},
        {Value(100.0), "100", 100, 0},
        {Value(-7LL), "-7", -7, 0},
        {Value(true), "True", -1, 0},
        {Value(" 12.50 "), " 12.50 ", 12.5, 0},
        {Value("12abc"), "12abc", 0, kErrTypeMismatch},
        {Value(""), "", 0, kErrTypeMismatch},
        {Value(SqlDate::Ymd(2024, 1, 5)), "2024-01-05", 0, kErrTypeMismatch},
        {Value(), nullptr, 0, kErrInvalidUseOfNull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        if (c.text) EXPECT_EQ(c.value.AsText(), c.text);
        else EXPECT_EQ(ErrorOf([&] { c.value.AsText(); }), kErrInvalidUseOfNull);
        if (c.numberError == 0) EXPECT_EQ(c.value.AsDouble(), c.number);
        else EXPECT_EQ(ErrorOf([&] { c.value.AsDouble(); }), c.numberError);
    }
    EXPECT_EQ(Value().TextOr("-"), "-");
    EXPECT_EQ(Value().DoubleOr(3.5), 3.5);
}

TEST(ValueTest, WholeNumbersRoundHalvesToEven) {
    // A tie goes to the even neighbour: 2.5 gives 2, where rounding away from zero would give 3.
    EXPECT_EQ(Value(2.5).AsInt(), 2);
    EXPECT_EQ(Value(3.5).AsInt(), 4);
    EXPECT_EQ(Value(-2.5).AsInt(), -2);
    EXPECT_EQ(Value("7").AsInt(), 7);
    EXPECT_EQ(Value(9007199254740993LL).AsInt(), 9007199254740993LL);  // not through a double
}

TEST(ValueTest, BooleansAndDatesFromText) {
    EXPECT_TRUE(Value("TRUE").AsBool());
    EXPECT_FALSE(Value("f").AsBool());
    EXPECT_TRUE(Value(-1).AsBool());
    EXPECT_EQ(ErrorOf([] { Value("maybe").AsBool(); }), kErrTypeMismatch);

    EXPECT_EQ(Value("2024-02-29").AsDate(), SqlDate::Ymd(2024, 2, 29));
    // The fraction and the offset are dropped, not applied: the clock stays at 10:20:30 and does
    // not become 04:50:30.
    EXPECT_EQ(Value("2024-03-31T10:20:30.5+05:30").AsDate(), SqlDate::YmdHms(2024, 3, 31, 10, 20, 30));
    for (const char* bad : {"2023-02-29", "2024-13-01", "31/03/2024", "2024-03-31 25:00:00", "2024-03-3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SqlDate::ParseIso(bad).has_value());
    }
}

// The written form is the one the engines and every stored date read back:
// four-digit years padded, times only when held; a year outside four digits
// keeps its printed form rather than being cut.
TEST(ValueTest, DatesWrittenAsIsoText) {
    struct Case {
        SqlDate date;
        const char* expected;
    } cases[] = {
        {SqlDate::Ymd(2024, 3, 1), "2024-03-01"},
        {SqlDate::Ymd(7, 12, 31), "0007-12-31"},
        {SqlDate::YmdHms(2026, 1, 9, 0, 5, 59), "2026-01-09 00:05:59"},
        {SqlDate::YmdHms(1999, 11, 30, 23, 0, 0), "1999-11-30 23:00:00"},
        {SqlDate::Ymd(12345, 1, 2), "12345-01-02"},
        {SqlDate::Ymd(-1, 1, 2), "-001-01-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.date.Iso(), c.expected);
        // Only years 1 to 9999 have to survive the round trip; "-001-01-02", whose sign takes one
        // of the four places, is checked as written text alone.
        if (c.date.year >= 1 && c.date.year <= 9999) {
            EXPECT_EQ(SqlDate::ParseIso(c.date.Iso()), c.date);
        }
    }
}

}  // namespace
}  // namespace veltrano
