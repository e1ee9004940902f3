// The records behind a party and its ledger account: a party's details and
// address block (PartyMaster with the parties and attribute values it points
// to), an account holder's address (CustomerMaster), new account codes drawn
// from a sub-category's counter (CategoryMaster.lastaccountno), new accounts
// and customer rows, an account's closing balance and the party-name check.
// None opens a transaction: the master screens' saves call them inside their
// own, so a rolled-back save also takes back the drawn number and the rows.
// Read next: ZRGBL_CreditCheck.h (uses CreditLock/CreditLockLevel set here).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrano {

class ZRGBL;

// The outputs of GetPartyDetails. The party codes and names of broker and
// salesman, remarks and tax type keep what the caller put in when the party
// does not exist.
struct PartyDetails {
    std::string eccNo;
    std::string bankCode, bankName;
    std::string transporterCode, transporterName;
    std::string paymentTerms;
    std::string delivery;
    double standardDiscount = 0;
    std::string brokerCode, brokerName;
    std::string salesManCode, salesManName;
    std::string remarks;
    std::string taxType;  // "CST", "LST", "VAT" or empty
};

// The party's address block ("a1, a2, a3, city, state": every separator
// written, empty parts empty), or "Party does not exist".
std::string GetPartyDetails(const ZRGBL& g, std::string_view partyCode, PartyDetails& details);

// "CST", "LST", "VAT" for 0, 1, 2; empty otherwise.
std::string TaxTypeText(std::int64_t taxTypeId);

// The account holder's address block, or "Account doesn't exist".
std::string GetCustomerAddress(const ZRGBL& g, std::string_view accountCode);

// The next account code of a sub-category: the sub-category code and the
// counter plus one ("SD" at Lastaccountno 14 gives "SD15"). `peek` only shows it; otherwise
// the counter is taken (in the caller's transaction). Empty when
// CategoryMaster has no row for the pair. The draw itself is
// ledger::GetNewAccountCode (data/accounts/AccountCounter.h).
std::string GetNewAccountCode(const ZRGBL& g, bool peek, std::string_view categoryCode,
                              std::string_view subCategoryCode);

// Adds an AccountMaster row with a new code, zero balances and turnovers,
// AccountMap = its own code and the credit lock on at level 1; returns the
// code. Raises when the pair has no CategoryMaster row (no code can be drawn)
// and the engine's errors (a code already used: 3022).
std::string CreateAccount(const ZRGBL& g, std::string_view categoryCode, std::string_view subCategoryCode,
                          std::string_view title, double creditLimit, std::int64_t creditDays);

struct CustomerRecord {
    std::string accountCode;
    std::string address1, address2, address3, address4;
    std::string telephone, fax, residenceTel, mobile, contactPerson, pan;
    std::int32_t customerSegment = 0, region = 0, group = 0, city = 0;
    std::string salesTaxReg, cstNo;
};

// Adds the CustomerMaster row; the columns the record does not carry are
// empty texts or 0.
void CreateCustomerRecord(const ZRGBL& g, const CustomerRecord& record);

// The account's signed closing balance (credit positive); 0 and the critical
// message "Account Code does not exist" when there is no such account.
double GetClosingBalance(const ZRGBL& g, std::string_view accountCode);

// Whether a party of `partyType` already bears `partyName`.
bool PartyNameExists(const ZRGBL& g, std::string_view partyName, std::string_view partyType);

}  // namespace veltrano
