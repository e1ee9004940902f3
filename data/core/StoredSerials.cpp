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
// SQL text with its values.
struct SqlPart {
    std::string text;
    Params values;
};

daQuery LongestQuery(std::string_view table, const CodeExpressions& e, const StoredFilter& filter,
                     const SqlPart* under, std::optional<std::int64_t> below) {
    daQuery query("SELECT MAX(" + e.length + ") FROM " + daQuery::Quote(table));
    if (!filter.condition.empty()) query.WhereWith("(" + filter.condition + ")", filter.values);
    if (under) query.WhereWith(e.length + " < " + under->text, under->values);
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

// What the walk needs, asked in one statement: a length (the longest
// stored one at the start, else the one the last look found below its
// lengths), the next one below it and the first batch of codes of the
// first; with `both`, the first batch of the second too and the length
// below that. Most series hold codes of one length or two (a busy month's
// document ids outgrow three characters), and then nothing more is asked.
struct LengthLook {
    std::optional<std::int64_t> length, second, shorter;
    std::vector<std::string> codes, secondCodes;
};

LengthLook LookAt(Connection& db, std::string_view table, std::string_view column, const CodeExpressions& e,
                  const StoredFilter& filter, std::string_view floor, std::string_view ceiling,
                  std::optional<std::int64_t> known, bool both) {
    // At the start the length is asked for; later it is known and bound.
    SqlPart first{"?", {}};
    if (known) {
        first.values.emplace_back(*known);
    } else {
        const daQuery longest = LongestQuery(table, e, filter, nullptr, std::nullopt);
        first = {"(" + longest.Text() + ")", longest.Parameters()};
    }
    const daQuery below = LongestQuery(table, e, filter, &first, std::nullopt);
    const SqlPart second{"(" + below.Text() + ")", below.Parameters()};
    const daQuery third = LongestQuery(table, e, filter, &second, std::nullopt);
    const daQuery batch = BatchQuery(table, column, e, filter, floor, ceiling, first.text, first.values, std::nullopt);
    const daQuery secondBatch =
        BatchQuery(table, column, e, filter, floor, ceiling, second.text, second.values, std::nullopt);
    // A known length is not sent back: a server could not tell the type of
    // a bare parameter in a select list.
    Params params = known ? Params{} : first.values;
    std::vector<const Params*> parts{&second.values};
    if (both) parts.push_back(&third.Parameters());
    parts.push_back(&batch.Parameters());
    if (both) parts.push_back(&secondBatch.Parameters());
    for (const Params* p : parts) params.insert(params.end(), p->begin(), p->end());
    LengthLook look;
    look.length = known;
    Recordset rs = db.Query(
        "SELECT lens.l1, lens.l2, " + std::string(both ? "lens.l3" : "NULL") + ", c.w, c.code FROM (SELECT " +
            (known ? std::string("NULL") : first.text) + " AS l1, " + second.text + " AS l2" +
            (both ? ", (" + third.Text() + ") AS l3" : std::string()) +
            ") lens LEFT JOIN (SELECT 1 AS w, b1.code, b1.f FROM (" + batch.Text() + ") b1" +
            (both ? " UNION ALL SELECT 2 AS w, b2.code, b2.f FROM (" + secondBatch.Text() + ") b2" : std::string()) +
            ") c ON 1 = 1 ORDER BY c.w, c.f DESC",
        params);
    for (bool head = true; !rs.Eof(); rs.MoveNext(), head = false) {
        if (head && !rs.Field(0).IsNull()) look.length = rs.Field(0).IntOr(0);
        if (head && !rs.Field(1).IsNull()) look.second = rs.Field(1).IntOr(0);
        if (head && !rs.Field(2).IsNull()) look.shorter = rs.Field(2).IntOr(0);
        if (!rs.Field(4).IsNull()) (rs.Field(3).IntOr(0) == 1 ? look.codes : look.secondCodes).push_back(rs.Field(4).AsText());
    }
    return look;
}

// Hands the codes of `length` to `take`, the first batch given, the rest
// read batch by batch, until it accepts one.
void TakeAmong(Connection& db, std::string_view table, std::string_view column, const CodeExpressions& e,
               const StoredFilter& filter, std::string_view floor, std::string_view ceiling, std::int64_t length,
               std::vector<std::string> codes, const std::function<bool(const std::string& code)>& take) {
    for (;;) {
        for (const auto& code : codes) {
            if (take(code)) return;
        }
        if (codes.size() < kBatch) return;
        // The last code of a batch none of which was taken.
        const std::optional<std::string> below = codes.back();
        codes = Texts(db, BatchQuery(table, column, e, filter, floor, ceiling, "?", {Value(length)}, below));
    }
}

}  // namespace

void WalkLargestPerLength(Connection& db, std::string_view table, std::string_view column,
                          const StoredFilter& filter, std::string_view floor, std::string_view ceiling,
                          const std::function<bool(std::int64_t length)>& mayHold,
                          const std::function<bool(const std::string& code)>& take, bool byLengthAlone) {
    const CodeExpressions e = ExpressionsFor(db, column);
    // Where the length alone says whether it may hold the code sought, the
    // second length's codes come with the first's; else a look takes one
    // length, and the next look the one below it.
    for (std::optional<std::int64_t> known;;) {
        LengthLook look = LookAt(db, table, column, e, filter, floor, ceiling, known, byLengthAlone);
        if (!look.length || !mayHold(*look.length)) return;
        TakeAmong(db, table, column, e, filter, floor, ceiling, *look.length, std::move(look.codes), take);
        if (!look.second || !mayHold(*look.second)) return;
        if (!byLengthAlone) {
            known = look.second;
            continue;
        }
        TakeAmong(db, table, column, e, filter, floor, ceiling, *look.second, std::move(look.secondCodes), take);
        if (!look.shorter || !mayHold(*look.shorter)) return;
        known = look.shorter;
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
