#include "data/items/daAttribute.h"

namespace veltrano {

std::span<const daColumn<daAttribute>> daAttribute::Columns() {
    using C = daColumn<daAttribute>;
    static const C columns[] = {
        {"AttributeNo", ColumnType::Long, &daAttribute::AttributeNo, InsertRule::Value, UpdateRule::Key},
        {"AttributeValue", ColumnType::Text, &daAttribute::AttributeValue},
        {"AttributeType", ColumnType::Text, &daAttribute::AttributeType},
    };
    return columns;
}

}  // namespace veltrano
