// The ledger work tables and the balances they start from. A ledger view or
// report first rebuilds LedgerOB (one opening balance per account shown) and
// Ledger (the period's lines with their narrations, numbered per account and
// side) under the caller's session key, then reads them joined with
// AccountMaster. Every row carries that key, so two users building at once
// never see or delete each other's rows.
//
// The lines themselves come from data/schema/LedgerFill.h, pass by pass on
// either engine; this module fills the opening balances before and numbers
// SrNo after.
// Read next: data/schema/LedgerFill.h, ZRGBL_Records.h (account balances).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"

namespace veltrano {

class ZRGBL;

// Each works on the context's open company database (gCompanyDb).

// The signed balance of an account at the start of `asOf` (credit positive,
// debit negative): the master's signed opening balance plus every posting
// dated before that day. Without a date, the master's balance alone. An
// account that AccountMaster does not hold has a master balance of 0.
// With `requireAccount` an account the master does not hold raises the
// no-current-record error instead of counting a zero opening: a book printed
// for it would look like a real one.
double GetOpeningBalance(const ZRGBL& g, std::string_view accountCode, std::optional<Date> asOf,
                         bool requireAccount = false);

// Quantity received less quantity drawn of an item: kind 1 all stock, kind 2
// the excise register's stock. A consignee that is blank after trimming sums
// every godown. 0 when nothing matches.
double GetStockInHand(const ZRGBL& g, std::string_view itemCode, long stockKind, std::string_view consignee);

// GetStockInHand of all stock (kind 1) as it stood at the end of the day
// `onDate`: what is counted now, less the receipts dated after that day,
// plus what documents dated after it drew. A blank consignee sums every
// godown. Reads only the lines and draws after the day, never the item's
// whole history.
double GetStockInHandOn(const ZRGBL& g, std::string_view itemCode, std::string_view consignee, const Date& onDate);

// The statement behind GetStockInHand of every godown, for the item `item`
// names: "?" (a value bound) or a column of an enclosing query, so that a
// screen reading an item's row reads its stock in hand in the same
// statement. With `oneGodown`, of the godown a further "?" binds.
std::string StockInHandQuery(long stockKind, std::string_view item = "?", bool oneGodown = false);

// The accounts of a build: the one code when given, else the code part (text
// before the first tab) of every list entry, in list order.
std::vector<std::string> LedgerBuildAccounts(std::string_view accountCode,
                                             const std::vector<std::string>* accountList);

// A fresh session key for the work tables, unique to this process and call.
std::string NewWorkSessionKey(std::string_view userId);

struct LedgerBuild {
    std::string sessionKey;
    Date fromDate;
    Date toDate;  // whole day included
    bool consolidated = false;
    std::string accountCode;                            // wins over the list
    const std::vector<std::string>* accountList = nullptr;  // "code\ttitle" entries
};

// Rebuilds this session's LedgerOB and Ledger rows on either engine, in one
// transaction level: on any failure (a row that cannot be written included)
// the engine's error is raised and the session's previous rows are left as
// they were; nothing is silently dropped. `status` receives the step texts
// of the status panel as each step starts, the same on both engines:
// "Deleting Previous Entries Form Ledger ...", "Extracting Opening Balances
// ...", the passes of FillLedgerLines, "Arranging Entries ..." and, on
// success, "Ready". Opening balances are stored rounded to paise, their side
// decided on the rounded figure. A mapped account whose roll-up target has no
// opening-balance row in the build is reported, after the build has
// committed and before "Ready", by the message "Improper Mapping For
// <target> And  <account>" (OK only); its balance is added nowhere.
void BuildLedgerTables(const ZRGBL& g, const LedgerBuild& build,
                       const std::function<void(const std::string&)>& status = {});

// Removes every work row of the session (when its view closes).
void ClearLedgerTables(const ZRGBL& g, std::string_view sessionKey);

}  // namespace veltrano
