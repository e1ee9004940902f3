#include "data/accounts/daCategory.h"

namespace veltrano {

std::span<const daColumn<daCategory>> daCategory::Columns() {
    using C = daColumn<daCategory>;
    static const C columns[] = {
        {"Categorycode", ColumnType::Text, &daCategory::Categorycode, InsertRule::Value, UpdateRule::Key},
        {"Categoryname", ColumnType::Text, &daCategory::CategoryName},
        {"Subcategorycode", ColumnType::Text, &daCategory::Subcategorycode, InsertRule::Value, UpdateRule::Key},
        {"Subcategoryname", ColumnType::Text, &daCategory::SubCategoryName},
        {"Relatedcategorycode", ColumnType::Text, &daCategory::RelatedCategoryCode},
        {"Relatedsubcategorycode", ColumnType::Text, &daCategory::RelatedSubCategoryCode},
        {"Crdr", ColumnType::Integer, &daCategory::crdr},
        {"Consolidated", ColumnType::Boolean, &daCategory::Consolidated},
        {"Lastaccountno", ColumnType::Integer, &daCategory::LastAccountNo},
        {"Accounttype", ColumnType::Byte, &daCategory::AccountType},
        {"Onemany", ColumnType::Boolean, &daCategory::OneMany},
        {"CategoryOrder", ColumnType::Text, &daCategory::CategoryOrder},
        {"SubCategoryOrder", ColumnType::Text, &daCategory::SubCategoryOrder},
        {"Schedule", ColumnType::Text, &daCategory::Schedule},
    };
    return columns;
}

}  // namespace veltrano
