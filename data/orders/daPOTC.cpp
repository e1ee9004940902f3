#include "data/orders/daPOTC.h"

namespace veltrano {

std::span<const daColumn<daPOTC>> daPOTC::Columns() {
    using C = daColumn<daPOTC>;
    static const C columns[] = {
        {"POTCId", ColumnType::Text, &daPOTC::POTCId, InsertRule::Value, UpdateRule::Key},
        {"POId", ColumnType::Text, &daPOTC::POId},
        {"AttributeType", ColumnType::Text, &daPOTC::AttributeType},
        {"Narration", ColumnType::Text, &daPOTC::Narration},
    };
    return columns;
}

}  // namespace veltrano
