// The active user groups (MstGroup rows with Status "A"), keyed by GroupId,
// in the order the database returns them. The security manager lists and
// renames groups through it; the membership and rights collections resolve
// each row's group through it, so a row of an inactive group resolves to
// nothing.
// Read next: boMstGroup.h, business/core/boCollection.h (the shared shape).
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/security/boMstGroup.h"

namespace veltrano {

class boMstGroups : public boCollection<boMstGroup> {
public:
    boMstGroups();
    // Adds every active group (a non-blank varGroup: that group, when
    // active). True when a group was read.
    bool ReadAll(std::string_view varGroup);
};

}  // namespace veltrano
