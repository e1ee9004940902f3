// The reorder pick list without widgets: one row per item (of one class, or
// of all), its reorder level, minimum order, the quantity still open on
// stock-type purchase orders and the stock in hand, with the proposal
// whether to order and how much. The item's stock and its orders are summed
// apart, so neither multiplies the other, and an item whose orders are all
// of other types still shows. OK appends the ticked items to an order.
// Read next: OrderFigures.h (ProposeReorder), OrderRules.h (OrderLineSink).
#pragma once

#include <string>
#include <vector>

namespace veltrano {

class Connection;
class OrderLineSink;

struct ReorderRow {
    std::string itemCode, itemName;
    double reorderLevel = 0, minOrderQty = 0, ordered = 0, balance = 0;
    bool pick = false;
    double orderNow = 0;
};

// classNo 0: every item.
std::vector<ReorderRow> FillReorderList(Connection& db, long classNo);

// "Show Selected": only the ticked rows stay.
void KeepSelected(std::vector<ReorderRow>& rows);

// Appends each ticked row below the order's lines, in list order.
void AppendPicked(const std::vector<ReorderRow>& rows, OrderLineSink& order);

}  // namespace veltrano
