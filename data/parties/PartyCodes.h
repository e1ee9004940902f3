// The code of a new party: typed by the user, or made from the company's
// party-numbering settings (Par: PMAutoNumbering, PMNumberStyle,
// PMNumberFormat) as the prefix of the style followed by the serial after the
// largest one stored under that prefix (common/Numbering.h PartyCodeStyle).
// The draw is data/core/StoredSerials.h over PartyMaster's code-length
// index. Nothing is reserved: the party row is stored under the PartyMaster
// key, so two workstations that drew the same code see the second insert
// refused.
// Read next: data/core/StoredSerials.h, data/parties/daParty.h.
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

class daCommon;

// Automatic numbering is on and the stored style is none of the four, so no
// code can be made and no party may be stored.
inline constexpr long kErrNoPartyNumberStyle = 14;
inline constexpr const char* kNoPartyNumberStyleText =
    "Party numbering has no number style. Please choose one in the company settings.";

struct PartyNumbering {
    bool automatic = false;
    std::string style;
    std::string format;
};

// The settings of the company's one Par row (Null texts read as empty; no
// row reads as numbering off).
PartyNumbering ReadPartyNumbering(daCommon& holder);

// The code for a party being added. With numbering off it is `typedCode`
// exactly as typed; otherwise the next code of the style for the party's type
// and name, read from the stored codes on the holder's connection (inside the
// caller's transaction). Raises kErrNoPartyNumberStyle for an unknown style.
std::string NextPartyCode(daCommon& holder, const PartyNumbering& settings, std::string_view partyType,
                          std::string_view partyName, std::string_view typedCode);

}  // namespace veltrano
