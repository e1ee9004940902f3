/*
 * Binds a membership record to its table and passes it to the shared writers over the holder kept
 * by Initial(), which has to run first.
 */
#include "data/system/daGroup2User.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daGroup2User>> daGroup2User::Columns() {
    // daMstUser and daMstGroup also change this table directly, naming GroupID, sUserID and Status
    // as text; a column renamed here must be renamed in their cascades too.
    static const daColumn<daGroup2User> columns[] = {
        {"GroupID", ColumnType::Text, &daGroup2User::GroupID, InsertRule::Value, UpdateRule::Key},
        {"sUserID", ColumnType::Text, &daGroup2User::sUserID, InsertRule::Value, UpdateRule::Key},
        {"Status", ColumnType::Text, &daGroup2User::Status},
    };
    return columns;
}

void daGroup2User::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daGroup2User::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daGroup2User. Function: InsertRecords.");
}

bool daGroup2User::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daGroup2User. Function: UpdateRecords.");
}

bool daGroup2User::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daGroup2User. Function: DeleteRecodrs.");
}

}  // namespace veltrano
