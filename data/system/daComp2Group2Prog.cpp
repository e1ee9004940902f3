#include "data/system/daComp2Group2Prog.h"

namespace veltrano {

std::span<const daColumn<daComp2Group2Prog>> daComp2Group2Prog::Columns() {
    static const daColumn<daComp2Group2Prog> columns[] = {
        {"CompanyId", ColumnType::Text, &daComp2Group2Prog::CompanyId, InsertRule::Value, UpdateRule::Key},
        {"GroupId", ColumnType::Text, &daComp2Group2Prog::GroupID, InsertRule::Value, UpdateRule::Key},
        {"ProgId", ColumnType::Text, &daComp2Group2Prog::ProgId, InsertRule::Value, UpdateRule::Key},
        {"Permission", ColumnType::Text, &daComp2Group2Prog::Permission},
        {"Status", ColumnType::Text, &daComp2Group2Prog::Status},
    };
    return columns;
}

}  // namespace veltrano
