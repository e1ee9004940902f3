// The refusals an order's save or delete gives, in the same words whoever
// saves it (the order screens and the order business objects with the order
// files' imports): an order no longer stored, and goods received or
// despatched against its lines. The checks behind them read the order kind's
// own tables, named here once.
// Read next: daPO.h, daSO.h (the rows), OrderNumbering.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrano {

class Connection;

// An order of this kind ("Purchase Order", "Sales Order") that is no longer
// stored: "<title> doesn't exist".
std::string OrderGoneText(std::string_view title);
// Goods received or despatched (`movedVerb`) against a line of the order
// refuse its delete: "Goods have been <verb> against this order.", under
// kErrOrderHasGoods.
inline constexpr long kErrOrderHasGoods = 3210;
std::string GoodsMovedText(std::string_view movedVerb);

// Where an order kind's rows and stock links live, for the checks both its
// screen and its business object make.
struct OrderTables {
    const char* title;         // "Purchase Order"
    const char* table;         // "PO"
    const char* idColumn;      // "POId"
    const char* itemTable;     // "POItem"
    const char* itemIdColumn;  // "POItemId"
    const char* linkTable;     // "StockItemPOItem"
    const char* movedVerb;     // "received"
};
inline constexpr OrderTables kPurchaseOrderTables = {"Purchase Order", "PO", "POId", "POItem",
                                                     "POItemId", "StockItemPOItem", "received"};
inline constexpr OrderTables kSalesOrderTables = {"Sales Order", "SO", "SOId", "SOItem",
                                                  "SOItemId", "StockItemSOItem", "despatched"};

// The stock links (receipt or despatch lines) stored against the order's
// lines.
std::int64_t GoodsMovedAgainst(Connection& db, const OrderTables& kind, const std::string& orderId);

}  // namespace veltrano
