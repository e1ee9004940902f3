/*
 * Reads the company's party-numbering settings and gives a new party its code, either as typed or
 * as the next serial under a prefix built from the settings, the party's type and its name.
 */
#include "data/parties/PartyCodes.h"

#include "common/Error.h"
#include "common/Numbering.h"
#include "data/core/StoredSerials.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/parties/daParty.h"

namespace veltrano {

PartyNumbering ReadPartyNumbering(daCommon& holder) {
    Recordset rs = OpenQuery(holder, daQuery("SELECT \"PMAutoNumbering\", \"PMNumberStyle\", \"PMNumberFormat\" FROM "
                                             "\"Par\""));
    PartyNumbering settings;
    // Without a row the defaults stand, so numbering is off.
    if (rs.IsOpen() && !rs.Eof()) {
        settings.automatic = rs.Field("PMAutoNumbering").BoolOr(false);
        settings.style = rs.Field("PMNumberStyle").TextOr("");
        settings.format = rs.Field("PMNumberFormat").TextOr("");
    }
    rs.Close();
    return settings;
}

std::string NextPartyCode(daCommon& holder, const PartyNumbering& settings, std::string_view partyType,
                          std::string_view partyName, std::string_view typedCode) {
    // Returns before the style is looked at, so a missing style matters only with automatic
    // numbering.
    if (!settings.automatic) return std::string(typedCode);
    const auto style = PartyCodeStyle(settings.style, settings.format, partyType, partyName);
    if (!style) throw Error(kErrNoPartyNumberStyle, kNumberingSource, kNoPartyNumberStyleText);
    // The draw needs an open connection, and the style is checked first so that a refusal comes
    // before any query.
    holder.OpenConnection();
    return NextStoredCode(*holder.Connection(), daParty::kTable, "PartyCode", *style);
}

}  // namespace veltrano
