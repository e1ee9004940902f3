// The numbering engine: every series of the system (document numbers, party
// and item codes, document ids, lot ids, register entry numbers) draws its
// next value here, from values the caller has read. Nothing here touches a
// database: a caller reads the stored values (ideally narrowed by LikePattern
// in SQL), hands them over and stores the result under a unique index. Inside
// a save the caller reads under the series' lock (data/core/SeriesLock.h), so
// two workstations saving at once wait for each other; the index still
// refuses a typed value in use instead of storing it twice.
//
// Two families live here:
// - styled numbers (prefix, zero-padded serial, suffix): the next one follows
//   the largest numeric serial among values of exactly the style's shape,
//   never the largest text ("10" beats "9");
// - fixed-width serials with letter stages (document and lot ids), whose
//   successor rules are spelled out on NextKeySerial and NextDocumentSerial.
// Read next: Error.h (what the failures below raise).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/Error.h"

namespace veltrano {

inline constexpr const char* kNumberingSource = "Veltrano";

// ---- Styled numbers --------------------------------------------------------

// The shape of a styled number: prefix, then the serial written with at least
// `width` digits (zero-padded; wider when it outgrows the width, never
// wrapping), then suffix. Prefix and suffix compare without regard to ASCII
// case, as the databases compare text.
struct NumberStyle {
    std::string prefix;
    int width = 0;
    std::string suffix;
};

// The serial of `value` when it has exactly the style's shape (prefix, one or
// more digits, suffix, nothing else); nullopt otherwise. Raises
// kErrOverflow for a shaped value whose digits exceed 64 bits.
std::optional<std::int64_t> SerialOf(const NumberStyle& style, std::string_view value);

// Prefix, `serial` zero-padded to the width, suffix. `serial` is not negative.
std::string FormatSerial(const NumberStyle& style, std::int64_t serial);

// One more than the largest serial (negative entries are ignored); 1 when
// there is none. Raises kErrOverflow at the top of the range.
std::int64_t NextSerial(std::span<const std::int64_t> serials);

// The next number of the style given the serials already extracted (for
// instance by SQL from the values that LikePattern selected).
std::string NextNumberFromSerials(const NumberStyle& style, std::span<const std::int64_t> serials);

// The next number of the style given stored values of any shape; values not
// of exactly the style's shape are passed over.
std::string NextNumber(const NumberStyle& style, std::span<const std::string> values);

// A LIKE pattern that selects every value that may have the style's shape
// (prefix, anything, suffix), with '%', '_' and `escape` itself escaped by
// `escape`. Use it as `col LIKE ? ESCAPE '\'` and finish with NextNumber:
// the pattern narrows, it does not check the digits.
std::string LikePattern(const NumberStyle& style, char escape = '\\');

// ---- The largest serial through an index -------------------------------------
// Values of one length that have exactly the style's shape differ only in
// their digits, so among them text order is serial order. With an index over
// (length, case-folded value) a caller need not read every value under the
// prefix: for each stored length, longest first, it reads the largest few
// values of that length in [ShapeFloor, ShapeCeiling) (both sides folded the
// same way and compared byte by byte), and the first of them that SerialOf
// accepts holds that length's largest serial. Shorter lengths are looked at
// while LengthMayExceed says one of them could still hold a larger serial.
// data/core/StoredSerials.h is that walk over a table.

// Prefix + "0" and prefix + ":" (':' follows '9'): every value that begins
// with the prefix and a digit lies in between.
std::string ShapeFloor(const NumberStyle& style);
std::string ShapeCeiling(const NumberStyle& style);

// Whether a value `length` characters long (as the database counts them:
// UTF-8 characters) could have the style's shape and a serial above `serial`.
bool LengthMayExceed(const NumberStyle& style, std::int64_t length, std::int64_t serial);

// ---- Party codes --------------------------------------------------------------
// The company's party-numbering settings name one of four styles: "SNO"
// (serial only), "1SN" (first character of the party name), "PSN" (party
// type) and "P1S" (party type then the name's first character). The serial is
// written with at least as many digits as the format has zeros. The first
// character is taken as typed, case and blank included (a whole UTF-8
// character, never part of one).

// The shape a new party's code takes, or nullopt when `style` is none of the
// four (no code can be made then, and the caller must refuse to store one).
std::optional<NumberStyle> PartyCodeStyle(std::string_view style, std::string_view format,
                                          std::string_view partyType, std::string_view partyName);

// ---- Serials with letter stages -------------------------------------------

enum class SerialRule {
    // The key generators of the data-access library: "001".."999", then
    // "A01".."A99", "B01" ... "Z99"; nothing after "Z99".
    Key,
    // The document-id scheme. A month's ids begin "001".."999"; then come
    // seven characters: a head of three digits or capitals that no serial
    // of three characters is (such as "99A", "A0A", "AB0"), then four digits
    // "0001".."9999", about 194 million a month. Ids of earlier builds went
    // on after "999" with "A01".."A99", "AA1".."AA9", "AAA".."AAZ", "AB1" ...
    // "ZZZ"; they stay valid. The successor of a serial is the next one that
    // sorts after it, so new ids follow every id already stored under their
    // stem; the last head is "ZZZ", the only one above "ZZ1".."ZZZ", and
    // below it no id of one width begins with an id of the other.
    Document,
    // Receivable and payable bill numbers: four characters, "0001".."9999",
    // then a capital and three digits, "A001".."A999", "B001" ... "Z999";
    // nothing after "Z999". Every letter-led serial ranks above "9999".
    Bill,
};

// True when `serial` is one the rule issues (exactly three characters, four
// for the bill rule, three or seven for the document rule; capital letters
// only; "000", "A00", "0000" and "A000" are not issued).
bool IsSerialOf(SerialRule rule, std::string_view serial);

// The successor under the key-generator rule: 009 -> 010, 999 -> A01,
// A09 -> A10, A99 -> B01. Raises kErrOverflow after "Z99" and
// kErrTypeMismatch for a serial the rule does not issue.
std::string NextKeySerial(std::string_view serial);

// The successor under the document-id rule: 009 -> 010, 999 -> 99A0001,
// 99A0041 -> 99A0042, 99Z9999 -> 9A00001, A99 -> A9A0001, AB7 -> AC00001.
// ZZ5 -> ZZZ0001, ZZZ -> ZZZ0001. Raises kErrOverflow after "ZZZ9999" and
// kErrTypeMismatch for a serial the rule does not issue.
std::string NextDocumentSerial(std::string_view serial);

std::string NextSerialBy(SerialRule rule, std::string_view serial);

// The next id under `prefix` given the highest stored id under it (the
// maximum the database computed over `LIKE prefix%`), or prefix + "001" when
// there is none. Blanks around the prefix and the highest id are not counted.
// A highest id that does not start with the prefix, or whose remainder is not
// a serial of the rule, raises kErrTypeMismatch: an id someone typed or
// imported could sit next to ids in use, so no guess is made.
std::string NextIdUnderPrefix(SerialRule rule, std::string_view prefix,
                              std::optional<std::string_view> highest);

// The same step over every stored id under the prefix: ids not under the
// prefix or whose serial the rule does not issue are passed over, and serial
// letters compare without case. Safe with foreign ids because the result
// follows every issued serial present.
std::string NextIdAmong(SerialRule rule, std::string_view prefix, std::span<const std::string> ids);

// ---- Bill numbers -------------------------------------------------------------
// A bill number is a stem (the bill kind and "YYYYMM" of its date), a serial
// of the bill rule, and, once stored, a part that begins with "-". Only stored
// numbers of exactly that shape count.

// The LIKE pattern (escaped by '\\') that narrows stored numbers to those
// that begin with the stem and hold a "-" after it.
std::string BillNumberPattern(std::string_view stem);

// The stem followed by the serial after the largest one among the `stored`
// numbers of the shape stem, serial, "-" (the stem compared without ASCII
// case); stem + "0001" when there is none. Raises kErrOverflow after
// "Z999".
std::string NextBillNumber(std::string_view stem, std::span<const std::string> stored);

// ---- Group counters ----------------------------------------------------------
// The user-group rule: "01".."99", then a capital and a digit, "A1".."A9",
// "B1" ... "Z9", and nothing after "Z9". A counter is always two characters,
// so a group id stays its prefix plus two (screens read a group id as the
// last seven characters of an entry).

// The successor under the group rule: 09 -> 10, 99 -> A1, A8 -> A9,
// A9 -> B1. Raises kErrOverflow after "Z9" and kErrTypeMismatch
// for a counter the rule does not issue ("00", "A0", "a1", "100").
std::string NextGroupSerial(std::string_view counter);

// The counter after the largest one among the stored `ids` under `stem`
// ("01" when there is none). Ids are taken without surrounding blanks; the
// stem and the letters compare without case; an id that is not the stem plus
// a two-character counter of the rule is passed over. Any letter counter
// follows every numeric one. Raises kErrOverflow, naming the stem and
// the last counter, when the largest is "Z9".
std::string NextGroupCounter(std::string_view stem, std::span<const std::string> ids);

// ---- Path codes ----------------------------------------------------------------
// Tree nodes (item classes, product tree ids) carry a path code: the parent's
// code plus a two-character code of their own, "01".."99", then "A0".."A9",
// "B0" ... "Z9", and nothing after "Z9". A prefix match on a code therefore
// selects a node and everything below it.

// The successor of one node's own code: 09 -> 10, 99 -> A0, A9 -> B0.
// Raises kErrOverflow after "Z9" and kErrTypeMismatch for a code
// the rule does not issue ("00", "a1", "100").
std::string NextPathCode(std::string_view code);

// The path code of a new child of `parent` given stored path codes (any
// superset of the children, e.g. every code starting with the parent): the
// parent followed by the successor of its largest direct child's code, or by
// "01" when it has none. Only codes exactly two characters longer than the
// parent count, so grandchildren never take part. A largest child code the
// rule does not issue raises kErrTypeMismatch and "Z9" raises
// kErrOverflow: no guess is made that could repeat a stored code.
// The item-class data-access writer follows "99" and each "X9" with a
// capital and "1" (A1..A9, B1.. Z9: 333 codes) while the classification
// screen restarts at "0" (A0..Z9: 359 codes); either series accepts a stored
// letter code with any digit, so a tree written by both keeps going.
enum class PathSeries { LettersFromZero, LettersFromOne };
std::string NextChildPath(std::string_view parent, std::span<const std::string> paths,
                          PathSeries series = PathSeries::LettersFromZero);

}  // namespace veltrano
