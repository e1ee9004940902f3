// The one write of a new financial year's opening balances. It lives with
// the posting routine (LedgerPosting.cpp), the only place that moves an
// account's closing balance, side and turnovers; the year-end run calls it
// while it fills the new year's database.
// Read next: LedgerPosting.h, app/yearend/NewYearFill.h.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano {

class Connection;

namespace ledger {

// Opens a new financial year's accounts, in the caller's transaction: each
// listed account's opening and closing balance become its signed figure
// (credit positive, rounded to paise) with that side, its turnovers zero.
// Only for the new year's database before it holds any posting.
// `tablePrefix` names where its AccountMaster lies on `db` ("\"nextfy\"."
// when attached to the open year's connection, else "").
void OpenYearBalances(Connection& db, std::string_view tablePrefix,
                      const std::vector<std::pair<std::string, double>>& signedOpenings);

}  // namespace ledger
}  // namespace veltrano
