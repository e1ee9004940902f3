// A calendar date with an optional time of day (to the second), as documents,
// vouchers and the financial year carry it. A date without a time is simply a
// date at 00:00:00, which is how the original's date values behaved, so
// "from gFYFrom to 23:59 of gFYTo" windows compare naturally.
//
// Text goes in and out through explicit patterns only ("dd/MM/yyyy",
// "yyyy-MM-dd HH:mm:ss", ...), never through the machine's locale. Parsing
// typed text returns an empty optional for anything that is not a real date
// (31/02/2007 included); it never throws for bad input.
//
// The Indian financial year (1 April to 31 March) and its codes and labels are
// at the end. Read next: Numbers.h (amount rounding and number pictures).
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

class Date {
public:
    // The original's "zero" date, 30/12/1899 00:00:00: what an unassigned date
    // property holds.
    Date() = default;

    // Empty when the parts do not make a real date and time (month 13, 29/02 of
    // a common year, hour 24, year outside 1..9999).
    static std::optional<Date> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                         int second = 0);
    // Days counted from 01/01/1970 (negative before it), time 00:00:00.
    // Throws std::out_of_range outside years 1..9999.
    static Date FromDayNumber(std::int64_t days);

    // The local date and time from the system clock; Today() drops the time.
    static Date Now();
    static Date Today();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return secondOfDay_ / 3600; }
    int Minute() const { return secondOfDay_ / 60 % 60; }
    int Second() const { return secondOfDay_ % 60; }
    bool HasTime() const { return secondOfDay_ != 0; }

    std::int64_t DayNumber() const { return days_; }
    int SecondOfDay() const { return secondOfDay_; }

    Date DateOnly() const { return FromDayNumber(days_); }
    // The same day at the given time; throws std::out_of_range for a time that
    // does not exist (a caller's mistake, not user input).
    Date At(int hour, int minute, int second = 0) const;

    // Both keep the time of day. AddMonths clips to the last day of the target
    // month: 31/01/2008 + 1 month is 29/02/2008. Results outside years 1..9999
    // throw: AddDays an Error (kErrInvalidArgument), as a count of days may
    // come from what a user typed; AddMonths std::out_of_range.
    Date AddDays(std::int64_t days) const;
    Date AddMonths(int months) const;
    Date AddYears(int years) const { return AddMonths(years * 12); }

    friend bool operator==(const Date&, const Date&) = default;
    friend std::strong_ordering operator<=>(const Date&, const Date&) = default;

private:
    Date(std::int64_t days, int secondOfDay) : days_(days), secondOfDay_(secondOfDay) {}

    std::int64_t days_ = -25569;  // 30/12/1899
    int secondOfDay_ = 0;
};

// Whole days from `from` to `to`, times ignored (negative when `to` is earlier).
std::int64_t DaysBetween(const Date& from, const Date& to);
// Calendar months from `from` to `to`, days ignored: 31/01 to 01/02 is 1.
int MonthsBetween(const Date& from, const Date& to);

// Patterns. Fields: yyyy (four-digit year), yy (two digits), MM / M (month),
// dd / d (day), HH / H / hh (hour, 0-23), mm (minute when it follows an hour
// field, otherwise month, so "dd/mm/yyyy" still means day/month/year), ss
// (second). Upper-case YYYY / YY / DD are accepted for the year and day, so
// "YYMM" works. Every other character is literal.
inline constexpr std::string_view kDatePattern = "dd/MM/yyyy";
inline constexpr std::string_view kShortDatePattern = "dd/MM/yy";
inline constexpr std::string_view kMonthYearPattern = "MM/yyyy";
inline constexpr std::string_view kDateTimePattern = "dd/MM/yyyy HH:mm";
inline constexpr std::string_view kIsoDatePattern = "yyyy-MM-dd";
inline constexpr std::string_view kIsoDateTimePattern = "yyyy-MM-dd HH:mm:ss";
inline constexpr std::string_view kYearMonthPattern = "yyMM";

std::string FormatDate(const Date& date, std::string_view pattern);

// Reads `text` (surrounding blanks ignored) by `pattern`. Four-digit and
// two-digit year fields take exactly that many digits; the others take one or
// two. A two-digit year 00-29 is 2000-2029, 30-99 is 1930-1999. Fields the
// pattern lacks default to day 1 and month 1; a pattern with no year field
// but other date fields is rejected. Empty for anything else, including a
// date that does not exist.
std::optional<Date> ParseDate(std::string_view text, std::string_view pattern);

// Why a date typed as "dd/MM/yyyy" is refused, in words that quote it, for
// the field's message to follow its caption: "31/04/2026 is not a date:
// April 2026 has 30 days", "12/13/2026 is not a date: there is no month 13",
// "\"4o/01/2026\" is not a date in the form dd/mm/yyyy". Empty for a date
// that exists, and for an empty text (the field's "nothing given").
std::string TypedDateRefusal(std::string_view typed);

// The text the databases store: "yyyy-MM-dd" for a date without a time,
// "yyyy-MM-dd HH:mm:ss" otherwise. Both sort as text in date order, and a
// date-only value sorts before every time of its own day, so "from the first
// day to 23:59 of the last" windows work on text columns too.
std::string ToIsoText(const Date& date);
// Reads what either engine hands back: "yyyy-MM-dd", optionally followed by a
// blank or "T" and "HH:mm" or "HH:mm:ss", and fractions of a second (dropped).
std::optional<Date> ParseIsoText(std::string_view text);

// "dd/MM/yyyy", with " HH:mm:ss" when the date has a time; for test output.
std::ostream& operator<<(std::ostream& out, const Date& date);

// --- Financial year -------------------------------------------------------

struct FinancialYear {
    Date first;  // 01/04 of the first year
    Date last;   // 31/03 of the next year

    friend bool operator==(const FinancialYear&, const FinancialYear&) = default;
};

// The year running 1 April to 31 March that holds `date`.
FinancialYear FinancialYearOf(const Date& date);
// The year that begins on 1 April of `firstYear`.
FinancialYear FinancialYearStarting(int firstYear);

// The year code that fills the year column of every document: the two-digit
// year of the first day times 100 plus the two-digit year of the last day.
// 2007-08 gives 708, 1999-2000 gives 9900, 2000-01 gives 1.
int FinancialYearCode(const FinancialYear& year);

// "2007-2008"
std::string FinancialYearLabel(const FinancialYear& year);
// "07-08"
std::string FinancialYearShortLabel(const FinancialYear& year);
// The same label from a year code alone: the code written with four digits,
// its first two, "-", its last two (708 gives "07-08", 1 gives "00-01").
std::string FinancialYearShortLabel(int yearCode);
// "0708"
std::string FinancialYearCompactLabel(const FinancialYear& year);

// "YYMM" of a date, the stem of document ids: October 2007 gives "0710".
std::string YearMonthCode(const Date& date);

}  // namespace veltrano
