/*
 * Builds the texts for refusing an order change and counts the goods movements that call for one.
 */
#include "data/orders/OrderRefusals.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

std::string OrderGoneText(std::string_view title) { return std::string(title) + " doesn't exist"; }

std::string GoodsMovedText(std::string_view movedVerb) {
    return "Goods have been " + std::string(movedVerb) + " against this order.";
}

// Counts link rows, not order lines: an order with two lines, one linked twice and one once, gives
// 3, and 0 means nothing has moved. Table and column names come quoted from `kind`, while the
// order id is bound as a parameter.
std::int64_t GoodsMovedAgainst(Connection& db, const OrderTables& kind, const std::string& orderId) {
    const std::string item = Dialect::QuoteIdentifier(kind.itemIdColumn);
    return db
        .Scalar("SELECT COUNT(*) FROM " + Dialect::QuoteIdentifier(kind.linkTable) + " l JOIN " +
                    Dialect::QuoteIdentifier(kind.itemTable) + " i ON i." + item + " = l." + item + " WHERE i." +
                    Dialect::QuoteIdentifier(kind.idColumn) + " = ?",
                {orderId})
        .AsInt();
}

}  // namespace veltrano
