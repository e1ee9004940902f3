/*
 * Maps an attribute value to its table row and hands reading the next number and all writing to
 * the shared data layer. Initial must supply the holder first, since every other operation except
 * Columns works through it.
 */
#include "data/items/daAttribute.h"

#include <utility>

#include "common/Error.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"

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

void daAttribute::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

std::int32_t daAttribute::GetMaxAttributeNo() {
    // The reader is given the same holder, so it sees the same connection as the writers;
    // WithLocation adds this member's name to a failure.
    return WithLocation("Data Acces:daAttribute . Function: GetMaxAttributeNO.", [&] {
        daReadAll reader;
        reader.Initial(common_);
        return reader.GetMaxNo(kTable, "AttributeNo");
    });
}

bool daAttribute::DeleteRecords() {
    // The veltrano:: prefix is required: unqualified, the name would find this member, not the
    // generic writer.
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daAttributes. Function: DeleteRecodrs.");
}

bool daAttribute::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daAttributes. Function: UpdateRecodrs.");
}

bool daAttribute::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daAttributes. Function: InsertRecodrs.");
}

}  // namespace veltrano
