/*
 * Reads user rows into boMstUser objects, after emptying the list, and keys them by login id. The
 * objects carry what a login check needs, since the stored hash is copied along with the other
 * fields.
 */
#include "business/security/boMstUsers.h"

#include <memory>

#include "data/core/daRecord.h"
#include "data/system/daMstUser.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boMstUsers. Function: Add",
                               "Business Object: boMstUsers. Property: Get Item",
                               "Business Object: boMstUsers. Property: Get Count",
                               "Business Object: boMstUsers. Sub: Remove",
                               "Business Object: boMstUsers. Property: Get NewEnum ",
                               "Business Object: boMstUsers. Sub: Initial",
                               "Business Object: boMstUsers. Method: ReadAll"};

}  // namespace

boMstUsers::boMstUsers() : boCollection<boMstUser>(kTexts) {}

bool boMstUsers::ReadAll(std::string_view sUserID) {
    // Without this, a user made inactive since the last read would remain listed.
    Clear();
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetMstUser(sUserID, ""); },
        [](const daMstUser& row) {
            auto user = std::make_shared<boMstUser>();
            user->sUserID = row.sUserID;
            user->sPassword = row.sPassword;
            // Turns the column's number back into text, the form in which boMstUser::Edit expects
            // Level when the user is saved again.
            user->Level = ReadText(Value(row.Level));
            user->sUserName = row.sUserName;
            user->Status = row.Status;
            return user;
        },
        [](const boMstUser& user) { return user.sUserID; });
}

}  // namespace veltrano
