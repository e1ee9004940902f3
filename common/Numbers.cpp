#include "common/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"

namespace veltrano {
namespace {

constexpr int kSignificantDigits = 15;

[[noreturn]] void ThrowOverflow() { throw Error(kErrOverflow, kUnexpectedSource, kOverflowDescription); }

// Every power of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// |value| * 10^places rounded halves away from zero to a whole number, the
// rounding RoundHalfAway and the pictures do on the 15-digit decimal D of
// `value`, worked out in binary where that gives the same number: nullopt
// when the answer needs the decimal digits. |value| * 10^places computed in
// binary lies within 5.2e-15 of its own size from D * 10^places (half a unit
// of D's 15th digit, and the product's one rounding), so when it is farther
// than that from a half both round to the same whole number. Halves and
// near-halves (1.005, 2.675) and numbers whose 15 digits reach the places
// asked for go the decimal way.
std::optional<double> QuickScaledRound(double value, int places) {
    if (places < 0 || places >= static_cast<int>(std::size(kExactPowersOfTen))) return std::nullopt;
    const double scaled = std::fabs(value) * kExactPowersOfTen[places];
    if (!(scaled < 1e13)) return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;  // exact below 2^52
    if (!(std::fabs(fraction - 0.5) > 2e-14 * scaled)) return std::nullopt;
    return fraction > 0.5 ? whole + 1 : whole;
}

// RoundHalfAway without writing the number out, where QuickScaledRound
// decides: the whole number and the power of ten are both exact, so their
// quotient is rounded once, to the double nearest the decimal, which is what
// reading the decimal back gives.
std::optional<double> QuickRoundHalfAway(double value, int places) {
    const std::optional<double> n = QuickScaledRound(value, places);
    if (!n) return std::nullopt;
    if (*n == 0) return 0.0;
    const double rounded = *n / kExactPowersOfTen[places];
    return value < 0 ? -rounded : rounded;
}

// A finite double as 15 significant decimal digits, correctly rounded:
// value = 0.d1d2...d15 * 10^(exponent + 1), i.e. d1.d2...d15 * 10^exponent.
struct Decimal15 {
    bool negative = false;
    std::string digits;  // exactly 15, all "0" for zero
    int exponent = 0;
};

Decimal15 ToDecimal15(double value) {
    // A whole number below 10^15 has at most 15 digits, so its own digits
    // are exact: quantities and many amounts are whole, and writing an
    // integer costs a fraction of the general conversion a book's pages
    // would otherwise make for every figure.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        Decimal15 d;
        d.negative = std::signbit(value);
        const auto whole = static_cast<long long>(std::fabs(value));
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, whole).ptr;
        d.digits.assign(buf, end);
        d.exponent = whole == 0 ? 0 : static_cast<int>(d.digits.size()) - 1;
        d.digits.resize(kSignificantDigits, '0');
        return d;
    }
    char buf[64];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buf, result.ptr - buf);  // "-1.23456789012345e+02"
    Decimal15 d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const std::size_t e = text.find('e');
    for (; i < e; ++i)
        if (IsAsciiDigit(text[i])) d.digits += text[i];
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), d.exponent);
    return d;
}

std::string StripLeadingZeros(std::string s) {
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : s.substr(first);
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// `value` rounded halves away from zero to `places` decimals (negative places
// round to tens, hundreds, ...) as the whole number value * 10^places, in
// decimal digits without leading zeros. The sign is reported apart.
struct Scaled {
    bool negative;
    std::string digits;
};

Scaled ScaleAndRound(double value, int places) {
    if (const std::optional<double> quick = QuickScaledRound(value, places)) {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(*quick));
        return {std::signbit(value) && *quick != 0, std::string(buf, end.ptr)};
    }
    const Decimal15 d = ToDecimal15(value);
    const int shift = d.exponent - (kSignificantDigits - 1) + places;  // value*10^places = digits * 10^shift
    std::string n;
    if (shift >= 0) {
        n = d.digits + std::string(shift, '0');
    } else {
        const int keep = kSignificantDigits + shift;
        if (keep >= 0) {
            n = d.digits.substr(0, keep);
            if (n.empty()) n = "0";
            if (d.digits[keep] >= '5') Increment(n);
        } else {
            n = "0";
        }
    }
    n = StripLeadingZeros(std::move(n));
    return {d.negative && n != "0", n};
}

struct Picture {
    int minIntegerDigits = 0;
    int requiredDecimals = 0;
    int optionalDecimals = 0;
    bool grouped = false;  // thousands parted by ","
};

Picture ReadPicture(std::string_view picture) {
    if (EqualsNoCase(picture, "Fixed")) return {1, 2, 0};
    Picture p;
    std::size_t i = 0;
    std::size_t placeholders = 0;
    if (picture.starts_with("#,##")) i = 4, placeholders = 3, p.grouped = true;
    while (i < picture.size() && picture[i] == '#') ++i, ++placeholders;
    while (i < picture.size() && picture[i] == '0') ++i, ++placeholders, ++p.minIntegerDigits;
    if (i < picture.size() && picture[i] == '.') {
        ++i;
        while (i < picture.size() && picture[i] == '0') ++i, ++placeholders, ++p.requiredDecimals;
        while (i < picture.size() && picture[i] == '#') ++i, ++placeholders, ++p.optionalDecimals;
    }
    if (i != picture.size() || placeholders == 0)
        throw std::invalid_argument("unsupported number picture \"" + std::string(picture) + "\"");
    return p;
}

bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

double Val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsValBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    int magnitude = 0;  // the power of ten of the leading significant digit, roughly
    bool seenSignificant = false;
    while (i < text.size() && IsAsciiDigit(text[i])) {
        if (seenSignificant || text[i] != '0') {
            seenSignificant = true;
            ++magnitude;
        }
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsAsciiDigit(text[i])) {
            if (!seenSignificant) {
                if (text[i] != '0') seenSignificant = true;
                else --magnitude;
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return 0.0;
    std::size_t end = i;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
        if (j < text.size() && IsAsciiDigit(text[j])) {
            for (; j < text.size() && IsAsciiDigit(text[j]); ++j)
                if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
            if (expNegative) exponent = -exponent;
            end = j;
        }
    }
    if (!seenSignificant) return 0.0;

    // What cells and amounts hold (no exponent, at most 15 digits): the
    // digits as a whole number below 2^53 and the power of ten of the
    // fraction are both exact, so their quotient is rounded once, to the
    // double nearest the decimal, as from_chars reads it.
    if (end == i && digits <= kSignificantDigits) {
        std::int64_t whole = 0;
        int fractionDigits = 0;
        bool inFraction = false;
        for (std::size_t j = start; j < end; ++j) {
            if (text[j] == '.') {
                inFraction = true;
                continue;
            }
            whole = whole * 10 + (text[j] - '0');
            fractionDigits += inFraction ? 1 : 0;
        }
        const double value = static_cast<double>(whole) / kExactPowersOfTen[fractionDigits];
        return negative ? -value : value;
    }

    // from_chars reads the same characters we scanned, without locale; only
    // when it finds them out of range does the rough magnitude decide which way.
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude + exponent > 0) ThrowOverflow();
        return 0.0;  // too small to hold: it reads as zero
    }
    // Only digits were handed over, so no text spells an infinity or NaN; a
    // reader that rounded a huge number up to infinity must not pass it on.
    if (!std::isfinite(value)) ThrowOverflow();
    return negative ? -value : value;
}

std::optional<double> PlainNumber(std::string_view text) {
    text = TrimAsciiSpace(text);
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsAsciiDigit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    try {
        return Val(text);
    } catch (const Error&) {
        return std::nullopt;  // beyond a double's range
    }
}

namespace {

// Digits grouped by commas as a clerk writes them, in thousands or in the
// Indian lakhs and crores: every group after the first holds two digits but
// the last before the point, which holds three.
bool GroupedByThousands(std::string_view text) {
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    const std::size_t end = std::min(text.find('.'), text.size());
    if (end < text.size() && !PlainNumber(std::string("0") + std::string(text.substr(end)))) return false;
    std::vector<std::size_t> groups{0};
    for (; i < end; ++i) {
        if (text[i] == ',') groups.push_back(0);
        else if (IsAsciiDigit(text[i])) ++groups.back();
        else return false;
    }
    if (groups.size() < 2 || groups.front() == 0 || groups.front() > 3 || groups.back() != 3) return false;
    for (std::size_t g = 1; g + 1 < groups.size(); ++g)
        if (groups[g] != 2 && groups[g] != 3) return false;
    return true;
}

}  // namespace

std::string TypedNumberRefusal(std::string_view typed, double min, double max) {
    const std::string_view text = TrimAsciiSpace(typed);
    if (text.empty()) return {};
    const std::string quoted = "\"" + std::string(text) + "\"";
    const std::optional<double> number = PlainNumber(text);
    if (!number) {
        if (GroupedByThousands(text)) {
            std::string bare;
            for (char c : text)
                if (c != ',') bare += c;
            return quoted + " is not a number: type it without commas, as " + bare;
        }
        // One comma that no grouping explains was meant as a decimal comma:
        // read without it, "612,35" would be a rate a hundred times too big.
        if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string_view::npos) {
            std::string pointed(text);
            pointed[pointed.find(',')] = '.';
            if (PlainNumber(pointed)) return quoted + " is not a number: the decimal point is typed as a point, type " + pointed;
        }
        return quoted + " is not a number";
    }
    if (*number < min) {
        if (min == 0) return quoted + " cannot be negative";
        return quoted + " is less than " + NumberText(min);
    }
    if (*number > max) return quoted + " is more than " + NumberText(max);
    return {};
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsValBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || !std::all_of(text.begin() + i, text.end(), IsAsciiDigit)) return std::nullopt;
    // The magnitude is read with the sign in front, so the most negative
    // number fits although its positive twin does not.
    std::string digits = negative ? "-" : "";
    digits.append(text.substr(i));
    std::int64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double fraction = value - below;  // exact for every double
    if (fraction < 0.5) return below + 0.0;
    if (fraction > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below + 0.0 : below + 1.0;
}

std::int32_t ToInt32(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        ThrowOverflow();
    return static_cast<std::int32_t>(r);
}

std::int64_t ToInt64(double value) {
    const double r = RoundHalfEven(value);
    // 2^63 is exact as a double; the largest int64 is not.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) ThrowOverflow();
    return static_cast<std::int64_t>(r);
}

// Past these places no double changes any more (the smallest is near 1e-324
// and the largest near 1e308), so bounding them keeps every result and keeps
// a wild count from asking for a string that long.
constexpr int kMaxPlaces = 340;

double RoundHalfAway(double value, int places) {
    if (!std::isfinite(value) || value == 0.0) return value;
    places = std::clamp(places, -kMaxPlaces, kMaxPlaces);
    if (const std::optional<double> quick = QuickRoundHalfAway(value, places)) return *quick;
    return RoundHalfAwayOnDigits(value, places);
}

double RoundHalfAwayOnDigits(double value, int places) {
    if (!std::isfinite(value) || value == 0.0) return value;
    places = std::clamp(places, -kMaxPlaces, kMaxPlaces);
    // ScaleAndRound's rounding on a buffer of the kept digits: every grid
    // cell shown and every amount compared comes through here, and the
    // strings it built cost more than the rounding. The decimal read back is
    // the same number, so the engine's correctly rounded reading gives the
    // same double.
    char buf[64];
    const auto printed =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buf, printed.ptr - buf);  // "-1.23456789012345e+02"
    const bool negative = text[0] == '-';
    const std::size_t e = text.find('e');
    char digits[kSignificantDigits];
    int count = 0;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (IsAsciiDigit(text[i])) digits[count++] = text[i];
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

    // The result as [sign] kept digits "e" power: digits * 10^power.
    char out[40];
    int n = 0;
    if (negative) out[n++] = '-';
    int power = 0;
    const int shift = exponent - (kSignificantDigits - 1) + places;
    if (shift >= 0) {
        std::copy(digits, digits + count, out + n);
        n += count;
        power = exponent - (kSignificantDigits - 1);
    } else {
        const int keep = kSignificantDigits + shift;
        if (keep < 0) return 0.0;
        const bool up = digits[keep] >= '5';
        // One place more in front, for a carry out of the leading digit.
        out[n] = '0';
        std::copy(digits, digits + keep, out + n + 1);
        if (up) {
            int i = n + keep;
            for (; out[i] == '9'; --i) out[i] = '0';
            ++out[i];
        }
        bool nonZero = false;
        for (int i = n; i <= n + keep; ++i) nonZero = nonZero || out[i] != '0';
        if (!nonZero) return 0.0;
        n += keep + 1;
        power = -places;
    }
    out[n++] = 'e';
    const auto end = std::to_chars(out + n, out + sizeof out, power);
    double result = 0.0;
    std::from_chars(out, end.ptr, result);
    return result;
}

double RoundPaiseHalfAway(double amount) { return RoundHalfAway(amount, 2); }

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int kDecimalSumPlaces = 9;
constexpr double kExactWhole = 9007199254740992.0;  // 2^53: every whole number below is a double
constexpr __int128 kDecimalSumLimit = static_cast<__int128>(1) << 120;

__int128 TenTo(int places) {
    __int128 p = 1;
    for (int i = 0; i < places; ++i) p *= 10;
    return p;
}

}  // namespace

void DecimalSum::Add(double value) {
    plain_ += value;
    if (!exact_) return;
    if (std::isfinite(value)) {
        for (int places = 0; places <= kDecimalSumPlaces; ++places) {
            const double scaled = value * kPowersOfTen[places];
            if (!(std::fabs(scaled) < kExactWhole)) break;
            const double whole = std::round(scaled);
            // Both are exact doubles and the division rounds once, so this
            // holds exactly when `value` is the double nearest whole/10^places.
            if (whole / kPowersOfTen[places] != value) continue;
            if (places > places_) {
                units_ *= TenTo(places - places_);
                places_ = places;
            }
            units_ += static_cast<__int128>(static_cast<std::int64_t>(whole)) * TenTo(places_ - places);
            if (units_ > kDecimalSumLimit || units_ < -kDecimalSumLimit) break;
            return;
        }
    }
    exact_ = false;
}

double DecimalSum::Total() const {
    if (!exact_) return plain_;
    const double scale = kPowersOfTen[places_];
    // Below 2^53 the quotient of two exact doubles is the nearest double to
    // the exact total; beyond it a double holds no paisa anyway.
    if (units_ > -static_cast<__int128>(kExactWhole) && units_ < static_cast<__int128>(kExactWhole))
        return static_cast<double>(units_) / scale;
    return static_cast<double>(static_cast<long double>(units_) / static_cast<long double>(scale));
}

std::int64_t ToPaise(double amount) {
    // The rounded amount is the double nearest a whole number of paise, so a
    // hundred times it lies within a unit of that number's last place.
    return ToInt64(RoundPaiseHalfAway(amount) * 100.0);
}

int CompareAmounts(double a, double b) {
    // NaN compares neither less nor greater, which would read as "equal", and
    // an infinite amount has no paise: both are refused.
    if (!std::isfinite(a) || !std::isfinite(b)) ThrowOverflow();
    const double ra = RoundPaiseHalfAway(a);
    const double rb = RoundPaiseHalfAway(b);
    return (ra > rb) - (ra < rb);
}

bool AmountsEqual(double a, double b) { return CompareAmounts(a, b) == 0; }

int CompareQuantities(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) ThrowOverflow();
    // Judged as every statement judges a quantity: apart only beyond the
    // margin ("ABS(a - b) > margin").
    const double d = a - b;
    if (std::fabs(d) <= kQuantityTolerance) return 0;
    return d > 0 ? 1 : -1;
}

std::string BalanceWithSide(double signedBalance) {
    return FormatNumber(std::fabs(signedBalance), "0.00") + (signedBalance >= 0 ? " Cr" : " Dr");
}

std::string FormatNumber(double value, std::string_view picture) {
    const Picture p = ReadPicture(picture);
    if (!std::isfinite(value)) return NumberText(value);
    const int places = p.requiredDecimals + p.optionalDecimals;
    const Scaled s = ScaleAndRound(value, places);

    std::string digits = s.digits;
    if (static_cast<int>(digits.size()) <= places) digits.insert(0, places + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - places);
    std::string fraction = digits.substr(digits.size() - places);
    while (static_cast<int>(fraction.size()) > p.requiredDecimals && fraction.back() == '0') fraction.pop_back();

    if (whole == "0") whole.clear();  // "#" pictures write no zero before the point
    if (static_cast<int>(whole.size()) < p.minIntegerDigits) whole.insert(0, p.minIntegerDigits - whole.size(), '0');
    if (p.grouped)
        for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, 1, ',');

    std::string out = s.negative ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0) return "0";
    Decimal15 d = ToDecimal15(value);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string out = d.negative ? "-" : "";
    if (d.exponent >= -4 && d.exponent < kSignificantDigits) {
        if (d.exponent < 0) {
            out += "0." + std::string(-d.exponent - 1, '0') + d.digits;
        } else {
            const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
            if (d.digits.size() <= whole) {
                out += d.digits + std::string(whole - d.digits.size(), '0');
            } else {
                out += d.digits.substr(0, whole) + "." + d.digits.substr(whole);
            }
        }
        return out;
    }
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int e = d.exponent;
    out += e < 0 ? "E-" : "E+";
    const int a = e < 0 ? -e : e;
    if (a < 10) out += '0';
    out += std::to_string(a);
    return out;
}

}  // namespace veltrano
