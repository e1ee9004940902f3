/*
 * Loads accounts with their opening and closing balances, lets the rows be edited in memory, and
 * writes the changed openings back in one transaction. Each row holds its working values beside
 * the values as read, and recalculation, undo and change detection all work from the latter. The
 * closing balance is signed, credit being zero or above, while a row shows its magnitude and a
 * side flag. A fill comes first, since the save relies on the change counter it read. The totals,
 * the title search and the report filter touch no database.
 */
#include "app/accounts/OpeningBalances.h"

#include <cstdint>
#include <cmath>

#include "app/accounts/CategoryTree.h"
#include "app/core/CompanyDbAccess.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "data/accounts/LedgerPosting.h"
#include "data/core/ChangeCounter.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {

// Flipping the side alone counts as a change, even when the amount stays the same.
bool BalanceRow::Changed() const {
    return CompareAmounts(opening, readOpening) != 0 || obCredit != readOBCredit;
}

std::vector<BalanceRow> FillOpeningBalances(Connection& db, BalanceChoice choice, std::string_view nodeKey,
                                            bool titleWise) {
    std::string sql =
        "SELECT \"Accountcode\", \"Accounttitle\", \"Openingbal\", \"Obcrdr\", \"Closingbal\", \"Cbcrdr\", "
        "\"ChangeCount\" FROM "
        "\"AccountMaster\"";
    Params params;
    // The key matters only for the two narrower choices. A category choice also accepts a
    // subcategory key and then lists the whole parent category, while a subcategory choice needs a
    // subcategory key. A key of the wrong level gives an empty list without a query.
    const NodeLevel level = LevelOfKey(nodeKey);
    if (choice == BalanceChoice::Category) {
        if (level != NodeLevel::Category && level != NodeLevel::SubCategory) return {};
        sql += " WHERE \"Categorycode\" = ?";
        params.push_back(CategoryCodeFromKey(nodeKey));
    } else if (choice == BalanceChoice::SubCategory) {
        if (level != NodeLevel::SubCategory) return {};
        sql += " WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ?";
        params.push_back(CategoryCodeFromKey(nodeKey));
        params.push_back(GetCodeFromKey(nodeKey));
    }
    sql += titleWise ? " ORDER BY \"Accounttitle\"" : " ORDER BY \"Categorycode\", \"Subcategorycode\", \"Accounttitle\"";
    std::vector<BalanceRow> rows;
    for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext()) {
        BalanceRow r;
        r.code = rs["Accountcode"].TextOr("");
        r.title = rs["Accounttitle"].TextOr("");
        r.opening = r.readOpening = rs["Openingbal"].DoubleOr(0);
        r.obCredit = r.readOBCredit = rs["Obcrdr"].BoolOr(false);
        r.readClosing = rs["Closingbal"].DoubleOr(0);
        // The sign stays in readClosing, which later recalculation needs; only the magnitude is
        // shown.
        r.closingAmount = std::fabs(r.readClosing);
        r.cbCredit = r.readCBCredit = rs["Cbcrdr"].BoolOr(false);
        r.readChangeCount = rs["ChangeCount"].IntOr(0);
        rows.push_back(std::move(r));
    }
    return rows;
}

// Works from the values as read, not from the last result, so calling it after every edit never
// adds a change twice. A result of -250 shows as 250 debit, and 0 shows as 0 credit.
void RecomputeClosing(BalanceRow& row) {
    const double c =
        ledger::ClosingAfterOpeningChange(row.readClosing, row.readOpening, row.readOBCredit, row.opening, row.obCredit);
    row.closingAmount = std::fabs(c);
    row.cbCredit = c >= 0;
}

void UndoAll(std::vector<BalanceRow>& rows) {
    for (auto& r : rows) {
        r.opening = r.readOpening;
        r.obCredit = r.readOBCredit;
        r.closingAmount = std::fabs(r.readClosing);
        r.cbCredit = r.readCBCredit;
    }
}

// Sums whole paise, so 0.10 and 0.20 make 30 paise and exactly 0.30, with no binary drift over
// many rows.
BalanceTotals ComputeTotals(const std::vector<BalanceRow>& rows) {
    std::int64_t obCr = 0, obDr = 0, cbCr = 0, cbDr = 0;  // paise
    for (const auto& r : rows) {
        (r.obCredit ? obCr : obDr) += ToPaise(r.opening);
        (r.cbCredit ? cbCr : cbDr) += ToPaise(r.closingAmount);
    }
    BalanceTotals t;
    t.obCr = FromPaise(obCr);
    t.obDr = FromPaise(obDr);
    t.cbCr = FromPaise(cbCr);
    t.cbDr = FromPaise(cbDr);
    return t;
}

// Ignores outer spaces and letter case and returns the first row whose title starts with the text,
// so the fill's sort order decides between several matches. Blank text or no match gives -1.
int FindTitle(const std::vector<BalanceRow>& rows, std::string_view text) {
    auto a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return -1;
    auto b = text.find_last_not_of(' ');
    std::string_view t = text.substr(a, b - a + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& title = rows[i].title;
        if (StartsWithNoCase(title, t)) return static_cast<int>(i);
    }
    return -1;
}

// Returns how many accounts were stored; unchanged rows and those passed over are not counted.
int SaveOpeningBalances(const ZRGBL& g, std::vector<BalanceRow>& rows,
                        const std::function<void(const std::string&)>& status) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    struct Saved {
        BalanceRow* row;
        double closing;
    };
    // Results wait here until the commit, so a save that fails midway leaves the rows as they
    // were. The pointers hold because the vector is not resized meanwhile.
    std::vector<Saved> saved;
    for (auto& r : rows) {
        if (status) status("Account: " + r.code);
        if (!r.Changed()) continue;
        // An account changed by another clerk since the fill refuses the
        // whole save; one deleted meanwhile is passed over.
        if (!StepChangeCount(db, "AccountMaster", {{"Accountcode", Value(r.code)}}, r.readChangeCount)) continue;
        const auto closing = ledger::SetOpeningBalance(db, r.code, r.opening, r.obCredit);
        if (closing) saved.push_back({&r, *closing});
    }
    guard.Commit();
    // The rows show what was stored. Their values as read stay those of the
    // fill, for Undo All; the counter follows the save, so that this panel
    // may save the same rows again.
    for (auto& [r, closing] : saved) {
        r->closingAmount = std::fabs(closing);
        r->cbCredit = closing >= 0;
        ++r->readChangeCount;
    }
    if (status) status("Ready");
    return static_cast<int>(saved.size());
}

// A nil account is one with both balances zero, so an opening of 0 with a closing of 50 is still
// listed. An empty result, for all accounts with nil ones included, sets no condition.
std::string OpeningReportSelection(BalanceChoice choice, bool includeNil, std::string_view categoryCode,
                                   std::string_view subCategoryCode) {
    const std::string C = FormulaString(categoryCode), S = FormulaString(subCategoryCode);
    switch (choice) {
        case BalanceChoice::Category:
            return includeNil ? "{accountmaster.categorycode} = " + C
                              : "Not ({@openingbal}=0 and {@closingbal} =0) and {accountmaster.categorycode}  = " + C;
        case BalanceChoice::SubCategory:
            return includeNil ? "{accountmaster.categorycode} = " + C + " And {accountmaster.subcategorycode} = " + S
                              : "Not ({@openingbal}=0 and {@closingbal} =0) AND {accountmaster.categorycode}  = " + C +
                                    " And {accountmaster.subcategorycode} = " + S;
        case BalanceChoice::All: return includeNil ? "" : "Not ({@openingbal}=0 and {@closingbal} =0)";
    }
    return {};
}

}  // namespace veltrano
