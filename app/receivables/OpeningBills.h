// The rules of the party opening bills frame (frmOpnBal), without any
// window: the party lookup (accounts of type 3) and the captions of the four
// tabs for the party's side, sales when its category's CrDr is true (and at
// load), purchase when it is false. Reads AccountMaster and CategoryMaster.
// Read next: frmOpnBal.h.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/ExtLookup.h"

namespace veltrano {

class Connection;

using TabCaptions = std::array<std::string, 4>;

// The captions of the sales side (`sales` true) or the purchase side.
TabCaptions OpeningBillCaptions(bool sales);

// Party accounts (type 3) of every side, by title.
ExtLookupRequest OpeningBillsLookup();

// Whether party `code` is on the sales side; nullopt for a code that is not
// an account of type 3 (the captions stay as they are).
std::optional<bool> PartyOnSalesSide(Connection& db, std::string_view code);

}  // namespace veltrano
