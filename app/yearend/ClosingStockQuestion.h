// The question asked before the New FY run, and before each A/c Bal Trf
// run, when the closing stock they would carry is not a figure the books can
// mean: stock in hand by the stock valuation at cost on the year's last day
// and no closing stock journaled (CS1 no credit), or CK1 and CS1 that
// disagree. The new year would then open with the wrong opening stock and
// a result short of the stock. Asked before anything is written; No writes
// nothing. Reads AccountMaster and the stock documents of the open year.
// Read next: NewYearFill.h (OpeningsOf, what the figures become),
// data/stock/StockValue.h.
#pragma once

#include <string>

#include "common/Date.h"

namespace veltrano {
class Connection;
}

namespace veltrano::yearend {

// The question's text, naming the stock valuation's figure and the two
// accounts' balances; empty when the books agree and nothing need be asked.
std::string ClosingStockQuestion(Connection& company, const Date& yearEnd);

}  // namespace veltrano::yearend
