#include "data/system/daMstGroup.h"

#include "common/Error.h"
#include "data/core/daReadAll.h"

namespace veltrano {

std::span<const daColumn<daMstGroup>> daMstGroup::Columns() {
    static const daColumn<daMstGroup> columns[] = {
        {"GroupID", ColumnType::Text, &daMstGroup::GroupID, InsertRule::Value, UpdateRule::Key},
        {"GroupName", ColumnType::Text, &daMstGroup::GroupName},
        {"Status", ColumnType::Text, &daMstGroup::Status},
    };
    return columns;
}

void daMstGroup::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

std::string daMstGroup::GetMaxGroupId(std::string_view Prefix) {
    return WithLocation("Data Acces:daMstGroup. Function: GetMaxGroupId .", [&] {
        daReadAll reader;
        reader.Initial(common_);
        return reader.GetMaxGroupId(Prefix);
    });
}

}  // namespace veltrano
