#include "data/core/StoredSerials.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "data/core/SeriesLock.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

// Codes read per step within one length; usually the first settles it.
constexpr int kBatch = 8;

struct CodeExpressions {
    std::string length;  // as the index writes it
    std::string folded;  // as the index writes it, byte order included
};

CodeExpressions ExpressionsFor(Connection& db, std::string_view column) {
    const std::string text = "CAST(" + daQuery::Quote(column) + " AS TEXT)";
    return {"length(" + text + ")", "lower(" + text + ")" + std::string(Dialect(db).ByteOrder())};
}

std::vector<std::string> Texts(Connection& db, const daQuery& query) {
    std::vector<std::string> out;
    for (Recordset rs = db.Query(query.Text(), query.Parameters()); !rs.Eof(); rs.MoveNext()) {
        if (!rs.Field(0).IsNull()) out.push_back(rs.Field(0).AsText());
    }
    return out;
}

// MAX of the code length (within the filter, below the length `under` holds
// when given, below `below` when given).
daQuery LongestQuery(std::string_view table, const CodeExpressions& e, const StoredFilter& filter,
                     const daQuery* under, std::optional<std::int64_t> below) {
    daQuery query("SELECT MAX(" + e.length + ") FROM " + daQuery::Quote(table));
    if (!filter.condition.empty()) query.WhereWith("(" + filter.condition + ")", filter.values);
    if (under) query.WhereWith(e.length + " < (" + under->Text() + ")", under->Parameters());
    if (below) query.Where(e.length + " < ?", {Value(*below)});
    return query;
}

// The largest few codes (code, folded) whose length is `length` (SQL with
// its values) and whose folded text lies in [lower(floor), lower(ceiling))
// and below `below` when given, largest first.
daQuery BatchQuery(std::string_view table, std::string_view column, const CodeExpressions& e,
                   const StoredFilter& filter, std::string_view floor, std::string_view ceiling,
                   const std::string& length, const Params& lengthValues, const std::optional<std::string>& below) {
    daQuery query("SELECT " + daQuery::Quote(column) + " AS code, " + e.folded + " AS f FROM " + daQuery::Quote(table));
    if (!filter.condition.empty()) query.WhereWith("(" + filter.condition + ")", filter.values);
    query.WhereWith(e.length + " = " + length, lengthValues);
    query.Where(e.folded + " >= lower(CAST(? AS TEXT))", {std::string(floor)});
    query.Where(e.folded + " < lower(CAST(? AS TEXT))", {std::string(ceiling)});
    if (below) query.Where(e.folded + " < lower(CAST(? AS TEXT))", {*below});
    query.OrderBy(e.folded + " DESC").Limit(kBatch);
    return query;
}

// What the walk first needs, asked in one statement: the longest stored code
// length, the longest below it (most series hold codes of one length, and
// then nothing more is asked) and the first batch of codes of the longest.
struct FirstLook {
    std::optional<std::int64_t> length, shorter;
    std::vector<std::string> codes;
};

FirstLook LookFirst(Connection& db, std::string_view table, std::string_view column, const CodeExpressions& e,
                    const StoredFilter& filter, std::string_view floor, std::string_view ceiling) {
    const daQuery first = LongestQuery(table, e, filter, nullptr, std::nullopt);
    const daQuery second = LongestQuery(table, e, filter, &first, std::nullopt);
    const daQuery batch =
        BatchQuery(table, column, e, filter, floor, ceiling, "(" + first.Text() + ")", first.Parameters(), std::nullopt);
    Params params = first.Parameters();
    for (const daQuery* q : {&second, &batch}) params.insert(params.end(), q->Parameters().begin(), q->Parameters().end());
    FirstLook look;
    Recordset rs = db.Query("SELECT lens.l1, lens.l2, c.code FROM (SELECT (" + first.Text() + ") AS l1, (" +
                                second.Text() + ") AS l2) lens LEFT JOIN (" + batch.Text() +
                                ") c ON 1 = 1 ORDER BY c.f DESC",
                            params);
    for (bool head = true; !rs.Eof(); rs.MoveNext(), head = false) {
        if (head && !rs.Field(0).IsNull()) look.length = rs.Field(0).IntOr(0);
        if (head && !rs.Field(1).IsNull()) look.shorter = rs.Field(1).IntOr(0);
        if (!rs.Field(2).IsNull()) look.codes.push_back(rs.Field(2).AsText());
    }
    return look;
}

// The longest stored code length below `below` and the longest below that.
std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>> LongestCodes(
    Connection& db, std::string_view table, const CodeExpressions& e, const StoredFilter& filter,
    std::int64_t below) {
    const daQuery first = LongestQuery(table, e, filter, nullptr, below);
    const daQuery second = LongestQuery(table, e, filter, &first, below);
    Params params = first.Parameters();
    params.insert(params.end(), second.Parameters().begin(), second.Parameters().end());
    Recordset rs = db.Query("SELECT (" + first.Text() + "), (" + second.Text() + ")", params);
    auto length = [&](int column) -> std::optional<std::int64_t> {
        if (rs.Eof() || rs.Field(column).IsNull()) return std::nullopt;
        return rs.Field(column).IntOr(0);
    };
    return {length(0), length(1)};
}

}  // namespace

void WalkLargestPerLength(Connection& db, std::string_view table, std::string_view column,
                          const StoredFilter& filter, std::string_view floor, std::string_view ceiling,
                          const std::function<bool(std::int64_t length)>& mayHold,
                          const std::function<bool(const std::string& code)>& take) {
    const CodeExpressions e = ExpressionsFor(db, column);
    FirstLook look = LookFirst(db, table, column, e, filter, floor, ceiling);
    std::optional<std::int64_t> length = look.length, shorter = look.shorter;
    // The first batch of the longest length came with the lengths.
    std::optional<std::vector<std::string>> ready = std::move(look.codes);
    for (; length && mayHold(*length);) {
        std::optional<std::string> below;  // the last code of a batch none of which was taken
        for (;;) {
            const std::vector<std::string> codes =
                ready ? std::move(*ready)
                      : Texts(db, BatchQuery(table, column, e, filter, floor, ceiling, "?", {Value(*length)}, below));
            ready.reset();
            bool taken = false;
            for (const auto& code : codes) {
                if ((taken = take(code))) break;
            }
            if (taken || codes.size() < kBatch) break;
            below = codes.back();
        }
        ready.reset();
        if (!shorter) break;
        const auto next = std::exchange(shorter, std::nullopt);
        if (!mayHold(*next)) break;
        std::tie(length, shorter) = LongestCodes(db, table, e, filter, *length);
    }
}

std::int64_t LargestStoredSerial(Connection& db, std::string_view table, std::string_view column,
                                 const NumberStyle& style, const StoredFilter& filter) {
    LockNumberStyle(db, table, column, style);
    std::int64_t largest = 0;
    WalkLargestPerLength(
        db, table, column, filter, ShapeFloor(style), ShapeCeiling(style),
        [&](std::int64_t length) { return LengthMayExceed(style, length, largest); },
        [&](const std::string& code) {
            const auto serial = SerialOf(style, code);
            if (serial) largest = std::max(largest, *serial);
            return serial.has_value();
        });
    return largest;
}

std::string NextStoredCode(Connection& db, std::string_view table, std::string_view column,
                           const NumberStyle& style, const StoredFilter& filter) {
    const std::int64_t largest[] = {LargestStoredSerial(db, table, column, style, filter)};
    return NextNumberFromSerials(style, largest);
}

}  // namespace veltrano
