#include "data/lots/daStockOut2In.h"

namespace veltrano {

std::span<const daColumn<daStockOut2In>> daStockOut2In::Columns() {
    using C = daColumn<daStockOut2In>;
    static const C columns[] = {
        {"StockItemOutId", ColumnType::Text, &daStockOut2In::StockItemOutId, InsertRule::Value, UpdateRule::Key},
        {"StockItemInId", ColumnType::Text, &daStockOut2In::StockItemInId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockOut2In::Quantity},
    };
    return columns;
}

}  // namespace veltrano
