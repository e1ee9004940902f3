// One value of a parameter or a field: Null, text, whole number, double,
// Boolean or date (with an optional time of day). Reads follow the rules the
// readers need: As...() raises "Invalid use of Null" (94) on Null and "Type
// mismatch" (13) when the value cannot be read as asked; ...Or(fallback)
// returns the fallback for Null. Text is UTF-8; numbers written as text use
// "." always.
// Read next: Recordset.h (rows of values), Connection.h (binding them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace veltrano {

// A calendar date, with a time of day when hasTime. Stored as ISO text
// ("yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss") in file databases, as date or
// timestamp on the server.
struct SqlDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool hasTime = false;

    static SqlDate Ymd(int y, int m, int d) { return SqlDate{y, m, d, 0, 0, 0, false}; }
    static SqlDate YmdHms(int y, int m, int d, int hh, int mm, int ss) {
        return SqlDate{y, m, d, hh, mm, ss, true};
    }
    // "yyyy-MM-dd", with " HH:mm:ss" when hasTime.
    std::string Iso() const;
    // Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss"
    // (fractions of seconds and a zone suffix are ignored); nullopt otherwise.
    static std::optional<SqlDate> ParseIso(std::string_view text);

    friend bool operator==(const SqlDate&, const SqlDate&) = default;
};

struct Null {};
inline constexpr Null kNull{};

class Value {
public:
    enum class Type { Null, Text, Integer, Double, Boolean, Date };

    Value() = default;
    Value(Null) {}
    Value(std::nullptr_t) {}
    Value(std::string text) : v_(std::move(text)) {}
    Value(std::string_view text) : v_(std::string(text)) {}
    Value(const char* text) : v_(std::string(text)) {}
    Value(int n) : v_(static_cast<std::int64_t>(n)) {}
    Value(long n) : v_(static_cast<std::int64_t>(n)) {}
    Value(long long n) : v_(static_cast<std::int64_t>(n)) {}
    Value(double d) : v_(d) {}
    Value(bool b) : v_(b) {}
    Value(SqlDate d) : v_(d) {}

    Type GetType() const { return static_cast<Type>(v_.index()); }
    bool IsNull() const { return v_.index() == 0; }

    // Text of any non-Null value: numbers in their shortest exact form with
    // ".", Booleans "True"/"False", dates as SqlDate::Iso().
    std::string AsText() const;
    // Numbers, Booleans (True reads as -1, False as 0) and text holding a
    // number.
    double AsDouble() const;
    // As AsDouble, rounded to a whole number with halves to even; Integers
    // come back unchanged.
    std::int64_t AsInt() const;
    // Booleans, numbers (non-zero is true) and the texts "true"/"false"/"t"/"f"/"1"/"0"
    // in any case.
    bool AsBool() const;
    // Dates and ISO text.
    SqlDate AsDate() const;

    std::string TextOr(std::string_view fallback) const { return IsNull() ? std::string(fallback) : AsText(); }
    double DoubleOr(double fallback) const { return IsNull() ? fallback : AsDouble(); }
    std::int64_t IntOr(std::int64_t fallback) const { return IsNull() ? fallback : AsInt(); }
    bool BoolOr(bool fallback) const { return IsNull() ? fallback : AsBool(); }

    // Same type and same value (text compared exactly); Null equals Null.
    friend bool operator==(const Value&, const Value&) = default;

    // Access to the held alternative for code that switches on GetType().
    const std::string* TextPtr() const { return std::get_if<std::string>(&v_); }

private:
    friend class ValueAccess;
    std::variant<std::monostate, std::string, std::int64_t, double, bool, SqlDate> v_;
};

// Positional parameters, one for each "?" of a statement, in order.
using Params = std::vector<Value>;

}  // namespace veltrano
