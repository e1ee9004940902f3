// A new company-year opens to the same people as the year it follows: every
// group's admission to the old company-year, with its letters and status as
// the security manager left them, is given to the new one. Program rights
// are held per company, not per year, so the new year shares them already.
// A group already admitted to the new year keeps its row (a rerun, or the
// administrator's full rights granted first), so nothing is added twice.
//
// Writes on the caller's connection inside the caller's transaction; on a
// server that connection must be the administrator's, since the desks' role
// may not write the security tables.
// Read next: AdministratorRights.h (the administrator's own rights),
// boComp2FY2Groups.h (the rows read back).
#pragma once

#include <cstdint>
#include <string>

namespace veltrano {

class Connection;

// The number of admissions added to `toComp2FYId`.
std::int64_t CarryYearAdmissions(Connection& system, const std::string& fromComp2FYId, const std::string& toComp2FYId);

}  // namespace veltrano
