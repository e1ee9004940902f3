/*
 * Cuts a connection string into key and value pairs in one pass from left to right, then looks
 * values up by key. Parse keeps the pairs in the order written and Get scans them from the front,
 * so of a repeated key the first one answers. A malformed part goes to Bad, which throws, so the
 * caller never receives a half-read result.
 */
#include "platform/db/ConnectionString.h"

#include "common/AsciiText.h"
#include "common/Error.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"

namespace veltrano::detail {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Bad(const std::string& why) {
    throw Error(kErrBadConnectionString, kDbSource, "Invalid connection string: " + why);
}

}  // namespace

ConnectionString ConnectionString::Parse(std::string_view text) {
    ConnectionString result;
    size_t i = 0;
    while (i < text.size()) {
        size_t eq = text.find('=', i);
        size_t semi = text.find(';', i);
        // The nearest '=' may belong to a later part: in "A;B=1" the ';' at 1 comes before the '='
        // at 3, so "A" is judged alone instead of "A;B" becoming a key.
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            // A part without '=' is allowed only when blank (";;" or a trailing ';').
            size_t end = semi == std::string_view::npos ? text.size() : semi;
            if (!Trim(text.substr(i, end - i)).empty()) Bad("a part has no '='");
            i = end + 1;
            continue;
        }
        std::string key(Trim(text.substr(i, eq - i)));
        size_t v = eq + 1;
        while (v < text.size() && (text[v] == ' ' || text[v] == '\t')) ++v;
        std::string value;
        size_t next;
        if (v < text.size() && (text[v] == '"' || text[v] == '\'')) {
            char q = text[v];
            // Only the same quote character closes the value, so the other kind may stand inside
            // it. There is no escape for the closing one.
            size_t close = text.find(q, v + 1);
            if (close == std::string_view::npos) Bad("an unclosed quote");
            value = std::string(text.substr(v + 1, close - v - 1));
            // Searching from the closing quote passes over any ';' inside the value.
            size_t after = text.find(';', close);
            if (after == std::string_view::npos) after = text.size();
            if (!Trim(text.substr(close + 1, after - close - 1)).empty()) Bad("text after a quoted value");
            next = after + 1;
        } else {
            size_t end = text.find(';', v);
            if (end == std::string_view::npos) end = text.size();
            // Later '=' signs stay in the value ("Host=a=b" gives "a=b"), and "Port=" is stored as
            // an empty value.
            value = std::string(Trim(text.substr(v, end - v)));
            next = end + 1;
        }
        if (key.empty()) Bad("a value has no key");
        // Passwords never travel in connection strings: they would be written
        // wherever the string is kept or shown.
        if (EqualsNoCase(key, "Password") || EqualsNoCase(key, "Pwd"))
            Bad("it holds a password; passwords come from the password file or a setting");
        result.pairs_.emplace_back(std::move(key), std::move(value));
        i = next;
    }
    return result;
}

std::optional<std::string> ConnectionString::Get(std::string_view key) const {
    for (const auto& [k, v] : pairs_)
        if (EqualsNoCase(k, key)) return v;
    return std::nullopt;
}

}  // namespace veltrano::detail
