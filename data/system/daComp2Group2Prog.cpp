/*
 * Describes one rights row per company, group and program as a column table and forwards the row
 * to the shared writers, each call adding a location text for the error chain. The writers work on
 * the holder stored by Initial(), so that call comes first.
 */
#include "data/system/daComp2Group2Prog.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daComp2Group2Prog>> daComp2Group2Prog::Columns() {
    // The column is spelled GroupId while the member is GroupID; the group delete in daMstGroup
    // names this column by the same text.
    static const daColumn<daComp2Group2Prog> columns[] = {
        {"CompanyId", ColumnType::Text, &daComp2Group2Prog::CompanyId, InsertRule::Value, UpdateRule::Key},
        {"GroupId", ColumnType::Text, &daComp2Group2Prog::GroupID, InsertRule::Value, UpdateRule::Key},
        {"ProgId", ColumnType::Text, &daComp2Group2Prog::ProgId, InsertRule::Value, UpdateRule::Key},
        {"Permission", ColumnType::Text, &daComp2Group2Prog::Permission},
        {"Status", ColumnType::Text, &daComp2Group2Prog::Status},
    };
    return columns;
}

void daComp2Group2Prog::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daComp2Group2Prog::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daComp2Group2Prog . Function: InsertRecodrs.");
}

bool daComp2Group2Prog::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daComp2Group2Prog. Function: UpdateRecodrs.");
}

bool daComp2Group2Prog::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daComp2Group2Prog . Function: DeleteRecodrs.");
}

}  // namespace veltrano
