// The opening-balances panel without widgets: the accounts of a sub-category,
// a category or the whole chart with their opening and closing balances as
// read and as edited, the closing-balance rule, the four totals and the save;
// the opening tally check is data/accounts/OpeningTally.h.
//
// The save writes only the rows whose opening balance or side changed, and
// moves each one's closing balance by the change of its signed opening
// balance against the row as stored at save time (the balance routine of
// data/accounts/LedgerPosting.h), all in one transaction with one EventLog
// row: postings made by others since the fill are kept.
// Read next: AccountRules.h, zraccountmaster.h (the panel on the screen).
#pragma once

#include <functional>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/accounts/OpeningTally.h"

namespace veltrano {

class Connection;
class ZRGBL;

enum class BalanceChoice { SubCategory, Category, All };

struct BalanceRow {
    std::string code, title;
    double opening = 0;
    bool obCredit = false;
    double closingAmount = 0;  // without sign
    bool cbCredit = false;
    // As read at the fill.
    double readOpening = 0;
    bool readOBCredit = false;
    double readClosing = 0;  // signed
    bool readCBCredit = false;
    std::int64_t readChangeCount = 0;

    bool Changed() const;
};

struct BalanceTotals {
    double obDr = 0, obCr = 0, cbDr = 0, cbCr = 0;
};

// Rows for the choice and the selected node's key, ordered by title or by
// category; empty when the node does not fit the choice.
std::vector<BalanceRow> FillOpeningBalances(Connection& db, BalanceChoice choice, std::string_view nodeKey,
                                            bool titleWise);
// Closing = closing as read - signed opening as read + signed opening now.
void RecomputeClosing(BalanceRow& row);
void UndoAll(std::vector<BalanceRow>& rows);
BalanceTotals ComputeTotals(const std::vector<BalanceRow>& rows);
// Index of the first row whose title begins with the trimmed text (no case);
// -1 when none or the text is empty.
int FindTitle(const std::vector<BalanceRow>& rows, std::string_view text);

// Writes the changed rows (see above); returns how many were written. An
// account gone meanwhile is passed over; one whose change counter moved since
// the fill (another clerk saved it) refuses the whole save with
// kErrChangedSinceDisplay. Raises after a full roll-back. The written rows
// then show the closing balance stored; their values as read stay.
// `status` is told "Account: " and the code of each row as it comes to it,
// and "Ready" once the rows are written. No EventLog row is written.
int SaveOpeningBalances(const ZRGBL& g, std::vector<BalanceRow>& rows,
                        const std::function<void(const std::string&)>& status = {});

// The report's record selection for the choice and answer; codes go through
// the report literal helper.
std::string OpeningReportSelection(BalanceChoice choice, bool includeNil, std::string_view categoryCode,
                                   std::string_view subCategoryCode);

}  // namespace veltrano
