// The one rule of bill-wise settlement for the voucher screens: a voucher
// row of kind "S" (sales invoice), "P" (purchase bill), "C" (credit note) or
// "D" (debit note) adds its amount to what its bill has settled so far, and
// is refused when that would take the settled amount above the bill's limit;
// a voucher that is changed or deleted first takes its stored rows back off
// their bills. The bills and their columns are named in
// app/shell/BillTables.h; the rows of each kind of voucher too.
//
// Rules kept here, the same for every screen and engine:
// - a note is found by its CrDr flag (true for "C"), number and year;
// - the bill row is read under its row lock inside the caller's transaction
//   (FOR UPDATE on the server kind), so two saves never both take a bill's
//   last open amount;
// - amounts are rounded to paise on the way in, the settled amount is
//   stored rounded to paise on apply and on reversal, and the limit is
//   compared at paise: L - (A + X) below zero refuses the row, so a row may
//   settle exactly what is open, and saving then deleting a voucher leaves
//   every bill exactly as it was;
// - a bill that is not there raises "No current record." (3021), in the
//   apply and in the reversal alike;
// - a row settles only a bill of its own account (the bill's party): a row
//   whose account is another is refused, naming the bill and its party, so
//   a row typed over after its bill was picked never marks another
//   account's bill paid, whatever the screen let through;
// - nothing here begins, commits or shows anything: a refusal is a result
//   (kSettlementRefused with its text), the caller rolls its transaction
//   back and shows the text.
// Read next: app/shell/BillTables.h, CashBankRules.h (a caller).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/shell/BillTables.h"

namespace veltrano {

class Connection;

// Which row kinds settle a bill on a screen.
enum class SettlingKinds {
    AllBills,          // "S", "P", "C", "D": cash and bank vouchers, journals, advances
    InvoicesAndBills,  // "S", "P": debit and credit notes
};

// The result a row writer returns for a refused row.
inline constexpr int kSettlementRefused = 32000;

// One row, as far as its bill goes.
struct SettlingRow {
    std::string kind;
    std::string billNo;
    int billYear = 0;
    double amount = 0;
    std::string account;  // the row's account (a note's: its party); Apply requires it be the bill's
};

struct SettlementResult {
    int code = 0;  // 0: settled, or a kind that settles nothing; kSettlementRefused
    std::string message;  // the refusal text
    bool Refused() const { return code == kSettlementRefused; }
};

namespace BillSettlement {

bool Settles(std::string_view kind, SettlingKinds kinds);

// "Adjustment Amount Exceeds Sales Invoice Amount In Row Number : " + row +
// "." and its kin for "P", "C" and "D"; the caller writes the row number.
std::string RefusalText(std::string_view kind, std::string_view rowText);

// The party of the bill the row names (its account code as stored); nullopt
// for a kind that names no bill or a bill that is not there. Reads only.
std::optional<std::string> BillParty(Connection& db, const SettlingRow& row);

// "Sales Invoice 25006 of year 07-08 belongs to SD1 (its title), not to TDSR,
// the account of row 2. ..." : the refusal of a row that names another
// account's bill.
std::string ForeignBillText(std::string_view kind, std::string_view billNo, int billYear, std::string_view party,
                            std::string_view partyTitle, std::string_view account, std::string_view rowText);

// What a bill still has open: its limit less what it settled, at paise.
struct OpenBill {
    double open = 0;
    std::string party;
};

// The open amount and party of the bill of kind `kind`, read under the
// bill's row lock until the caller's transaction ends; nullopt for a kind
// that names no bill or a bill that is not there.
std::optional<OpenBill> LockOpen(Connection& db, std::string_view kind, std::string_view billNo, int billYear);

// Adds the row's amount to its bill's settled amount, or refuses the row
// (the bill unchanged): over its limit, or a bill of another account than
// the row's. Runs inside the caller's transaction.
SettlementResult Apply(Connection& db, const SettlingRow& row, std::string_view rowText, SettlingKinds kinds);

// Takes a stored row's amount back off its bill; no test. Returns the
// bill's settled amount as now stored (0 for a kind that settles nothing), so
// a caller for whom less than nothing settled is a fault can say so.
// `tablePrefix` names where the bill lies on `db` ("\"nextfy\"." for a next
// year attached to the open year's connection, else empty).
double Reverse(Connection& db, const SettlingRow& row, SettlingKinds kinds, std::string_view tablePrefix = {});

// Deletes the stored rows of the voucher (`source` names their table) of
// `year` and takes each one's amount back off its bill. Returns the number of
// rows deleted. Runs inside the caller's transaction.
int ReverseVoucherRows(Connection& db, BillLookupType source, std::string_view voucherNo, int year,
                       SettlingKinds kinds);

}  // namespace BillSettlement
}  // namespace veltrano
