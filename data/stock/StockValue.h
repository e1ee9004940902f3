// The value of the stock on hand at cost, as the stock statement and the
// stock valuation at cost give it: each receipt line's quantity less what
// despatches dated up to the day drew from it, at the line's cost rate
// (StockLineRate: its bill values less the taxes booked to a tax account,
// goods a buyer returned at the cost of what their sale drew on), else the
// item's purchase price per unit; a despatch's part that drew on no receipt
// line goes out at that price.
// Only receipts and despatches dated up to the day count. Read from the
// documents (StockItem, StockOut2In, the value rows), never from the stored
// running figures, so a day in the past is valued as it stood.
// Read next: reports/StockStmtQtyValue.rpt (the statement it agrees with).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/Date.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace veltrano {

// The lines' values added as they stand and the total rounded to paise
// once, as the statement prints its total. Without a day, every document
// counts.
double StockOnHandValue(Connection& db, const std::optional<Date>& upto);

// The rates one receipt line stands at, as StockLineRate gives them: at
// cost, before tax, after tax and net (null where the books hold no such
// line). A buyer's return is read with its buyer and item, so that the read
// sums that buyer's despatches of the item instead of working out every
// return of the books (StockReturnRate).
std::array<Value, 4> LineRates(Connection& db, const std::string& lineId);

// The statement LineRates reads the rates of a line other than a return's
// with, its one parameter the line's id; for a check of what it reads.
std::string OwnLineRatesStatement(DbKind kind);

}  // namespace veltrano
