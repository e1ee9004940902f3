#include "data/stock/daStockInward.h"

namespace veltrano {

std::span<const daColumn<daStockInward>> daStockInward::Columns() {
    using C = daColumn<daStockInward>;
    static const C columns[] = {
        {"StockID", ColumnType::Text, &daStockInward::StockID, InsertRule::Value, UpdateRule::Key},
        {"ChallanNo", ColumnType::Text, &daStockInward::ChallanNo},
        {"ChallanDate", ColumnType::Text, &daStockInward::ChallanDate},
        {"Transporter", ColumnType::Text, &daStockInward::Transporter},
        {"LRNo", ColumnType::Text, &daStockInward::LRno},
        {"LRDate", ColumnType::Text, &daStockInward::LRDate},
        {"Freight", ColumnType::Double, &daStockInward::Freight},
        {"OutwardStockID", ColumnType::Text, &daStockInward::OutwardStockID},
    };
    return columns;
}

}  // namespace veltrano
