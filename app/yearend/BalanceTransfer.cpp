#include "app/yearend/BalanceTransfer.h"

#include <cmath>
#include <string>

#include "common/Numbers.h"
#include "app/yearend/NewYearFill.h"
#include "data/accounts/FixedAccounts.h"
#include "data/accounts/LedgerPosting.h"
#include "platform/db/Dialect.h"

namespace veltrano::yearend {

namespace {

// The accounts that carry an opening: those of the balance sheet (their
// category is neither profit and loss (1) nor trading (2)) and the trading
// account's two stock accounts, OP1 opening at the old closing stock and
// CS1 at nil. Its two parameters are those codes.
std::string CarriedAccounts(const Side& side) {
    return "SELECT a.\"Accountcode\", a.\"Accounttitle\", a.\"Closingbal\" FROM " + side.Table("AccountMaster") +
           " a INNER JOIN " + side.Table("CategoryMaster") +
           " c ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" = a.\"Subcategorycode\""
           " WHERE (c.\"Crdr\" NOT IN (1, 2) OR a.\"Accountcode\" IN (?, ?))";
}

Params StockCodes() { return {Value(fixed::kOpeningStock), Value(fixed::kTradingClosingStock)}; }

bool SameTitle(const Value& a, const Value& b) { return !a.IsNull() && !b.IsNull() && a.AsText() == b.AsText(); }

void CarryBalances(TransferRun& run) {
    // The year's result stands in its revenue accounts, not in NP1's own
    // closing: the balances are those the new year's own build carries, so
    // a run after late entries gives what a first run on those books would.
    Openings openings = OpeningsOf(run.sides.source);
    Recordset current = run.sides.source.db->OpenRecordset(
        CarriedAccounts(run.sides.source) + " ORDER BY a.\"Accountcode\"", StockCodes(), RecordsetType::Snapshot);
    const std::string lookup = CarriedAccounts(run.sides.target) + " AND a.\"Accountcode\" = ?";
    for (; !current.Eof(); current.MoveNext()) {
        const std::string code = current.Field(0).TextOr("");
        const std::string title = current.Field(1).TextOr("");
        Params key = StockCodes();
        key.push_back(Value(code));
        Recordset next = run.sides.target.db->OpenRecordset(lookup, key, RecordsetType::Snapshot);
        if (next.Eof()) {
            run.Status(code + " " + title + " does not exist in " + run.nextYearText);
            continue;
        }
        if (!SameTitle(current.Field(1), next.Field(1))) {
            run.Status(code + " " + title + " does not match in " + run.nextYearText + "----");
            run.Status("----" + next.Field(0).TextOr("") + " " + next.Field(1).TextOr(""));
            continue;
        }
        const double closing = openings.byAccount[code];
        run.AtStep("carry " + code);
        ledger::SetOpeningBalance(*run.sides.target.db, code, std::fabs(closing), closing >= 0,
                                  run.sides.target.prefix);
    }
}

}  // namespace

TransferOutcome RunBalanceTransfer(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks) {
    if (hooks.status) hooks.status("Account Closing Balance Syncronisation Started!");
    TransferOutcome out = RunTransfer(g, request, hooks, CarryBalances);
    if (out.ok && hooks.status) hooks.status("Account Closing Balance Syncronisation Completed!");
    return out;
}

}  // namespace veltrano::yearend
