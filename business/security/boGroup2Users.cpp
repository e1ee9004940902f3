/*
 * Reads membership rows and resolves both ids of each row into objects before the item is keyed
 * and added. Each row runs its own group and user lookups through short-lived collections on this
 * collection's holder, so a long list costs up to two further reads per row.
 */
#include "business/security/boGroup2Users.h"

#include <memory>

#include "business/security/boMstGroup.h"
#include "business/security/boMstGroups.h"
#include "business/security/boMstUser.h"
#include "business/security/boMstUsers.h"
#include "data/core/daRecord.h"
#include "data/system/daGroup2User.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boGroup2Users. Function: Add",
                               "Business Object: boGroup2Users. Property: Get Item",
                               "Business Object: boGroup2Users. Property: Get Count",
                               "Business Object: boGroup2Users. Sub: Remove",
                               "Business Object: boGroup2Users. Property: Get NewEnum ",
                               "Business Object: boGroups2Users. Sub: Initial",
                               "Business Object: boGroup2Users . Method: ReadAll"};

}  // namespace

boGroup2Users::boGroup2Users() : boCollection<boGroup2User>(kTexts) {}

bool boGroup2Users::ReadAll(std::string_view varGroup, std::string_view varsUserId) {
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetGroup2User(varGroup, varsUserId); },
        [&](const daGroup2User& row) {
            auto membership = std::make_shared<boGroup2User>();
            // A failed nested read is shown by its own collection and leaves
            // that side unresolved.
            if (!IsBlank(row.GroupID)) {
                // The local collection is gone after this block; the group lives on through the
                // shared pointer that the membership keeps.
                boMstGroups groups;
                groups.Initial(Holder());
                if (groups.ReadAll(row.GroupID)) membership->SetGroupId(groups.Item(row.GroupID));
            }
            if (!IsBlank(row.sUserID)) {
                boMstUsers users;
                users.Initial(Holder());
                // Item is asked only after a successful read. The key later uses the id as the
                // user's own row spells it: a membership row with "admin" and a user row with
                // "ADMIN" give a key ending in "ADMIN".
                if (users.ReadAll(row.sUserID)) membership->SetsUserID(users.Item(row.sUserID));
            }
            membership->Status = row.Status;
            return membership;
        },
        [](boGroup2User& membership) { return membership.GroupId()->GroupId + membership.sUserID()->sUserID; });
}

}  // namespace veltrano
