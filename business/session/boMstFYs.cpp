/*
 * Reads financial years into boMstFY objects: ReadAllFrom runs GetFY, converts each row with the
 * second function and keys the item by the id the third returns.
 */
#include "business/session/boMstFYs.h"

#include <memory>

#include "data/system/daMstFY.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{
    "Business Object: boMstFys. Function: Add",    "Business Object: boMstFys. Property:Item",
    "Business Object: boMstFys. Property:Count",   "Business Object: boMstFys. Sub: Remove",
    "Business Object: boMstFys. Property:NewEnum", "Business Object: boMstFys. Sub: Initial",
    "Business Object: boMstFYs. Method: ReadAll"};

}  // namespace

boMstFYs::boMstFYs() : boCollection<boMstFY>(kTexts) {}

bool boMstFYs::ReadAll(std::string_view varFYId, std::string_view /*varFYName*/) {
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetFY(varFYId, ""); },
        [](const daMstFY& row) {
            // Prefix stays empty, since no column supplies it. Edit and Delete do not use it, but
            // Add on such an item would draw an id from an empty prefix.
            auto year = std::make_shared<boMstFY>();
            year->FYId = row.FyId;
            year->FYName = row.FYName;
            year->FYFromDate = row.FYFromDate;
            year->FYToDate = row.FYToDate;
            year->Status = row.Status;
            return year;
        },
        [](const boMstFY& year) { return year.FYId; });
}

}  // namespace veltrano
