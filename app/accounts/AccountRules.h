// The rules of the ledger account screen without widgets: the one-account
// rule, adding, modifying and deleting an AccountMaster row with its customer
// or bank particulars and its EventLog row in one transaction, the in-use
// check before a delete, reading an account for display, the closing-balance
// preview, and the bill kind of a settlement.
// Read next: OpeningBalances.h (many accounts at once), zraccountmaster.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/ZRGBL.h"
#include "app/shell/CustomerInfoRules.h"

namespace veltrano {

class Connection;

inline constexpr const char* kLedgerAccountProgramId = "M0003";

enum AccountType { kBank = 0, kLoans = 1, kNormal = 2, kSundry = 3, kCash = 4, kPurchase = 5, kSales = 6, kAgents = 7 };

bool HasCustomerParticulars(int accountType);

// The sub-category a save works on (read from the selected node).
struct AccountNode {
    std::string categoryCode, subCategoryCode;
    int side = 0;
};

struct AccountFields {
    std::string code, title, description, map;
    double openingBal = 0;
    bool obCredit = false;
    double closingAmount = 0;  // without sign
    bool cbCredit = false;
    double depreciation = 0;
    bool closed = false;
    double creditLimit = 0;
    long creditDays = 0;
    bool creditLock = false;
};

struct StoredAccount {
    AccountFields fields;
    double closingBal = 0;  // signed
    double creditLockLevel = 0;
    std::int64_t changeCount = 0;  // as displayed: a save requires it still
};

bool OneAccountLimitReached(Connection& db, std::string_view categoryCode, std::string_view subCategoryCode);

// The question asked before saving an opening balance on a Profit & Loss or
// Trading account; empty when none is asked.
std::string OpeningBalanceQuestion(int side, double openingBal);

// Adds the account with a drawn code; returns the code. Its closing balance
// and side come from the opening balance (never from the screen's preview).
// The particulars are written by the type (`customer` for Loans, Sundry,
// Agents, `bank` for Bank).
// When the sub-category row is gone no code can be drawn: the message
// "Sub Category does not exist. Account not saved." is shown, nothing is
// written and "" returned. Engine errors raise after a full roll-back.
std::string AddAccount(const ZRGBL& g, const AccountNode& node, const AccountFields& f, int accountType,
                       const PartyMoreInfo& customer, const BankInfo& bank);

// Rewrites the account, provided it is still as displayed: its change counter
// must still be `displayedChangeCount` (StoredAccount::changeCount), else the
// save raises kErrChangedSinceDisplay and writes nothing. The closing balance
// is moved by the change of the signed opening balance against the row as
// stored at save time, so postings made since the display are kept. `bank`
// is written only when given (the bank particulars were opened for this
// account). False with "Account Does Not Exist." when the row is missing.
bool ModifyAccount(const ZRGBL& g, const AccountNode& node, const AccountFields& f, std::int64_t displayedChangeCount,
                   int accountType, const PartyMoreInfo& customer, const BankInfo* bank);

// The in-use check: true with `text` built when postings, parties or tax
// heads refer to the code.
bool CheckAccountInUse(const ZRGBL& g, std::string_view code, std::string& text);

// Deletes the account and its particulars with an EventLog row, provided it
// is still as displayed (as ModifyAccount) and, checked again inside the
// delete's transaction, not in use: then false with `inUseText` built as
// CheckAccountInUse builds it, and nothing deleted. False with "Account Does
// Not Exist." when the row is gone.
bool DeleteAccount(const ZRGBL& g, const AccountNode& node, std::string_view code, std::int64_t displayedChangeCount,
                   int accountType, std::string_view reason, std::string& inUseText);

// The group (category and sub-category) an account of `code` is filed
// under, whatever node a screen has open; nullopt when there is none.
std::optional<AccountNode> AccountGroupOf(Connection& db, std::string_view code);

std::optional<StoredAccount> LoadAccount(Connection& db, const AccountNode& node, std::string_view code);

// Customer particulars of the account (credit fields untouched); nullopt when
// it has no CustomerMaster row.
std::optional<PartyMoreInfo> LoadCustomerInfo(Connection& db, std::string_view code);
// Writes the particulars into the account's CustomerMaster row (made when
// missing), keeping the columns the screen does not show.
void SaveCustomerInfo(const ZRGBL& g, std::string_view code, const PartyMoreInfo& info);
// Reads the BankMaster row into `bank` (Null read as ""); false when none.
bool LoadBankInfo(Connection& db, std::string_view code, BankInfo& bank);
void SaveBankInfo(Connection& db, std::string_view code, const BankInfo& bank);

// The closing balance shown in Modify: stored closing less the stored signed
// opening plus the new signed opening, at paise.
double PreviewClosing(double storedClosing, double storedOpening, bool storedOBCredit, double newOpening,
                      bool newOBCredit);

// "S" for an Assets account (debtor), "P" for Liability (creditor), nullopt
// for the sides that have no bills.
std::optional<std::string> BillSettlementKind(int side);

// "#0.00".
std::string AmountText(double amount);
// The number at the start of the text, 0 when none.
double LeadingAmount(std::string_view text);

}  // namespace veltrano
