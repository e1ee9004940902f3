/*
 * Turns the user's admission rows, narrowed to those of active groups, into a set of company-year
 * ids.
 */
#include "business/security/CompanyAdmission.h"

#include <cstddef>

#include "business/security/ActiveGroupRows.h"
#include "common/AsciiText.h"
#include "data/core/daReadAll.h"
#include "data/system/daComp2FY2Group.h"

namespace veltrano {

std::set<std::string> AdmittedCompanyYears(const std::shared_ptr<daCommon>& system, std::string_view userId) {
    std::set<std::string> admitted;
    // A blank id would read every user's rows.
    if (TrimBlanks(userId).empty()) return admitted;
    daReadAll reader;
    reader.Initial(system);
    KeyedCollection<daComp2FY2Group> rows =
        RowsOfActiveGroups(reader, reader.GetUserComp2FY2Group("", "", userId));
    // Items count from 1. Two groups may admit the user to the same company-year; the set then
    // keeps its id once.
    for (std::size_t i = 1; i <= rows.Count(); ++i) admitted.insert(rows.Item(i).comp2fyId);
    return admitted;
}

}  // namespace veltrano
