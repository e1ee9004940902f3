// The saves of the party master without widgets. The add save draws the
// party code, creates the ledger account and its customer row when asked,
// stores the PartyMaster row and writes the EventLog row, all in one
// transaction; the modify save does the same for a stored row and writes the
// credit terms back to the linked account. A failure rolls everything back
// (the account counter too) and leaves the entry as it was before the save.
// Read next: app/core/ZRGBL_Records.h (CreateAccount, CreateCustomerRecord),
// data/parties/PartyCodes.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ZRGBL.h"
#include "data/parties/PartyCodes.h"
#include "data/parties/daParty.h"

namespace veltrano {

inline constexpr const char* kPartyCodePresent = "Party code already present. Please enter different code";

// The category and sub-category of a new ledger account for a party of
// `partyType` (buyers under AS/SD, transporters under LB/TR, suppliers,
// manufacturers and importers under LB/SC); both empty for other types.
struct AccountCategory {
    std::string category, subCategory;
};
AccountCategory AccountCategoryOf(std::string_view partyType);

// What the screen holds when OK is pressed.
struct PartyEntry {
    // Every PartyMaster column as typed; PartyCode is the typed code (add) or
    // the stored row's code (modify), accountcode the linked account, if any.
    daParty party;
    std::optional<std::int32_t> taxTypeId;  // none chosen stores Null
    std::string cityName, stateName;        // as the combos show them
    double creditLimit = 0;
    double creditDays = 0;
    bool creditLock = false;
    bool addAccount = false;
    std::int64_t displayedChangeCount = 0;  // modify: the row's counter as displayed
};

// The line of the customer row made from the party's city, PIN and state.
std::string CustomerAddress4(const PartyEntry& entry);

// A stored party with its account's credit terms and the names of its bank,
// transporter, broker and salesman (empty when the code names no party).
struct StoredParty {
    daParty party;
    std::string accountTitle;
    double creditLimit = 0;
    double creditDays = 0;
    bool creditLock = false;
    int creditLockLevel = 0;  // whole part of the account's level; 0 without an account
    std::optional<std::int32_t> taxTypeId;
    std::string transporterName, bankName, brokerName, salesManName;
};

// nullopt when no party has the code. A text stored as the one blank some
// writers keep for "nothing" (the wizard's) reads empty, so the box shows
// nothing, a value typed into it later has no blank before it, and the
// modify save stores the box empty.
std::optional<StoredParty> ReadPartyForDisplay(const ZRGBL& g, std::string_view partyCode);

// A text typed into one of the screen's lists (city, state, country and the
// like) that names none of its entries is not kept: the refusal that says
// so, naming the list by `caption` (and the + button beside it where the
// list is `addable` there); nullopt for an empty text or one that names an
// entry of `listed`, compared as the list shows them.
std::optional<std::string> UnlistedValueRefusal(std::string_view caption, std::string_view typed,
                                                const std::vector<std::string>& listed, bool addable);

// "(Level 2 user can unlock)" for a locked account; nullopt when unlocked.
std::optional<std::string> CreditLockLabel(const StoredParty& stored);

// Whether the user may change the credit terms of the party's account.
bool MayChangeCreditTerms(const ZRGBL& g, const StoredParty& stored);

// Add save. True when stored; the entry then holds the drawn code and the new
// account's code. On failure the message is shown, nothing is stored and
// the entry's account code is what it was before.
bool AddParty(const ZRGBL& g, const PartyNumbering& numbering, PartyEntry& entry);

// Modify save, one transaction. The credit terms reach the linked account
// only when the user's level is at least the account's CreditLockLevel as
// stored at the time of the save. True when stored; a failure is raised
// after the roll-back, for the command bar to report, with the entry's
// account code put back as it was.
bool ModifyParty(const ZRGBL& g, PartyEntry& entry);

}  // namespace veltrano

namespace veltrano {

// The texts the contact summary is made from, as the boxes hold them.
struct ContactTexts {
    std::string phone, fax, contactPhone, mobile, email, lstNo, cstNo, eccNo, ceRegNo;
};

// Three lines, each ending CR LF, then "ECC No.: n;" or "CE Reg No.: n;" when
// either is more than blanks (ECC first).
std::string ContactSummary(const ContactTexts& t);

}  // namespace veltrano
