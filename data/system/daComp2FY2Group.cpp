#include "data/system/daComp2FY2Group.h"

namespace veltrano {

std::span<const daColumn<daComp2FY2Group>> daComp2FY2Group::Columns() {
    static const daColumn<daComp2FY2Group> columns[] = {
        {"Comp2FYId", ColumnType::Text, &daComp2FY2Group::comp2fyId, InsertRule::Value, UpdateRule::Key},
        {"GroupID", ColumnType::Text, &daComp2FY2Group::GroupID, InsertRule::Value, UpdateRule::Key},
        {"Permission", ColumnType::Text, &daComp2FY2Group::Permission},
        {"Status", ColumnType::Text, &daComp2FY2Group::Status},
    };
    return columns;
}

}  // namespace veltrano
