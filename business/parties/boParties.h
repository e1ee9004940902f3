// Parties read in full: each boParty keyed by its code, with its particulars,
// its seven list entries (boAttributes, by number), its ledger account
// (boAccounts) and its salesman, transporter, bank and broker, read by these
// same rules through nested collections. A linked party that the read is
// already building (a party naming itself, or two naming each other) gets a
// link holding only its code, so the read always ends. A nested read that
// finds nothing leaves its link empty; one that fails shows its own failure
// and leaves the link empty; the read goes on.
// Read next: boParty.h, business/core/boCollection.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "business/core/boCollection.h"
#include "business/parties/boParty.h"

namespace veltrano {

class boParties : public boCollection<boParty> {
public:
    boParties();
    // Adds the party of `varPartyCode`, or, when both a name and a type are
    // given (not blank), the parties of that name and type; with neither,
    // every party. A name without a type, or a type without a name, is
    // dropped. True when a row was read. Never empties the collection first.
    // Items are not given the holder.
    bool ReadAll(std::string_view varPartyCode, std::string_view varPartyName = {},
                 std::string_view varPartyType = {});

private:
    bool ReadAllBelow(std::string_view code, std::string_view name, std::string_view type,
                      std::vector<std::string>& chain);
};

}  // namespace veltrano
