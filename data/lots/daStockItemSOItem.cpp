#include "data/lots/daStockItemSOItem.h"

namespace veltrano {

std::span<const daColumn<daStockItemSOItem>> daStockItemSOItem::Columns() {
    using C = daColumn<daStockItemSOItem>;
    static const C columns[] = {
        {"StockItemId", ColumnType::Text, &daStockItemSOItem::StockItemId, InsertRule::Value, UpdateRule::Key},
        {"SOItemId", ColumnType::Text, &daStockItemSOItem::SOItemId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockItemSOItem::Quantity},
    };
    return columns;
}

}  // namespace veltrano
