// A category or sub-category of the chart of accounts (table CategoryMaster,
// key Categorycode + Subcategorycode). A sub-category's row keeps in
// LastAccountNo the last serial given to an account under it (account codes
// are the sub-category code followed by that serial). Filled by
// daReadAll::GetCategories; the writers come with the accounts issue and
// build on Columns().
// Read next: daAccount.h (the accounts under a sub-category).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCategory {
public:
    static constexpr std::string_view kTable = "CategoryMaster";
    // The columns of CategoryMaster in table order, with their insert and update rules.
    static std::span<const daColumn<daCategory>> Columns();

    std::string Categorycode;
    std::string CategoryName;
    std::string Subcategorycode;
    std::string SubCategoryName;
    std::string RelatedCategoryCode;
    std::string RelatedSubCategoryCode;
    std::int32_t crdr = 0;
    bool Consolidated = false;
    std::int32_t LastAccountNo = 0;
    std::int32_t AccountType = 0;  // a Byte: 0..255
    bool OneMany = false;
    std::string CategoryOrder;
    std::string SubCategoryOrder;
    std::string Schedule;
};

}  // namespace veltrano
