// Letter case, character classes and blanks as stored codes and names need
// them: only ASCII letters fold and only ASCII characters are digits, letters
// or blanks, so an answer never depends on the process locale and a
// multi-byte UTF-8 character is compared byte for byte. Used wherever a code,
// a picture name or a settings key is matched "without regard to case", and
// by every scanner of formulas, schema text and SQL.
// Read next: Numbering.h (series prefixes compare this way).
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

constexpr char AsciiUpper(char c) noexcept { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool IsAsciiDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiAlpha(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsAsciiAlnum(char c) noexcept { return IsAsciiAlpha(c) || IsAsciiDigit(c); }
// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsAsciiSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }
// Whether every byte of the text is an ASCII character.
constexpr bool IsAsciiText(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The whole text with its ASCII letters folded; other bytes stay.
inline std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}
inline std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

// Equal when the texts differ only in the case of ASCII letters.
inline bool EqualsNoCase(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// Orders two texts as the file engine's NOCASE collation does: ASCII letters
// folded to lower case, then byte by byte; -1, 0 or 1.
inline int CompareNoCase(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Orders map keys as CompareNoCase does, so that codes differing only in
// case are one key, as they are one row to the engines.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return CompareNoCase(a, b) < 0; }
};

// `text` begins with `head`, ASCII letters compared without case.
inline bool StartsWithNoCase(std::string_view text, std::string_view head) noexcept {
    return text.size() >= head.size() && EqualsNoCase(text.substr(0, head.size()), head);
}

// `text` ends with `tail`, ASCII letters compared without case.
inline bool EndsWithNoCase(std::string_view text, std::string_view tail) noexcept {
    return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

// `word` stands somewhere in `text`, ASCII letters compared without case.
inline bool ContainsNoCase(std::string_view text, std::string_view word) noexcept {
    for (size_t at = 0; at + word.size() <= text.size(); ++at)
        if (EqualsNoCase(text.substr(at, word.size()), word)) return true;
    return false;
}

// `text` without leading and trailing blanks (spaces only: a tab or a line
// break is data, not padding).
inline std::string_view TrimBlanks(std::string_view text) noexcept {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// `text` without leading and trailing white space of any kind (for text read
// from a file, where line ends and tabs are padding).
inline std::string_view TrimAsciiSpace(std::string_view text) noexcept {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Letter spacing as report headings print a name: each non-blank character
// followed by one blank, each blank widened to four ("A B" gives "A     B ").
// A character is a UTF-8 sequence, kept whole: a lead byte and the
// continuation bytes after it.
inline std::string LetterSpaced(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            out += "    ";
            ++i;
            continue;
        }
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out.append(text.substr(i, n));
        out += ' ';
        i += n;
    }
    return out;
}

// The text that LetterSpaced turned into `spaced`, when `spaced` is exactly
// such a text of at least two non-blank characters; otherwise nothing. A
// file reader wants the name, not its print spacing.
inline std::optional<std::string> WithoutLetterSpacing(std::string_view spaced) {
    std::string out;
    std::size_t letters = 0;
    for (std::size_t i = 0; i < spaced.size();) {
        if (spaced[i] == ' ') {
            if (spaced.substr(i, 4) != "    ") return std::nullopt;
            out += ' ';
            i += 4;
            continue;
        }
        std::size_t n = 1;
        while (i + n < spaced.size() && (static_cast<unsigned char>(spaced[i + n]) & 0xC0) == 0x80) ++n;
        if (i + n >= spaced.size() || spaced[i + n] != ' ') return std::nullopt;
        out.append(spaced.substr(i, n));
        ++letters;
        i += n + 1;
    }
    if (letters < 2) return std::nullopt;
    return out;
}

}  // namespace veltrano
