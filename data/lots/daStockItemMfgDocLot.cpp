#include "data/lots/daStockItemMfgDocLot.h"

namespace veltrano {

std::span<const daColumn<daStockItemMfgDocLot>> daStockItemMfgDocLot::Columns() {
    using C = daColumn<daStockItemMfgDocLot>;
    static const C columns[] = {
        {"StockMfgDocId", ColumnType::Text, &daStockItemMfgDocLot::StockMfgDocId, InsertRule::Value, UpdateRule::Key},
        {"StockLotId", ColumnType::Text, &daStockItemMfgDocLot::StockLotId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockItemMfgDocLot::Quantity},
    };
    return columns;
}

}  // namespace veltrano
