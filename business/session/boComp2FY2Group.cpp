/*
 * Writes the row that admits a group to a company-year, keyed by the ids of the two held objects.
 * Each write passes WriteRecord a function that starts with CopyKey. Edit and Add then set Status
 * and Permission, and Delete stops at the key.
 */
#include "business/session/boComp2FY2Group.h"

#include "business/security/boMstGroup.h"
#include "business/session/boComp2FY.h"
#include "data/system/daComp2FY2Group.h"

namespace veltrano {

namespace {

// Both getters may create an empty object, hence the non-const reference. With no group or
// company-year set, the key is filled from that new object and nothing here stops the write, so
// callers set both first.
void CopyKey(boComp2FY2Group& access, daComp2FY2Group& table) {
    table.comp2fyId = access.Comp2FYId()->Comp2FYId;
    table.GroupID = access.GroupId()->GroupId;
}

}  // namespace

bool boComp2FY2Group::Edit() {
    return WriteRecord<daComp2FY2Group>(RecordWrite::Update, "Business Object: boComp2FY2Group. Method: Edit",
                                        [&](daComp2FY2Group& table) {
                                            CopyKey(*this, table);
                                            table.Status = Status;
                                            table.Permission = Permission;
                                        });
}

bool boComp2FY2Group::Delete() {
    return WriteRecord<daComp2FY2Group>(RecordWrite::Delete, "Business Object: boComp2FY2Group. Method: Delete",
                                        [&](daComp2FY2Group& table) { CopyKey(*this, table); });
}

bool boComp2FY2Group::Add() {
    return WriteRecord<daComp2FY2Group>(RecordWrite::Insert, "Business Object: boComp2FY2Group. Method: Add",
                                        [&](daComp2FY2Group& table) {
                                            CopyKey(*this, table);
                                            table.Status = Status;
                                            table.Permission = Permission;
                                        });
}

// HeldObject works on the member itself, so an object it creates stays in group_. A GroupId
// written through the returned pointer is therefore still there when CopyKey reads it.
std::shared_ptr<boMstGroup> boComp2FY2Group::GroupId() { return HeldObject(group_); }
void boComp2FY2Group::SetGroupId(std::shared_ptr<boMstGroup> group) { group_ = std::move(group); }
std::shared_ptr<boComp2FY> boComp2FY2Group::Comp2FYId() { return HeldObject(companyYear_); }
void boComp2FY2Group::SetComp2FYId(std::shared_ptr<boComp2FY> companyYear) { companyYear_ = std::move(companyYear); }

}  // namespace veltrano
