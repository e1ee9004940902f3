/*
 * Ties program rows to their table and sends them to the shared writers, using the holder that
 * Initial() stores and that has to be there before a write.
 */
#include "data/system/daMstProg.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daMstProg>> daMstProg::Columns() {
    // ProgId carries the key rule, so an update can change the name and status but not the id: a
    // different ProgId addresses a different row.
    static const daColumn<daMstProg> columns[] = {
        {"ProgId", ColumnType::Text, &daMstProg::ProgId, InsertRule::Value, UpdateRule::Key},
        {"ProgramName", ColumnType::Text, &daMstProg::ProgramName},
        {"Status", ColumnType::Text, &daMstProg::Status},
    };
    return columns;
}

void daMstProg::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daMstProg::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daMStProg. Function: InsertRecords.");
}

bool daMstProg::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daMStProg. Function: UpdateRecords.");
}

bool daMstProg::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daMStProg. Function: DeleteRecodrs.");
}

}  // namespace veltrano
