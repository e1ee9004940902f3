// Numbers as the books need them: reading the leading number of a text,
// whole-number conversion, the one rounding rule for amounts, comparison of
// amounts, and writing numbers through the format pictures screens and
// documents show ("#0.00", "0000", ...). Text is always written and read with
// "." as the decimal point, never through the machine's locale.
//
// Amounts are doubles. Before an amount is stored or compared it goes through
// RoundPaiseHalfAway; the decimal work is done on the number's decimal value
// (15 significant digits), so 1.005 rounds to 1.01 although its binary value
// is a hair below. Read next: Date.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/Error.h"

namespace veltrano {

inline constexpr const char* kOverflowDescription = "Overflow";

// The leading number of `text`: blanks skipped, an optional sign, digits with
// an optional "." and fraction, an optional exponent ("e" or "E", sign,
// digits). Reading stops at the first character that cannot continue the
// number, so " 12abc" gives 12, "1.50" gives 1.5, and "" or "abc" give 0.
// Throws Error(kErrOverflow) for a number too large for a double (1e400);
// never returns an infinity or NaN ("inf" and "nan" are not numbers: 0).
double Val(std::string_view text);

// THE reading of a number a user types (an amount, a rate, a quantity, in a
// box or a grid cell): the number `text` holds when it holds nothing else.
// White space around it, an optional sign, digits with an optional "." and
// fraction ("12", " -3.50 ", ".5", "12.345": the caller rounds as its field
// does). nullopt for "", "-", "abc", "5x00", "12kg", "1,000" (no box or cell
// shows a thousands separator, so none is read back), "1e3" and a number too
// large for a double. Never the leading part of a text: a screen refuses a
// nullopt with its own message, or takes an empty text as its "not given".
// Read as Val reads it.
std::optional<double> PlainNumber(std::string_view text);

// Why PlainNumber's reading refuses `typed` where a number from `min` to
// `max` is due, in words that quote what was typed, for the field's message
// to follow its own caption: "\"4o0\" is not a number", "\"-50\" cannot be
// negative", "\"1,200.50\" is not a number: type it without commas, as
// 1200.50" (grouped as thousands or lakhs), "\"612,35\" is not a number:
// the decimal point is typed as a point, type 612.35". Empty when the text is taken, and for an empty text, which is
// the field's "nothing given" for its own rule to judge.
std::string TypedNumberRefusal(std::string_view typed, double min, double max);

// The whole number `text` holds when it holds nothing else: leading blanks as
// Val skips them, an optional sign, digits, and nothing after them ("0101",
// "-1", " 12"). nullopt for "", "12x", "1.5", "12 " and numbers outside the
// 64-bit range. Exact where a double would not be (beyond 2^53).
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), on the binary value as given.
double RoundHalfEven(double value);
// RoundHalfEven as a whole number; throws Error(kErrOverflow) when the result
// is outside the type's range or the value is not a number.
std::int32_t ToInt32(double value);
std::int64_t ToInt64(double value);

// Rounds to `places` decimals, halves away from zero, on the decimal value of
// `value` taken to 15 significant digits (2.345 -> 2.35, -2.345 -> -2.35,
// 1.005 -> 1.01). Infinities and NaN come back unchanged. Any number of
// places is taken: beyond a few hundred either way the result no longer changes.
double RoundHalfAway(double value, int places);
// The same rounding done on the value's decimal digits alone, without the
// binary shortcut RoundHalfAway takes for most values: it gives the same
// double for every value and count of places.
double RoundHalfAwayOnDigits(double value, int places);

// THE rounding of amounts to paise: two decimals, halves away from zero, the
// rule the "#0.00" picture shows. Every amount passes through it before it is
// stored or compared.
double RoundPaiseHalfAway(double amount);

// An amount as a whole number of paise (RoundPaiseHalfAway first) and back.
// Money is added in paise: a sum of doubles drifts past a paisa over a large
// year, a sum of whole numbers never does. ToPaise throws Error(kErrOverflow)
// for NaN, an infinity or an amount beyond the 64-bit range. FromPaise is
// the double nearest the amount; ToPaise reads an amount to 15 significant
// digits, as RoundPaiseHalfAway does, so paise go there and back unchanged
// below 10^13 rupees (ten lakh crore).
std::int64_t ToPaise(double amount);
inline double FromPaise(std::int64_t paise) { return static_cast<double>(paise) / 100.0; }

// A running total that adds numbers at their decimal value: each one is read
// as the shortest decimal of at most nine places whose nearest double it is
// (an amount read back as 0.1 is a tenth, 297682928375.78 is those paise) and
// the decimals are added exactly, so a column of amounts or quantities sums
// to the paisa however many rows it has, where adding the doubles drifts.
// A number with no such decimal (a third, a rate worked out) turns the
// total into the plain double sum of everything added.
class DecimalSum {
public:
    void Add(double value);
    double Total() const;

private:
    __int128 units_ = 0;  // the total in units of 10^-places_
    int places_ = 0;
    bool exact_ = true;
    double plain_ = 0;
};

// Compares two amounts at paise precision: -1, 0 or 1. Throws
// Error(kErrOverflow) when either is NaN or infinite: such a value is no
// amount, and NaN would otherwise compare equal to everything.
int CompareAmounts(double a, double b);
bool AmountsEqual(double a, double b);

// Half a thousandth: the one margin every comparison of quantities uses,
// the screens' draw checks, the stored figures, the year-end and the late
// copy alike. A quantity cell and a stored lot hold three decimals, so two
// quantities closer than this are the same quantity, what is left of one
// under it is nothing, and sums of parts that differ from their total only
// in binary noise compare equal, while 0.001 still counts. A draw a screen
// lets through inside the margin is then nothing left over, never stock
// less than nothing that a later step judging finer would carry on. The
// text is the same margin for a statement.
inline constexpr double kQuantityTolerance = 0.0005;
inline constexpr char kQuantityToleranceText[] = "0.0005";

// Compares two quantities within kQuantityTolerance: -1, 0 or 1. Throws
// Error(kErrOverflow) for NaN or an infinity, as CompareAmounts does.
int CompareQuantities(double a, double b);
inline bool QuantitiesEqual(double a, double b) { return CompareQuantities(a, b) == 0; }

// Writes `value` through a number picture:
//   "0", "00", "000", "0000"  whole number, padded with zeros to that width
//                             (7 -> "007"; wider numbers are not cut: 1234)
//   "#0"                      whole number, no padding beyond one digit
//   "0.00", "#0.00", "0.000", "#0.0000"  that many decimals
//   "Fixed"                   two decimals, at least one digit before the point
//   "#,##0.00"                a leading "#,##" parts the thousands with ","
//                             (12345.5 -> "12,345.50")
// In general: the "0"s before the point set the least number of digits there
// ("#" adds none), the "0"s after it the decimals always written, and "#"s
// after those further decimals written only when not zero. Rounding is halves
// away from zero as in RoundHalfAway. A negative number gets a leading "-",
// unless it rounds to zero. Throws std::invalid_argument for a picture that
// is not of that shape (a caller's mistake).
std::string FormatNumber(double value, std::string_view picture);

// An account's balance as the forms show it: the amount to two places and
// its side, "9000.00 Dr". Balances are kept credit positive.
std::string BalanceWithSide(double signedBalance);

// A number as plain text: up to 15 significant digits, no trailing zeros, "."
// as the point, no exponent from 0.0001 up to below 1e15 ("2.5", "100", and
// 0.1 + 0.2 gives "0.3"); beyond that "1E+15", "1.5E-05".
std::string NumberText(double value);

}  // namespace veltrano
