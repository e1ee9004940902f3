// The active memberships (Group2User rows with Status "A"), each with its
// group and user resolved into business objects through boMstGroups and
// boMstUsers on the same holder, keyed by the group id followed directly by
// the user id ("G200701" and "ADMIN" give "G200701ADMIN"). A membership
// whose group or user is inactive or missing is still listed; that side
// reads as an empty object and adds nothing to the key.
// Read next: boGroup2User.h, business/core/boCollection.h (the shared shape).
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/security/boGroup2User.h"

namespace veltrano {

class boGroup2Users : public boCollection<boGroup2User> {
public:
    boGroup2Users();
    // Adds the active memberships of that group and that user (a blank
    // argument sets no condition). True when a row was read, even when a
    // row's key was already held and the row was left out (shown by Add).
    bool ReadAll(std::string_view varGroup, std::string_view varsUserId);
};

}  // namespace veltrano
