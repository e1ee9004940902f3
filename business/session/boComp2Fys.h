// The active rows of the company-year register, keyed by Comp2FYId, each
// with its company and year resolved into business objects through
// boMstComps and boMstFYs on the same holder. A row whose company or year is
// inactive or missing keeps none: reading it gives a fresh empty object.
// Items are not given the holder; call Initial on one before Edit or Delete.
// Read next: boComp2FY.h, boMstFYs.h, boMstComps.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/session/boComp2FY.h"

namespace veltrano {

class boComp2Fys : public boCollection<boComp2FY> {
public:
    boComp2Fys();
    // Adds one item per active row of that id and that company (a blank
    // argument sets no condition), in the database's order. True when a row
    // was read. A failure in a nested company or year read is shown by that
    // collection and leaves the item unresolved there; the read goes on.
    bool ReadAll(std::string_view varComp2fyId, std::string_view varCompanyID = {});
};

}  // namespace veltrano
