/*
 * Holds the three objects whose ids key a rights row, and writes that row through WriteRecord.
 * Add, Edit and Delete each hand over a function that fills the table record, and all of them take
 * the key from CopyKey. The ids are read from the held objects at the time of the write, so
 * changing an id in a held object changes which row is addressed.
 */
#include "business/security/boComp2Group2Prog.h"

#include "business/security/boMstComp.h"
#include "business/security/boMstGroup.h"
#include "business/security/boMstProg.h"
#include "data/system/daComp2Group2Prog.h"

namespace veltrano {

namespace {

// Reads through the getters, not the members, so a side that was never set yields an empty object
// instead of a null pointer. That may create the object, which is why the rights are not const.
void CopyKey(boComp2Group2Prog& rights, daComp2Group2Prog& table) {
    table.CompanyId = rights.CompanyId()->CompanyId;
    table.GroupID = rights.GroupId()->GroupId;
    table.ProgId = rights.ProgId()->ProgId;
}

}  // namespace

// HeldObject works on the member itself, so an object it creates stays held and an id written
// through the getter is still there when CopyKey runs.
std::shared_ptr<boMstProg> boComp2Group2Prog::ProgId() { return HeldObject(program_); }
// The object is shared, not copied, so later changes the caller makes to it show here too.
void boComp2Group2Prog::SetProgId(std::shared_ptr<boMstProg> program) { program_ = std::move(program); }
std::shared_ptr<boMstGroup> boComp2Group2Prog::GroupId() { return HeldObject(group_); }
void boComp2Group2Prog::SetGroupId(std::shared_ptr<boMstGroup> group) { group_ = std::move(group); }
std::shared_ptr<boMstComp> boComp2Group2Prog::CompanyId() { return HeldObject(company_); }
void boComp2Group2Prog::SetCompanyId(std::shared_ptr<boMstComp> company) { company_ = std::move(company); }

// The ids only pick the row and are not themselves changed, so moving rights to another program
// takes a Delete and an Add.
bool boComp2Group2Prog::Edit() {
    return WriteRecord<daComp2Group2Prog>(RecordWrite::Update, "Business Object: boComp2Group2Prog. Method: Edit",
                                          [&](daComp2Group2Prog& table) {
                                              CopyKey(*this, table);
                                              table.Permission = Permission;
                                              table.Status = Status;
                                          });
}

bool boComp2Group2Prog::Delete() {
    return WriteRecord<daComp2Group2Prog>(RecordWrite::Delete,
                                          "Business Object: boComp2Group2Prog. Method: Delete",
                                          [&](daComp2Group2Prog& table) { CopyKey(*this, table); });
}

bool boComp2Group2Prog::Add() {
    return WriteRecord<daComp2Group2Prog>(RecordWrite::Insert, "Business Object: boComp2Group2Prog. Method: Add",
                                          [&](daComp2Group2Prog& table) {
                                              CopyKey(*this, table);
                                              // Written as the caller set it; GrantPrograms, for
                                              // one, takes the letters from AllowedLetters first.
                                              table.Permission = Permission;
                                              table.Status = Status;
                                          });
}

}  // namespace veltrano
