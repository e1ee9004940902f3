/*
 * Checks calendar arithmetic, date text and April-to-March financial years, largely through tables
 * of inputs and expected results. Most dates come from the helper D, which goes through the same
 * validating factory that the first test exercises, so a fault there shows up across the file.
 * Failure takes three forms: building or parsing gives an empty result, arithmetic past the
 * calendar throws, and a refused typed date gives a sentence. The clock test alone changes
 * process-wide state, the TZ variable, and puts it back before its last check.
 */
#include "common/Date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/Error.h"

namespace veltrano {
namespace {

// The result is dereferenced unchecked, so the parts must name a real day and time; D(2007, 2, 29)
// would be undefined behaviour, not a failed expectation.
Date D(int y, int m, int d, int hh = 0, int mi = 0, int ss = 0) { return *Date::FromParts(y, m, d, hh, mi, ss); }

TEST(DateParts, RejectsDaysAndTimesThatDoNotExist) {
    EXPECT_FALSE(Date::FromParts(2007, 2, 29));
    EXPECT_TRUE(Date::FromParts(2008, 2, 29));
    EXPECT_FALSE(Date::FromParts(1900, 2, 29));  // century, not leap
    EXPECT_TRUE(Date::FromParts(2000, 2, 29));
    EXPECT_FALSE(Date::FromParts(2007, 13, 1));
    EXPECT_FALSE(Date::FromParts(2007, 4, 31));
    // Hours end at 23: midnight written as 24:00 is refused, not rolled into the next day.
    EXPECT_FALSE(Date::FromParts(2007, 4, 1, 24));
    // Years run from 1 to 9999, and these two are the nearest values outside.
    EXPECT_FALSE(Date::FromParts(0, 1, 1));
    EXPECT_FALSE(Date::FromParts(10000, 1, 1));
}

TEST(DateParts, DefaultIsTheZeroDateAndPartsRoundTrip) {
    // A default Date equals a real day at midnight, so it cannot serve as a distinct "no date"
    // mark.
    EXPECT_EQ(Date(), D(1899, 12, 30));
    const Date d = D(2007, 10, 5, 13, 7, 9);
    EXPECT_EQ(d.Year(), 2007);
    EXPECT_EQ(d.Month(), 10);
    EXPECT_EQ(d.Day(), 5);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 7);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_TRUE(d.HasTime());
    EXPECT_EQ(d.DateOnly(), D(2007, 10, 5));
    EXPECT_FALSE(d.DateOnly().HasTime());
    EXPECT_EQ(Date::FromDayNumber(D(1965, 3, 1).DayNumber()), D(1965, 3, 1));
}

// A date-only value must sit before every time of its own day and after the
// previous day's 23:59, or year windows "first day to 23:59 of last day" leak.
TEST(DateParts, OrderingPutsTimesInsideTheirDay) {
    const Date last = D(2008, 3, 31);
    EXPECT_LT(D(2008, 3, 30, 23, 59, 59), last);
    EXPECT_LT(last, D(2008, 3, 31, 10, 0));
    EXPECT_LT(D(2008, 3, 31, 10, 0), last.At(23, 59));
    EXPECT_LT(last.At(23, 59), D(2008, 4, 1));
    // Unlike FromParts, which returns an empty result, At throws for a time that does not exist.
    EXPECT_THROW(last.At(24, 0), std::out_of_range);
}

// The month moves first and the day is then cut to fit: 31 January 2008 plus 1 would be 31
// February, so it becomes the 29th. The time of day is carried over unchanged.
TEST(DateArithmetic, MonthsClipToTheMonthEnd) {
    struct Case {
        Date from;
        int months;
        Date expected;
    } const cases[] = {
        {D(2008, 1, 31), 1, D(2008, 2, 29)},  {D(2007, 1, 31), 1, D(2007, 2, 28)},
        {D(2008, 3, 31), -1, D(2008, 2, 29)}, {D(2007, 10, 15), 6, D(2008, 4, 15)},
        {D(2007, 3, 31), -12, D(2006, 3, 31)}, {D(2008, 2, 29), 12, D(2009, 2, 28)},
        {D(2007, 1, 15), -1, D(2006, 12, 15)}, {D(2007, 5, 31, 9, 30), 1, D(2007, 6, 30, 9, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " + " << c.months);
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected);
    }
    EXPECT_EQ(D(2008, 2, 29).AddYears(1), D(2009, 2, 28));
    // One month on is January 10000, outside the calendar. AddMonths reports this as
    // std::out_of_range, while AddDays below raises Error.
    EXPECT_THROW(D(9999, 12, 1).AddMonths(1), std::out_of_range);
}

TEST(DateArithmetic, DayDifferencesIgnoreTimesAndCrossLeapDays) {
    EXPECT_EQ(D(2008, 2, 28).AddDays(2), D(2008, 3, 1));
    EXPECT_EQ(D(2008, 1, 1).AddDays(-1), D(2007, 12, 31));
    // Past the calendar, however far, is our own error, never a wrapped sum.
    EXPECT_EQ(D(9999, 12, 30, 18, 0).AddDays(1), D(9999, 12, 31, 18, 0));
    EXPECT_EQ(D(1, 1, 2).AddDays(-1), D(1, 1, 1));
    // The sign picks the starting day, one day short of that end of the calendar, so 2 and -2
    // overshoot by a single day. The two 64-bit limits would overflow if they were added before
    // being range checked.
    for (const std::int64_t days : {std::int64_t{2}, std::int64_t{-2}, std::int64_t{3000000}, std::int64_t{-3000000},
                                    std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(days);
        EXPECT_THROW((days < 0 ? D(1, 1, 2) : D(9999, 12, 30)).AddDays(days), Error);
    }
    // 29 February 2008 lies between these dates, hence 365; the next year's same span gives 364.
    EXPECT_EQ(DaysBetween(D(2007, 4, 1), D(2008, 3, 31)), 365);
    EXPECT_EQ(DaysBetween(D(2008, 4, 1), D(2009, 3, 31)), 364);
    EXPECT_EQ(DaysBetween(D(2007, 4, 1), D(2008, 4, 1)), 366);
    // Two minutes apart, yet midnight is crossed, so the count is 1.
    EXPECT_EQ(DaysBetween(D(2007, 4, 2, 23, 59), D(2007, 4, 3, 0, 1)), 1);
    EXPECT_EQ(DaysBetween(D(2007, 4, 3), D(2007, 4, 1)), -2);
    // Days are ignored: one day apart still counts as a month, and April 2007 against March 2008
    // gives 4 - 3 - 12 = -11.
    EXPECT_EQ(MonthsBetween(D(2007, 1, 31), D(2007, 2, 1)), 1);
    EXPECT_EQ(MonthsBetween(D(2008, 3, 1), D(2007, 4, 30)), -11);
}

TEST(DateText, FormatsByPattern) {
    // Single-digit parts, all different except none repeated, make both a lost leading zero and a
    // swapped field visible.
    const Date d = D(2007, 4, 5, 9, 3, 7);
    // Letter case alone does not settle the meaning of mm: it is the month in dd/mm/yyyy but the
    // minute in hh:mm:ss.
    struct Case {
        const char* pattern;
        const char* expected;
    } const cases[] = {
        {"dd/MM/yyyy", "05/04/2007"},     {"dd/MM/yy", "05/04/07"},
        {"MM/yyyy", "04/2007"},           {"dd/MM/yyyy HH:mm", "05/04/2007 09:03"},
        {"yyyy-MM-dd", "2007-04-05"},     {"yyyy-MM-dd HH:mm:ss", "2007-04-05 09:03:07"},
        {"YYMM", "0704"},                 {"MM/dd/yyyy", "04/05/2007"},
        {"dd/mm/yyyy", "05/04/2007"},     {"hh:mm:ss", "09:03:07"},
        {"d/M/yyyy", "5/4/2007"},         {"yyyy", "2007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatDate(d, c.pattern), c.expected);
    }
    EXPECT_EQ(FormatDate(D(1999, 12, 31), kShortDatePattern), "31/12/99");
    EXPECT_EQ(FormatDate(D(2000, 1, 1), kShortDatePattern), "01/01/00");
}

// Outer blanks and single digits are accepted, but the whole text must match, so a trailing x or a
// missing time is refused. Two-digit years turn at 30: 29 reads as 2029 and 30 as 1930. A pattern
// without a day gives the first of the month.
TEST(DateText, ParsesByPatternAndRejectsWhatIsNotADate) {
    struct Case {
        const char* text;
        std::string_view pattern;
        std::optional<Date> expected;
    } const cases[] = {
        {"05/04/2007", kDatePattern, D(2007, 4, 5)},
        {" 5/4/2007 ", kDatePattern, D(2007, 4, 5)},
        {"29/02/2008", kDatePattern, D(2008, 2, 29)},
        {"31/02/2007", kDatePattern, std::nullopt},
        {"29/02/2007", kDatePattern, std::nullopt},
        {"00/01/2007", kDatePattern, std::nullopt},
        {"05/13/2007", kDatePattern, std::nullopt},
        {"05/04/07", kDatePattern, std::nullopt},
        {"05/04/2007x", kDatePattern, std::nullopt},
        {"05-04-2007", kDatePattern, std::nullopt},
        {"", kDatePattern, std::nullopt},
        {"abc", kDatePattern, std::nullopt},
        {"05/04/07", kShortDatePattern, D(2007, 4, 5)},
        {"05/04/29", kShortDatePattern, D(2029, 4, 5)},
        {"05/04/30", kShortDatePattern, D(1930, 4, 5)},
        {"05/04/99", kShortDatePattern, D(1999, 4, 5)},
        {"10/2007", kMonthYearPattern, D(2007, 10, 1)},
        {"13/2007", kMonthYearPattern, std::nullopt},
        {"05/04/2007 18:45", kDateTimePattern, D(2007, 4, 5, 18, 45)},
        {"05/04/2007 24:00", kDateTimePattern, std::nullopt},
        {"05/04/2007", kDateTimePattern, std::nullopt},
        {"0710", kYearMonthPattern, D(2007, 10, 1)},
        {"2007-04-05 18:45:30", kIsoDateTimePattern, D(2007, 4, 5, 18, 45, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" as " << c.pattern);
        EXPECT_EQ(ParseDate(c.text, c.pattern), c.expected);
    }
}

// A typed date that cannot be is told as impossible, in words naming why,
// not as one outside the financial year.
TEST(DateText, AnImpossibleTypedDateIsNamedForWhatItLacks) {
    struct Case {
        const char* typed;
        // Empty means no objection, which covers a blank entry as well as a good date.
        const char* said;
    } const cases[] = {
        {"31/04/2026", "31/04/2026 is not a date: April 2026 has 30 days"},
        {"29/02/2027", "29/02/2027 is not a date: February 2027 has 28 days"},
        {"30/02/2028", "30/02/2028 is not a date: February 2028 has 29 days"},
        {"12/13/2026", "12/13/2026 is not a date: there is no month 13"},
        {"00/05/2026", "00/05/2026 is not a date: there is no day 0"},
        {"4o/01/2026", "\"4o/01/2026\" is not a date in the form dd/mm/yyyy"},
        {"15/04/2026", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypedDateRefusal(c.typed), c.said);
    }
}

TEST(DateText, IsoTextRoundTripsWhatEitherEngineReturns) {
    // Midnight is written without a time, so "2007-04-05 00:00:00" parses to a Date that is
    // written back in the short form.
    EXPECT_EQ(ToIsoText(D(2007, 4, 5)), "2007-04-05");
    EXPECT_EQ(ToIsoText(D(2007, 4, 5, 18, 45, 30)), "2007-04-05 18:45:30");
    // Text order is date order, and a date-only value precedes its own times.
    EXPECT_LT(ToIsoText(D(2008, 3, 31)), ToIsoText(D(2008, 3, 31, 0, 0, 1)));
    EXPECT_LT(ToIsoText(D(2008, 3, 31, 23, 59)), ToIsoText(D(2008, 4, 1)));

    // A space or a T may separate the time, and seconds are optional. A fraction is dropped, not
    // rounded, but a point with no digits after it makes the text invalid.
    struct Case {
        const char* text;
        std::optional<Date> expected;
    } const cases[] = {
        {"2007-04-05", D(2007, 4, 5)},
        {"2007-04-05 18:45:30", D(2007, 4, 5, 18, 45, 30)},
        {"2007-04-05T18:45:30", D(2007, 4, 5, 18, 45, 30)},
        {"2007-04-05 18:45", D(2007, 4, 5, 18, 45)},
        {"2007-04-05 18:45:30.250", D(2007, 4, 5, 18, 45, 30)},
        {"2007-04-05 00:00:00", D(2007, 4, 5)},
        {"2007-02-30", std::nullopt},
        {"2007-04-05 18:45:30.", std::nullopt},
        {"2007-04-05X18:45:30", std::nullopt},
        {"05/04/2007", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIsoText(c.text), c.expected);
    }
}

TEST(DateClock, NowIsTheLocalWallClock) {
    const Date now = Date::Now();
    EXPECT_GE(now.Year(), 2024);
    EXPECT_EQ(Date::Today(), now.DateOnly());

    // Under another zone the reading must move with it (UTC+05:30 here).
    const char* previous = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = previous ? previous : "";
    // POSIX writes the offset with its sign reversed, so -5:30 means ahead of UTC.
    ASSERT_EQ(setenv("TZ", "IST-5:30", 1), 0);
    // Makes the C library take up the changed variable before the clock is read.
    tzset();
    const Date india = Date::Now();
    const Date utc = [] {
        setenv("TZ", "UTC0", 1);
        tzset();
        return Date::Now();
    }();
    // An absent TZ is removed again, since a variable set to nothing is not the same as none.
    previous ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
    // The day term is needed when the two zones are on different dates: at 20:00 UTC it is 01:30
    // the next day in India, so 86400 + 5400 - 72000 = 19800 seconds.
    const long offset = (india.DayNumber() - utc.DayNumber()) * 86400 + india.SecondOfDay() - utc.SecondOfDay();
    // The two clock readings are taken one after the other, hence a few seconds of tolerance.
    EXPECT_NEAR(offset, 5 * 3600 + 30 * 60, 5);
}

TEST(FinancialYearTest, YearOfADateRunsAprilToMarch) {
    struct Case {
        Date date;
        int firstYear;
    } const cases[] = {
        {D(2007, 4, 1), 2007}, {D(2008, 3, 31, 23, 59), 2007}, {D(2007, 12, 31), 2007},
        {D(2008, 1, 1), 2007}, {D(2007, 3, 31), 2006},          {D(2000, 2, 29), 1999},
    };
    // January to March belong to the year begun the previous April, so 29 February 2000 falls in
    // 1999.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.date);
        const FinancialYear fy = FinancialYearOf(c.date);
        EXPECT_EQ(fy.first, D(c.firstYear, 4, 1));
        // The last day is held without a time, although 31 March at 23:59 still belongs to the
        // year.
        EXPECT_EQ(fy.last, D(c.firstYear + 1, 3, 31));
        EXPECT_EQ(fy, FinancialYearStarting(c.firstYear));
    }
}

TEST(FinancialYearTest, CodesAndLabels) {
    struct Case {
        int firstYear;
        // Two-digit first year times 100 plus two-digit second year: 2007 gives 7 * 100 + 8 = 708,
        // and 1999 gives 99 * 100 + 0 = 9900.
        int code;
        const char* label;
        const char* shortLabel;
        const char* compact;
    } const cases[] = {
        {2007, 708, "2007-2008", "07-08", "0708"},
        {2009, 910, "2009-2010", "09-10", "0910"},
        {1999, 9900, "1999-2000", "99-00", "9900"},
        {2000, 1, "2000-2001", "00-01", "0001"},
        {2010, 1011, "2010-2011", "10-11", "1011"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const FinancialYear fy = FinancialYearStarting(c.firstYear);
        EXPECT_EQ(FinancialYearCode(fy), c.code);
        EXPECT_EQ(FinancialYearLabel(fy), c.label);
        EXPECT_EQ(FinancialYearShortLabel(fy), c.shortLabel);
        // An integer code has lost its leading zeros, so they must be restored: 1 becomes "00-01".
        EXPECT_EQ(FinancialYearShortLabel(c.code), c.shortLabel);
        EXPECT_EQ(FinancialYearCompactLabel(fy), c.compact);
    }
}

TEST(FinancialYearTest, YearMonthCodeOfADate) {
    // This code follows the calendar year, not the financial one, and as text it keeps its zeros.
    EXPECT_EQ(YearMonthCode(D(2007, 10, 31)), "0710");
    EXPECT_EQ(YearMonthCode(D(2008, 3, 1)), "0803");
    EXPECT_EQ(YearMonthCode(D(2000, 1, 5)), "0001");
}

}  // namespace
}  // namespace veltrano
