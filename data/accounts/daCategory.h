// A category or sub-category of the chart of accounts (table CategoryMaster,
// key Categorycode + Subcategorycode). A sub-category's row keeps in
// LastAccountNo the last serial given to an account under it (account codes
// are the sub-category code followed by that serial). Filled by
// daReadAll::GetCategories; written through the generic writers of
// data/core/daWriter.h, addressed by both codes.
//
// Stored forms: an insert stores an empty related category or sub-category
// code as one blank (an update as it stands); insert and update store a
// Schedule of blanks only as Null, any other Schedule untrimmed. An update
// never changes the two codes.
// Read next: daAccount.h (the accounts under a sub-category).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a refused value, a code pair already held, or for
    // update and delete no row of this category and sub-category) raises the
    // 5555 chain with the member's location text and writes nothing.
    // DeleteRecords removes the one sub-category row of both codes.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    daCategory Stored() const;

    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
