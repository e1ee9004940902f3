// The admission of one user group to one company-year (Comp2FY2Group), with
// the rights letters its members may use there ("N", "M", "D", "I", "P",
// "E" in this order). The key comes from two business objects held by
// reference: the company-year's Comp2FYId and the group's GroupId. No id is
// drawn and Add does not look for an existing row: callers that must not
// add a second row for a pair look first. Writes go through
// daComp2FY2Group on the caller's holder.
// Read next: boComp2FY.h, business/security/boComp2FY2Groups.h (read back).
#pragma once

#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boComp2FY;
class boMstGroup;

class boComp2FY2Group : public boObject {
public:
    std::string Permission;
    std::string Status;

    // Rewrites Status and Permission of the pair's row.
    bool Edit();
    // Deletes the pair's row; only the two ids matter.
    bool Delete();
    // Inserts the pair's row.
    bool Add();

    // The group; an empty, uninitialised group is created and kept on the
    // first read when none is held, so a caller may write its GroupId
    // straight away.
    std::shared_ptr<boMstGroup> GroupId();
    void SetGroupId(std::shared_ptr<boMstGroup> group);
    // The company-year; as GroupId.
    std::shared_ptr<boComp2FY> Comp2FYId();
    void SetComp2FYId(std::shared_ptr<boComp2FY> companyYear);

private:
    std::shared_ptr<boMstGroup> group_;
    std::shared_ptr<boComp2FY> companyYear_;
};

}  // namespace veltrano
