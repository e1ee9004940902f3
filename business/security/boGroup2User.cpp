/*
 * Turns a membership into a single-row write: Add, Edit and Delete each hand WriteRecord the
 * operation, a text naming the method and a lambda that fills the table object. The key comes from
 * the two held objects, so the caller sets their ids before calling any of the three.
 */
#include "business/security/boGroup2User.h"

#include "business/security/boMstGroup.h"
#include "business/security/boMstUser.h"
#include "data/system/daGroup2User.h"

namespace veltrano {

namespace {

// The membership is not const because its getters may create the missing user or group. A side
// that was never set therefore gives an empty id here.
void CopyKey(boGroup2User& membership, daGroup2User& table) {
    table.GroupID = membership.GroupId()->GroupId;
    table.sUserID = membership.sUserID()->sUserID;
}

}  // namespace

bool boGroup2User::Edit() {
    return WriteRecord<daGroup2User>(RecordWrite::Update, "Business Object: boGroup2User. Method: EDIT",
                                     [&](daGroup2User& table) {
                                         CopyKey(*this, table);
                                         table.Status = Status;
                                     });
}

bool boGroup2User::Delete() {
    return WriteRecord<daGroup2User>(RecordWrite::Delete, "Business Object: boGroup2User. Method: Delete",
                                     [&](daGroup2User& table) { CopyKey(*this, table); });
}

bool boGroup2User::Add() {
    return WriteRecord<daGroup2User>(RecordWrite::Insert, "Business Object: boGroup2User. Method: ADD",
                                     [&](daGroup2User& table) {
                                         CopyKey(*this, table);
                                         table.Status = Status;
                                     });
}

std::shared_ptr<boMstUser> boGroup2User::sUserID() { return HeldObject(user_); }
// Passing nullptr empties the slot; the next sUserID() call then starts a new empty user.
void boGroup2User::SetsUserID(std::shared_ptr<boMstUser> user) { user_ = std::move(user); }
std::shared_ptr<boMstGroup> boGroup2User::GroupId() { return HeldObject(group_); }
void boGroup2User::SetGroupId(std::shared_ptr<boMstGroup> group) { group_ = std::move(group); }

}  // namespace veltrano
