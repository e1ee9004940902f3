#include "app/core/SessionRights.h"

#include <utility>

#include "business/security/boCurrentSession.h"
#include "business/security/boMstUser.h"
#include "business/security/boUserSecurity.h"

namespace veltrano {

SessionRights::SessionRights(std::shared_ptr<boCurrentSession> session) : session_(std::move(session)) {}

void SessionRights::Initial(std::shared_ptr<daCommon> holder) {
    session_->User()->UserSecurity()->Initial(std::move(holder));
}

void SessionRights::GetPermission(std::string_view programId) { session_->GetPermission(programId); }

bool SessionRights::HasRight(std::string_view letter) const {
    return session_->User()->UserSecurity()->HasRight(letter);
}

}  // namespace veltrano
