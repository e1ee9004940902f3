#include "data/items/daItemClass.h"

namespace veltrano {

std::span<const daColumn<daItemClass>> daItemClass::Columns() {
    using C = daColumn<daItemClass>;
    static const C columns[] = {
        {"ICNo", ColumnType::Long, &daItemClass::ICNo, InsertRule::Value, UpdateRule::Key},
        {"ParentICNo", ColumnType::Long, &daItemClass::ParentICNo},
        {"Description", ColumnType::Text, &daItemClass::Description},
        {"Prefix", ColumnType::Text, &daItemClass::Prefix},
        {"TreeID", ColumnType::Text, &daItemClass::TreeID},
        {"ExciseID", ColumnType::Long, &daItemClass::ExciseID},
        {"LotwiseStkMgmt", ColumnType::Text, &daItemClass::LotwiseStkMgmt},
    };
    return columns;
}

}  // namespace veltrano
