// One row of the chart of accounts (CategoryMaster): a category and one of
// its sub-categories, identified by the two codes together. The sub-category
// row keeps the account numbering (LastAccountNo, drawn by the account save
// through data/accounts/AccountCounter.h) and, in AccountType, the kind of
// its accounts (0 bank, 1 loans, 2 normal, 3 sundry, 4 cash, 5 purchase,
// 6 sales, 7 agents). CrDr is the category's group, not a side: 0
// liabilities, -1 assets, 1 profit and loss, 2 trading. Writes through
// daCategory on the caller's holder; stores exactly what the caller set.
// Read next: boCategories.h (the rows read back), boAccount.h (the accounts
// under a sub-category).
#pragma once

#include <cstdint>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boCategory : public boObject {
public:
    std::string Schedule;
    std::string SubCategoryOrder;  // two digits
    std::string CategoryOrder;     // two digits
    bool OneMany = false;
    std::int32_t AccountType = 0;  // stored as a Byte: Add and Edit refuse a value outside 0..255
    std::int32_t LastAccountNo = 0;
    bool Consolidated = false;
    std::int32_t CrDr = 0;
    std::string RelatedSubCategory;
    std::string RelatedCategory;
    std::string SubCategoryName;
    std::string Subcategory;
    std::string Categoryname;
    std::string Category;

    // Removes the row of Category and Subcategory (both codes).
    bool Delete();
    // Rewrites every column but the two codes of the row of Category and
    // Subcategory; an empty Schedule clears the stored one.
    bool Edit();
    // Appends the row: an empty related code is stored as one blank, a blank
    // Schedule as no value.
    bool Add();
};

}  // namespace veltrano
