// The stock re-check every save that changes what receipts hold or what
// despatches draw runs just before it commits: the receipt lines concerned
// are locked, then everything all documents draw on each of them - on the
// line, on each of its lots and on each of its manufacturer's documents - is
// summed and compared with what the line, lot or document holds. A
// despatch's allocation was worked out when the clerk chose it; another
// clerk may have drawn the same balance since, or the receipt may have been
// lowered or deleted. Without this check two saves could spend one balance.
//
// Compared at three decimals; a receipt line, lot or document that is gone
// holds 0. On the server the lines are locked with FOR UPDATE in id order, so
// two saves that draw on the same lines wait for each other and the second
// sees the first one's draws; the file engine's writer already holds the
// whole database for its transaction.
// Read next: data/lots/ (the draw tables), app/stock/clsStock.h (the saves
// that call it).
#pragma once

#include <span>
#include <string>

namespace veltrano {

class Connection;

// The save would leave a receipt line, lot or manufacturer's document drawn
// beyond what it holds.
inline constexpr long kErrStockOverDrawn = 3205;

// Locks the receipt lines `receiptLineIds` (duplicates and blanks allowed,
// order of no matter), moves their stored figures (StockFigures.h) and raises kErrStockOverDrawn with
// "Receipt line <id> would be over-drawn by <n>.", "Lot <id> would be
// over-drawn by <n>." or "Manufacturer's document <id> would be over-drawn by
// <n>." for the first that is over-drawn (lines first, then lots, then
// documents, each in id order). Then cuts the duty share of every draw on
// their documents that holds none for its quantity (ExciseShares.h). Runs
// only inside the caller's transaction.
void RecheckStockDraws(Connection& db, std::span<const std::string> receiptLineIds);

}  // namespace veltrano
