// Rows of the chart of accounts, each a boCategory keyed by its category
// code and its sub-category code (KeyOf: category A with sub-category BC and
// category AB with sub-category C are both held), in the order the database
// returns them. The account save reads
// its sub-category row through it; the account collection links each
// account to its row.
// Read next: boCategory.h, business/core/boCollection.h (the shared shape).
#pragma once

#include <string>
#include <string_view>

#include "business/accounts/boCategory.h"
#include "business/core/boCollection.h"

namespace veltrano {

class boCategories : public boCollection<boCategory> {
public:
    boCategories();
    // The key a row is held under.
    static std::string KeyOf(std::string_view category, std::string_view subCategory);
    // Adds the rows of the two codes (a blank code sets no condition: both
    // blank read every row); true when a row was read. A row whose key is
    // already held is shown by Add and the read goes on. Items are not given
    // the holder.
    bool ReadAll(std::string_view CategoryCode, std::string_view SubCatCode = {});
};

}  // namespace veltrano
