// The membership of one user in one group (Group2User) as a business object.
// The group and the user are business objects held by reference; their ids
// (GroupId, sUserID) are the row's key. Only an active membership ("A")
// gives the user the group's rights. Writes go through daGroup2User on the
// caller's holder; a second membership of the same pair is refused there.
// Read next: boGroup2Users.h (memberships read back), boMstGroup.h,
// boMstUser.h.
#pragma once

#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boMstGroup;
class boMstUser;

class boGroup2User : public boObject {
public:
    // Rewrites the status of the pair's row.
    bool Edit();
    // Deletes the pair's row; only the two ids matter.
    bool Delete();
    bool Add();

    std::string Status;  // "A" active, "I" inactive

    // The user; an empty user is created and kept on the first read when
    // none is held, so a caller may write its sUserID straight away.
    std::shared_ptr<boMstUser> sUserID();
    void SetsUserID(std::shared_ptr<boMstUser> user);
    // The group; as sUserID.
    std::shared_ptr<boMstGroup> GroupId();
    void SetGroupId(std::shared_ptr<boMstGroup> group);

private:
    std::shared_ptr<boMstUser> user_;
    std::shared_ptr<boMstGroup> group_;
};

}  // namespace veltrano
