/*
 * Builds the reorder list from three reads and hands its ticked rows to an order. FillReorderList
 * first sums stock and open orders into two maps, then walks the item master once and looks each
 * item up in both. ProposeReorder sets the tick and quantity that KeepSelected and AppendPicked
 * later go by.
 */
#include "app/orders/ReorderList.h"

#include <algorithm>
#include <unordered_map>

#include "app/orders/OrderFigures.h"
#include "app/orders/OrderRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// Item code to a summed difference, one grouped read.
std::unordered_map<std::string, double> SumsByItem(Connection& db, const std::string& sql) {
    std::unordered_map<std::string, double> sums;
    // Null sums count as 0. An item with 100 in the second column and 35 in the third is kept as
    // 65.
    for (Recordset rs = db.Query(sql); !rs.Eof(); rs.MoveNext())
        sums[rs.Field(0).TextOr("")] = rs.Field(1).DoubleOr(0) - rs.Field(2).DoubleOr(0);
    return sums;
}

}  // namespace

std::vector<ReorderRow> FillReorderList(Connection& db, long classNo) {
    const auto stock = SumsByItem(db,
                                  "SELECT \"ItemCode\", SUM(\"QtyRcd\"), SUM(COALESCE(\"QtySold\", 0))"
                                  " FROM \"OverallStock\" GROUP BY \"ItemCode\"");
    const auto ordered = SumsByItem(db,
                                    "SELECT \"ItemCode\", SUM(\"OrderQty\"), SUM(\"RcdQty\")"
                                    " FROM \"POStatus\" WHERE \"OrderType\" = 0 GROUP BY \"ItemCode\"");
    std::string sql = "SELECT \"ItemCode\", \"ItemDesc\", \"ReorderLevel\", \"MinOrdQty\" FROM \"ItemMaster\"";
    Params params;
    // The class goes in as a bound parameter, and class 0 adds no condition.
    if (classNo != 0) {
        sql += " WHERE \"ICNo\" = ?";
        params.push_back(static_cast<std::int64_t>(classNo));
    }
    std::vector<ReorderRow> rows;
    for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext()) {
        ReorderRow row;
        row.itemCode = rs.Field(0).TextOr("");
        row.itemName = rs.Field(1).TextOr("");
        row.reorderLevel = rs.Field(2).DoubleOr(0);
        row.minOrderQty = rs.Field(3).DoubleOr(0);
        // An item without stock records is missing from the map and keeps the row's default of 0.
        if (auto it = stock.find(row.itemCode); it != stock.end()) row.balance = it->second;
        if (auto it = ordered.find(row.itemCode); it != ordered.end()) row.ordered = it->second;
        const ReorderProposal p = ProposeReorder(row.reorderLevel, row.minOrderQty, row.balance);
        row.pick = p.pick;
        row.orderNow = p.orderNow;
        rows.push_back(std::move(row));
    }
    return rows;
}

void KeepSelected(std::vector<ReorderRow>& rows) {
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const ReorderRow& r) { return !r.pick; }), rows.end());
}

void AppendPicked(const std::vector<ReorderRow>& rows, OrderLineSink& order) {
    for (const ReorderRow& r : rows) {
        if (!r.pick) continue;
        // EntryRow is asked again for each item, because GrowItems after the previous one has made
        // a new row to fill.
        order.DisplayItem(1, order.EntryRow(), r.itemCode, r.orderNow);
        order.GrowItems();
    }
}

}  // namespace veltrano
