#include "data/parties/PartyCodes.h"

#include <algorithm>
#include <optional>

#include "common/Error.h"
#include "common/Numbering.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/parties/daParty.h"
#include "platform/db/Dialect.h"

namespace veltrano {

PartyNumbering ReadPartyNumbering(daCommon& holder) {
    Recordset rs = OpenQuery(holder, daQuery("SELECT \"PMAutoNumbering\", \"PMNumberStyle\", \"PMNumberFormat\" FROM "
                                             "\"Par\""));
    PartyNumbering settings;
    if (rs.IsOpen() && !rs.Eof()) {
        settings.automatic = rs.Field("PMAutoNumbering").BoolOr(false);
        settings.style = rs.Field("PMNumberStyle").TextOr("");
        settings.format = rs.Field("PMNumberFormat").TextOr("");
    }
    rs.Close();
    return settings;
}

namespace {

// The expressions of the PartyMaster index over (code length, folded code):
// both must be written exactly so for either engine to use it.
const std::string kLength = "length(CAST(\"PartyCode\" AS TEXT))";
const std::string kFolded = "lower(CAST(\"PartyCode\" AS TEXT))";

// The largest stored code length, or the largest below `below`.
std::optional<std::int64_t> LongestCode(daCommon& holder, std::optional<std::int64_t> below) {
    daQuery query("SELECT MAX(" + kLength + ") FROM " + daQuery::Quote(daParty::kTable));
    if (below) query.Where(kLength + " < ?", {Value(*below)});
    Recordset rs = OpenQuery(holder, query);
    std::optional<std::int64_t> length;
    if (rs.IsOpen() && !rs.Eof() && !rs.Field(0).IsNull()) length = rs.Field(0).IntOr(0);
    rs.Close();
    return length;
}

// The largest serial of the style among the stored codes, 0 when none has
// its shape (common/Numbering.h explains the walk over code lengths).
std::int64_t LargestPartySerial(daCommon& holder, const NumberStyle& style) {
    constexpr int kBatch = 8;
    const std::string folded = kFolded + std::string(Dialect(KindOf(holder)).ByteOrder());
    std::int64_t largest = 0;
    for (auto length = LongestCode(holder, std::nullopt); length && LengthMayExceed(style, *length, largest);
         length = LongestCode(holder, length)) {
        std::optional<std::string> below;  // the last value of a batch with no code of the shape
        for (;;) {
            daQuery query("SELECT " + daQuery::Quote("PartyCode") + " FROM " + daQuery::Quote(daParty::kTable));
            query.Where(kLength + " = ?", {Value(*length)});
            query.Where(folded + " >= lower(CAST(? AS TEXT))", {ShapeFloor(style)});
            query.Where(folded + " < lower(CAST(? AS TEXT))", {ShapeCeiling(style)});
            if (below) query.Where(folded + " < lower(CAST(? AS TEXT))", {*below});
            query.OrderBy(folded + " DESC LIMIT " + std::to_string(kBatch));
            const auto codes = ReadTexts(holder, query);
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

}  // namespace

std::string NextPartyCode(daCommon& holder, const PartyNumbering& settings, std::string_view partyType,
                          std::string_view partyName, std::string_view typedCode) {
    if (!settings.automatic) return std::string(typedCode);
    const auto style = PartyCodeStyle(settings.style, settings.format, partyType, partyName);
    if (!style) throw Error(kErrNoPartyNumberStyle, kNumberingSource, kNoPartyNumberStyleText);
    const std::int64_t largest[] = {LargestPartySerial(holder, *style)};
    return NextNumberFromSerials(*style, largest);
}

}  // namespace veltrano
