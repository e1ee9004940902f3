/*
 * Turns chart of accounts rows into boCategory objects held under a key of both codes. ReadAll
 * hands the shared reading routine three parts: the query, the conversion of a row and the key of
 * the result. Nothing here empties the collection, so successive reads add to what is held.
 */
#include "business/accounts/boCategories.h"

#include <memory>

#include "data/accounts/daCategory.h"
#include "data/core/daRecord.h"

namespace veltrano {

namespace {

// Matched to the members by position, as in the account collection.
const boCollectionTexts kTexts{"Business Object: boCategories. Function: Add",
                               "Business Object: boCategories. Property: Get Item",
                               "Business Object: boCategories. Property: GetCount",
                               "Business Object: boCategories. Sub: Remove",
                               "Business Object: boCategories. Property: GetEnum",
                               "Business Object: boCategories. Sub: Initial",
                               "Business Object: boCategories. Method: ReadAll"};

}  // namespace

boCategories::boCategories() : boCollection<boCategory>(kTexts) {}

// Static, so a caller can build the key for Item without a collection at hand, as boAccounts does.
// The category comes first; swapped arguments give a different key.
std::string boCategories::KeyOf(std::string_view category, std::string_view subCategory) {
    return CompositeKey({category, subCategory});
}

bool boCategories::ReadAll(std::string_view CategoryCode, std::string_view SubCatCode) {
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetCategories(CategoryCode, SubCatCode); },
        [](const daCategory& row) {
            auto c = std::make_shared<boCategory>();
            c->Category = row.Categorycode;
            c->Categoryname = row.CategoryName;
            c->Subcategory = row.Subcategorycode;
            c->SubCategoryName = row.SubCategoryName;
            c->RelatedCategory = row.RelatedCategoryCode;
            c->RelatedSubCategory = row.RelatedSubCategoryCode;
            c->CrDr = row.crdr;
            c->Consolidated = row.Consolidated;
            c->LastAccountNo = row.LastAccountNo;
            // boAccount::Add reads this through its Subcategory link to decide on a customer
            // record, so an account whose link lacks it gets none.
            c->AccountType = row.AccountType;
            c->OneMany = row.OneMany;
            c->CategoryOrder = row.CategoryOrder;
            c->SubCategoryOrder = row.SubCategoryOrder;
            c->Schedule = row.Schedule;
            return c;
        },
        [](const boCategory& c) { return KeyOf(c.Category, c.Subcategory); });
}

}  // namespace veltrano
