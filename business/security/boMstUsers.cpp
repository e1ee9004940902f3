#include "business/security/boMstUsers.h"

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

boMstUsers::List::List() : boCollection<boMstUser>(kTexts) {}

bool boMstUsers::List::Read(std::string_view sUserID) {
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetMstUser(sUserID, ""); },
        [](const daMstUser& row) {
            auto user = std::make_shared<boMstUser>();
            user->sUserID = row.sUserID;
            user->sPassword = row.sPassword;
            user->Level = ReadText(Value(row.Level));
            user->sUserName = row.sUserName;
            user->Status = row.Status;
            return user;
        },
        [](const boMstUser& user) { return user.sUserID; });
}

boMstUsers::boMstUsers() : list_(std::make_unique<List>()) {}

void boMstUsers::Add(std::shared_ptr<boMstUser> ObjMstUser, std::string_view sKey) {
    list_->Add(std::move(ObjMstUser), sKey);
}

std::shared_ptr<boMstUser> boMstUsers::Item(std::string_view vntIndexKey) { return list_->Item(vntIndexKey); }

std::int32_t boMstUsers::Count() const noexcept { return list_->Count(); }

void boMstUsers::Remove(std::string_view vntIndexKey) { list_->Remove(vntIndexKey); }

std::vector<std::shared_ptr<boMstUser>> boMstUsers::NewEnum() const { return list_->NewEnum(); }

bool boMstUsers::ReadAll(std::string_view sUserID) {
    list_ = std::make_unique<List>();
    // Without a holder the new list stays unbound, and its read fails with
    // the not-initialised error shown under this class's ReadAll text.
    if (!FailureOf([&] { Holder(); })) list_->Initial(Holder());
    return list_->Read(sUserID);
}

}  // namespace veltrano
