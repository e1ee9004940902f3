#include "platform/db/Dialect.h"

namespace veltrano {

std::string Dialect::PostingTable() const { return kind_ == DbKind::File ? "Transaction" : "Txn"; }

std::string Dialect::YearOf(std::string_view column) const {
    if (kind_ == DbKind::File) return "CAST(strftime('%Y', " + std::string(column) + ") AS INTEGER)";
    return "CAST(EXTRACT(YEAR FROM " + std::string(column) + ") AS INTEGER)";
}

std::string Dialect::MonthOf(std::string_view column) const {
    if (kind_ == DbKind::File) return "CAST(strftime('%m', " + std::string(column) + ") AS INTEGER)";
    return "CAST(EXTRACT(MONTH FROM " + std::string(column) + ") AS INTEGER)";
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
    // does the same for text columns that are not citext.
    return std::string(field) + (kind_ == DbKind::File ? " LIKE" : " ILIKE") + " ? ESCAPE '\\'";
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
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"') q += '"';
    }
    return q + "\"";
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
