#include "data/items/daExcise.h"

namespace veltrano {

std::span<const daColumn<daExcise>> daExcise::Columns() {
    using C = daColumn<daExcise>;
    static const C columns[] = {
        {"ExciseId", ColumnType::Long, &daExcise::ExciseID, InsertRule::Value, UpdateRule::Key},
        {"ExTariffHeading", ColumnType::Text, &daExcise::ExTariffHeading},
        {"ExTariffDesc", ColumnType::Text, &daExcise::ExTariffDesc},
        {"ExDutyPercent", ColumnType::Double, &daExcise::ExDutyPercent},
        {"ExDutyEduCess", ColumnType::Double, &daExcise::ExDutyEduCess},
        {"SHEduCessPercent", ColumnType::Single, &daExcise::SHEduCessPercent},
    };
    return columns;
}

}  // namespace veltrano
