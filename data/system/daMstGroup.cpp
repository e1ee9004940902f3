/*
 * Keeps user groups and clears up after them: inserts and updates write the single group row,
 * while a delete also empties the group's rows from three dependent tables. The delete is built
 * from row-level calls so that its four steps share one transaction, with one location text around
 * them. GetMaxGroupId() goes through a reader on the same holder, which Initial() must have stored
 * before.
 */
#include "data/system/daMstGroup.h"

#include "common/Error.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"
#include "data/system/daComp2FY2Group.h"
#include "data/system/daComp2Group2Prog.h"
#include "data/system/daGroup2User.h"

namespace veltrano {

std::span<const daColumn<daMstGroup>> daMstGroup::Columns() {
    static const daColumn<daMstGroup> columns[] = {
        {"GroupID", ColumnType::Text, &daMstGroup::GroupID, InsertRule::Value, UpdateRule::Key},
        {"GroupName", ColumnType::Text, &daMstGroup::GroupName},
        {"Status", ColumnType::Text, &daMstGroup::Status},
    };
    return columns;
}

void daMstGroup::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daMstGroup::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daMStGroup. Function: InsertRecords.");
}

bool daMstGroup::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daMStGroup. Function: UpdateRecords.");
}

bool daMstGroup::DeleteRecords() {
    return WithLocation("Data Acces:daMStGroup. Function: DeleteRecodrs.", [&] {
        // The group's row first: an unknown id raises before any dependent
        // row is touched.
        InOneTransaction(common_.get(), [&] {
            DeleteRow(common_.get(), *this);
            // These calls dereference the holder, relying on the pointer-taking calls before them
            // to raise when Initial() was never given one.
            DeleteRows(*common_, daGroup2User::kTable, {{"GroupID", GroupID}});
            DeleteRows(*common_, daComp2FY2Group::kTable, {{"GroupID", GroupID}});
            // This table spells the column GroupId, unlike the two above; the text has to match
            // its column table.
            DeleteRows(*common_, daComp2Group2Prog::kTable, {{"GroupId", GroupID}});
        });
        return true;
    });
}

std::string daMstGroup::GetMaxGroupId(std::string_view Prefix) {
    return WithLocation("Data Acces:daMstGroup. Function: GetMaxGroupId .", [&] {
        daReadAll reader;
        reader.Initial(common_);
        return reader.GetMaxGroupId(Prefix);
    });
}

}  // namespace veltrano
