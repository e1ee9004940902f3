// Which company-years a user may open: those where one of his active groups,
// with him an active member, holds an active Comp2FY2Group row on an active
// company-year, as the security manager grants them. An inactive or unknown
// user is admitted nowhere. The company chooser lists and opens by this; the
// administrator (ADMIN at level 99) is not asked, he sees every company.
// Read next: boComp2FY2Groups.h (the same road, as objects), ActiveGroupRows.h.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace veltrano {

class daCommon;

// The Comp2FYIds `userId` is admitted to, read afresh on the holder of the
// system database. A failing read raises the reader's error: the caller
// admits nothing then.
std::set<std::string> AdmittedCompanyYears(const std::shared_ptr<daCommon>& system, std::string_view userId);

}  // namespace veltrano
