// The active users (MstUser rows with Status "A"), keyed by sUserID without
// regard to letter case, as boMstUser objects carrying the stored password
// hash. Unlike the other collections, every ReadAll starts from an empty
// list: what an earlier read or Add left is dropped. The membership
// collection resolves each row's user through it.
// Read next: boMstUser.h, business/core/boCollection.h (the shared shape).
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/security/boMstUser.h"

namespace veltrano {

class boMstUsers : public boCollection<boMstUser> {
public:
    boMstUsers();

    // Replaces the list with the active users (a non-blank sUserID: that
    // user, when active). The new items get no holder. True when a user was
    // read; on a failure the users read before it stay.
    bool ReadAll(std::string_view sUserID);
};

}  // namespace veltrano
