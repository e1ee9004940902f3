// One company of the system database (MstComp) as a business object: its
// id, name and status. The new-company wizard creates companies through Add,
// which draws the id from Prefix ("C", the four-digit year in which the
// first financial year begins, the two-digit year in which it ends) and the
// next three-digit serial; the login context and the rights rows hold a
// company with only CompanyId filled. Writes go through daMstComp on the
// caller's holder; nothing is validated.
// Read next: business/session/boMstComps.h (the active companies),
// boMstGroup.h.
#pragma once

#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boMstComp : public boObject {
public:
    // Handed to the id draw only: seven characters.
    std::string Prefix;

    // Rewrites name and status of the row of CompanyId.
    bool Edit();
    // Deletes the row of CompanyId; its years, company-years and rights stay.
    bool Delete();
    // Replaces CompanyId with the drawn id before anything is written, then
    // inserts the row. The drawn id stays in CompanyId when the insert fails.
    bool Add();

    std::string Status;  // "A" active, "I" inactive
    std::string CompanyName;
    std::string CompanyId;
};

}  // namespace veltrano
