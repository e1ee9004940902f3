#include "data/system/daMstComp.h"

namespace veltrano {

std::span<const daColumn<daMstComp>> daMstComp::Columns() {
    static const daColumn<daMstComp> columns[] = {
        {"CompanyId", ColumnType::Text, &daMstComp::CompanyId, InsertRule::Value, UpdateRule::Key},
        {"CompanyName", ColumnType::Text, &daMstComp::CompanyName},
        {"Status", ColumnType::Text, &daMstComp::Status},
    };
    return columns;
}

}  // namespace veltrano
