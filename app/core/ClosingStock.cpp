/*
 * Gathers two account balances and a stock valuation for one date, and words the gap between
 * journal and valuation for the user. Balances are signed with credit positive, so an asset held
 * in debit reads as negative until Held() turns it round. The note builds on the same figures and
 * stays empty when there is nothing to report.
 */
#include "app/core/ClosingStock.h"

#include <cmath>

#include "common/Numbers.h"
#include "data/accounts/FixedAccounts.h"
#include "data/stock/StockValue.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

std::string Amount(double value) { return FormatNumber(value, "#,##0.00"); }

ClosingStockAccount Read(Connection& db, const char* code) {
    Recordset rs = db.OpenRecordset(R"(SELECT "Accounttitle", "Closingbal" FROM "AccountMaster" WHERE "Accountcode" = ?)",
                                    {Value(code)}, RecordsetType::Snapshot);
    // A missing account keeps exists false, which tells it from one whose balance is nil or null.
    if (rs.Eof()) return {};
    return {true, RoundPaiseHalfAway(rs.Field(1).DoubleOr(0)), rs.Field(0).TextOr("")};
}

}  // namespace

ClosingStockFigures ReadClosingStock(Connection& company, const Date& yearEnd) {
    ClosingStockFigures f;
    f.cs1 = Read(company, fixed::kTradingClosingStock);
    f.ck1 = Read(company, fixed::kClosingStockAsset);
    f.valued = StockOnHandValue(company, yearEnd);
    return f;
}

std::string ClosingBalanceText(double signedCredit) {
    // Tested first so that a nil balance carries no side; -500 gives "500.00 Dr".
    if (CompareAmounts(signedCredit, 0) == 0) return Amount(0);
    return Amount(std::fabs(signedCredit)) + (signedCredit > 0 ? " Cr" : " Dr");
}

std::string ClosingStockDriftNote(Connection& company, const Date& yearEnd) {
    const ClosingStockFigures f = ReadClosingStock(company, yearEnd);
    // A debit balance on CS1 counts as 0 here, so it too ends in an empty note.
    const double credited = f.Credited();
    // Nothing journaled is the year-end's own question; a journal that
    // agrees with the valuation needs no word.
    if (credited == 0 || CompareAmounts(f.valued, credited) == 0) return {};
    // The sign picks the word and is then dropped: 150,000 valued against 124,200 credited reads
    // "25,800.00 more".
    const double by = RoundPaiseHalfAway(f.valued - credited);
    return "The stock valuation now puts the stock on hand on " + FormatDate(yearEnd, kDatePattern) + " at " +
           Amount(f.valued) + " (at cost), " + Amount(std::fabs(by)) + (by > 0 ? " more" : " less") +
           " than the closing stock journaled (" + fixed::kTradingClosingStock + " " +
           ClosingBalanceText(f.cs1.closing) + ").\nJournal the difference (" + fixed::kClosingStockAsset + " and " +
           fixed::kTradingClosingStock + ") so that the closing stock is the stock valuation's figure at cost on the "
           "year's last day, then run 3 A/c Bal Trf again in Options > Next Financial Year to carry it into the new year.";
}

}  // namespace veltrano
