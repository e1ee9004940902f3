#include "data/system/daMstFY.h"

namespace veltrano {

std::span<const daColumn<daMstFY>> daMstFY::Columns() {
    static const daColumn<daMstFY> columns[] = {
        {"FYId", ColumnType::Text, &daMstFY::FyId, InsertRule::Value, UpdateRule::Key},
        {"FYName", ColumnType::Text, &daMstFY::FYName},
        {"FYFromDate", ColumnType::Date, &daMstFY::FYFromDate},
        {"FYToDate", ColumnType::Date, &daMstFY::FYToDate},
        {"Status", ColumnType::Text, &daMstFY::Status},
    };
    return columns;
}

}  // namespace veltrano
