// The table rules of a new financial year, applied inside the run's one
// transaction: which tables of the open year are carried (masters whole,
// open bills with their lines, pending purchase orders, stock), how the
// balances open, and the pruning of the stock documents that are settled.
// Everything else of the new database stays as the empty company database
// made it.
//
// The same statements serve both engines. The file kind reads the open year
// as "main" and writes the new file attached as "nextfy" on the one company
// connection; the server kind reads the company connection (one snapshot)
// and writes a second connection to the new database, both unprefixed.
// Read next: NewYearProof.h (what is checked afterwards).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"
#include "platform/db/Connection.h"

namespace veltrano::yearend {

// One database as the run sees it: the connection it is reached through and
// how its tables are named there.
struct Side {
    Connection* db = nullptr;
    std::string prefix;  // "\"main\".", "\"nextfy\"." or ""
    std::string Table(std::string_view name) const;
};

struct Sides {
    Side source;  // the open year, as one snapshot
    Side target;  // the new year, inside the run's transaction
};

// What the clerk is to do when the closing stock is not journaled or its
// two accounts disagree; the last of the stock lines.
inline constexpr const char* kClosingStockAdvice =
    "Journal the closing stock (CK1 Dr / CS1 Cr) with the stock valuation's figure at cost on the year's last day, "
    "then run 3 A/c Bal Trf to carry it into the new year.";

// The figures the balances open at, from the open year: every account's
// signed opening (credit positive) at paise, and the lines the stock rule
// reports. The old closing stock (CS1's credit) opens as OP1's debit and
// leaves CK1; CS1 opens at nil with the other revenue accounts. A year with
// a result and no NP1 raises NetProfitAccountMissing's text: the result
// would vanish.
struct Openings {
    std::map<std::string, double> byAccount;
    double result = 0;  // of the revenue accounts, credit positive
    std::vector<std::string> notes;
};
Openings OpeningsOf(const Side& source);

// Why the open year cannot run: its result has no net profit account NP1 to
// go to. The text names the account to make and where the chart of
// accounts is to hold it (the sub-category NP under the liabilities). Empty
// when NP1 exists or the year has no result.
std::string NetProfitAccountMissing(const Side& source);

// Open bills, over the rows of `side` named `alias` (ledger::BillIsOpen).
std::string OpenInvoiceCondition(const Side& side, std::string_view alias);
std::string OpenBillCondition(const Side& side, std::string_view alias);

// The ids of the purchase orders still pending: a line's receipt links
// together bring less than its quantity.
std::string PendingOrderIds(const Side& side);

using StatusLine = std::function<void(const std::string&)>;

// Copies the carried tables (template rows of those tables give way) and
// applies the rules on the target. The settled stock documents (receipts
// drawn in full, despatches drawing on no receipt that stays) are left out
// of the copy with every line, lot, value and draw of theirs;
// PruneSettledStock then mends what stays. `progress`, when given, hears
// each receipt and then each despatch in date order as it is judged
// ("<number> <date> ... Skip!" for one that stays, " ... Delete!" for one
// left behind) and an empty line after the last.
void FillNewYear(const Sides& sides, const Date& from, const Date& to, const StatusLine& status,
                 const StatusLine& progress = {});

// Makes the stock that stayed consistent: draws on lines, lots and
// manufacturer's documents left behind go, despatch lines keep what they
// still draw, and the balances are summed afresh.
void PruneSettledStock(const Side& target, const StatusLine& status);

// The tables carried whole, in capitals: their row counts must not change.
const std::vector<std::string>& WholeTables();

}  // namespace veltrano::yearend
