/*
 * Copies a statement from left to right, replacing each free-standing "?" with the next number.
 * Quoted text, comments and dollar-quoted bodies are copied whole, and one left unclosed runs to
 * the end of the text. So "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2",
 * with a count of 2.
 */
#include "platform/db/PgPlaceholders.h"

#include <string>

#include "common/AsciiText.h"

namespace veltrano::detail {

std::string Translate(std::string_view sql, int& count) {
    std::string out;
    out.reserve(sql.size() + 16);
    count = 0;
    size_t i = 0, n = sql.size();
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            size_t j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote stands for one quote inside the text, so it does not close
                    // it: 'it''s ?' is a single piece.
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            size_t end = j < n ? j + 1 : n;
            out.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            size_t end = sql.find('\n', i);
            end = end == std::string_view::npos ? n : end;
            out.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            end = end == std::string_view::npos ? n : end + 2;
            out.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '$' && (i == 0 || !(IsAsciiAlnum(sql[i - 1]) || sql[i - 1] == '_'))) {
            size_t j = i + 1;
            while (j < n && (IsAsciiAlnum(sql[j]) || sql[j] == '_')) ++j;
            // A tag cannot begin with a digit, so "$1$" opens no body; "$$" and "$fn$" do, and the
            // same tag closes it.
            if (j < n && sql[j] == '$' && !(j > i + 1 && IsAsciiDigit(sql[i + 1]))) {
                std::string_view tag = sql.substr(i, j - i + 1);
                size_t close = sql.find(tag, j + 1);
                size_t end = close == std::string_view::npos ? n : close + tag.size();
                out.append(sql.substr(i, end - i));
                i = end;
            } else {
                out += c;
                ++i;
            }
        } else if (c == '?') {
            out += '$';
            out += std::to_string(++count);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace veltrano::detail
