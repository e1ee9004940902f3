#include "data/system/daMstUser.h"

namespace veltrano {

std::span<const daColumn<daMstUser>> daMstUser::Columns() {
    using C = daColumn<daMstUser>;
    static const C columns[] = {
        {"sUserID", ColumnType::Text, &daMstUser::sUserID, InsertRule::Value, UpdateRule::Key},
        {"sUserName", ColumnType::Text, &daMstUser::sUserName},
        {"sPassword", ColumnType::Text, &daMstUser::sPassword},
        {"Level", ColumnType::Single, &daMstUser::Level},
        {"Status", ColumnType::Text, &daMstUser::Status},
        {"sDesignation", ColumnType::Text, &daMstUser::sDesignation},
    };
    return columns;
}

}  // namespace veltrano
