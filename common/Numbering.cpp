#include "common/Numbering.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "common/AsciiText.h"
#include "common/Error.h"

namespace veltrano {

namespace {

constexpr std::int64_t kMaxSerial = std::numeric_limits<std::int64_t>::max();

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

std::string Padded(std::int64_t number, int width) {
    std::string digits = std::to_string(number);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

Error Exhausted(std::string_view last) {
    return Error(kErrOverflow, kNumberingSource,
                 "The series has no value left after \"" + std::string(last) + "\".");
}

Error NotInSeries(std::string_view value) {
    return Error(kErrTypeMismatch, kNumberingSource,
                 "\"" + std::string(value) + "\" is not a value of this series; its successor is unknown.");
}

int TwoDigits(char tens, char units) { return (tens - '0') * 10 + (units - '0'); }

// Successor of a three- or four-character serial under the rule's letter
// stages; nullopt when it was the last one.
std::optional<std::string> NarrowSuccessor(SerialRule rule, std::string_view s) {
    if (rule == SerialRule::Bill) {
        if (IsAsciiDigit(s[0])) {
            const int n = (s[0] - '0') * 1000 + (s[1] - '0') * 100 + TwoDigits(s[2], s[3]);
            return n < 9999 ? Padded(n + 1, 4) : std::string("A001");
        }
        const int n = (s[1] - '0') * 100 + TwoDigits(s[2], s[3]);
        if (n < 999) return std::string(1, s[0]) + Padded(n + 1, 3);
        if (s[0] < 'Z') return std::string(1, static_cast<char>(s[0] + 1)) + "001";
        return std::nullopt;
    }
    const char c1 = s[0], c2 = s[1], c3 = s[2];
    if (IsAsciiDigit(c1)) {
        const int n = (c1 - '0') * 100 + TwoDigits(c2, c3);
        return n < 999 ? Padded(n + 1, 3) : std::string("A01");
    }
    if (IsAsciiDigit(c2)) {
        const int n = TwoDigits(c2, c3);
        if (n < 99) return std::string(1, c1) + Padded(n + 1, 2);
        if (rule == SerialRule::Document) return std::string(1, c1) + "A1";
        if (c1 < 'Z') return std::string(1, static_cast<char>(c1 + 1)) + "01";
        return std::nullopt;
    }
    // Document rule only from here: two letters and a third character that
    // runs 1..9 then A..Z.
    if (c3 == '9') return std::string{c1, c2, 'A'};
    if (c3 != 'Z') return std::string{c1, c2, static_cast<char>(c3 + 1)};
    if (c2 < 'Z') return std::string{c1, static_cast<char>(c2 + 1), '1'};
    if (c1 < 'Z') return std::string(1, static_cast<char>(c1 + 1)) + "01";
    return std::nullopt;
}

// ---- Wide document serials ----
// Earlier ids ended in a three-character serial, which a busy month can use
// up. New ids end in seven characters: a three-character head that no earlier
// serial is, then four digits. The head is chosen so that no id of one width
// begins with an id of the other (children are found by id prefix) and so
// that a new id sorts after the largest id already stored.

constexpr std::string_view kHeadAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kHeadCount = 36 * 36 * 36;
constexpr int kWideTailTop = 9999;

bool IsNarrowDocumentSerial(std::string_view s) {
    if (s.size() != 3) return false;
    const char c1 = s[0], c2 = s[1], c3 = s[2];
    if (IsAsciiDigit(c1)) return IsAsciiDigit(c2) && IsAsciiDigit(c3) && s != "000";
    if (!IsCapital(c1)) return false;
    if (IsAsciiDigit(c2)) return IsAsciiDigit(c3) && !(c2 == '0' && c3 == '0');
    return IsCapital(c2) && (IsCapital(c3) || (IsAsciiDigit(c3) && c3 != '0'));
}

int HeadIndex(std::string_view head) {
    int index = 0;
    for (char c : head) index = index * 36 + static_cast<int>(kHeadAlphabet.find(c));
    return index;
}

std::string HeadAt(int index) {
    std::string head(3, '0');
    for (int i = 2; i >= 0; --i, index /= 36) head[i] = kHeadAlphabet[index % 36];
    return head;
}

bool IsWideHead(std::string_view head) {
    return head.size() == 3 &&
           std::all_of(head.begin(), head.end(), [](char c) { return IsAsciiDigit(c) || IsCapital(c); }) &&
           !IsNarrowDocumentSerial(head);
}

// "ZZZ" is the last head: the only one above a month that got to "ZZ1" or
// further under the narrow scheme. Its ids begin with the narrow "ZZZ", so
// children are looked up by their document's id followed by "-".
constexpr std::string_view kLastHead = "ZZZ";

// The first head that sorts after `after` (a three-character serial or head)
// and is no narrow serial, else "ZZZ"; nullopt when none is left.
std::optional<std::string> WideHeadAfter(std::string_view after) {
    for (int i = HeadIndex(after) + 1; i < kHeadCount; ++i) {
        std::string head = HeadAt(i);
        if (IsWideHead(head) || head == kLastHead) return head;
    }
    return std::nullopt;
}

bool IsWideDocumentSerial(std::string_view s) {
    return s.size() == 7 && (IsWideHead(s.substr(0, 3)) || s.substr(0, 3) == kLastHead) &&
           std::all_of(s.begin() + 3, s.end(), IsAsciiDigit) && s.substr(3) != "0000";
}

std::string WideSerial(std::string_view head, int tail) { return std::string(head) + Padded(tail, 4); }

std::optional<std::string> WideSuccessor(std::string_view s) {
    if (s.size() == 7) {
        const int tail = (s[3] - '0') * 1000 + (s[4] - '0') * 100 + TwoDigits(s[5], s[6]);
        if (tail < kWideTailTop) return WideSerial(s.substr(0, 3), tail + 1);
        if (auto head = WideHeadAfter(s.substr(0, 3))) return WideSerial(*head, 1);
        return std::nullopt;
    }
    // The short ids of a quiet month stay as they always were.
    if (std::all_of(s.begin(), s.end(), IsAsciiDigit) && s != "999") return NarrowSuccessor(SerialRule::Document, s);
    if (s == kLastHead) return WideSerial(kLastHead, 1);
    if (auto head = WideHeadAfter(s)) return WideSerial(*head, 1);
    return std::nullopt;
}

// Successor of a serial the rule issues; nullopt when it was the last one.
std::optional<std::string> Successor(SerialRule rule, std::string_view s) {
    return rule == SerialRule::Document ? WideSuccessor(s) : NarrowSuccessor(rule, s);
}

std::string CheckedSuccessor(SerialRule rule, std::string_view serial) {
    if (!IsSerialOf(rule, serial)) throw NotInSeries(serial);
    auto next = Successor(rule, serial);
    if (!next) throw Exhausted(serial);
    return *next;
}

}  // namespace

std::optional<std::int64_t> SerialOf(const NumberStyle& style, std::string_view value) {
    const auto fixed = style.prefix.size() + style.suffix.size();
    if (value.size() <= fixed || !StartsWithNoCase(value, style.prefix) ||
        !EqualsNoCase(value.substr(value.size() - style.suffix.size()), style.suffix)) {
        return std::nullopt;
    }
    const auto digits = value.substr(style.prefix.size(), value.size() - fixed);
    if (!std::all_of(digits.begin(), digits.end(), IsAsciiDigit)) return std::nullopt;
    std::int64_t serial = 0;
    for (char c : digits) {
        const int d = c - '0';
        if (serial > (kMaxSerial - d) / 10) throw Exhausted(value);
        serial = serial * 10 + d;
    }
    return serial;
}

std::string FormatSerial(const NumberStyle& style, std::int64_t serial) {
    assert(serial >= 0);
    return style.prefix + Padded(serial, style.width) + style.suffix;
}

std::int64_t NextSerial(std::span<const std::int64_t> serials) {
    std::int64_t largest = 0;
    for (auto s : serials) largest = std::max(largest, s);
    if (largest == kMaxSerial) throw Exhausted(std::to_string(largest));
    return largest + 1;
}

std::string NextNumberFromSerials(const NumberStyle& style, std::span<const std::int64_t> serials) {
    return FormatSerial(style, NextSerial(serials));
}

std::string NextNumber(const NumberStyle& style, std::span<const std::string> values) {
    // A stored serial of 0 ("SO/000") still counts: the next is 1 either way.
    std::int64_t largest = 0;
    for (const auto& value : values) {
        if (auto serial = SerialOf(style, value)) largest = std::max(largest, *serial);
    }
    const std::int64_t one[] = {largest};
    return NextNumberFromSerials(style, one);
}

std::string LikePattern(const NumberStyle& style, char escape) {
    auto append = [escape](std::string& out, std::string_view text) {
        for (char c : text) {
            if (c == '%' || c == '_' || c == escape) out.push_back(escape);
            out.push_back(c);
        }
    };
    std::string pattern;
    append(pattern, style.prefix);
    pattern.push_back('%');
    append(pattern, style.suffix);
    return pattern;
}

namespace {

std::int64_t CharacterCount(std::string_view text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The first UTF-8 character of `text`: its lead byte and the continuation
// bytes that follow it.
std::string_view FirstCharacter(std::string_view text) {
    std::size_t end = text.empty() ? 0 : 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(0, end);
}

}  // namespace

std::string ShapeFloor(const NumberStyle& style) { return style.prefix + "0"; }

std::string ShapeCeiling(const NumberStyle& style) { return style.prefix + ":"; }

bool LengthMayExceed(const NumberStyle& style, std::int64_t length, std::int64_t serial) {
    const std::int64_t digits = length - CharacterCount(style.prefix) - CharacterCount(style.suffix);
    if (digits <= 0) return false;
    if (digits >= 19) return true;  // 10^19 is past the 64-bit range
    std::int64_t largest = 9;
    for (std::int64_t i = 1; i < digits; ++i) largest = largest * 10 + 9;
    return largest > serial;
}

std::optional<NumberStyle> PartyCodeStyle(std::string_view style, std::string_view format,
                                          std::string_view partyType, std::string_view partyName) {
    const std::string first(FirstCharacter(partyName));
    std::string prefix;
    if (style == "SNO") {
        prefix.clear();
    } else if (style == "1SN") {
        prefix = first;
    } else if (style == "PSN") {
        prefix = std::string(partyType);
    } else if (style == "P1S") {
        prefix = std::string(partyType) + first;
    } else {
        return std::nullopt;
    }
    const int width = static_cast<int>(std::count(format.begin(), format.end(), '0'));
    return NumberStyle{std::move(prefix), width, ""};
}

bool IsSerialOf(SerialRule rule, std::string_view s) {
    if (rule == SerialRule::Bill) {
        if (s.size() != 4 || !std::all_of(s.begin() + 1, s.end(), IsAsciiDigit)) return false;
        if (IsAsciiDigit(s[0])) return s != "0000";
        return IsCapital(s[0]) && s.substr(1) != "000";
    }
    if (rule == SerialRule::Document) return IsNarrowDocumentSerial(s) || IsWideDocumentSerial(s);
    if (s.size() != 3) return false;
    const char c1 = s[0], c2 = s[1], c3 = s[2];
    if (IsAsciiDigit(c1)) return IsAsciiDigit(c2) && IsAsciiDigit(c3) && s != "000";
    return IsCapital(c1) && IsAsciiDigit(c2) && IsAsciiDigit(c3) && !(c2 == '0' && c3 == '0');
}

std::string NextKeySerial(std::string_view serial) { return CheckedSuccessor(SerialRule::Key, serial); }

std::string NextDocumentSerial(std::string_view serial) { return CheckedSuccessor(SerialRule::Document, serial); }

std::string NextSerialBy(SerialRule rule, std::string_view serial) { return CheckedSuccessor(rule, serial); }

std::string NextIdUnderPrefix(SerialRule rule, std::string_view prefix, std::optional<std::string_view> highest) {
    const auto stem = TrimBlanks(prefix);
    if (!highest) return std::string(stem) + "001";
    const auto last = TrimBlanks(*highest);
    if (!StartsWithNoCase(last, stem) || !IsSerialOf(rule, last.substr(stem.size()))) throw NotInSeries(last);
    auto next = Successor(rule, last.substr(stem.size()));
    if (!next) throw Exhausted(last);
    return std::string(stem) + *next;
}

std::string NextIdAmong(SerialRule rule, std::string_view prefix, std::span<const std::string> ids) {
    const auto stem = TrimBlanks(prefix);
    std::optional<std::string> largest;
    for (const auto& id : ids) {
        const auto trimmed = TrimBlanks(id);
        if (!StartsWithNoCase(trimmed, stem)) continue;
        std::string serial(trimmed.substr(stem.size()));
        std::transform(serial.begin(), serial.end(), serial.begin(), AsciiUpper);
        // Issued serials sort in issue order as text (digits before capitals),
        // so the text maximum is the last one issued.
        if (IsSerialOf(rule, serial) && (!largest || serial > *largest)) largest = std::move(serial);
    }
    if (!largest) return std::string(stem) + "001";
    auto next = Successor(rule, *largest);
    if (!next) throw Exhausted(std::string(stem) + *largest);
    return std::string(stem) + *next;
}

namespace {

// The two-character counters: two digits "01".."99", then a capital and a
// digit from `firstDigit` up ("A1".."Z9" for groups, "A0".."Z9" for path
// codes).
bool IsTwoCharSerial(std::string_view s, char firstDigit) {
    if (s.size() != 2) return false;
    if (IsAsciiDigit(s[0])) return IsAsciiDigit(s[1]) && s != "00";
    return IsCapital(s[0]) && IsAsciiDigit(s[1]) && s[1] >= firstDigit;
}

// Successor of a two-character counter; nullopt after "Z9".
std::optional<std::string> TwoCharSuccessor(std::string_view s, char firstDigit) {
    if (IsAsciiDigit(s[0])) {
        const int n = TwoDigits(s[0], s[1]);
        return n < 99 ? Padded(n + 1, 2) : std::string{'A', firstDigit};
    }
    if (s[1] < '9') return std::string{s[0], static_cast<char>(s[1] + 1)};
    if (s[0] < 'Z') return std::string{static_cast<char>(s[0] + 1), firstDigit};
    return std::nullopt;
}

constexpr char kGroupFirstDigit = '1';
constexpr char kPathFirstDigit = '0';

bool IsGroupSerial(std::string_view s) { return IsTwoCharSerial(s, kGroupFirstDigit); }
std::optional<std::string> GroupSuccessor(std::string_view s) { return TwoCharSuccessor(s, kGroupFirstDigit); }

}  // namespace

std::string NextGroupSerial(std::string_view counter) {
    if (!IsGroupSerial(counter)) throw NotInSeries(counter);
    auto next = GroupSuccessor(counter);
    if (!next) throw Exhausted(counter);
    return *next;
}

std::string NextGroupCounter(std::string_view stem, std::span<const std::string> ids) {
    std::optional<std::string> letters;  // the largest letter counter
    int numeric = 0;                     // the largest numeric one
    for (const auto& id : ids) {
        const auto trimmed = TrimBlanks(id);
        if (trimmed.size() != stem.size() + 2 || !StartsWithNoCase(trimmed, stem)) continue;
        std::string counter(trimmed.substr(stem.size()));
        if (IsAsciiDigit(counter[0]) && IsAsciiDigit(counter[1])) {
            numeric = std::max(numeric, TwoDigits(counter[0], counter[1]));
            continue;
        }
        std::transform(counter.begin(), counter.end(), counter.begin(), AsciiUpper);
        if (IsGroupSerial(counter) && (!letters || counter > *letters)) letters = std::move(counter);
    }
    if (letters) {
        auto next = GroupSuccessor(*letters);
        if (!next) throw Exhausted(std::string(stem) + *letters);
        return *next;
    }
    return numeric == 0 ? std::string("01") : *GroupSuccessor(Padded(numeric, 2));
}

std::string NextPathCode(std::string_view code) {
    if (!IsTwoCharSerial(code, kPathFirstDigit)) throw NotInSeries(code);
    auto next = TwoCharSuccessor(code, kPathFirstDigit);
    if (!next) throw Exhausted(code);
    return *next;
}

std::string NextChildPath(std::string_view parent, std::span<const std::string> paths, PathSeries series) {
    const auto stem = TrimBlanks(parent);
    std::optional<std::string_view> last;  // the largest direct child's own code
    for (const auto& path : paths) {
        const auto trimmed = TrimBlanks(path);
        if (trimmed.size() != stem.size() + 2 || trimmed.substr(0, stem.size()) != stem) continue;
        const auto code = trimmed.substr(stem.size());
        // Issued codes sort in issue order as text (digits before capitals).
        if (!last || code > *last) last = code;
    }
    if (!last) return std::string(stem) + "01";
    if (!IsTwoCharSerial(*last, kPathFirstDigit)) throw NotInSeries(std::string(stem) + std::string(*last));
    auto next = TwoCharSuccessor(*last, series == PathSeries::LettersFromOne ? '1' : kPathFirstDigit);
    if (!next) throw Exhausted(std::string(stem) + std::string(*last));
    return std::string(stem) + *next;
}

std::string BillNumberPattern(std::string_view stem) {
    return LikePattern(NumberStyle{std::string(stem), 0, "-"}) + "%";
}

std::string NextBillNumber(std::string_view stem, std::span<const std::string> stored) {
    // Serials of the rule have one width, and digits sort below capitals, so
    // among them text order is issue order.
    std::optional<std::string> largest;
    for (const auto& value : stored) {
        const std::string_view v(value);
        if (v.size() < stem.size() + 5 || !StartsWithNoCase(v, stem) || v[stem.size() + 4] != '-') continue;
        const auto serial = v.substr(stem.size(), 4);
        if (!IsSerialOf(SerialRule::Bill, serial)) continue;
        if (!largest || serial > *largest) largest = std::string(serial);
    }
    if (!largest) return std::string(stem) + "0001";
    auto next = Successor(SerialRule::Bill, *largest);
    if (!next) throw Exhausted(std::string(stem) + *largest);
    return std::string(stem) + *next;
}

}  // namespace veltrano
