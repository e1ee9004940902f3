// Admissions of groups to company-years with their rights letters
// (Comp2FY2Group), each with its group and company-year resolved into
// business objects through boMstGroups and boComp2Fys on the same holder,
// keyed by the group id followed directly by the company-year id. A side
// whose object is inactive or missing reads as an empty object and adds
// nothing to the key.
//
// Two roads: a company-year id or a group id (either alone will do) reads
// the active rows of that company-year and group (the security manager);
// otherwise the rows of the company-year of that company and financial year
// held by every active group in which the user is an active member (the
// rights check).
// Read next: business/session/boComp2FY2Group.h (the item),
// boUserSecurity.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/session/boComp2FY2Group.h"

namespace veltrano {

class boComp2FY2Groups : public boCollection<boComp2FY2Group> {
public:
    boComp2FY2Groups();
    // Adds the rows of the road the criteria choose; a blank criterion sets
    // no condition. True when a row was read.
    bool ReadAll(std::string_view varCompanyID, std::string_view varFYear, std::string_view varUserId,
                 std::string_view varComp2Fy, std::string_view varGroupId);
};

}  // namespace veltrano
