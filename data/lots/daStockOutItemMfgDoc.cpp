#include "data/lots/daStockOutItemMfgDoc.h"

namespace veltrano {

std::span<const daColumn<daStockOutItemMfgDoc>> daStockOutItemMfgDoc::Columns() {
    using C = daColumn<daStockOutItemMfgDoc>;
    static const C columns[] = {
        {"StockItemOutId", ColumnType::Text, &daStockOutItemMfgDoc::StockItemOutId, InsertRule::Value, UpdateRule::Key},
        {"StockMfgDocId", ColumnType::Text, &daStockOutItemMfgDoc::StockMfgDocId, InsertRule::Value, UpdateRule::Key},
        {"StockItemInId", ColumnType::Text, &daStockOutItemMfgDoc::StockItemInId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockOutItemMfgDoc::Quantity},
    };
    return columns;
}

}  // namespace veltrano
