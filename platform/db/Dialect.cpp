#include "platform/db/Dialect.h"

#include "platform/db/SqliteFunctions.h"

namespace veltrano {

std::string Dialect::PostingTable() const { return kind_ == DbKind::File ? "Transaction" : "Txn"; }

std::string Dialect::StoredOrder(std::string_view table) const {
    return std::string(table) + (kind_ == DbKind::File ? ".rowid" : ".ctid");
}

std::string Dialect::YearOf(std::string_view column) const {
    if (kind_ == DbKind::File) return "CAST(strftime('%Y', " + std::string(column) + ") AS INTEGER)";
    return "CAST(EXTRACT(YEAR FROM " + std::string(column) + ") AS INTEGER)";
}

std::string Dialect::MonthOf(std::string_view column) const {
    if (kind_ == DbKind::File) return "CAST(strftime('%m', " + std::string(column) + ") AS INTEGER)";
    return "CAST(EXTRACT(MONTH FROM " + std::string(column) + ") AS INTEGER)";
}

std::string Dialect::PaiseOf(std::string_view amount) const {
    // Halves away from zero on both engines, as RoundPaiseHalfAway: the file
    // kind's ROUND does so on a double; the server's breaks a double's halves
    // to even, its numeric's away from zero. A stored amount is at paise, but
    // a difference of two need not be (a total kept to a tenth of a paisa
    // owes half a paisa), and the bill that owes it must be open or settled
    // alike in SQL and in C++.
    if (kind_ == DbKind::File) return "CAST(ROUND((" + std::string(amount) + ") * 100) AS INTEGER)";
    return "CAST(ROUND(CAST((" + std::string(amount) + ") AS numeric) * 100) AS BIGINT)";
}

std::string Dialect::SumPaise(std::string_view amount) const {
    // The server's SUM of bigint is numeric; the cast keeps one integer type
    // on both engines for the callers that add further in C++.
    if (kind_ == DbKind::File) return "SUM(" + PaiseOf(amount) + ")";
    return "CAST(SUM(" + PaiseOf(amount) + ") AS BIGINT)";
}

std::string Dialect::RoundedToPaise(std::string_view amount) const {
    // The file kind's ROUND prints a double's digits its own way; the
    // program's own rounding is given to each file connection instead
    // (SqliteFunctions.h), so a figure rounded in SQL is the one C++ gives.
    if (kind_ == DbKind::File) return std::string(kRoundPaiseFunction) + "(" + std::string(amount) + ")";
    return "round(CAST((" + std::string(amount) + ") AS numeric), 2)::float8";
}

std::string Dialect::SumAmount(std::string_view amount) const {
    // Integer over 100.0: a double division on the file kind, an exact
    // numeric one on the server that the engine reads as the nearest double.
    return "(SUM(" + PaiseOf(amount) + ") / 100.0)";
}

std::string Dialect::BoolLiteral(bool value) const {
    if (kind_ == DbKind::File) return value ? "1" : "0";
    return value ? "TRUE" : "FALSE";
}

std::string Dialect::DateLiteral(const SqlDate& date) const {
    std::string out;
    if (kind_ == DbKind::Server) out = date.hasTime ? "TIMESTAMP " : "DATE ";
    out.append("'").append(date.Iso()).append("'");
    return out;
}

std::string Dialect::LikeCondition(std::string_view field) const {
    // The file kind's LIKE already ignores ASCII case; on the server ILIKE
    // does the same for text columns that are not citext. The server judges
    // how many rows a pattern keeps from the column's figures only when the
    // column reads as text: on a citext column it guesses one row in two
    // hundred, and a report that reads most of its table by a pattern (the
    // despatches by their kind) was planned for that few. Read as text, a
    // citext column matches ILIKE exactly as before.
    if (kind_ == DbKind::File) return std::string(field) + " LIKE ? ESCAPE '\\'";
    return "CAST(" + std::string(field) + " AS TEXT) ILIKE ? ESCAPE '\\'";
}

Dialect::PrefixMatch Dialect::StartsWith(std::string_view field, std::string_view prefix) const {
    return {LikeCondition(field), LikeStartsWith(prefix)};
}

std::string Dialect::Concat(std::initializer_list<std::string_view> parts) const {
    std::string out;
    for (std::string_view p : parts) {
        if (!out.empty()) out += " || ";
        out += p;
    }
    return out;
}

std::string Dialect::QuoteIdentifier(std::string_view name) {
    // Every column of every row a save writes is quoted: a name without a
    // quote in it (all of the schema's) goes in whole, not a byte at a time.
    std::string q;
    q.reserve(name.size() + 2);
    q += '"';
    if (name.find('"') == std::string_view::npos) {
        q += name;
    } else {
        for (char c : name) {
            q += c;
            if (c == '"') q += '"';
        }
    }
    q += '"';
    return q;
}

std::string Dialect::QuoteColumn(std::string_view table, std::string_view column) {
    return QuoteIdentifier(table) + "." + QuoteIdentifier(column);
}

std::string Dialect::Marks(std::size_t count) {
    std::string marks = "(";
    for (std::size_t i = 0; i < count; ++i) marks += i ? ", ?" : "?";
    return marks + ")";
}

std::string Dialect::ArrayLiteral(const std::vector<std::string>& items) {
    std::string out = "{";
    for (const auto& item : items) {
        if (out.size() > 1) out += ',';
        out += '"';
        for (char c : item) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

std::string Dialect::LikePattern(std::string_view screenPattern) {
    std::string out;
    for (char c : screenPattern) {
        if (c == '*') out += '%';
        else if (c == '?') out += '_';
        else if (c == '%' || c == '_' || c == '\\') (out += '\\') += c;
        else out += c;
    }
    return out;
}

std::string Dialect::LikeLiteral(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string Dialect::LikeContains(std::string_view text) {
    std::string out("%");
    out.append(LikeLiteral(text)).append("%");
    return out;
}

std::string Dialect::LikeStartsWith(std::string_view text) {
    std::string out = LikeLiteral(text);
    out.append("%");
    return out;
}

}  // namespace veltrano
