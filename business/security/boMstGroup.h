// One user group of the system database (MstGroup) as a business object.
// Users join groups (boGroup2User), and groups receive rights letters on
// programs per company (boComp2Group2Prog) and on company-years
// (boComp2FY2Group); a user's rights are those of his groups.
//
// Add draws the id: "G", the four-digit calendar year of the day of
// creation, and a two-character serial, "01" to "99", then "A1" onward (the
// successor rule of daReadAll::GetMaxGroupId), counting every group of that
// year whatever its status. The draw runs on the caller's holder, inside its
// transaction, so a group added earlier in the same transaction counts.
// Read next: boMstGroups.h (the active groups), boGroup2User.h.
#pragma once

#include <string>

#include "business/core/boObject.h"
#include "common/Date.h"

namespace veltrano {

class boMstGroup : public boObject {
public:
    // Rewrites name and status of the row of GroupId.
    bool Edit();
    // Deletes the row of GroupId together with the group's memberships,
    // company-year admissions and program rights, inside the caller's
    // transaction.
    bool Delete();
    // Replaces GroupId with the drawn id, then inserts the row. A failed draw
    // writes nothing; after a failed insert the drawn id stays in GroupId.
    bool Add();

    std::string Status;  // "A" active, "I" inactive
    std::string GroupName;
    std::string GroupId;

    // The day whose year Add puts into a new id: the machine's date unless
    // another source is set (a batch import dating its groups, a test).
    using DateSource = Date (*)();
    void SetDateSource(DateSource today) { today_ = today ? today : &Date::Today; }

private:
    DateSource today_ = &Date::Today;
};

}  // namespace veltrano
