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

// The largest stored code length (below `below` when given) and the largest
// below that one, asked together: most series hold codes of one length, and
// the second answer then ends the walk without a statement of its own.
std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>> LongestCodes(
    Connection& db, std::string_view table, const CodeExpressions& e, const StoredFilter& filter,
    std::optional<std::int64_t> below) {
    auto longest = [&](const daQuery* under) {
        daQuery query("SELECT MAX(" + e.length + ") FROM " + daQuery::Quote(table));
        if (!filter.condition.empty()) query.WhereWith("(" + filter.condition + ")", filter.values);
        if (under) query.WhereWith(e.length + " < (" + under->Text() + ")", under->Parameters());
        if (below) query.Where(e.length + " < ?", {Value(*below)});
        return query;
    };
    const daQuery first = longest(nullptr);
    const daQuery second = longest(&first);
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
    auto [length, shorter] = LongestCodes(db, table, e, filter, std::nullopt);
    for (; length && mayHold(*length);) {
        std::optional<std::string> below;  // the last code of a batch none of which was taken
        for (;;) {
            daQuery query("SELECT " + daQuery::Quote(column) + " FROM " + daQuery::Quote(table));
            if (!filter.condition.empty()) query.WhereWith("(" + filter.condition + ")", filter.values);
            query.Where(e.length + " = ?", {Value(*length)});
            query.Where(e.folded + " >= lower(CAST(? AS TEXT))", {std::string(floor)});
            query.Where(e.folded + " < lower(CAST(? AS TEXT))", {std::string(ceiling)});
            if (below) query.Where(e.folded + " < lower(CAST(? AS TEXT))", {*below});
            query.OrderBy(e.folded + " DESC").Limit(kBatch);
            const auto codes = Texts(db, query);
            bool taken = false;
            for (const auto& code : codes) {
                if ((taken = take(code))) break;
            }
            if (taken || codes.size() < kBatch) break;
            below = codes.back();
        }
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
