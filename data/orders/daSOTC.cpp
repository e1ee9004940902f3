#include "data/orders/daSOTC.h"

namespace veltrano {

std::span<const daColumn<daSOTC>> daSOTC::Columns() {
    using C = daColumn<daSOTC>;
    static const C columns[] = {
        {"SOTCId", ColumnType::Text, &daSOTC::SOTCId, InsertRule::Value, UpdateRule::Key},
        {"SOId", ColumnType::Text, &daSOTC::SOId},
        {"AttributeType", ColumnType::Text, &daSOTC::AttributeType},
        {"Narration", ColumnType::Text, &daSOTC::Narration},
    };
    return columns;
}

}  // namespace veltrano
