/*
 * Maps a group's fields onto a daMstGroup row and lets WriteRecord carry out the insert, update or
 * delete. Add builds its id prefix from the object's date source.
 */
#include "business/security/boMstGroup.h"

#include <string>

#include "data/system/daMstGroup.h"

namespace veltrano {

namespace {

void CopyInto(const boMstGroup& group, daMstGroup& table) {
    table.GroupID = group.GroupId;
    table.GroupName = group.GroupName;
    table.Status = group.Status;
}

}  // namespace

bool boMstGroup::Edit() {
    return WriteRecord<daMstGroup>(RecordWrite::Update, "Business Object: boMstGroup. Method: EDIT",
                                   [&](daMstGroup& table) { CopyInto(*this, table); });
}

bool boMstGroup::Delete() {
    return WriteRecord<daMstGroup>(RecordWrite::Delete, "Business Object: boMstGroup. Method: Delete",
                                   [&](daMstGroup& table) { table.GroupID = GroupId; });
}

bool boMstGroup::Add() {
    return WriteRecord<daMstGroup>(RecordWrite::Insert, "Business Object: boMstGroup. Method: ADD",
                                   [&](daMstGroup& table) {
                                       // For a day in 2007 the prefix is "G2007", and serial "01"
                                       // makes the id "G200701". today_ needs no null test, since
                                       // SetDateSource replaces a null source with Date::Today.
                                       const std::string prefix = "G" + FormatDate(today_(), "yyyy");
                                       GroupId = table.GetMaxGroupId(prefix);
                                       // Runs last so that the row takes the id just drawn.
                                       CopyInto(*this, table);
                                   });
}

}  // namespace veltrano
