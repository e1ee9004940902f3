/*
 * Describes an excise tariff's columns and passes its writes and next-number lookup to the shared
 * data layer. The holder set by Initial is the only state besides the row's own fields, and it has
 * to be set before those calls.
 */
#include "data/items/daExcise.h"

#include <utility>

#include "common/Error.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daExcise>> daExcise::Columns() {
    using C = daColumn<daExcise>;
    // SHEduCessPercent is declared Single although its member is a double like the other
    // percentages, so keep the column type when editing the list. ExciseId is inserted as given,
    // which means the caller must assign the number beforehand.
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

void daExcise::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

std::int32_t daExcise::GetMaxExciseId() {
    return WithLocation("Data Acces:daExcise . Function: GetMaxExciseId.", [&] {
        daReadAll reader;
        reader.Initial(common_);
        // Takes the column name as spelled in the table, ExciseId, not the member's ExciseID.
        return reader.GetMaxNo(kTable, "ExciseId");
    });
}

bool daExcise::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daExcise. Function: DeleteRecords.");
}

bool daExcise::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daExcise. Function: UpdateRecords.");
}

bool daExcise::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daExcise. Function: InsertRecords.");
}

}  // namespace veltrano
