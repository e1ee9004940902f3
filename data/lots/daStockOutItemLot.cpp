#include "data/lots/daStockOutItemLot.h"

namespace veltrano {

std::span<const daColumn<daStockOutItemLot>> daStockOutItemLot::Columns() {
    using C = daColumn<daStockOutItemLot>;
    static const C columns[] = {
        {"StockItemOutId", ColumnType::Text, &daStockOutItemLot::StockItemOutId, InsertRule::Value, UpdateRule::Key},
        {"StockLotID", ColumnType::Text, &daStockOutItemLot::StockLotId, InsertRule::Value, UpdateRule::Key},
        {"StockItemInId", ColumnType::Text, &daStockOutItemLot::StockItemInId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockOutItemLot::Quantity},
    };
    return columns;
}

}  // namespace veltrano
