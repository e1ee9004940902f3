// The active financial years (MstFY rows with Status "A"), keyed by FYId, in
// the order the database returns them. The company-year collection resolves
// each row's year through it.
// Read next: boMstFY.h, business/core/boCollection.h (the shared shape).
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/session/boMstFY.h"

namespace veltrano {

class boMstFYs : public boCollection<boMstFY> {
public:
    boMstFYs();
    // Adds every active year (a non-blank varFYId: that year, when active).
    // varFYName is accepted and not used: no caller filters by name. True
    // when a year was read.
    bool ReadAll(std::string_view varFYId, std::string_view varFYName = {});
};

}  // namespace veltrano
