#include "data/stock/DrawOrder.h"

#include "common/Date.h"
#include "data/core/daRecord.h"

namespace veltrano {

DrawOrderStatement OpenLinesInDrawOrder(std::string_view itemCode, std::string_view godown, const Date& despatchDay,
                                        long long limit, std::string_view schema) {
    const bool anyGodown = godown.empty();
    // A stored figure is set only on receipt lines into a godown, so "any
    // godown" needs no test of its own. "QtyLeft" <> 0 lets the engine use
    // the index of open lines, which holds nothing else.
    DrawOrderStatement s;
    s.sql = "SELECT si.\"StockItemId\", si.\"Quantity\", si.\"Quantity\" - si.\"QtyLeft\", si.\"LeftExcise\","
            " si.\"QtyLeft\" FROM " + std::string(schema) + "\"StockItem\" si WHERE si.\"ItemCode\" = ?"
            " AND si.\"QtyLeft\" <> 0 AND si.\"QtyLeft\" > 0" +
            std::string(anyGodown ? "" : " AND si.\"LeftGodown\" = ?") +
            " AND si.\"LeftDate\" <= ? ORDER BY si.\"LeftExcise\", si.\"LeftDate\", si.\"StockItemId\"" +
            std::string(anyGodown ? ", si.\"LeftGodown\"" : "") + (limit > 0 ? " LIMIT ?" : "");
    s.params.emplace_back(std::string(itemCode));
    if (!anyGodown) s.params.emplace_back(std::string(godown));
    const Date endOfDay =
        Date::FromParts(despatchDay.Year(), despatchDay.Month(), despatchDay.Day(), 23, 59, 59).value_or(despatchDay);
    s.params.emplace_back(DateValue(endOfDay));
    if (limit > 0) s.params.emplace_back(limit);
    return s;
}

}  // namespace veltrano
