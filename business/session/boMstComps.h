// The active companies (MstComp rows with Status "A"), keyed by CompanyId,
// as boMstComp objects with CompanyId, CompanyName and Status filled. The
// security manager lists them; the company-year collection resolves each
// row's company through it.
// Read next: business/security/boMstComp.h (the item), boComp2Fys.h.
#pragma once

#include <string_view>

#include "business/core/boCollection.h"

namespace veltrano {

class boMstComp;

class boMstComps : public boCollection<boMstComp> {
public:
    boMstComps();
    // Adds every active company (a non-blank varCompanyID: that company,
    // when active). True when a company was read.
    bool ReadAll(std::string_view varCompanyID);
};

}  // namespace veltrano
