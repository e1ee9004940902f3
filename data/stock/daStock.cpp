#include "data/stock/daStock.h"

namespace veltrano {

std::span<const daColumn<daStock>> daStock::Columns() {
    using C = daColumn<daStock>;
    static const C columns[] = {
        {"StockID", ColumnType::Text, &daStock::StockID, InsertRule::Value, UpdateRule::Key},
        {"DocNo", ColumnType::Text, &daStock::DocNo},
        {"DocDate", ColumnType::Text, &daStock::DocDate},
        {"DocType", ColumnType::Text, &daStock::DocType},
        {"Consignor", ColumnType::Text, &daStock::Consignor},
        {"Consignee", ColumnType::Text, &daStock::Consignee},
    };
    return columns;
}

}  // namespace veltrano
