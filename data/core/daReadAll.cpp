// The reader frame's helpers: Initial and the holder check, the value
// conversions of the record pattern, the query builder and the one place a
// reader's query reaches the holder.
#include "data/core/daReadAll.h"

#include <cmath>
#include <limits>

#include "common/Numbers.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {


// Narrows to 32 bits by raising instead of wrapping: 2147483647 passes, 2147483648 is an overflow
// error.
std::int32_t CheckedLong(std::int64_t n) {
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
        throw Error(kErrOverflow, kUnexpectedSource, kOverflowDescription);
    }
    return static_cast<std::int32_t>(n);
}

}  // namespace

// ---- daReadAll -------------------------------------------------------------

void daReadAll::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

// Initial must have supplied a holder before the first read; the reader's share in it keeps the
// returned reference valid.
daCommon& daReadAll::Holder() const {
    if (!common_) {
        throw Error(kErrObjectNotSet, kUnexpectedSource, "Object variable or With block variable not set");
    }
    return *common_;
}

// ---- record pattern --------------------------------------------------------

std::string CompositeKey(std::initializer_list<std::string_view> parts) {
    std::string key;
    // A flag rather than a test for an empty key, so that an empty first part still gets its
    // separator: {"", "A"} and {"A"} give different keys.
    bool first = true;
    for (auto p : parts) {
        if (!first) key += kKeySeparator;
        key += p;
        first = false;
    }
    return key;
}

// A date is written day first, with the time only when it has one: 5 March 2024 14:30 reads
// "05/03/2024 14:30:00". Parts that form no valid date fall through to the value's own text.
std::string ReadText(const Value& value) {
    if (value.GetType() == Value::Type::Date) {
        SqlDate d = value.AsDate();
        auto date = Date::FromParts(d.year, d.month, d.day, d.hour, d.minute, d.second);
        if (date) return FormatDate(*date, date->HasTime() ? "dd/MM/yyyy HH:mm:ss" : kDatePattern);
    }
    return value.AsText();
}

// The fallback replaces null only; an empty text stays empty.
std::string ReadTextOr(const Value& value, std::string_view fallback) {
    return value.IsNull() ? std::string(fallback) : ReadText(value);
}

std::int32_t ReadLong(const Value& value) {
    if (value.GetType() == Value::Type::Integer) return CheckedLong(value.AsInt());
    double d = value.AsDouble();
    // Rejects NaN, infinities and huge values before the integer conversion below. The bound is
    // deliberately coarse: 3000000000 passes here and is refused by CheckedLong.
    if (!std::isfinite(d) || std::fabs(d) > 4e9) throw Error(kErrOverflow, kUnexpectedSource, kOverflowDescription);
    return CheckedLong(value.AsInt());
}

std::int32_t ReadByte(const Value& value) {
    std::int32_t n = ReadLong(value);
    if (n < 0 || n > 255) throw Error(kErrOverflow, kUnexpectedSource, kOverflowDescription);
    return n;
}

double ReadDouble(const Value& value) { return value.AsDouble(); }

bool ReadBool(const Value& value) { return value.AsBool(); }

Date ReadDate(const Value& value) {
    // Text is tried as ISO first, then in the day-first patterns; text that fits none of them goes
    // on to AsDate below, like a value that is not text.
    if (const std::string* text = value.TextPtr()) {
        if (auto d = ParseIsoText(*text)) return *d;
        if (auto d = ParseDate(*text, kDatePattern)) return *d;
        // ReadText's own form of a date with a time of day.
        if (auto d = ParseDate(*text, "dd/MM/yyyy HH:mm:ss")) return *d;
    }
    SqlDate d = value.AsDate();
    auto date = Date::FromParts(d.year, d.month, d.day, d.hour, d.minute, d.second);
    if (!date) throw Error(13, kUnexpectedSource, "Type mismatch");
    return *date;
}

Value DateValue(const Date& date) {
    if (date.HasTime()) {
        return Value(SqlDate::YmdHms(date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(), date.Second()));
    }
    return Value(SqlDate::Ymd(date.Year(), date.Month(), date.Day()));
}

bool IsBlank(std::string_view text) { return TrimBlanks(text).empty(); }

// ---- daQuery ---------------------------------------------------------------

std::string daQuery::Quote(std::string_view name) {
    // "nextfy.InvoiceHeader": a table of a database attached to the
    // connection (the next year on the file kind). Names from code never hold
    // a dot otherwise.
    const auto dot = name.find('.');
    // Each side of the dot is quoted on its own, since quoting the whole would name a single table
    // with a dot in it.
    if (dot == std::string_view::npos) return Dialect::QuoteIdentifier(name);
    return Dialect::QuoteIdentifier(name.substr(0, dot)) + "." + Dialect::QuoteIdentifier(name.substr(dot + 1));
}

daQuery daQuery::AllOf(std::string_view table) { return daQuery("SELECT * FROM " + Quote(table)); }

// The first condition opens the WHERE and later ones are joined with AND, so "a = ?" with 1, then
// "b = ?" with 2, gives " WHERE a = ? AND b = ?" and the values 1, 2. Values must come in the
// order of their marks. Conditions are added without brackets, so one containing OR has to bring
// its own.
daQuery& daQuery::Where(std::string_view condition, std::initializer_list<Value> values) {
    text_ += hasWhere_ ? " AND " : " WHERE ";
    text_ += condition;
    hasWhere_ = true;
    params_.insert(params_.end(), values.begin(), values.end());
    return *this;
}

daQuery& daQuery::WhereWith(std::string_view condition, const Params& values) {
    Where(condition);
    params_.insert(params_.end(), values.begin(), values.end());
    return *this;
}

// A null value matches no row here, because "= NULL" is never true in SQL.
daQuery& daQuery::Equals(std::string_view column, Value value) {
    return Where(Quote(column) + " = ?", {std::move(value)});
}

// Replaces an earlier order. Order and limit are held apart from the text, so conditions may still
// be added after them.
daQuery& daQuery::OrderBy(std::string_view order) {
    order_ = std::string(order);
    return *this;
}

daQuery& daQuery::Limit(int rows) {
    limit_ = rows;
    return *this;
}

std::string daQuery::Text() const {
    std::string text = order_.empty() ? text_ : text_ + " ORDER BY " + order_;
    // The limit is written into the text rather than bound, which leaves Parameters() matching the
    // marks of the conditions.
    if (limit_) text += " LIMIT " + std::to_string(*limit_);
    return text;
}

Recordset OpenQuery(daCommon& holder, const daQuery& query) {
    return holder.GetRecordset(query.Text(), query.Parameters());
}

// Reads the first column only and skips nulls, so the list can be shorter than the result and
// positions need not match rows.
std::vector<std::string> ReadTexts(daCommon& holder, const daQuery& query) {
    std::vector<std::string> out;
    Recordset rs = OpenQuery(holder, query);
    if (!rs.IsOpen()) return out;
    for (; !rs.Eof(); rs.MoveNext()) {
        const Value& v = rs.Field(0);
        if (!v.IsNull()) out.push_back(ReadText(v));
    }
    rs.Close();
    return out;
}

// May open the connection as a side effect, and so does LikeCondition, which needs the kind to
// choose its SQL.
DbKind KindOf(daCommon& holder) {
    holder.OpenConnection();
    return holder.Connection()->Kind();
}

std::string LikeCondition(daCommon& holder, std::string_view column) {
    return Dialect(KindOf(holder)).LikeCondition(daQuery::Quote(column));
}

}  // namespace veltrano
