// The value of the stock on hand at cost, as the stock statement and the
// stock valuation at cost give it: each receipt line's quantity less what
// despatches dated up to the day drew from it, at the line's cost rate
// (StockLineRate: its bill values less the taxes booked to a tax account,
// goods a buyer returned at the cost of what their sale drew on), else the
// cost recorded with the line when it was received (RecordReceivedCosts),
// else the item's purchase price per unit; a despatch's part that drew on
// no receipt line goes out at that price.
// Only receipts and despatches dated up to the day count. Read from the
// documents (StockItem, StockOut2In, the value rows), never from the stored
// running figures, so a day in the past is valued as it stood.
// Goods a transfer between the company's own godowns (MTN Outward) sent by
// the day and no inward received by then are still the company's stock, in
// transit: they count at the cost of the receipt lines the transfer drew
// on, the value the inward receives them at.
// Read next: reports/StockStmtQtyValue.rpt (the statement it agrees with).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Date.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace veltrano {

// The lines' values added as they stand and the total rounded to paise
// once, as the statement prints its total. Without a day, every document
// counts.
double StockOnHandValue(Connection& db, const std::optional<Date>& upto);

// One line of a transfer in transit on a day: the transfer, the godowns it
// left and goes to (their names, else their codes), the item, and the
// quantity and value it left with.
struct StockInTransitLine {
    std::string docNo;
    std::optional<Date> docDate;
    std::string fromGodown, toGodown;
    std::string itemCode, itemDesc;
    double quantity = 0;
    double value = 0;
};
// With `classPath`, only the items of that product class and the classes
// below it (the tree paths it begins), as a valuation of one class reads.
std::vector<StockInTransitLine> StockInTransit(Connection& db, const std::optional<Date>& upto,
                                               const std::optional<std::string>& classPath = std::nullopt);

// An item held on the day at no cost: its receipt lines' balance whose cost
// rate (value rows, else the item's purchase price) is nil, so that the
// figures at cost, which add nothing for them, can say so.
struct StockAtNoCost {
    std::string itemCode, itemDesc, unit;
    double quantity = 0;
};
std::vector<StockAtNoCost> StockHeldAtNoCost(Connection& db, const std::optional<Date>& upto,
                                             const std::optional<std::string>& classPath = std::nullopt);

// The same list gathered from receipt lines handed over one at a time, as a
// report that has read the lines with their balance and cost rate anyway
// holds them: a line counts where it holds more than half a thousandth and
// its rate is nil at four places, the items in the order of their codes.
class NoCostHoldings {
public:
    // Whether a line of that balance and cost rate is held at no cost; only
    // those need be added.
    static bool Counts(double left, double costRate);
    void Add(const std::string& itemCode, const std::string& itemDesc, const std::string& unit, double left);
    std::vector<StockAtNoCost> Held() const;

private:
    std::map<std::string, StockAtNoCost> byItem_;  // by the code, its case folded
};

// What a figure at cost says below itself, empty where there is nothing to
// say: the goods in transit it counts ("Goods in transit on ...: MTN/1 of
// 30/03/2027 from Workshop to Showroom, Teak 5.00, 10,000.00.") and what it
// holds at no cost ("Held at no cost: Chair 10.00 Nos, ...").
std::string InTransitNote(Connection& db, const std::optional<Date>& upto,
                          const std::optional<std::string>& classPath = std::nullopt);
std::string NoCostNote(Connection& db, const std::optional<Date>& upto,
                       const std::optional<std::string>& classPath = std::nullopt);
// The note of a list StockHeldAtNoCost or NoCostHoldings gave.
std::string NoCostNote(const std::vector<StockAtNoCost>& held);

// The rates one receipt line stands at, as StockLineRate gives them: at
// cost, before tax, after tax and net (null where the books hold no such
// line). A buyer's return is read with its buyer and item, so that the read
// sums that buyer's despatches of the item instead of working out every
// return of the books (StockReturnRate).
std::array<Value, 4> LineRates(Connection& db, const std::string& lineId);

// Records on the receipt lines that have none (of the document `stockId`,
// else of the whole books) the cost a unit they are received at when no
// bill values them: the item's purchase price per unit as it stands now
// (StockItem.ReceivedCost). A save calls it inside its transaction once its
// lines are written, so that the price changed later never moves them.
void RecordReceivedCosts(Connection& db, const std::optional<std::string>& stockId);

// The statement LineRates reads the rates of a line other than a return's
// with, its one parameter the line's id; for a check of what it reads.
std::string OwnLineRatesStatement(DbKind kind);

}  // namespace veltrano
