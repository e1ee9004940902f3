/*
 * Reads group rows and turns each into a boMstGroup, using three lambdas given to ReadAllFrom: one
 * runs the query, one builds the object, one names its key.
 */
#include "business/security/boMstGroups.h"

#include <memory>

#include "data/system/daMstGroup.h"

namespace veltrano {

namespace {

// The texts are matched to the fields of boCollectionTexts by position, so their order must not
// change.
const boCollectionTexts kTexts{"Business Object: boMstGroups. Function: Add",
                               "Business Object: boMstGroups. Property: Get Item",
                               "Business Object: boMstGroups. Property: Get Count",
                               "Business Object: boMstGroups. Sub: Remove",
                               "Business Object: boMstGroups. Property: Get NewEnum ",
                               "Business Object: boMstGroups. Sub: Initial",
                               "Business Object: boMstGroup . Method: ReadAll"};

}  // namespace

boMstGroups::boMstGroups() : boCollection<boMstGroup>(kTexts) {}

bool boMstGroups::ReadAll(std::string_view varGroup) {
    // Nothing is cleared first, so a repeated call on the same object meets the keys it already
    // holds; use a new collection for a fresh list.
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetMstGroup(varGroup, ""); },
        [](const daMstGroup& row) {
            auto group = std::make_shared<boMstGroup>();
            group->GroupId = row.GroupID;
            group->GroupName = row.GroupName;
            group->Status = row.Status;
            return group;
        },
        [](const boMstGroup& group) { return group.GroupId; });
}

}  // namespace veltrano
