/*
 * Writes one chart of accounts row through WriteRecord, which is given the kind of write and a
 * function that fills the table record. Add and Edit share the full copy, while Delete fills in
 * only the two codes.
 */
#include "business/accounts/boCategory.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "data/accounts/daCategory.h"

namespace veltrano {

namespace {

// The row's fourteen columns from the object; AccountType must fit its Byte
// column before anything is written.
void CopyInto(const boCategory& row, daCategory& table) {
    // The object holds a wider integer than the column: 0 and 255 pass, -1 and 256 raise the
    // overflow error. Testing first leaves the table record untouched on failure.
    if (row.AccountType < 0 || row.AccountType > 255) {
        throw Error(kErrOverflow, kBusinessSource, kOverflowDescription);
    }
    table.Categorycode = row.Category;
    table.CategoryName = row.Categoryname;
    table.Subcategorycode = row.Subcategory;
    table.SubCategoryName = row.SubCategoryName;
    table.RelatedCategoryCode = row.RelatedCategory;
    table.RelatedSubCategoryCode = row.RelatedSubCategory;
    table.crdr = row.CrDr;
    table.Consolidated = row.Consolidated;
    table.LastAccountNo = row.LastAccountNo;
    table.AccountType = row.AccountType;
    table.OneMany = row.OneMany;
    table.CategoryOrder = row.CategoryOrder;
    table.SubCategoryOrder = row.SubCategoryOrder;
    table.Schedule = row.Schedule;
}

}  // namespace

// Both codes are needed, since a category code alone is shared by all its sub-categories.
bool boCategory::Delete() {
    return WriteRecord<daCategory>(RecordWrite::Delete, "Business Object: boCategory. Method: Delete",
                                   [&](daCategory& table) {
                                       table.Categorycode = Category;
                                       table.Subcategorycode = Subcategory;
                                   });
}

// The object keeps no copy of the codes it was loaded with, so changing Category or Subcategory
// before an Edit does not tell the write which row was meant.
bool boCategory::Edit() {
    return WriteRecord<daCategory>(RecordWrite::Update, "Business Object: boCategory. Method: Edit",
                                   [&](daCategory& table) { CopyInto(*this, table); });
}

// Stores LastAccountNo as the object holds it, which is 0 or any other starting value the caller
// has set.
bool boCategory::Add() {
    return WriteRecord<daCategory>(RecordWrite::Insert, "Business Object: boCategory. Method: Add",
                                   [&](daCategory& table) { CopyInto(*this, table); });
}

}  // namespace veltrano
