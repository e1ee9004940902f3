#include "data/system/daGroup2User.h"

namespace veltrano {

std::span<const daColumn<daGroup2User>> daGroup2User::Columns() {
    static const daColumn<daGroup2User> columns[] = {
        {"GroupID", ColumnType::Text, &daGroup2User::GroupID, InsertRule::Value, UpdateRule::Key},
        {"sUserID", ColumnType::Text, &daGroup2User::sUserID, InsertRule::Value, UpdateRule::Key},
        {"Status", ColumnType::Text, &daGroup2User::Status},
    };
    return columns;
}

}  // namespace veltrano
