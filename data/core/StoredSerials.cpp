#include "data/core/StoredSerials.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/AsciiText.h"
#include "data/core/SeriesLock.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

// Codes read within one length: the largest alone first, which usually
// settles it, then a few at a time. Every code read costs a fetch of its row
// as well (the index holds its folded text, not the code).
constexpr int kFirstBatch = 1;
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

// The largest code length (within the filter, below the length `under`
// holds when given, below `below` when given); none when no code is there.
// Asked as the first length in the index's order rather than as MAX: a MAX
// under a filter on columns the index does not hold (an invoice series'
// kinds) was worked out over every code of the year, so each draw cost the
// whole series; in order the engine stops at the first code the filter
// takes. The test of NULL keeps the server, which puts NULLs first in a
// descending order, to the codes MAX would have read.
daQuery LongestQuery(std::string_view table, const CodeExpressions& e, const StoredFilter& filter,
                     const daQuery* under, std::optional<std::int64_t> below) {
    daQuery query("SELECT " + e.length + " FROM " + daQuery::Quote(table));
    if (!filter.condition.empty()) query.WhereWith("(" + filter.condition + ")", filter.values);
    query.Where(e.length + " IS NOT NULL");
    if (under) query.WhereWith(e.length + " < (" + under->Text() + ")", under->Parameters());
    if (below) query.Where(e.length + " < ?", {Value(*below)});
    query.OrderBy(e.length + " DESC").Limit(1);
    return query;
}

// The largest few codes (code, folded) whose length is `length` (SQL with
// its values) and whose folded text lies in [lower(floor), lower(ceiling))
// and below `below` when given, largest first.
daQuery BatchQuery(std::string_view table, std::string_view column, const CodeExpressions& e,
                   const StoredFilter& filter, std::string_view floor, std::string_view ceiling,
                   const std::string& length, const Params& lengthValues, const std::optional<std::string>& below,
                   int limit = kBatch) {
    daQuery query("SELECT " + daQuery::Quote(column) + " AS code, " + e.folded + " AS f FROM " + daQuery::Quote(table));
    if (!filter.condition.empty()) query.WhereWith("(" + filter.condition + ")", filter.values);
    query.WhereWith(e.length + " = " + length, lengthValues);
    query.Where(e.folded + " >= lower(CAST(? AS TEXT))", {std::string(floor)});
    query.Where(e.folded + " < lower(CAST(? AS TEXT))", {std::string(ceiling)});
    if (below) query.Where(e.folded + " < lower(CAST(? AS TEXT))", {*below});
    query.OrderBy(e.folded + " DESC").Limit(limit);
    return query;
}

// The largest folded text of length `length` (SQL with its values) within
// [lower(floor), lower(ceiling)).
daQuery TopQuery(std::string_view table, const CodeExpressions& e, const StoredFilter& filter,
                 std::string_view floor, std::string_view ceiling, const daQuery& length) {
    daQuery query("SELECT MAX(" + e.folded + ") FROM " + daQuery::Quote(table));
    if (!filter.condition.empty()) query.WhereWith("(" + filter.condition + ")", filter.values);
    query.WhereWith(e.length + " = (" + length.Text() + ")", length.Parameters());
    query.Where(e.folded + " >= lower(CAST(? AS TEXT))", {std::string(floor)});
    query.Where(e.folded + " < lower(CAST(? AS TEXT))", {std::string(ceiling)});
    return query;
}

// What one step of the walk needs, asked in one statement: the code length
// it reads (the longest stored one on the first step, the one the step
// before found on the later ones), the longest below it (most series hold
// codes of one length, and then nothing more is asked) and the first batch of
// codes of that length. The lengths come on a row of their own beside the
// codes rather than joined to them: a join made the engine copy the batch
// into a scratch table and sort it again, which cost a draw more than its
// index seeks did; the batch is put in order here by its folded text, which
// the engine hands over as it compared it (byte order). Each length is asked
// once, in a named part of the statement that the others read: written out
// in each place that uses it, it was sought again in each.
struct Look {
    std::optional<std::int64_t> length, shorter;
    std::vector<std::string> codes;
    int limit = kBatch;  // codes asked for
    // With `withTop`, the shorter length's largest folded text within the
    // floor and ceiling (none: it holds none there).
    std::optional<std::string> shorterTop;
};

constexpr const char* kLongest = "SELECT \"n\" FROM \"WalkLongest\"";
constexpr const char* kShorter = "SELECT \"n\" FROM \"WalkShorter\"";

// The statement of one step that is not the walk's last (see LookAt), as
// written anew for each step.
std::pair<std::string, Params> WriteLookStatement(std::string_view table, std::string_view column,
                                             const CodeExpressions& e, const StoredFilter& filter,
                                             std::string_view floor, std::string_view ceiling,
                                             std::optional<std::int64_t> known, bool withTop) {
    const daQuery longestRef(kLongest), shorterRef(kShorter);
    const daQuery longest = LongestQuery(table, e, filter, nullptr, std::nullopt);
    const daQuery shorter = known ? LongestQuery(table, e, filter, nullptr, *known)
                                  : LongestQuery(table, e, filter, &longestRef, std::nullopt);
    const daQuery batch =
        known ? BatchQuery(table, column, e, filter, floor, ceiling, "?", {Value(*known)}, std::nullopt, kFirstBatch)
              : BatchQuery(table, column, e, filter, floor, ceiling, "(" + longestRef.Text() + ")", {}, std::nullopt,
                           kFirstBatch);
    const std::optional<daQuery> top =
        withTop ? std::optional<daQuery>(TopQuery(table, e, filter, floor, ceiling, shorterRef)) : std::nullopt;
    std::string text = "WITH ";
    Params params;
    if (!known) {
        text += "\"WalkLongest\"(\"n\") AS (" + longest.Text() + "), ";
        params = longest.Parameters();
    }
    text += "\"WalkShorter\"(\"n\") AS (" + shorter.Text() + ") SELECT 0, " +
            (known ? std::string("NULL") : "(" + longestRef.Text() + ")") + ", (" + shorterRef.Text() + "), NULL, " +
            (top ? "(" + top->Text() + ")" : std::string("NULL")) + " UNION ALL SELECT 1, NULL, NULL, b.code, b.f FROM (" +
            batch.Text() + ") b";
    for (const daQuery* q : {&shorter, top ? &*top : nullptr, &batch})
        if (q) params.insert(params.end(), q->Parameters().begin(), q->Parameters().end());
    return {std::move(text), std::move(params)};
}

// What a step's statement is written from; two steps alike in all of it
// have the same statement, text and values.
struct LookInputs {
    std::string table, column, length, folded, condition;
    Params filterValues;
    std::string floor, ceiling;
    std::optional<std::int64_t> known;
    bool withTop = false;
    friend bool operator==(const LookInputs&, const LookInputs&) = default;
};

// As WriteLookStatement, kept for the series drawn lately: each save draws
// its numbers from the same few series, and writing the statement out
// (several queries nested in one another) cost a draw about a third as much
// as the engine's reading of it.
std::pair<std::string, Params> LookStatement(std::string_view table, std::string_view column,
                                             const CodeExpressions& e, const StoredFilter& filter,
                                             std::string_view floor, std::string_view ceiling,
                                             std::optional<std::int64_t> known, bool withTop) {
    constexpr std::size_t kKept = 16;
    thread_local std::vector<std::pair<LookInputs, std::pair<std::string, Params>>> kept;
    thread_local std::size_t nextOut = 0;
    LookInputs inputs{std::string(table), std::string(column), e.length, e.folded, filter.condition, filter.values,
                      std::string(floor), std::string(ceiling), known, withTop};
    for (const auto& [in, statement] : kept)
        if (in == inputs) return statement;
    auto statement = WriteLookStatement(table, column, e, filter, floor, ceiling, known, withTop);
    if (kept.size() < kKept) {
        kept.emplace_back(std::move(inputs), statement);
    } else {
        kept[nextOut] = {std::move(inputs), statement};
        nextOut = (nextOut + 1) % kKept;
    }
    return statement;
}

// `last`: no shorter length may hold, so the step reads the known length's
// codes alone, in a plain statement. `withTop`: the statement also brings
// the largest folded text of the shorter length, so that the walk need not
// read a length that holds nothing above a raised floor.
Look LookAt(Connection& db, std::string_view table, std::string_view column, const CodeExpressions& e,
            const StoredFilter& filter, std::string_view floor, std::string_view ceiling,
            std::optional<std::int64_t> known, bool last, bool withTop) {
    Look look;
    look.length = known;
    if (known && last) {
        look.codes = Texts(db, BatchQuery(table, column, e, filter, floor, ceiling, "?", {Value(*known)}, std::nullopt));
        return look;
    }
    const auto [text, params] = LookStatement(table, column, e, filter, floor, ceiling, known, withTop);
    look.limit = kFirstBatch;
    Recordset rs = db.Query(text, params);
    std::vector<std::pair<std::string, std::string>> found;  // (folded, code)
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs.Field(0).IntOr(0) == 0) {
            if (!rs.Field(1).IsNull()) look.length = rs.Field(1).IntOr(0);
            if (!rs.Field(2).IsNull()) look.shorter = rs.Field(2).IntOr(0);
            if (!rs.Field(4).IsNull()) look.shorterTop = rs.Field(4).AsText();
        } else if (!rs.Field(3).IsNull()) {
            found.emplace_back(rs.Field(4).AsText(), rs.Field(3).AsText());
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [folded, code] : found) look.codes.push_back(std::move(code));
    return look;
}

}  // namespace

void WalkLargestPerLength(Connection& db, std::string_view table, std::string_view column,
                          const StoredFilter& filter, std::string_view floor, std::string_view ceiling,
                          const std::function<bool(std::int64_t length)>& mayHold,
                          const std::function<bool(const std::string& code)>& take,
                          const std::function<std::string()>& floorAfter) {
    const CodeExpressions e = ExpressionsFor(db, column);
    std::string lowest(floor);
    std::optional<std::int64_t> known;
    for (;;) {
        Look look =
            LookAt(db, table, column, e, filter, lowest, ceiling, known, known && !mayHold(*known - 1), !!floorAfter);
        if (!look.length || !mayHold(*look.length)) break;
        // The first batch came with the lengths; the rest of the length is
        // read only while none of it is taken.
        std::vector<std::string> codes = std::move(look.codes);
        std::size_t asked = static_cast<std::size_t>(look.limit);
        for (;;) {
            bool taken = false;
            for (const auto& code : codes) {
                if ((taken = take(code))) break;
            }
            if (taken || codes.size() < asked) break;
            const std::string below = codes.back();
            codes = Texts(db, BatchQuery(table, column, e, filter, lowest, ceiling, "?", {Value(*look.length)}, below));
            asked = kBatch;
        }
        if (!look.shorter || !mayHold(*look.shorter)) break;
        if (floorAfter) {
            std::string raised = floorAfter();
            if (ToLowerAscii(raised) > ToLowerAscii(lowest)) lowest = std::move(raised);
            // The last length that may hold has nothing from the raised floor
            // up: reading it would find nothing. (A shorter length came from
            // the statement that also asked its top. The engines fold other
            // letters than ASCII ones each their own way, so such texts are
            // read.)
            const bool last = !mayHold(*look.shorter - 1);
            if (last && (!look.shorterTop || (IsAsciiText(*look.shorterTop) && IsAsciiText(lowest) &&
                                              *look.shorterTop < ToLowerAscii(lowest))))
                break;
        }
        known = look.shorter;
    }
}

std::pair<std::string, Params> FirstStoredSerialStatement(Connection& db, std::string_view table,
                                                          std::string_view column, const NumberStyle& style,
                                                          const StoredFilter& filter) {
    return LookStatement(table, column, ExpressionsFor(db, column), filter, ShapeFloor(style), ShapeCeiling(style),
                         std::nullopt, false);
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
