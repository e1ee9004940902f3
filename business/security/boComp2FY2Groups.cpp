/*
 * Fills the collection by giving ReadAllFrom three functions: one picks the road and reads the
 * rows, one turns a row into an admission with its group and company-year, and one builds the key
 * from the finished admission. The nested collections run on this collection's own holder, so
 * Initial has to come before ReadAll.
 */
#include "business/security/boComp2FY2Groups.h"

#include <memory>

#include "business/security/ActiveGroupRows.h"
#include "business/security/boMstGroups.h"
#include "business/session/boComp2FY.h"
#include "business/session/boComp2Fys.h"
#include "data/core/daRecord.h"
#include "data/system/daComp2FY2Group.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boComp2FY2Groups. Function: Add",
                               "Business Object: boComp2FY2Groups. Property: Get Item",
                               "Business Object: boComp2FY2Groups. Property: Get Count",
                               "Business Object: boComp2FY2Groups. Sub: Remove",
                               "Business Object: boComp2FY2Groups. Property: Get NewEnum ",
                               "Business Object: boComp2FY2Groups. Sub: Initial",
                               "Business Object: boComp2FY2Group . Method: ReadAll"};

}  // namespace

boComp2FY2Groups::boComp2FY2Groups() : boCollection<boComp2FY2Group>(kTexts) {}

bool boComp2FY2Groups::ReadAll(std::string_view varCompanyID, std::string_view varFYear,
                               std::string_view varUserId, std::string_view varComp2Fy,
                               std::string_view varGroupId) {
    return ReadAllFrom(
        [&](daReadAll& reader) {
            // Either id alone takes this road, and company, financial year and user are then
            // ignored. GrantYear comes this way with both ids set. The reader takes the group
            // first, the reverse of the order in ReadAll.
            if (!IsBlank(varComp2Fy) || !IsBlank(varGroupId)) return reader.GetComp2FY2Group(varGroupId, varComp2Fy);
            return RowsOfActiveGroups(reader, reader.GetUserComp2FY2Group(varCompanyID, varFYear, varUserId));
        },
        [&](const daComp2FY2Group& row) {
            auto admission = std::make_shared<boComp2FY2Group>();
            // A failed nested read is shown by its own collection and leaves
            // that side unresolved.
            if (!IsBlank(row.GroupID)) {
                boMstGroups groups;
                groups.Initial(Holder());
                // Item is asked only after the read returned true; otherwise no group is set and
                // the getter later supplies an empty one.
                if (groups.ReadAll(row.GroupID)) admission->SetGroupId(groups.Item(row.GroupID));
            }
            if (!IsBlank(row.comp2fyId)) {
                boComp2Fys years;
                years.Initial(Holder());
                if (years.ReadAll(row.comp2fyId, "")) admission->SetComp2FYId(years.Item(row.comp2fyId));
            }
            // Status and letters come straight from the row, whether or not both sides were
            // resolved.
            admission->Status = row.Status;
            admission->Permission = row.Permission;
            return admission;
        },
        [](boComp2FY2Group& admission) {
            // The ids come from the resolved objects, not from the row: G1 and Y7 give G1Y7, but
            // with the group unresolved the key is Y7 alone.
            return admission.GroupId()->GroupId + admission.Comp2FYId()->Comp2FYId;
        });
}

}  // namespace veltrano
