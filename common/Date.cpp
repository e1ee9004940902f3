/*
 * Converts between calendar dates, their text and the April-to-March financial year. A date is
 * held as a day number, counted by chrono from 1 January 1970, and a second of that day; year,
 * month and day are worked out from the day number each time they are asked for. One pattern
 * splitter, Tokenize, drives both FormatDate and ParseDate, so the two read a pattern alike, and
 * the ISO and label functions are built on them. Parts or text that name no date give an empty
 * optional from FromParts and the parsers, while adding days or months past years 1 to 9999
 * raises.
 */
#include "common/Date.h"

#include <chrono>
#include <ctime>
#include <ostream>
#include <stdexcept>

#include "common/AsciiText.h"
#include "common/Error.h"

namespace veltrano {
namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

year_month_day Civil(std::int64_t dayNumber) {
    return year_month_day{sys_days{days{dayNumber}}};
}

// Gives nothing for a date the calendar lacks, such as 30 February, and does not roll it forward.
// The range check comes first because chrono's month and day types hold only small unsigned
// values, so a negative number must not reach them.
std::optional<std::int64_t> DayNumberOf(int y, int m, int d) {
    if (y < kMinYear || y > kMaxYear || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd}.time_since_epoch().count();
}

std::int64_t CheckedDayNumber(std::int64_t dayNumber) {
    const int y = static_cast<int>(Civil(dayNumber).year());
    if (y < kMinYear || y > kMaxYear) throw std::out_of_range("date outside years 1 to 9999");
    return dayNumber;
}

// The width is a minimum: 7 at width 2 gives 07, while a longer number is kept whole.
void AppendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// One field of a pattern, or a run of literal text.
enum class Field { Literal, Year4, Year2, Month, Day, Hour, Minute, Second };

struct Token {
    Field field;
    int width;             // 2 for "dd", 1 for "d": the padding when formatting
    std::string_view text; // the literal text, for Field::Literal
};

// Splits a pattern into fields and literals. "mm" is a minute only after an
// hour field, as the original's format strings read it.
template <typename Visit>
void Tokenize(std::string_view pattern, Visit&& visit) {
    bool afterHour = false;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // Each run starts as literal text and stays so unless a case below claims it, so "MMM" is
        // copied as it stands. The text is a view into the pattern, valid only while the pattern
        // lives.
        Token token{Field::Literal, 0, pattern.substr(i, run)};
        const int width = run >= 2 ? 2 : 1;
        if ((c == 'y' || c == 'Y') && (run == 2 || run == 4)) {
            token = {run == 4 ? Field::Year4 : Field::Year2, static_cast<int>(run), {}};
        } else if (c == 'M' && run <= 2) {
            token = {Field::Month, width, {}};
        } else if ((c == 'd' || c == 'D') && run <= 2) {
            token = {Field::Day, width, {}};
        } else if ((c == 'H' || c == 'h') && run <= 2) {
            token = {Field::Hour, width, {}};
        } else if (c == 'm' && run <= 2) {
            token = {afterHour ? Field::Minute : Field::Month, width, {}};
        } else if (c == 's' && run <= 2) {
            token = {Field::Second, width, {}};
        }
        // Literals leave the flag alone, so the colon in "HH:mm" does not hide the hour; any other
        // field clears it. With no hour before it, "mm" in "dd/mm/yyyy" is a month.
        if (token.field != Field::Literal) afterHour = token.field == Field::Hour;
        visit(token);
        i += run;
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<Date> Date::FromParts(int y, int m, int d, int hour, int minute, int second) {
    const auto dayNumber = DayNumberOf(y, m, d);
    if (!dayNumber) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return Date(*dayNumber, hour * 3600 + minute * 60 + second);
}

Date Date::FromDayNumber(std::int64_t dayNumber) { return Date(CheckedDayNumber(dayNumber), 0); }

Date Date::Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0. The second is clipped because FromParts refuses
    // 60 and its result is dereferenced at once.
    return *FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second reads as :59
}

Date Date::Today() { return Now().DateOnly(); }

int Date::Year() const { return static_cast<int>(Civil(days_).year()); }
int Date::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(days_).month())); }
int Date::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(days_).day())); }

Date Date::At(int hour, int minute, int second) const {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("no such time of day");
    return Date(days_, hour * 3600 + minute * 60 + second);
}

Date Date::AddDays(std::int64_t n) const {
    // Bounded by day numbers, not by the calendar: a count of days far past
    // any year would overflow the sum or the conversion to a year.
    static const std::int64_t first = *DayNumberOf(kMinYear, 1, 1), last = *DayNumberOf(kMaxYear, 12, 31);
    std::int64_t to = 0;
    // The overflow test comes first, so the bounds only see a sum that fitted. The time of day is
    // carried over unchanged.
    if (__builtin_add_overflow(days_, n, &to) || to < first || to > last)
        throw Error(kErrInvalidArgument, kUnexpectedSource, "The date is outside years 1 to 9999.");
    return Date(to, secondOfDay_);
}

Date Date::AddMonths(int n) const {
    const year_month_day ymd = Civil(days_);
    // Months are counted from year 0, so 31 January 2024 plus 1 gives 2024 * 12 + 0 + 1 = 24289,
    // which splits into year 2024 and month 2.
    const std::int64_t index = static_cast<int>(ymd.year()) * 12LL + static_cast<unsigned>(ymd.month()) - 1 + n;
    // Division rounds toward zero, so a negative index is shifted by 11 to round down: -1 gives
    // year -1 and month 12, and the range check then refuses it.
    const std::int64_t y = index >= 0 ? index / 12 : (index - 11) / 12;
    const int m = static_cast<int>(index - y * 12) + 1;
    if (y < kMinYear || y > kMaxYear) throw std::out_of_range("date outside years 1 to 9999");
    const year_month_day target{year{static_cast<int>(y)}, month{static_cast<unsigned>(m)}, ymd.day()};
    // A day the target month lacks becomes its last day, so 31 January 2024 plus one month is 29
    // February.
    const year_month_day clipped =
        target.ok() ? target
                    : year_month_day{std::chrono::year_month_day_last{target.year(),
                                                                      std::chrono::month_day_last{target.month()}}};
    return Date(sys_days{clipped}.time_since_epoch().count(), secondOfDay_);
}

// Whole calendar days, with the time ignored; negative when `to` is earlier.
std::int64_t DaysBetween(const Date& from, const Date& to) { return to.DayNumber() - from.DayNumber(); }

// Counts month boundaries, not full months: 31 January to 1 February is 1.
int MonthsBetween(const Date& from, const Date& to) {
    return (to.Year() - from.Year()) * 12 + (to.Month() - from.Month());
}

std::string FormatDate(const Date& date, std::string_view pattern) {
    std::string out;
    Tokenize(pattern, [&](const Token& t) {
        switch (t.field) {
            case Field::Literal: out += t.text; break;
            case Field::Year4: AppendPadded(out, date.Year(), 4); break;
            case Field::Year2: AppendPadded(out, date.Year() % 100, 2); break;
            case Field::Month: AppendPadded(out, date.Month(), t.width); break;
            case Field::Day: AppendPadded(out, date.Day(), t.width); break;
            case Field::Hour: AppendPadded(out, date.Hour(), t.width); break;
            case Field::Minute: AppendPadded(out, date.Minute(), t.width); break;
            case Field::Second: AppendPadded(out, date.Second(), t.width); break;
        }
    });
    return out;
}

// Succeeds only when the pattern uses up the whole trimmed text. A field takes as many digits as
// it can up to its width, so "1/4/2024" fits "dd/MM/yyyy".
std::optional<Date> ParseDate(std::string_view text, std::string_view pattern) {
    std::string_view rest = Trim(text);
    // -1 marks a date field the pattern does not name; a missing time field counts as 0.
    int y = -1, m = -1, d = -1, hour = 0, minute = 0, second = 0;
    bool ok = true;
    Tokenize(pattern, [&](const Token& t) {
        // Tokenize cannot be stopped, so after a mismatch the remaining fields are passed over.
        if (!ok) return;
        if (t.field == Field::Literal) {
            ok = rest.substr(0, t.text.size()) == t.text;
            if (ok) rest.remove_prefix(t.text.size());
            return;
        }
        // Year fields take exactly their width; the others one or two digits.
        const std::size_t most = t.field == Field::Year4 ? 4 : 2;
        const std::size_t least = t.field == Field::Year4 ? 4 : t.field == Field::Year2 ? 2 : 1;
        std::size_t n = 0;
        int value = 0;
        while (n < most && n < rest.size() && IsAsciiDigit(rest[n])) value = value * 10 + (rest[n++] - '0');
        if (n < least) {
            ok = false;
            return;
        }
        rest.remove_prefix(n);
        switch (t.field) {
            case Field::Year4: y = value; break;
            // 29 reads as 2029 and 30 as 1930.
            case Field::Year2: y = value < 30 ? 2000 + value : 1900 + value; break;
            case Field::Month: m = value; break;
            case Field::Day: d = value; break;
            case Field::Hour: hour = value; break;
            case Field::Minute: minute = value; break;
            case Field::Second: second = value; break;
            case Field::Literal: break;
        }
    });
    if (!ok || !rest.empty()) return std::nullopt;
    if (y < 0) {
        if (m >= 0 || d >= 0) return std::nullopt;
        return Date::FromParts(1899, 12, 30, hour, minute, second);  // a time alone sits on the zero date
    }
    // A missing month or day becomes 1, so "202404" under "yyyyMM" is 1 April 2024.
    return Date::FromParts(y, m < 0 ? 1 : m, d < 0 ? 1 : d, hour, minute, second);
}

// Gives the words to show for a typed date that cannot be read, or an empty text when it is blank
// or valid.
std::string TypedDateRefusal(std::string_view typed) {
    const std::string_view text = Trim(typed);
    if (text.empty() || ParseDate(text, kDatePattern)) return {};
    const std::string shown(text);
    // Day, month and year of the form, each digits alone: then the date is
    // only impossible, and the words say which part cannot be.
    int parts[3] = {0, 0, 0};
    std::size_t at = 0;
    bool shaped = true;
    for (int i = 0; i < 3 && shaped; ++i) {
        const std::size_t most = i == 2 ? 4 : 2, least = i == 2 ? 4 : 1;
        std::size_t n = 0;
        while (n < most && at + n < text.size() && IsAsciiDigit(text[at + n])) parts[i] = parts[i] * 10 + (text[at + n++] - '0');
        shaped = n >= least;
        at += n;
        if (shaped && i < 2) shaped = at < text.size() && text[at++] == '/';
    }
    shaped = shaped && at == text.size();
    if (!shaped) return "\"" + shown + "\" is not a date in the form dd/mm/yyyy";
    const int day = parts[0], month = parts[1], year = parts[2];
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12) return shown + " is not a date: there is no month " + std::to_string(month);
    if (day < 1) return shown + " is not a date: there is no day 0";
    // Counts down until FromParts accepts the day: for 31/04/2024 it fails at 31 and stops at 30,
    // so the words say April 2024 has 30 days.
    int days = 31;
    while (days > 28 && !Date::FromParts(year, month, days)) --days;
    return shown + " is not a date: " + kMonths[month - 1] + " " + std::to_string(year) + " has " +
           std::to_string(days) + " days";
}

std::string ToIsoText(const Date& date) {
    return FormatDate(date, date.HasTime() ? kIsoDateTimePattern : kIsoDatePattern);
}

// Splits by length: up to ten characters is a date alone, anything longer needs a blank or T after
// the tenth. "2024-04-01T09:30:15.250" becomes "2024-04-01 09:30:15" before it is parsed.
std::optional<Date> ParseIsoText(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.size() <= 10) return ParseDate(s, kIsoDatePattern);
    if (s[10] != ' ' && s[10] != 'T') return std::nullopt;
    std::string joined(s);
    joined[10] = ' ';
    if (const auto dot = joined.find('.', 11); dot != std::string::npos) {
        // Fractions of a second: digits only, then dropped.
        for (std::size_t i = dot + 1; i < joined.size(); ++i)
            if (!IsAsciiDigit(joined[i])) return std::nullopt;
        if (dot + 1 == joined.size()) return std::nullopt;
        joined.resize(dot);
    }
    if (joined.size() == 16) return ParseDate(joined, "yyyy-MM-dd HH:mm");
    return ParseDate(joined, kIsoDateTimePattern);
}

std::ostream& operator<<(std::ostream& out, const Date& date) {
    return out << FormatDate(date, date.HasTime() ? "dd/MM/yyyy HH:mm:ss" : kDatePattern);
}

// The year runs from 1 April, so 31 March 2024 belongs to 2023-24 and 1 April 2024 to 2024-25.
FinancialYear FinancialYearOf(const Date& date) {
    return FinancialYearStarting(date.Month() >= 4 ? date.Year() : date.Year() - 1);
}

FinancialYear FinancialYearStarting(int firstYear) {
    const auto first = Date::FromParts(firstYear, 4, 1);
    const auto last = Date::FromParts(firstYear + 1, 3, 31);
    if (!first || !last) throw std::out_of_range("financial year outside years 1 to 9999");
    return {*first, *last};
}

// 2023-24 gives 23 * 100 + 24 = 2324, and 2009-10 gives 910, without a leading zero.
int FinancialYearCode(const FinancialYear& fy) { return fy.first.Year() % 100 * 100 + fy.last.Year() % 100; }

std::string FinancialYearLabel(const FinancialYear& fy) {
    return FormatDate(fy.first, "yyyy") + "-" + FormatDate(fy.last, "yyyy");
}

std::string FinancialYearShortLabel(const FinancialYear& fy) {
    return FormatDate(fy.first, "yy") + "-" + FormatDate(fy.last, "yy");
}

// Padding to four digits restores the zeros the number lost, so 910 gives "09-10".
std::string FinancialYearShortLabel(int yearCode) {
    if (yearCode < 0 || yearCode > 9999) throw std::out_of_range("year code outside 0 to 9999");
    std::string code;
    AppendPadded(code, yearCode, 4);
    return code.substr(0, 2) + "-" + code.substr(2, 2);
}

std::string FinancialYearCompactLabel(const FinancialYear& fy) {
    return FormatDate(fy.first, "yy") + FormatDate(fy.last, "yy");
}

std::string YearMonthCode(const Date& date) { return FormatDate(date, kYearMonthPattern); }

}  // namespace veltrano
