/*
 * Maps a category object to its table row through one column table and hands inserts, updates and
 * deletes to the generic writers. Insert and update go through a normalised copy made by Stored(),
 * while delete passes the object itself. The three writers use the holder kept by Initial, so
 * Initial has to run before them.
 */
#include "data/accounts/daCategory.h"

#include "common/Error.h"
#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daCategory>> daCategory::Columns() {
    using C = daColumn<daCategory>;
    // Both codes are keys: an update finds its row by them and never rewrites them. The array is
    // static because the returned span only points into it.
    static const C columns[] = {
        {"Categorycode", ColumnType::Text, &daCategory::Categorycode, InsertRule::Value, UpdateRule::Key},
        {"Categoryname", ColumnType::Text, &daCategory::CategoryName},
        {"Subcategorycode", ColumnType::Text, &daCategory::Subcategorycode, InsertRule::Value, UpdateRule::Key},
        {"Subcategoryname", ColumnType::Text, &daCategory::SubCategoryName},
        {"Relatedcategorycode", ColumnType::Text, &daCategory::RelatedCategoryCode, InsertRule::SpaceWhenEmpty},
        {"Relatedsubcategorycode", ColumnType::Text, &daCategory::RelatedSubCategoryCode,
         InsertRule::SpaceWhenEmpty},
        {"Crdr", ColumnType::Integer, &daCategory::crdr},
        {"Consolidated", ColumnType::Boolean, &daCategory::Consolidated},
        {"Lastaccountno", ColumnType::Integer, &daCategory::LastAccountNo},
        {"Accounttype", ColumnType::Byte, &daCategory::AccountType},
        {"Onemany", ColumnType::Boolean, &daCategory::OneMany},
        {"CategoryOrder", ColumnType::Text, &daCategory::CategoryOrder},
        {"SubCategoryOrder", ColumnType::Text, &daCategory::SubCategoryOrder},
        // Blanks only are cleared by Stored() first, so they reach Null too.
        {"Schedule", ColumnType::Text, &daCategory::Schedule, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
    };
    return columns;
}

void daCategory::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

// Works on a copy, so the caller's object keeps its Schedule as typed. For example "   " becomes
// "" here and is then stored as Null by the column's rules, while " A " passes through with its
// blanks.
daCategory daCategory::Stored() const {
    daCategory row = *this;
    if (IsBlank(row.Schedule)) row.Schedule.clear();
    return row;
}

bool daCategory::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), Stored(), "Data Acces:daCategory. Function: InsertRecodrs.");
}

bool daCategory::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), Stored(), "Data Acces:daCategory. Function: UpdateRecodrs.");
}

// No Stored() is needed here: the row is found by the two codes, and Schedule plays no part.
bool daCategory::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daCategory. Function: DeleteRecodrs.");
}

}  // namespace veltrano
