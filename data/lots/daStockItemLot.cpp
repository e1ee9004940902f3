#include "data/lots/daStockItemLot.h"

namespace veltrano {

std::span<const daColumn<daStockItemLot>> daStockItemLot::Columns() {
    using C = daColumn<daStockItemLot>;
    static const C columns[] = {
        {"StockLotId", ColumnType::Text, &daStockItemLot::StockLotId, InsertRule::Value, UpdateRule::Key},
        {"StockItemId", ColumnType::Text, &daStockItemLot::StockItemId},
        {"LotNo", ColumnType::Text, &daStockItemLot::LotNo},
        {"Quantity", ColumnType::Text, &daStockItemLot::Quantity},
    };
    return columns;
}

}  // namespace veltrano
