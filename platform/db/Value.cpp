/*
 * Turns the variant held by Value into the type a reader asks for, and dates to and from ISO text.
 * The As...() methods switch on GetType() and either convert or raise through ThrowNull and
 * ThrowMismatch. AsInt falls back on AsDouble, text reaches numbers through ParseNumber, and
 * AsText and AsDate go through SqlDate::Iso and ParseIso. GetType() is the variant's index, so
 * each std::get here relies on the enum and the variant listing their alternatives in the same
 * order.
 */
#include "platform/db/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/Error.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

namespace {

[[noreturn]] void ThrowNull() { throw Error(kErrInvalidUseOfNull, kDbSource, "Invalid use of Null"); }
[[noreturn]] void ThrowMismatch() { throw Error(kErrTypeMismatch, kDbSource, "Type mismatch"); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be a number: "12abc" and "1,5" fail because characters are left
// over. std::from_chars ignores the locale but takes no leading plus, so that is removed first.
bool ParseNumber(std::string_view text, double& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Takes exactly `count` digits, with no sign or blank. On failure `out` may hold a partial figure,
// so callers must look at the result first.
bool ParseDigits(std::string_view s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

bool ValidDate(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table of days.
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    int limit = days[m - 1];
    // Century years are leap only when 400 divides them: 29 February passes in 2000 and fails in
    // 1900.
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) limit = 29;
    return d <= limit;
}

}  // namespace

namespace {

// `value` as `width` digits, zeros in front.
void PutDigits(char* out, int value, int width) {
    // Fills from the right, so 7 in width 4 becomes "0007". Digits beyond the width would be
    // dropped, which is why Iso checks the ranges first.
    for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::string SqlDate::Iso() const {
    // Every date a save binds is written here: the usual fields are put
    // digit by digit, where the formatting call cost a date more than the
    // rest of its binding; anything outside them keeps its printed form.
    const auto within = [](int v, int most) { return v >= 0 && v <= most; };
    // The limits are what the digit columns can hold, not those of a calendar: month 13 is still
    // printed as "13". The time fields count only when hasTime is set.
    if (within(year, 9999) && within(month, 99) && within(day, 99) &&
        (!hasTime || (within(hour, 99) && within(minute, 99) && within(second, 99)))) {
        char out[19] = {'0', '0', '0', '0', '-', '0', '0', '-', '0', '0', ' ', '0', '0', ':', '0', '0', ':', '0', '0'};
        PutDigits(out, year, 4);
        PutDigits(out + 5, month, 2);
        PutDigits(out + 8, day, 2);
        if (!hasTime) return std::string(out, 10);
        PutDigits(out + 11, hour, 2);
        PutDigits(out + 14, minute, 2);
        PutDigits(out + 17, second, 2);
        return std::string(out, 19);
    }
    // Reached when a field is negative or too wide for its column: year 12345 prints with all five
    // digits.
    char buf[32];
    if (hasTime) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    } else {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    }
    return buf;
}

std::optional<SqlDate> SqlDate::ParseIso(std::string_view text) {
    text = Trim(text);
    SqlDate d;
    // The length is tested first, so the fixed positions read afterwards lie inside the text.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!ParseDigits(text, 0, 4, d.year) || !ParseDigits(text, 5, 2, d.month) || !ParseDigits(text, 8, 2, d.day))
        return std::nullopt;
    if (!ValidDate(d.year, d.month, d.day)) return std::nullopt;
    if (text.size() == 10) return d;
    if (text[10] != ' ' && text[10] != 'T') return std::nullopt;
    // A time must include its seconds: "2024-03-05 10:20" is refused, not read as a bare date.
    if (text.size() < 19 || text[13] != ':' || text[16] != ':') return std::nullopt;
    if (!ParseDigits(text, 11, 2, d.hour) || !ParseDigits(text, 14, 2, d.minute) || !ParseDigits(text, 17, 2, d.second))
        return std::nullopt;
    if (d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
    // Fractions and zone suffixes (".123", "+05:30", "Z") carry nothing the
    // program keeps.
    if (text.size() > 19 && text[19] != '.' && text[19] != '+' && text[19] != '-' && text[19] != 'Z')
        return std::nullopt;
    d.hasTime = true;
    return d;
}

std::string Value::AsText() const {
    switch (GetType()) {
        case Type::Null: ThrowNull();
        case Type::Text: return std::get<std::string>(v_);
        case Type::Integer: return std::to_string(std::get<std::int64_t>(v_));
        case Type::Double: {
            char buf[64];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double, so 0.1 gives "0.1".
            auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, std::get<double>(v_));
            return ec == std::errc() ? std::string(buf, ptr) : std::string();
        }
        case Type::Boolean: return std::get<bool>(v_) ? "True" : "False";
        case Type::Date: return std::get<SqlDate>(v_).Iso();
    }
    ThrowMismatch();
}

double Value::AsDouble() const {
    switch (GetType()) {
        case Type::Null: ThrowNull();
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
        case Type::Double: return std::get<double>(v_);
        case Type::Boolean: return std::get<bool>(v_) ? -1.0 : 0.0;
        case Type::Text: {
            double d = 0;
            if (!ParseNumber(std::get<std::string>(v_), d)) ThrowMismatch();
            return d;
        }
        case Type::Date: break;
    }
    ThrowMismatch();
}

std::int64_t Value::AsInt() const {
    // Returned without passing through double, which cannot hold every whole number above 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (GetType() == Type::Integer) return std::get<std::int64_t>(v_);
    double d = AsDouble();
    // So 2.5 gives 2 and 3.5 gives 4.
    double r = std::nearbyint(d);  // default rounding mode: halves to even
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    // The limits lie just inside the 64-bit range, which keeps the cast below defined.
    if (!(r >= -9.2e18 && r <= 9.2e18)) ThrowMismatch();
    return static_cast<std::int64_t>(r);
}

bool Value::AsBool() const {
    switch (GetType()) {
        case Type::Null: ThrowNull();
        case Type::Boolean: return std::get<bool>(v_);
        case Type::Integer: return std::get<std::int64_t>(v_) != 0;
        case Type::Double: return std::get<double>(v_) != 0.0;
        case Type::Text: {
            std::string t(Trim(std::get<std::string>(v_)));
            // The cast to unsigned char matters for UTF-8 bytes above 127, since std::tolower is
            // undefined for most negative values.
            for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Text is matched against fixed words, not read as a number: "2" raises a mismatch
            // although the Integer 2 is true. "-1" is the figure AsDouble gives for True.
            if (t == "true" || t == "t" || t == "1" || t == "-1" || t == "yes") return true;
            if (t == "false" || t == "f" || t == "0" || t == "no") return false;
            ThrowMismatch();
        }
        case Type::Date: break;
    }
    ThrowMismatch();
}

SqlDate Value::AsDate() const {
    switch (GetType()) {
        case Type::Null: ThrowNull();
        case Type::Date: return std::get<SqlDate>(v_);
        case Type::Text: {
            // ParseIso trims and checks the calendar, so "2023-02-29" raises a mismatch.
            auto d = SqlDate::ParseIso(std::get<std::string>(v_));
            if (!d) ThrowMismatch();
            return *d;
        }
        default: break;
    }
    ThrowMismatch();
}

}  // namespace veltrano
