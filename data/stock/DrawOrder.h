// The order first in first out draws an item's stock: the receipt lines that
// still hold some of it, ordinary stock before excise stock, each the oldest
// first, and only lines that had come in by the end of the despatch's day
// (a receipt dated after the despatch holds nothing it could have sent).
// The despatch screen draws through it, and so does the next year's re-draw
// of a despatch typed late, so the two never pick different lines. It reads
// through the index of open lines (StockFigures.h), which keeps them in this
// order.
// Read next: data/stock/StockFigures.h.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/Value.h"

namespace veltrano {

class Date;

struct DrawOrderStatement {
    std::string sql;
    Params params;
};

// The open lines of `itemCode` in `godown` (empty: every godown) that a
// despatch dated `despatchDay` draws, in the order it draws them, as
// StockItemId, Quantity, the quantity drawn, LeftExcise and QtyLeft. `limit`
// above zero reads no more lines than that; `schema` names where the tables
// lie ("" the connection's own).
DrawOrderStatement OpenLinesInDrawOrder(std::string_view itemCode, std::string_view godown, const Date& despatchDay,
                                        long long limit = 0, std::string_view schema = {});

}  // namespace veltrano
