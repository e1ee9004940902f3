#include "data/system/daComp2FY.h"

namespace veltrano {

std::span<const daColumn<daComp2FY>> daComp2FY::Columns() {
    static const daColumn<daComp2FY> columns[] = {
        {"Comp2FYId", ColumnType::Text, &daComp2FY::comp2fyId, InsertRule::Value, UpdateRule::Key},
        {"CompanyId", ColumnType::Text, &daComp2FY::CompanyId},
        {"FYId", ColumnType::Variant, &daComp2FY::FyId},
        {"ConnectionString", ColumnType::Text, &daComp2FY::ConnectionString},
        {"Status", ColumnType::Text, &daComp2FY::Status},
        {"DBType", ColumnType::Text, &daComp2FY::DBType},
    };
    return columns;
}

}  // namespace veltrano
