// Rights rows of groups on programs per company (Comp2Group2Prog), each
// with its company, group and program resolved into business objects through
// boMstComps, boMstGroups and boMstProgs on the same holder, keyed by the
// company id, group id and program id run together. A side whose object is
// inactive or missing reads as an empty object and adds nothing to the key.
//
// Two roads: without a user id (blank counts as none), the active rows of a
// company, group and program (the security manager's grid); with one, the
// rows of every active group in which the user is an active member, for the
// company and program (the rights check), the group argument then unused.
// Read next: boComp2Group2Prog.h, boUserSecurity.h (how rows become rights).
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/security/boComp2Group2Prog.h"

namespace veltrano {

class boComp2Group2Progs : public boCollection<boComp2Group2Prog> {
public:
    boComp2Group2Progs();
    // Adds the rows of the road the user id chooses; a blank criterion sets
    // no condition. True when a row was read.
    bool ReadAll(std::string_view varCompId, std::string_view varGroupId, std::string_view varProgId,
                 std::string_view varUserId);
};

}  // namespace veltrano
