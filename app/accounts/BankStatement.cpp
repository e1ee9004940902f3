/*
 * Turns the bytes of a statement export into rows of text fields, pairs those rows with book lines
 * by instrument number and amount, and ticks the paired lines. Parsing only splits: the fields
 * stay text until StatementAmount or StatementDate reads them. StatementMatcher::Run leaves its
 * outcome in two places, a result per statement row and a mark with the raw date text on the book
 * rows. UpdateBankBook works from those marks alone, so it has to come after a Run over the same
 * rows.
 */
#include "app/accounts/BankStatement.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/accounts/BankRecoRules.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "common/Utf8Text.h"

namespace veltrano {

namespace {

std::string Latin1ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // A Latin-1 byte is its own code point, so two UTF-8 bytes hold it: 0xE9 becomes 0xC3
            // (top two bits) and 0xA9 (low six bits).
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Whole paise make equality exact where doubles would not. The product can fall just under the
// integer (1.15 * 100 gives 114.999...), so it is rounded, not truncated.
long long Paise(double amount) { return std::llround(RoundPaiseHalfAway(amount) * 100.0); }

// Field returns a reference, so its empty answer must be an object that outlives the call.
const std::string kEmpty;

int MonthOfName(std::string_view name) {
    static constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        if (EqualsNoCase(name, kMonths[m])) return static_cast<int>(m) + 1;
    return 0;
}

}  // namespace

const std::string& BankStatement::Field(std::size_t row, int col) const {
    // Column 0 has to be stopped here: it would pass the size test below and then index at -1.
    if (row >= rows.size() || col < 1) return kEmpty;
    const auto& fields = rows[row];
    return static_cast<std::size_t>(col) <= fields.size() ? fields[static_cast<std::size_t>(col) - 1] : kEmpty;
}

BankStatement ParseStatement(std::string_view bytes) {
    const std::string text = IsUtf8(bytes) ? std::string(bytes) : Latin1ToUtf8(bytes);
    BankStatement st;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string> fields;
        std::size_t f = 0;
        while (true) {
            const std::size_t tab = line.find('\t', f);
            // Adjacent tabs give an empty field, so later columns keep their numbers: "a\t\tb" is
            // three fields. The views point into the local text, hence the copy into strings.
            fields.emplace_back(line.substr(f, tab == std::string_view::npos ? std::string_view::npos : tab - f));
            if (tab == std::string_view::npos) break;
            f = tab + 1;
        }
        st.width = std::max(st.width, static_cast<int>(fields.size()));
        st.rows.push_back(std::move(fields));
        if (end == std::string::npos) break;
        // After a final line end, start equals the text size and the loop stops, so "A\n" is one
        // row. Blank lines in the middle stay as rows of one empty field, which keeps row numbers
        // in step with the file's lines.
        start = end + 1;
    }
    // An export that ends with a blank line has no row there.
    if (!st.rows.empty() && st.rows.back().size() == 1 && st.rows.back()[0].empty()) st.rows.pop_back();
    return st;
}

BankStatement ReadStatementFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(53, "Bank Reconciliation", "File not found: " + path);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Error(57, "Bank Reconciliation", "Device I/O error: " + path);
    return ParseStatement(bytes);
}

double StatementAmount(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    std::string number;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) number += field[i++];
    bool point = false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        // Commas group digits only before the point; after it a comma ends the number, as does any
        // other character. "-1,234.50 Dr" is collected as "-1234.50".
        if (c == ',' && !point) continue;
        if (c == '.' && !point) {
            point = true;
            number += c;
            continue;
        }
        if (!IsAsciiDigit(c)) break;
        number += c;
    }
    return Val(number);
}

std::optional<Date> StatementDate(std::string_view text) {
    text = TrimBlanks(text);
    std::array<std::string_view, 3> parts;
    std::size_t n = 0, start = 0;
    // The loop runs one step past the last character so that the end of the text closes the last
    // part, as a separator would. A fourth part is refused before it could be written beyond the
    // array.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '/' || text[i] == '-' || text[i] == '.') {
            if (n == parts.size()) return std::nullopt;
            parts[n++] = text.substr(start, i - start);
            start = i + 1;
        }
    }
    if (n != 3) return std::nullopt;
    // The digit limit also keeps the sum within an int. Blanks inside a part are refused, since
    // only the whole text was trimmed.
    auto whole = [](std::string_view s, std::size_t maxDigits) -> std::optional<int> {
        if (s.empty() || s.size() > maxDigits) return std::nullopt;
        int v = 0;
        for (char c : s) {
            if (!IsAsciiDigit(c)) return std::nullopt;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    auto day = whole(parts[0], 2);
    // Three characters starting with a letter are taken as a name, anything else as one or two
    // digits. An unknown name and a typed "00" both give 0, which the test below refuses.
    auto month = parts[1].size() == 3 && IsAsciiAlpha(parts[1][0]) ? std::optional<int>(MonthOfName(parts[1]))
                                                                    : whole(parts[1], 2);
    auto year = (parts[2].size() == 2 || parts[2].size() == 4) ? whole(parts[2], 4) : std::nullopt;
    if (!day || !month || !year || *month == 0) return std::nullopt;
    int y = *year;
    // Two-digit years 00 to 29 fall in 2000 to 2029, and 30 to 99 in 1930 to 1999.
    if (parts[2].size() == 2) y += y < 30 ? 2000 : 1900;
    return Date::FromParts(y, *month, *day);
}

StatementMatcher::StatementMatcher(std::vector<BookRow>& rows) : rows_(rows) {
    // Positions are added in rising order, so Match tries the lines of a cheque in book order.
    // Reordering the rows or changing a cheque number later would leave this index stale.
    for (std::size_t r = 0; r < rows_.size(); ++r) byCheque_[rows_[r].cheque].push_back(r);
}

// The date is kept as the statement's text; a date that cannot be read still counts as a match
// here and is sorted out in UpdateBankBook.
void StatementMatcher::MarkBlock(std::size_t row, std::string_view dateText) {
    const auto [first, last] = ChequeBlock(rows_, row);
    for (std::size_t r = first; r <= last; ++r) {
        rows_[r].marked = true;
        rows_[r].markDateText = std::string(dateText);
    }
}

std::string StatementMatcher::Match(std::string_view dateText, const std::string& instrument, double amount,
                                    char kind) {
    if (TrimBlanks(instrument).empty()) return {};
    auto it = byCheque_.find(instrument);
    if (it == byCheque_.end()) return {};
    const long long wanted = Paise(amount);
    bool compared = false;
    for (std::size_t r : it->second) {
        BookRow& row = rows_[r];
        // A marked line is already taken by an earlier statement row. When two statement rows
        // carry the same number and amount, the second goes on to the next unmarked line.
        if (row.marked) continue;
        compared = true;
        const long long book = Paise(row.total);
        // Payments carry a negative total in the book: a withdrawal of 500.00 agrees with a total
        // of -500.00, a deposit of 500.00 with +500.00.
        if ((kind == 'D' ? -book : book) == wanted) {
            MarkBlock(r, dateText);
            return row.voucherNo;
        }
    }
    // When every line of the number was already marked, nothing was compared, and the result is
    // empty rather than a mismatch.
    return compared ? "Amt Mismatch" : std::string();
}

void StatementMatcher::Run(BankStatement& statement, const StatementColumns& columns,
                           const std::function<void(int)>& progress) {
    // Old marks must go first, because Match passes over marked lines and a repeated Run would
    // otherwise find them taken.
    for (BookRow& row : rows_) {
        row.marked = false;
        row.markDateText.clear();
    }
    statement.results.assign(statement.rows.size(), std::string());
    for (std::size_t i = 0; i < statement.rows.size(); ++i) {
        if (progress) progress(static_cast<int>(i) + 1);
        const double debit = StatementAmount(statement.Field(i, columns.debit));
        const double credit = StatementAmount(statement.Field(i, columns.credit));
        // A debit above zero decides the kind; otherwise the row is matched as a deposit with
        // whatever the credit field gives, 0 for an empty one.
        const bool isDebit = debit > 0;
        statement.results[i] = Match(statement.Field(i, columns.date), statement.Field(i, columns.instrument),
                                     isDebit ? debit : credit, isDebit ? 'D' : 'C');
    }
}

int UpdateBankBook(std::vector<BookRow>& rows) {
    int unreadable = 0;
    for (BookRow& row : rows) {
        if (!row.marked) continue;
        auto date = StatementDate(row.markDateText);
        // The row's cleared flag and clearing date are not touched here, and the loop goes on, so
        // one bad date does not hold back the others.
        if (!date) {
            ++unreadable;
            continue;
        }
        row.cleared = true;
        row.clearingDate = *date;
    }
    if (unreadable > 0)
        ShowMessage(std::to_string(unreadable) +
                        " matched row(s) have a statement date that cannot be read; they were left unticked.",
                    Icon::Information);
    return unreadable;
}

void SearchStatement(const BankStatement& statement, const StatementColumns& columns, std::string_view needle,
                     const std::function<void(int)>& showHit) {
    int count = 0;
    // Looked for as typed, blanks included; only a blank answer searches nothing.
    const std::string wanted = ToUpperAscii(needle);
    if (!TrimBlanks(wanted).empty()) {
        for (std::size_t i = 0; i < statement.rows.size(); ++i) {
            std::string joined;
            // This walks column numbers, so every column lying between date and credit is
            // searched. The tab keeps the end of one field and the start of the next from forming
            // a false hit.
            for (int c = columns.date; c <= columns.credit; ++c) {
                if (c > columns.date) joined += '\t';
                joined += statement.Field(i, c);
            }
            if (ToUpperAscii(joined).find(wanted) == std::string::npos) continue;
            if (showHit) showHit(static_cast<int>(i));
            if (Ask("Do you want to find next?", Buttons::YesNo, Answer::Yes, Icon::Question) != Answer::Yes) return;
            ++count;
        }
    }
    ShowMessage(std::to_string(count) + " matches found", Icon::None);
}

}  // namespace veltrano
