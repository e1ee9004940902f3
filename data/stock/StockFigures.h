// The stored stock figures: what each receipt line into a godown still holds
// (StockItem.QtyLeft; null on every other line), what each lot still holds
// (StockItemLot.QtyLeft) and what each godown holds of each item
// (StockBalance, the sum of its lines' figures), with the date and
// excise mark (LeftDate, LeftExcise) that place an open line in the order
// first in first out draws. Stock in hand reads the balances, first in first
// out the oldest open lines through the index that holds nothing else and
// keeps them in that order, the lot lists the item's open lots through an
// index of their own, so one item's answer costs what it draws or offers,
// never its whole history.
//
// They move in one place, as balances do: MoveStockFigures (or, where the
// caller has read the lines already, MoveStockFiguresFrom), which every
// stock write reaches through RecheckStockDraws (StockDraws.h) or
// RemoveStockLine (StockLines.h) inside its own transaction. It sets each line's figure in
// SQL from the line's own draws under the line's lock, and moves the balance
// it is counted under by the difference, so a figure never depends on a value
// read earlier and two saves drawing on one line wait for each other; then
// the figures of the line's lots and of the lots drawn through it.
//
// A figure is snapped to 0 when less than half a thousandth is left, so that
// sums of decimal draws do not leave a spent line in the open index.
// Read next: StockDraws.h, data/schema/company-trade.schema (StockItem).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class Connection;

// The ids without their blanks, the empty ones left out, each once, in
// order: the lines a figure routine or the re-check works on.
std::vector<std::string> StockLineIdsOnce(std::span<const std::string> lineIds);

// Locks the lines `lineIds` (blanks and duplicates allowed) in id order, on
// the server; the file engine's writer holds the whole database already. A
// save that moves figures more than once takes every line it will move here
// first, so that two saves never hold lines the other waits for.
void LockStockLines(Connection& db, std::span<const std::string> lineIds);

// Locks the lines `lineIds` (blanks and duplicates allowed) in id order and
// sets their stored figures from what they hold and what is drawn on them.
// Runs only inside the caller's transaction. `schema` ("" or an attached
// database's quoted name and a dot) names where the tables lie.
void MoveStockFigures(Connection& db, std::span<const std::string> lineIds, std::string_view schema = {});

// What the lines about to move counted before, on the file engine: each
// counted line's item, godown and figure, and whether any lot is held at
// all (without one no lot figure can move). Read by a caller that reads the
// lines anyway, inside the same transaction: the file engine's writer holds
// the whole database, so nothing can change them in between.
struct StockFiguresBefore {
    struct Counted {
        std::string item, godown;
        double quantity = 0;
    };
    std::vector<Counted> counted;
    // Every stored line among them, once, by its row number: the update
    // finds each by it instead of searching the key index again.
    std::vector<std::int64_t> rows;
    bool anyLots = true;
};

// MoveStockFigures from what `before` says the lines counted, instead of
// reading it again; on the server, MoveStockFigures itself.
void MoveStockFiguresFrom(Connection& db, std::span<const std::string> lineIds, const StockFiguresBefore& before);

// Takes the lines `lineIds` off the balances they are counted under and
// clears their figures: for a receipt line about to be deleted.
void RetireStockFigures(Connection& db, std::span<const std::string> lineIds);

// Sets every balance from the lines' stored figures, inside the caller's
// transaction (after a bulk change such as the new year's pruning).
void RebuildStockBalances(Connection& db, std::string_view schema = {});

// A line (stockItemId), a lot (stockLotId) or a balance (itemCode and
// godown, upper case) whose stored figure is not what the history gives; or
// a line whose lots together hold other than the line (lotsDiffer).
struct StockFigureDifference {
    std::string stockItemId;
    std::string stockLotId;
    std::string itemCode, godown;
    bool stored = false;  // a figure is stored (not null)
    double storedLeft = 0;
    bool expected = false;  // the line is a receipt line into a godown
    double expectedLeft = 0;
    // The line's stored date or excise mark is not its receipt's; the lot's
    // stored item is not its line's.
    bool orderDiffers = false;
    // The line's lots add up to lotsTotal, the line holds lineQuantity.
    bool lotsDiffer = false;
    double lotsTotal = 0, lineQuantity = 0;
    // How a bookkeeper finds the line: its item, its document's number and
    // date and the godown by name ("item F1 on document No. 0001 of
    // 01/04/2007 in godown Main Store"); the lot's own number; the godown's
    // name for a balance. Empty where the books no longer hold them.
    std::string where, lotNo, godownName;
};

// What a difference is, in words a bookkeeper reads ("The receipt line of
// item F1 on document No. 0001 of 01/04/2007: its lots total 99.995, the
// line holds 100.000."), the line's id only where nothing names it better,
// quantities at the three decimals the check compares them at.
std::string StockFigureDifferenceText(const StockFigureDifference& d);

// Every line whose stored figure differs (at three decimals, or in being a
// receipt line into a godown at all) from what its document and draws give,
// or whose stored date and excise mark are not its receipt's, in id order;
// then every lot whose figure differs from its quantity less its draws, or
// whose item is not its line's, in id order; then every balance that
// differs from the sum of what its item's lines in its godown hold; then
// every line held in lots whose lots do not add up to its quantity (at
// three decimals), in id order: a break or an edit that moved a lot by
// other than what it gave another. Empty when all agree. Reads only; on
// the server, outside a caller's transaction, all of it reads one moment of
// the books, so a save another desk commits meanwhile is no difference.
// `status`, when given, hears each of the four steps' texts as it starts.
std::vector<StockFigureDifference> CheckStockFigures(Connection& db,
                                                     const std::function<void(const std::string&)>& status = {});

// Brings a company database made before the stored figures up to date: adds
// StockItem's figure columns, StockBalance, the index of open lines and the
// indexes of the stock documents' kind and godown tests where they are
// missing, then sets every line's figure from its history in one statement
// and every balance from the lines. Runs inside
// the caller's transaction when one is open (the upgrade's), otherwise in
// its own. `status`, when given, hears the steps' texts. Safe to run again.
void BringStockFiguresUpToDate(Connection& db, const std::function<void(const std::string&)>& status = {});

}  // namespace veltrano
