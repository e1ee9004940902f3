// Deleting a party from the party explorer without widgets: the in-use checks
// by party type (purchase orders, pro forma invoices, quotations, stock
// documents, sales invoices), the reason, and one transaction that checks
// again, removes the PartyMaster row and writes its EventLog row. The party's
// ledger account and customer row stay: they may carry postings.
// Read next: app/core/ZRTRANS.h (WriteEventLog).
#pragma once

#include <string>
#include <string_view>

#include "app/core/ZRGBL.h"

namespace veltrano {

class Connection;

inline constexpr const char* kPartyProgramId = "M0009";
inline constexpr const char* kPartyDeleteReasonPrompt =
    "You are About to Delete Party !!!\r\n Please Give Reason For Deletion!";
inline constexpr const char* kPartyDeleteReasonMissing = "Please Specify Reason to Delete the Party";

// One line, ending in CR LF, for each document kind that names `partyCode`
// in a role the party type plays, in a fixed order; empty when the party is
// free.
std::string PartyInUseMessage(Connection& db, std::string_view partyType, std::string_view partyCode);

enum class PartyDeleteResult { Deleted, InUse, Cancelled, NoReason };

// Checks, asks the reason through the current prompt (the message board shows
// the in-use lines; a blank reason is refused), then in one transaction checks
// again, deletes the row and writes the EventLog row ("M0009", code, "0",
// "D", the reason as typed, "Record Deleted"). A document stored meanwhile
// shows the board and writes nothing.
PartyDeleteResult DeleteParty(const ZRGBL& g, std::string_view partyType, std::string_view partyCode);

}  // namespace veltrano
