#include "data/core/StoredSerials.h"

#include <algorithm>
#include <optional>
#include <vector>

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

// The largest stored code length, or the largest below `below`.
std::optional<std::int64_t> LongestCode(Connection& db, std::string_view table, const CodeExpressions& e,
                                        std::optional<std::int64_t> below) {
    daQuery query("SELECT MAX(" + e.length + ") FROM " + daQuery::Quote(table));
    if (below) query.Where(e.length + " < ?", {Value(*below)});
    const Value longest = db.Scalar(query.Text(), query.Parameters());
    if (longest.IsNull()) return std::nullopt;
    return longest.IntOr(0);
}

}  // namespace

std::int64_t LargestStoredSerial(Connection& db, std::string_view table, std::string_view column,
                                 const NumberStyle& style) {
    const CodeExpressions e = ExpressionsFor(db, column);
    std::int64_t largest = 0;
    for (auto length = LongestCode(db, table, e, std::nullopt); length && LengthMayExceed(style, *length, largest);
         length = LongestCode(db, table, e, length)) {
        std::optional<std::string> below;  // the last code of a batch with none of the shape
        for (;;) {
            daQuery query("SELECT " + daQuery::Quote(column) + " FROM " + daQuery::Quote(table));
            query.Where(e.length + " = ?", {Value(*length)});
            query.Where(e.folded + " >= lower(CAST(? AS TEXT))", {ShapeFloor(style)});
            query.Where(e.folded + " < lower(CAST(? AS TEXT))", {ShapeCeiling(style)});
            if (below) query.Where(e.folded + " < lower(CAST(? AS TEXT))", {*below});
            query.OrderBy(e.folded + " DESC").Limit(kBatch);
            const auto codes = Texts(db, query);
            std::optional<std::int64_t> serial;
            for (const auto& code : codes) {
                if ((serial = SerialOf(style, code))) break;
            }
            if (serial) largest = std::max(largest, *serial);
            if (serial || codes.size() < kBatch) break;
            below = codes.back();
        }
    }
    return largest;
}

std::string NextStoredCode(Connection& db, std::string_view table, std::string_view column,
                           const NumberStyle& style) {
    const std::int64_t largest[] = {LargestStoredSerial(db, table, column, style)};
    return NextNumberFromSerials(style, largest);
}

}  // namespace veltrano
