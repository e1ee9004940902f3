/*
 * Maps a group's rights on a company-year to its table row and hands inserts, updates and deletes
 * to the shared writers. Columns() tells those writers which member feeds which column; Initial()
 * must supply the holder before a writer is called.
 */
#include "data/system/daComp2FY2Group.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daComp2FY2Group>> daComp2FY2Group::Columns() {
    // Static, because the returned span points into this array and has to outlive the call.
    static const daColumn<daComp2FY2Group> columns[] = {
        {"Comp2FYId", ColumnType::Text, &daComp2FY2Group::comp2fyId, InsertRule::Value, UpdateRule::Key},
        {"GroupID", ColumnType::Text, &daComp2FY2Group::GroupID, InsertRule::Value, UpdateRule::Key},
        {"Permission", ColumnType::Text, &daComp2FY2Group::Permission},
        {"Status", ColumnType::Text, &daComp2FY2Group::Status},
    };
    return columns;
}

void daComp2FY2Group::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daComp2FY2Group::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daComp2FY2Group. Function: InsertRecords.");
}

bool daComp2FY2Group::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daComp2FY2Group. Function: UpdateRecords.");
}

bool daComp2FY2Group::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daComp2FY2Group. Function: DeleteRecodrs.");
}

}  // namespace veltrano
